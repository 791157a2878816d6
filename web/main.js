// The page: wires the panes to the core. A change of the source runs mirel
// (debounced, in the worker); a move of the cursor to another line runs the
// views for the lines around it alone, so even a large file's views never
// take more than a few lines' worth of memory.
import examples from 'mirel:examples';
import { api, runBytes, runText, precedenceRows, decode } from './runner.js';
import { createEditor } from './editor.js';
import { createTracePane } from './trace.js';
import { createTokensPane } from './tokens.js';
import { createStepsPane } from './steps.js';
import { createSymbolsPane } from './symbols.js';
import { symbolTableAt } from './symboltable.js';
import { createSharePane, sourceFromLink } from './share.js';
import { createSettings } from './settings.js';
import { createAnnouncer } from './announce.js';
import { parseView, expressions, placeTokens } from './views.js';
import { textOf, bytesOf } from './bytes.js';

window.mirel = api;
// The bytes the page runs now: for tests and embedding, as run() takes them.
api.source = () => currentBytes().slice();

const $ = (selector) => document.querySelector(selector);
// The views are collected for this many lines each side of the cursor's, so
// that moving about a large file seldom needs another run (a few MB of view
// text at most); the panes read the lines near the cursor out of them.
const around = 1000;
const near = 8;

let fileBytes = null;  // the bytes of an opened file or link until the text is edited (the text's own bytes)
let base = null;       // the last run without views: { out, starts, lines, marks, status, bytes, generation }
let detail = null;     // the last run of the views: { out, starts, lines, status, first, last }
let fatalDetail = null;
let shown = null;      // the run the trace pane shows: base, or detail with its view lines
let cursor = { line: 1, column: 0, text: '' };
let generation = 0;    // counts source changes; answers for an older source are dropped
let runTimer = 0, cursorTimer = 0;
let keepLink = false;  // the address follows the source: not while it shows a link's program or a broken link

const editor = createEditor($('#editor'), {
  onChange({ user, inserted }) {
    if (user) { fileBytes = null; menu.value = ''; keepLink = true; announcer.typed(); }
    generation++;
    clearTimeout(runTimer);
    // a paste of a whole file runs at once, typing waits for a pause
    runTimer = setTimeout(runSource, inserted > 2000 ? 0 : 200);
  },
  onCursor(next) {
    const moved = next.line !== cursor.line;
    cursor = next;
    trace.highlight(cursor.line, { scroll: moved });
    clearTimeout(cursorTimer);
    cursorTimer = setTimeout(showViews, 80);
  },
  onRunNow() { clearTimeout(runTimer); runSource(); },
});

const trace = createTracePane($('#trace-pane'), {
  onPick(line) { editor.selectLine(line, false); },  // the focus stays in the trace
  onSelect(index) { showSymbols(index); },
});
const tokens = createTokensPane($('#tokens-pane'));
const steps = createStepsPane($('#steps-pane'));
const symbols = createSymbolsPane($('#symbols-pane'));
const share = createSharePane(document, { currentBytes });
const announcer = createAnnouncer($('#run-spoken'));
precedenceRows().then((rows) => steps.precedence(rows));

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

async function runSource() {
  const mine = ++generation;
  setStatus('running…', 'busy');
  // an edited text goes to the worker as it is, to be encoded there
  const options = { index: true, symbols: true, key: 'source' };
  const answer = await (fileBytes ? runBytes(fileBytes, 0, options) : runText(editor.text(), 0, options))
    .catch((error) => ({ error }));
  if (mine !== generation || answer.superseded) return;
  if (answer.error) { setStatus(`the run failed: ${answer.error.message}`, 'failed'); return; }
  const bytes = fileBytes ?? answer.bytes;
  base = { ...answer, bytes, generation: mine };
  fatalDetail = null;
  detail = null;
  const fatal = answer.status === 1 && answer.lines.length ? answer.lines[answer.lines.length - 1] : 0;
  editor.markFatal(fatal);
  const n = answer.lines.length;
  const outcome = `exit status ${answer.status} · ${n} line${n === 1 ? '' : 's'}`;
  setStatus(`${outcome} · ${answer.ms.toFixed(1)} ms`, answer.status === 0 ? 'ok' : 'failed');
  announcer.ran(outcome);
  if (keepLink) share.keep(bytes);
  drawTrace();
  document.body.dataset.runs = String(Number(document.body.dataset.runs || 0) + 1);
  showSymbols(trace.selectedLine());
  if (fatal) {
    const run = await collectViews(bytes, fatal, 'fatal views').catch(() => null);
    if (mine !== generation) return;
    fatalDetail = run;
  }
  await showViews();
}

// The views of the source lines line - around to line + around.
async function collectViews(bytes, line, key = 'views') {
  const first = Math.max(1, line - around), last = line + around;
  const answer = await runBytes(bytes, 7, { first, last, index: true, key });
  if (answer.superseded) return null;
  return { ...answer, first, last };
}

// The view lines of source lines lo to hi in a run of the views, read back,
// and the fatal message that ended the run, if one did.
function viewEntries(run, lo, hi) {
  const entries = [];
  const n = run.lines.length;
  for (let i = 0; i < n; i++) {
    const line = run.lines[i];
    if (line < lo || line > hi || run.out[run.starts[i]] !== 32) continue;
    const entry = parseView(decode(run.out.subarray(run.starts[i], run.starts[i + 1] - 1)));
    if (entry) entries.push(entry);
  }
  if (run.status === 1 && n > 0)
    entries.push({ kind: 'fatal', text: decode(run.out.subarray(run.starts[n - 1], run.starts[n])).replace(/\n$/, ''), line: run.lines[n - 1] });
  return entries;
}

