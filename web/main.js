// The page: wires the panes to the core and to each other. A change of the
// source runs mirel (debounced, in the worker); the views are run for the
// lines around the cursor (the whole of a program of up to `wholeLines`
// lines), and every pane shows the same selection: the runs, the step, the
// cursor and the selected trace line.
import examples from 'mirel:examples';
import { api, runBytes, runText, facts } from './runner.js';
import { createRun, inputEnd, firstAtLine } from './model.js';
import { createEditor } from './editor.js';
import { createTracePane } from './trace.js';
import { createTokensPane } from './tokens.js';
import { createStepsPane } from './steps.js';
import { createSymbolsPane } from './symbols.js';
import { createStepperPane } from './stepper.js';
import { symbolTableAt } from './symboltable.js';
import { createSharePane, sourceFromLink, linkParams, setLinkValues } from './share.js';
import { createSettings } from './settings.js';
import { createAnnouncer } from './announce.js';
import { textOf, bytesOf } from './bytes.js';
import { menuGroups } from './menu.js';

window.mirel = api;
// The bytes the page runs now: for tests and embedding, as run() takes them.
api.source = () => currentBytes().slice();

const $ = (selector) => document.querySelector(selector);
// The views of a program of this many lines are run whole, so that its
// steps are those of mirel-explain; a longer one's for this many lines each
// side of the cursor's, so that moving about a large file seldom needs
// another run and never holds more than a few MB of view text.
const wholeLines = 20000;
const around = 1000;
const near = 8;

let core = null;       // the core's facts
let fileBytes = null;  // the bytes of an opened file or link until the text is edited (the text's own bytes)
let base = null;       // the last run without views (a run model, with its bytes and generation)
let detail = null;     // the last run of the views (a run model, first and last its lines)
let ending = null;     // the views of the run's last lines: where the input ended
let cursor = { line: 1, column: 0, text: '' };
let step = 0;          // the stepper's position, 0: not stepping
let picked = { trace: -1, row: -1 };  // the selected trace line: mirel's index, the views run's line
let pendingStep = 0;   // a step the link asked for, taken once its run is there
let generation = 0;    // counts source changes; answers for an older source are dropped
let runTimer = 0, cursorTimer = 0;
let keepLink = false;  // the address follows the source: not while it shows a link's program or a broken link

const editor = createEditor($('#editor'), {
  onChange({ user, inserted }) {
    if (user) { fileBytes = null; menu.value = ''; keepLink = true; announcer.typed(); setLinkValues({ step: null }); }
    generation++;
    step = 0;
    clearTimeout(runTimer);
    // a paste of a whole file runs at once, typing waits for a pause
    runTimer = setTimeout(runSource, inserted > 2000 ? 0 : 200);
  },
  onCursor(next) {
    const moved = next.line !== cursor.line;
    cursor = next;
    if (moved && !choosing) picked = { trace: -1, row: -1 };
    showAll({ scrollTrace: moved });
    clearTimeout(cursorTimer);
    cursorTimer = setTimeout(showViews, 80);
  },
  onRunNow() { clearTimeout(runTimer); runSource(); },
});

let choosing = false;  // a trace line is being picked: its selection stays
const trace = createTracePane($('#trace-pane'), {
  onPick(run, j, pick) {
    picked = run === base ? { trace: j, row: -1 } : { trace: run.traceIndex(j), row: j };
    const line = run.lines[j];
    choosing = true;
    if (line && pick) editor.selectLine(line, false);  // the focus stays in the trace
    choosing = false;
    showAll();
  },
});
const panes = [
  editor,
  trace,
  createTokensPane($('#tokens-pane')),
  createStepsPane($('#steps-pane')),
  createSymbolsPane($('#symbols-pane')),
  createStepperPane($('#stepper-pane'), { onStep(n) { goToStep(n); } }),
];
const share = createSharePane(document, { currentBytes, currentStep: () => step });
const announcer = createAnnouncer($('#run-spoken'));

// The editor's text stands for the source's bytes one to one (bytes.js):
// the bytes of the last run while the text is as it was then.
function currentBytes() {
  if (fileBytes) return fileBytes;
  if (base && base.generation === generation) return base.bytes;
  return bytesOf(editor.text());
}

function setStatus(text, cls = '') {
  const el = $('#trace-status');
  el.textContent = text;
  el.className = cls;
}

