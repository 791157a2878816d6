// The page: wires the panes to the core and to each other. A change of the
// source runs mirel (debounced, in the worker); the views are run for the
// lines around the cursor (the whole of a program of up to `wholeLines`
// lines), and every pane shows the same selection: the runs, the step, the
// cursor and the selected trace line. The state and the selection are
// state.js's; this file hands them the page's events.
import examples from 'mirel:examples';
import { api, runBytes, runText, facts } from './runner.js';
import { createEditor } from './editor.js';
import { createTracePane } from './trace.js';
import { createTokensPane } from './tokens.js';
import { createStepsPane } from './steps.js';
import { createSymbolsPane } from './symbols.js';
import { createCallsPane } from './calls.js';
import { createTreePane } from './tree.js';
import { createStepperPane } from './stepper.js';
import { createSharePane, sourceFromLink, linkParams, setLinkValues } from './share.js';
import { createSettings } from './settings.js';
import { createAnnouncer } from './announce.js';
import { textOf } from './bytes.js';
import { menuGroups } from './menu.js';
import { sentence, stepStacks } from './sentences.js';
import { jump, nextOnLine, changeAt } from './jumps.js';
import { questionAt, questionKinds, questionPrompts } from './questions.js';
import { createPractice, savedKinds, saveKinds, kindsOf } from './practice.js';
import { createPredictPane } from './predict.js';
import {
  createState, runModel, sourceEdited, cursorMoved, tracePicked, viewsShown, runStarted, baseArrived,
  viewsWanted, detailArrived, currentBytes, selectionOf, eventCount, stepChosen, treePicked, nowhere,
} from './state.js';

const state = createState();
window.mirel = api;
// The bytes the page runs now: for tests and embedding, as run() takes them.
api.source = () => sourceBytes().slice();

const $ = (selector) => document.querySelector(selector);

const editor = createEditor($('#editor'), {
  onChange({ user, inserted }) {
    if (user) { menu.value = ''; announcer.typed(); setLinkValues({ step: null }); }
    sourceEdited(state, user);
    clearTimeout(state.timers.run);
    // a paste of a whole file runs at once, typing waits for a pause
    state.timers.run = setTimeout(runSource, inserted > 2000 ? 0 : 200);
  },
  onCursor(next) {
    const moved = cursorMoved(state, next);
    showAll({ scrollTrace: moved });
    clearTimeout(state.timers.cursor);
    state.timers.cursor = setTimeout(showViews, 80);
  },
  onRunNow() { clearTimeout(state.timers.run); runSource(); },
});

const trace = createTracePane($('#trace-pane'), {
  onPick(run, j, pick) {
    tracePicked(state, run, j);
    const line = run.lines[j];
    state.choosing = true;
    if (line && pick) editor.selectLine(line, false);  // the focus stays in the trace
    state.choosing = false;
    showAll();
  },
});
// Predict mode: on or off, the kinds of question asked, the record of this
// run's answers (practice.js), the question open (the one of the step
// after the one on show) and what questionAt keeps between calls.
const predict = { on: false, kinds: savedKinds(), practice: createPractice(''), open: null, context: {}, run: null };

const predictPane = createPredictPane($('#stepper-pane .predict'), {
  onToggle(on) { setPredict(on); },
  onAnswer(choice) { answer(choice); },
  onKinds(kinds) { predict.kinds = kinds; saveKinds(kinds); setLinkValues({ ask: null }); showAll(); },
});
// The stepper and predict mode first: their text sets the stepper's height,
// which the other panes' scrolling measures against.
const panes = [
  createStepperPane($('#stepper-pane'), {
    onStep(n) { goToStep(n); },
    onJump(name, direction) { jumpBy(name, direction); },
  }),
  predictPane,
  editor,
  trace,
  createTokensPane($('#tokens-pane')),
  createStepsPane($('#steps-pane')),
  createSymbolsPane($('#symbols-pane')),
  createCallsPane($('#calls-pane')),
  createTreePane($('#tree-pane'), { onPick(span) { treePicked(state, span); showAll(); } }),
];
const share = createSharePane(document, { currentBytes: sourceBytes, currentStep: () => state.step });
const announcer = createAnnouncer($('#run-spoken'));

