// The stepper pane: a position in the run's events, step 1 to N, where step
// N is the Nth line of the output with all views. First, Back, Forward,
// Last, a slider and Play at a chosen speed; with the pane focused, Left and
// Right step, Home and End go to the ends. Step 0 is "not stepping": the
// panes follow the cursor.

// What the position says of each kind of event (the timeline's kinds).
const kindNames = { read: 'a read', token: 'a token', step: 'an expression step', trace: 'a trace line',
  call: 'a routine entered', return: 'a routine returning', tree: "an expression's tree" };

export function createStepperPane(root, { onStep }) {
  const slider = root.querySelector('.stepper-slider');
  const label = root.querySelector('.stepper-position');
  const play = root.querySelector('.stepper-play');
  const speed = root.querySelector('.stepper-speed');
  const stop = root.querySelector('.stepper-stop');
  let count = 0, step = 0, timer = 0;

  const go = (n) => {
    const next = Math.max(count ? 1 : 0, Math.min(count, n));
    if (next !== step || n === 0) onStep(next);
  };
  const halt = () => {
    clearInterval(timer);
    timer = 0;
    play.textContent = 'Play';
    play.setAttribute('aria-pressed', 'false');
  };
  const moves = {
    first: () => go(1),
    back: () => go(step - 1),
    forward: () => go(step + 1),
    last: () => go(count),
  };
  for (const [name, move] of Object.entries(moves))
    root.querySelector(`.stepper-${name}`).addEventListener('click', () => { halt(); move(); });
  stop.addEventListener('click', () => { halt(); onStep(0); });
  slider.addEventListener('input', () => { halt(); go(Number(slider.value)); });
  play.addEventListener('click', () => {
    if (timer) { halt(); return; }
    if (step >= count) go(1);
    play.textContent = 'Pause';
    play.setAttribute('aria-pressed', 'true');
    timer = setInterval(() => { if (step >= count) halt(); else go(step + 1); }, 1000 / Number(speed.value));
  });
  speed.addEventListener('change', () => { if (timer) { halt(); play.click(); } });
  root.addEventListener('keydown', (e) => {
    // the slider and the speed take their own keys
    if (e.target.closest('select, input')) return;
    const keys = { ArrowLeft: moves.back, ArrowRight: moves.forward, Home: moves.first, End: moves.last };
    if (!(e.key in keys) || e.altKey || e.ctrlKey || e.metaKey) return;
    halt();
    keys[e.key]();
    e.preventDefault();
  });

  return {
    // selection.step: the position (0: not stepping); selection.run the run
    // of the views, whose lines are the steps.
    show(selection) {
      count = selection.run ? selection.run.count : 0;
      step = Math.min(selection.step, count);
      slider.max = String(Math.max(1, count));
      slider.min = '1';
      slider.value = String(Math.max(1, step));
      slider.disabled = count === 0;
      if (step === 0) label.textContent = count ? `${count} steps · not stepping` : 'no run yet';
      else {
        const kind = selection.run.kind(step - 1);
        label.textContent = `step ${step} of ${count} · ${kindNames[kind] ?? kind}`;
      }
      stop.disabled = step === 0;
      if (step === 0) halt();
    },
  };
}