// The run model of a worker's answer, with the symbol table's lookups.
function modelOf(answer, extra = {}) {
  const run = Object.assign(createRun(answer, core), extra);
  // the table after trace line k; a step asks for the same one again and again
  let last = null;
  run.tableAfter = (k) => {
    const upTo = Math.min(k, run.traceCount - 1);
    if (!last || last.upTo !== upTo) last = { upTo, table: symbolTableAt(run.out, run.starts, upTo, run.marks) };
    return last.table;
  };
  // the last of mirel's lines printed while the parser was at most on line n
  run.traceThroughLine = (n) => firstAtLine(run, n + 1) - 1;
  return run;
}

// The characters of line n as the reader counts them: its bytes, without
// the newline and the CR of a CR LF.
const lineBytes = (n) => bytesOf(editor.lineText(n).replace(/\r$/, '')).length;

// The selection every pane is shown.
function selection({ scrollTrace = false } = {}) {
  const run = detail && detail.generation === generation ? detail : null;
  const views = $('#show-views').checked;
  const s = {
    base, run, step: run ? Math.min(step, run.count) : 0,
    line: cursor.line, column: cursor.column, lineText: cursor.text,
    trace: picked.trace, scrollTrace, lineBytes, lineCount: editor.lineCount(),
    inputEnd: endOfInput(), stopExpression: stopExpression(),
  };
  s.traceView = traceView(s, views);
  return s;
}

function endOfInput() {
  if (!ending || ending.generation !== generation) return null;
  const end = inputEnd(ending);
  if (ending.status === 1) {
    const last = ending.count - 1;
    return { line: ending.lines[last], from: end ? end.from : 1, tokenLine: end ? end.line : ending.lines[last], fatal: ending.text(last) };
  }
  return end;
}

function stopExpression() {
  if (!ending || ending.generation !== generation || ending.status !== 1) return null;
  const x = ending.expressionAt(ending.lastStep(ending.count - 1));
  return x && x.fatal ? x : null;
}

// What the trace pane shows: mirel's lines, with the views of the cursor's
// line when the box is ticked; while stepping, the lines printed so far.
function traceView(s, views) {
  const { run } = s;
  if (!base) return null;
  if (run && s.step > 0) {
    const at = s.step - 1;
    const printed = run.tracePrinted(at);
    // with the views, output lines 0 to at; without, mirel's lines among them
    const newest = views ? at : run.rowOfTrace(printed - 1);
    return { run, order: views ? null : run.traceRows.subarray(0, printed), count: views ? at + 1 : printed,
      selected: newest, newest, firstOfLine: -1 };
  }
  if (views && run) {
    const keep = [];
    for (let i = 0; i < run.count; i++) if (!run.isView(i) || run.lines[i] === s.line) keep.push(i);
    const selected = picked.row >= 0 ? picked.row : run.rowOfTrace(picked.trace);
    return { run, order: Uint32Array.from(keep), selected, newest: -1, firstOfLine: firstAtLine(run, s.line) };
  }
  return { run: base, order: null, selected: picked.trace, newest: -1, firstOfLine: firstAtLine(base, s.line) };
}

let drawn = 0;
function showAll(options) {
  if (!base) return;
  const s = selection(options);
  for (const pane of panes) pane.show(s);
  document.body.dataset.step = String(s.step);
  document.body.dataset.symbolsReplayed = $('#symbols-pane').dataset.replayed ?? '';
  document.body.dataset.drawn = String(++drawn);
}

function goToStep(n) {
  step = n;
  showAll();
}

async function runSource() {
  const mine = ++generation;
  step = 0;
  picked = { trace: -1, row: -1 };
  setStatus('running…', 'busy');
  // an edited text goes to the worker as it is, to be encoded there
  const options = { index: true, symbols: true, key: 'source' };
  const answer = await (fileBytes ? runBytes(fileBytes, 0, options) : runText(editor.text(), 0, options))
    .catch((error) => ({ error }));
  if (mine !== generation || answer.superseded) return;
  if (answer.error) { setStatus(`the run failed: ${answer.error.message}`, 'failed'); return; }
  const bytes = fileBytes ?? answer.bytes;
  base = modelOf(answer, { bytes, generation: mine });
  detail = null;
  ending = null;
  const n = base.count;
  const outcome = `exit status ${answer.status} · ${n} line${n === 1 ? '' : 's'}`;
  // a time under the worker's clock's grain (0.1 ms) is not shown as 0.0
  setStatus(answer.ms >= 0.1 ? `${outcome} · ${answer.ms.toFixed(1)} ms` : outcome, answer.status === 0 ? 'ok' : 'failed');
  announcer.ran(outcome);
  if (keepLink) share.keep(bytes);
  showAll();
  document.body.dataset.runs = String(Number(document.body.dataset.runs || 0) + 1);
  // the views of the last lines: where the input ended, the expression that stopped the run
  const lastLine = n > 0 ? base.lines[n - 1] : 1;
  const end = await collectViews(bytes, Math.max(1, lastLine - 2), lastLine, 'ending views').catch(() => null);
  if (mine !== generation) return;
  ending = end;
  await showViews();
}

