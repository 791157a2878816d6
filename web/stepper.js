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
  // the button turns disabled: the focus goes to First, which steps again
  stop.addEventListener('click', () => {
    const focused = document.activeElement === stop;
    halt();
    onStep(0);
    if (focused) root.querySelector('.stepper-first').focus();
  });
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

  const number = String;

  return {
    // selection.stepNumber and stepCount: the position in the whole run (0:
    // not stepping) and its events; selection.step - 1 the event's line in
    // selection.run (0 while its lines are being fetched); stepWindow the
    // lines whose views are on hand, for a long program.
    show(selection) {
      count = selection.stepCount;
      step = selection.stepNumber;
      slider.max = String(Math.max(1, count));
      slider.min = '1';
      slider.value = String(Math.max(1, step));
      slider.disabled = count === 0;
      const w = selection.stepWindow;
      // a long program's views are those of a window of its lines: the label says which
      const lines = w ? ` · views of lines ${number(w.first)}–${number(w.last)} (steps ${number(w.from)}–${number(w.to)})` : '';
      if (selection.missingStep) label.textContent = `the link's step ${number(selection.missingStep)} is not in this run of ${number(count)} steps`;
      else if (step === 0) label.textContent = count ? `${number(count)} steps · not stepping${lines}` : 'no run yet';
      else if (selection.step === 0) label.textContent = `step ${number(step)} of ${number(count)} · finding its lines…`;
      else {
        const run = selection.run, at = selection.step - 1;
        const kind = run.kind(at);
        label.textContent = `step ${number(step)} of ${number(count)} · ${kindNames[kind] ?? kind} on line ${run.line(at)}${lines}`;
      }
      stop.disabled = step === 0;
      if (step === 0) halt();
    },
  };
}
