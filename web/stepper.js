// The stepper pane: a position in the run's events, step 1 to N, where step
// N is the Nth line of the output with all views. First, Back, Forward,
// Last, a slider and Play at a chosen speed; jumps by meaning (the next or
// previous expression, trace line, diagnostic, source line, step of the
// cursor's line) and a box for a step's number; under them the step's
// sentence and what it changed. With the pane focused, Left and Right step,
// Home and End go to the ends, and the keys of `jumpKeys` jump. Step 0 is
// "not stepping": the panes follow the cursor.

// What the position says of each kind of event (the timeline's kinds).
const kindNames = { read: 'a read', token: 'a token', step: 'an expression step', trace: 'a trace line',
  call: 'a routine entered', return: 'a routine returning', tree: "an expression's tree" };

// The jump keys: a letter for the next, with Shift for the previous.
const jumpKeys = { e: 'expression', t: 'trace', d: 'diagnostic', l: 'line', c: 'cursor' };

// onStep(n): go to step n; onJump(name, direction): a jump of `jumpKeys`'
// names, 1 forward and -1 back.
export function createStepperPane(root, { onStep, onJump }) {
  const sentence = root.querySelector('.stepper-said');
  const changed = root.querySelector('.stepper-changed');
  const goto = root.querySelector('.stepper-goto');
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
  for (const button of root.querySelectorAll('.stepper-jump'))
    button.addEventListener('click', () => { halt(); onJump(button.dataset.jump, Number(button.dataset.direction)); });
  goto.addEventListener('change', () => {
    const n = Number(goto.value);
    if (Number.isInteger(n) && n >= 1) { halt(); go(n); }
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
    // the slider, the speed and the step box take their own keys
    if (e.target.closest('select, input') || e.altKey || e.ctrlKey || e.metaKey) return;
    const keys = { ArrowLeft: moves.back, ArrowRight: moves.forward, Home: moves.first, End: moves.last };
    const jumpName = jumpKeys[e.key.toLowerCase()];
    if (e.key in keys) { halt(); keys[e.key](); }
    else if (jumpName) { halt(); onJump(jumpName, e.shiftKey ? -1 : 1); }
    else if (e.key === 'g') { goto.focus(); goto.select(); }
    else return;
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
      // a question open stops Play where it is
      if (selection.question) halt();
      goto.max = String(Math.max(1, count));
      goto.disabled = count === 0;
      if (!goto.matches(":focus")) goto.value = step ? String(step) : '';
      for (const button of root.querySelectorAll('.stepper-jump')) button.disabled = count === 0;
      sentence.textContent = selection.sentence ?? '';
      changed.textContent = selection.change ? `· new: ${selection.change.text}` : '';
    },
  };
}