function sourceBytes() {
  return currentBytes(state, editor.text);
}

function setStatus(text, cls = '') {
  const el = $('#trace-status');
  el.textContent = text;
  el.className = cls;
}

// The stepper's run, when there is one: the views of this source.
const steppedRun = () => (state.detail && state.detail.generation === state.generation ? state.detail : null);

// The selection with what the stepper explains: the step's sentence, what
// it changed, the stacks of the expression step on show, and predict mode.
function explained(s) {
  const at = s.step - 1;
  if (s.run && at >= 0) {
    s.sentence = sentence(s.run, at);
    s.change = changeAt(s.run, s.step);
    const last = s.run.lastStep(at);
    s.stacks = last >= 0 ? stepStacks(s.run, last) : null;
  }
  s.question = predict.open;
  s.predict = {
    on: predict.on, kinds: predict.kinds, allKinds: questionKinds, prompts: questionPrompts, question: predict.open,
    given: predict.on && s.step > 0 ? predict.practice.answerAt(s.stepNumber) : null,
    score: predict.practice.summary(), last: predict.practice.summary(predict.practice.last),
  };
  return s;
}

function showAll(options) {
  if (!state.base) return;
  const s = explained(selectionOf(state, editor, options));
  for (const pane of panes) pane.show(s);
  document.body.dataset.question = predict.open ? String(predict.open.number) : '';
  // the step drawn (in the whole run), 0 when none is
  document.body.dataset.step = String(s.step > 0 ? s.stepNumber : 0);
  document.body.dataset.symbolsReplayed = $('#symbols-pane').dataset.replayed ?? '';
  document.body.dataset.drawn = String(++state.drawn);
}

// The question of step n that predict mode asks, or null: one of the kinds
// asked, not answered yet in this run.
function questionOf(n) {
  const run = steppedRun();
  const i = run ? n - 1 - (run.eventOffset ?? 0) : -1;
  if (!run || i < 0 || i >= run.count) return null;
  if (predict.run !== run) { predict.run = run; predict.context = {}; }
  const q = questionAt(run, i, predict.context);
  // number: the step in the whole run, as the stepper counts
  return q && predict.kinds.includes(q.kind) && !predict.practice.answerAt(n) ? { ...q, number: n } : null;
}

// Step forward by one stops at a question in predict mode: the step is
// shown once it is answered. Any other move closes the question.
function goToStep(n) {
  if (predict.on && n === state.step + 1) {
    const q = questionOf(n);
    if (q) { predict.open = q; showAll(); return; }
  }
  predict.open = null;
  stepChosen(state, n);
  share.stepped(n);
  showAll();
  // a step outside the lines whose views are on hand: theirs are fetched
  if (viewsWanted(state, editor.lineCount())) showViews();
}

function answer(choice) {
  const q = predict.open;
  if (!q || !q.choices.includes(choice)) return;
  predict.practice.answer(q.number, q, choice);
  predict.open = null;
  goToStep(q.number);
}

function setPredict(on) {
  predict.on = on;
  predict.open = null;
  setLinkValues({ predict: on ? '1' : null });
  showAll();
}

// A jump by meaning from the step on show (jumps.js); "cursor" goes
// through the steps of the cursor's line.
function jumpBy(name, direction) {
  const run = steppedRun();
  if (!run) return;
  // the jumps count in the run on hand; the stepper in the whole run
  const offset = run.eventOffset ?? 0;
  const local = Math.max(0, state.step - offset);
  const target = name === 'cursor' ? nextOnLine(run, local, state.cursor.line, direction) : jump(run, local, name, direction);
  if (target > 0) goToStep(target + offset);
}