// The views of source lines first to last, as a run model.
async function collectViews(bytes, first, last, key = 'views') {
  const asked = generation;
  const answer = await runBytes(bytes, core.allViews, { first, last, index: true, key });
  if (answer.superseded) return null;
  return modelOf(answer, { first, last, generation: asked });
}

async function showViews() {
  // the views of an older run's bytes are not this source's: its run shows them when it ends
  if (!base || base.generation !== generation) return;
  const mine = generation;
  const line = cursor.line;
  const whole = editor.lineCount() <= wholeLines;
  const fresh = detail && detail.generation === mine;
  if (!fresh || (!whole && ((line - near < detail.first && detail.first > 1) || line + near > detail.last))) {
    const run = await (whole ? collectViews(base.bytes, 1, 0) : collectViews(base.bytes, Math.max(1, line - around), line + around))
      .catch(() => null);
    if (!run || mine !== generation) return;
    detail = run;
    if (pendingStep) { step = Math.min(pendingStep, detail.count); pendingStep = 0; }
  }
  if (line !== cursor.line) return;  // the cursor moved on meanwhile
  showAll();
  document.body.dataset.viewsLine = String(line);
  document.body.dataset.viewsRun = document.body.dataset.runs;  // the run whose views are drawn
}

// Sources: the examples, a local file, a share link.
function load(bytes, name, fromLink = false) {
  keepLink = !fromLink;
  // a step of the link's program means nothing in another one
  if (!fromLink) setLinkValues({ step: null });
  menu.value = examples.some((e) => e.name === name) ? name : '';
  fileBytes = bytes;  // not an edit: the text turns back into these very bytes
  editor.setText(textOf(bytes));
  document.title = name ? `${name} · mirel playground` : 'mirel playground';
}

const menu = $('#examples');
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
    box.appendChild(option);
  }
  menu.appendChild(box);
}
menu.addEventListener('change', () => {
  const example = examples.find((e) => e.name === menu.value);
  if (example) load(Uint8Array.from(example.text, (c) => c.charCodeAt(0)), example.name);
});

$('#open').addEventListener('change', async (e) => {
  const file = e.target.files[0];
  if (file) load(new Uint8Array(await file.arrayBuffer()), file.name);
  e.target.value = '';
});
$('#open-button').addEventListener('click', () => $('#open').click());
$('#show-views').addEventListener('change', () => {
  // a view line stays selected only while the views are shown
  if (!$('#show-views').checked) picked.row = -1;
  showAll();
});

createSettings(document.documentElement, { themeButton: $('#theme'), presenterButton: $('#presenter') });

// Keyboard: Alt+1 the editor, Alt+2 the trace, Alt+3 the stepper.
document.addEventListener('keydown', (e) => {
  if (!e.altKey) return;
  if (e.key === '1') { editor.focus(); e.preventDefault(); }
  if (e.key === '2') { $('#trace-pane .trace-scroll').focus(); e.preventDefault(); }
  if (e.key === '3') { $('#stepper-pane').focus(); e.preventDefault(); }
});

// The link's parameters: the step to open at, and the panes of an embed.
function applyLinkParams() {
  const params = linkParams();
  pendingStep = Math.max(0, Number(params.get('step')) || 0);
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
  core = known;
  editor.setKeywords(known.keywords);
  return openFromLink();
}).then((opened) => {
  if (opened) return;
  menu.value = examples.find((e) => e.name === 'road.c') ? 'road.c' : examples[0]?.name;
  menu.dispatchEvent(new Event('change'));
  keepLink = false;  // the first example is not the user's choice: the address stays bare
});