function drawTrace() {
  if (!base) return;
  if ($('#show-views').checked && detail) {
    // mirel's lines and the view lines of the cursor's line alone
    const keep = [];
    for (let i = 0; i < detail.lines.length; i++) {
      if (detail.out[detail.starts[i]] !== 32 || detail.lines[i] === cursor.line) keep.push(i);
    }
    trace.show({ out: detail.out, starts: detail.starts, lines: detail.lines, order: Uint32Array.from(keep), status: detail.status });
    shown = detail;
  } else {
    trace.show({ out: base.out, starts: base.starts, lines: base.lines, status: base.status });
    shown = base;
  }
  trace.highlight(cursor.line, { scroll: false });
}

async function showViews() {
  if (!base) return;
  const mine = generation;
  const line = cursor.line;
  if (!detail || (line - near < detail.first && detail.first > 1) || line + near > detail.last) {
    const run = await collectViews(base.bytes, line).catch(() => null);
    if (!run || mine !== generation) return;
    detail = run;
  }
  if (line !== cursor.line) return;  // the cursor moved on meanwhile
  const onLine = (e) => e.line === line;
  const entries = viewEntries(detail, line - near, line + near);
  const stop = entries.find((e) => e.kind === 'fatal');
  tokens.show(line, entries.filter((e) => e.kind === 'token' && onLine(e)),
    entries.filter((e) => e.kind === 'read' && onLine(e)), cursor.text.length,
    Boolean(stop && stop.text === `Line ${line} is longer than 77 characters.`));

  // The expression under the cursor: of those with a step on this line, the
  // one whose tokens on it reach the cursor's column.
  const candidates = expressions(entries).filter((x) => x.steps.some(onLine));
  let chosen = null, why = '';
  if (candidates.length) {
    // where the line's tokens stand, placed in order along the line
    const lineTokens = entries.filter((e) => e.kind === 'token' && onLine(e));
    const column = new Map(placeTokens(cursor.text, lineTokens).map((p) => [p.token, p.from]));
    chosen = candidates[0];
    for (const x of candidates) {
      const start = x.tokens.find((t) => column.has(t));
      if (start && column.get(start) <= cursor.column) chosen = x;
    }
    why = 'The expression under the cursor.';
  } else if (fatalDetail) {
    const fatalLine = fatalDetail.lines[fatalDetail.lines.length - 1];
    const all = expressions(viewEntries(fatalDetail, fatalLine - near, fatalLine));
    const last = all[all.length - 1];
    if (last && last.fatal) { chosen = last; why = 'The expression that ended the run.'; }
  }
  steps.show(chosen, why);
  if ($('#show-views').checked) drawTrace();
  document.body.dataset.viewsLine = String(line);
}

// The index in mirel's own trace of line j of the output the pane shows: a
// run of the views holds mirel's lines in order, with view lines (two blanks
// first) between them; a view line stands for the mirel line before it.
function traceIndex(j) {
  if (shown !== detail || !detail) return j;
  let k = -1;
  for (let i = 0; i <= j; i++) if (detail.out[detail.starts[i]] !== 32) k++;
  return k;
}

// index: a line of the output the trace pane shows, -1 for none.
function showSymbols(index) {
  if (!base) return;
  const at = index >= 0 ? traceIndex(index) : -1;
  const upTo = at >= 0 ? at : base.lines.length - 1;
  const table = symbolTableAt(base.out, base.starts, Math.min(upTo, base.lines.length - 1), base.marks);
  symbols.show(table.scopes, at);
  document.body.dataset.symbolsReplayed = String(table.replayed);
}

// Sources: the examples, a local file, a share link.
function load(bytes, name, fromLink = false) {
  keepLink = !fromLink;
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
for (const example of examples) {
  const option = document.createElement('option');
  option.value = example.name;
  option.textContent = example.name;
  menu.appendChild(option);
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
$('#show-views').addEventListener('change', drawTrace);

createSettings(document.documentElement, { themeButton: $('#theme'), presenterButton: $('#presenter') });

// Keyboard: Alt+1 the editor, Alt+2 the trace.
document.addEventListener('keydown', (e) => {
  if (!e.altKey) return;
  if (e.key === '1') { editor.focus(); e.preventDefault(); }
  if (e.key === '2') { $('#trace-pane .trace-scroll').focus(); e.preventDefault(); }
});

// A link's program, named as the example it is, if it is one; a broken
// link loads nothing.
async function openFromLink() {
  const bytes = await sourceFromLink().catch((error) => { share.broken(error); return new Uint8Array(0); });
  if (!bytes) return false;
  const example = examples.find((e) => e.text.length === bytes.length && bytes.every((b, i) => b === e.text.charCodeAt(i)));
  load(bytes, example?.name ?? '', true);
  return true;
}
window.addEventListener('hashchange', openFromLink);

openFromLink().then((opened) => {
  if (opened) return;
  menu.value = examples.find((e) => e.name === 'road.c') ? 'road.c' : examples[0]?.name;
  menu.dispatchEvent(new Event('change'));
  keepLink = false;  // the first example is not the user's choice: the address stays bare
});