async function runSource() {
  const mine = runStarted(state);
  setStatus('running…', 'busy');
  // an edited text goes to the worker as it is, to be encoded there; the
  // views of a line no source has: mirel's trace alone, every view counted
  const options = { index: true, symbols: true, key: 'source', first: nowhere, last: nowhere };
  const { fileBytes } = state;
  const all = state.facts.allViews;
  const answer = await (fileBytes ? runBytes(fileBytes, all, options) : runText(editor.text(), all, options))
    .catch((error) => ({ error }));
  if (mine !== state.generation || answer.superseded) return;
  if (answer.error) { setStatus(`the run failed: ${answer.error.message}`, 'failed'); return; }
  const bytes = fileBytes ?? answer.bytes;
  baseArrived(state, answer, bytes, mine);
  // a new run asks its questions afresh; an example keeps its score under its name
  predict.practice = createPractice(menu.value.replace(exerciseMark, ''));
  predict.open = null;
  const n = state.base.count;
  const outcome = `exit status ${answer.status} · ${n} line${n === 1 ? '' : 's'}`;
  // a time under the worker's clock's grain (0.1 ms) is not shown as 0.0
  setStatus(answer.ms >= 0.1 ? `${outcome} · ${answer.ms.toFixed(1)} ms` : outcome, answer.status === 0 ? 'ok' : 'failed');
  announcer.ran(outcome);
  if (state.keepLink) share.keep(bytes);
  showAll();
  document.body.dataset.runs = String(Number(document.body.dataset.runs || 0) + 1);
  // the views of the last lines: where the input ended, the expression that stopped the run
  const lastLine = n > 0 ? state.base.lines[n - 1] : 1;
  const end = await collectViews(bytes, Math.max(1, lastLine - 2), lastLine, 'ending views').catch(() => null);
  if (mine !== state.generation) return;
  state.ending = end;
  await showViews();
}

// The views of source lines first to last (last 0: to the end), as a run model.
async function collectViews(bytes, first, last, key = 'views') {
  const asked = state.generation;
  const answer = await runBytes(bytes, state.facts.allViews, { first, last, index: true, key });
  if (answer.superseded) return null;
  return runModel(answer, state.facts, { first, last, generation: asked });
}

async function showViews() {
  // the views are those of the source last run; a changed one waits for its run
  if (!state.base || state.base.generation !== state.generation) return;
  const mine = state.generation;
  const line = state.cursor.line;
  const wanted = viewsWanted(state, editor.lineCount());
  if (wanted) {
    const run = await collectViews(state.base.bytes, wanted.first, wanted.last).catch(() => null);
    if (!run || mine !== state.generation) return;
    detailArrived(state, run);
  }
  if (line !== state.cursor.line) return;  // the cursor moved on meanwhile
  showAll();
  document.body.dataset.viewsLine = String(line);
  document.body.dataset.viewsRun = document.body.dataset.runs;  // the run whose views are drawn
}

// Sources: the examples, a local file, a share link.
function load(bytes, name, fromLink = false) {
  state.keepLink = !fromLink;
  // a step of the link's program means nothing in another one
  if (!fromLink) setLinkValues({ step: null });
  menu.value = examples.some((e) => e.name === name) ? name : '';
  state.fileBytes = bytes;  // not an edit: the text turns back into these very bytes
  editor.setText(textOf(bytes));
  document.title = name ? `${name} · mirel playground` : 'mirel playground';
}

const menu = $('#examples');
// The value of a lesson's entry that opens it in predict mode, after its name.
const exerciseMark = '#predict';
const otherSource = document.createElement('option');
otherSource.value = '';
otherSource.textContent = '(your source)';
menu.appendChild(otherSource);
for (const group of menuGroups(examples)) {
  const box = document.createElement('optgroup');
  box.label = group.name;
  for (const example of group.examples) {
    const option = document.createElement('option');
    option.value = example.name;
    option.textContent = example.title;
    box.appendChild(option);    // a lesson that names the questions that suit it opens in predict mode too
    if (example.kinds.length) {
      const exercise = document.createElement('option');
      exercise.value = `${example.name}${exerciseMark}`;
      exercise.textContent = `${example.title} \u00b7 predict ${example.kinds.join(', ')}`;
      exercise.dataset.kinds = example.kinds.join(',');
      box.appendChild(exercise);
    }
  }
  menu.appendChild(box);
}
menu.addEventListener('change', () => {
  const exercise = menu.value.endsWith(exerciseMark);
  const name = exercise ? menu.value.slice(0, -exerciseMark.length) : menu.value;
  const example = examples.find((e) => e.name === name);
  if (!example) return;
  if (exercise) {
    predict.kinds = kindsOf(menu.selectedOptions[0].dataset.kinds) ?? predict.kinds;
    setLinkValues({ ask: predict.kinds.join(',') });
  }
  load(Uint8Array.from(example.text, (c) => c.charCodeAt(0)), example.name);
  if (exercise) { menu.value = `${name}${exerciseMark}`; setPredict(true); }
});

$('#open').addEventListener('change', async (e) => {
  const file = e.target.files[0];
  if (file) load(new Uint8Array(await file.arrayBuffer()), file.name);
  e.target.value = '';
});
$('#open-button').addEventListener('click', () => $('#open').click());
$('#show-views').addEventListener('change', () => {
  viewsShown(state, $('#show-views').checked);
  showAll();
});

createSettings(document.documentElement, { themeButton: $('#theme'), presenterButton: $('#presenter') });

// Keyboard: Alt+1 the editor, Alt+2 the trace, Alt+3 the stepper; in
// predict mode, in the stepper (outside its fields), 1 to 4 answer the open
// question and Enter goes on after an answer, and P switches predict mode.
document.addEventListener('keydown', (e) => {
  const typing = e.target.closest?.('.cm-editor, input, select, textarea');
  const stepping = e.target === document.body || e.target.closest?.('#stepper-pane');
  if (!e.altKey && !e.ctrlKey && !e.metaKey && !typing && stepping) {
    const choice = predict.open ? predictPane.choiceOfKey(e.key) : null;
    if (choice) { answer(choice); e.preventDefault(); return; }
    if (e.key === 'Enter' && predict.on && !predict.open && !e.target.closest('button, summary')) {
      const run = steppedRun();
      if (run && state.step < eventCount(state, run)) { goToStep(state.step + 1); e.preventDefault(); }
      return;
    }
    if ((e.key === 'p' || e.key === 'P') && e.target !== document.body) { setPredict(!predict.on); e.preventDefault(); return; }
  }
  if (!e.altKey) return;
  if (e.key === '1') { editor.focus(); e.preventDefault(); }
  if (e.key === '2') { $('#trace-pane .trace-scroll').focus(); e.preventDefault(); }
  if (e.key === '3') { $('#stepper-pane').focus(); e.preventDefault(); }
});

// The link's parameters: the step to open at, and the panes of an embed.
function applyLinkParams() {
  const params = linkParams();
  state.pendingStep = Math.max(0, Number(params.get('step')) || 0);
  // an exercise link: predict mode on, and the kinds its lesson asks
  predict.on = params.get('predict') === '1';
  predict.kinds = kindsOf(params.get('ask')) ?? savedKinds();
  const shown = params.get('panes');
  document.body.classList.toggle('embed', Boolean(shown));
  for (const pane of document.querySelectorAll('main > .pane'))
    pane.hidden = Boolean(shown) && pane.dataset.pane !== 'stepper' && !shown.split(',').includes(pane.dataset.pane);
}

// A link's program, named as the example it is, if it is one; a broken
// link loads nothing.
async function openFromLink() {
  applyLinkParams();
  const bytes = await sourceFromLink().catch((error) => { share.broken(error); return new Uint8Array(0); });
  if (!bytes) return false;
  const example = examples.find((e) => e.text.length === bytes.length && bytes.every((b, i) => b === e.text.charCodeAt(i)));
  load(bytes, example?.name ?? '', true);
  return true;
}
window.addEventListener('hashchange', openFromLink);

facts().then((known) => {
  state.facts = known;
  editor.setFacts(known);
  return openFromLink();
}).then((opened) => {
  if (opened) return;
  menu.value = examples.find((e) => e.name === 'road.c') ? 'road.c' : examples[0]?.name;
  menu.dispatchEvent(new Event('change'));
  state.keepLink = false;  // the first example is not the user's choice: the address stays bare
});
