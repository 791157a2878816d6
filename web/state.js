// The page's state and the selection every pane is shown. The page holds
// three runs of the source: base, mirel's own trace (no views); detail, the
// views of the lines around the cursor (of the whole program up to
// `wholeLines` lines); ending, the views of the last lines, which say where
// the input ended and which expression stopped the run. Beside them: the
// cursor, the stepper's position, the selected trace line and the source's
// bytes. Nothing here touches the page: main.js hands the events in (an
// edit, a cursor move, a run's answer) and shows each pane
// selectionOf(state, doc), a plain function of the state and of the
// editor's text.
import { createRun, inputEnd, firstAtLine } from './model.js';
import { bytesOf } from './bytes.js';

// The views of a program of this many lines are run whole, so that its
// steps are those of mirel-explain; a longer one's for `around` lines each
// side of the cursor's, so that moving about a large file seldom needs
// another run and never holds more than a few MB of view text. The cursor
// may come within `near` lines of the window's edge before it moves.
export const wholeLines = 20000;
export const around = 1000;
export const near = 8;

const noPick = () => ({ trace: -1, row: -1 });

export function createState() {
  return {
    facts: null,        // the core's facts (entry.cpp), once the worker gave them
    fileBytes: null,    // the bytes of an opened file or link until the text is edited (the text's own bytes)
    base: null,         // the last run without views (a run model, with its bytes and generation)
    detail: null,       // the last run of the views (a run model, first and last its lines)
    ending: null,       // the views of the run's last lines: where the input ended
    cursor: { line: 1, column: 0, text: '' },
    step: 0,            // the stepper's position, 0: not stepping
    picked: noPick(),   // the selected trace line: mirel's index, the views run's line (-1: none)
    choosing: false,    // a trace line is being picked: a cursor move it causes keeps the pick
    pendingStep: 0,     // a step the link asked for, taken once its run is there
    generation: 0,      // counts source changes; answers for an older source are dropped
    keepLink: false,    // the address follows the source: not while it shows a link's program or a broken link
    views: false,       // the trace shows the views of the cursor's line
    timers: { run: 0, cursor: 0 },  // the pending run of the source and views of the cursor's line
    drawn: 0,           // counts the times the panes were shown
  };
}

// A run model of a worker's answer (model.js), with extra fields (bytes,
// generation, first, last).
export function runModel(answer, facts, extra = {}) {
  return Object.assign(createRun(answer, facts), extra);
}

// The source changed (user: typed, not loaded): the runs are stale.
export function sourceEdited(state, user) {
  if (user) { state.fileBytes = null; state.keepLink = true; }
  state.generation++;
  state.step = 0;
}

// The cursor moved to next ({ line, column, text }); returns whether it
// changed lines (a new line drops the selected trace line unless the pick
// moved it there).
export function cursorMoved(state, next) {
  const moved = next.line !== state.cursor.line;
  state.cursor = next;
  if (moved && !state.choosing) state.picked = noPick();
  return moved;
}

// Output line j of run was picked in the trace pane.
export function tracePicked(state, run, j) {
  state.picked = run === state.base ? { trace: j, row: -1 } : { trace: run.traceIndex(j), row: j };
}

// The views box was ticked or cleared: a view line stays selected only while
// the views are shown.
export function viewsShown(state, on) {
  state.views = on;
  if (!on) state.picked.row = -1;
}

// A run of the source begins: returns its generation, which its answer must
// still have to be taken.
export function runStarted(state) {
  state.step = 0;
  state.picked = noPick();
  return ++state.generation;
}

// The answer of the run of generation mine: mirel's trace, and the bytes it ran.
export function baseArrived(state, answer, bytes, mine) {
  state.base = runModel(answer, state.facts, { bytes, generation: mine });
  state.detail = null;
  state.ending = null;
}

// The source lines whose views the run around the cursor's line must hold,
// { first, last } (last 0: to the end), or null when the views on hand do.
export function viewsWanted(state, lineCount) {
  const line = state.cursor.line;
  const whole = lineCount <= wholeLines;
  const { detail } = state;
  const fresh = detail && detail.generation === state.generation;
  if (fresh && (whole || ((line - near >= detail.first || detail.first <= 1) && line + near <= detail.last))) return null;
  return whole ? { first: 1, last: 0 } : { first: Math.max(1, line - around), last: line + around };
}

// The views of the cursor's lines arrived: a step the link asked for is
// taken now.
export function detailArrived(state, run) {
  state.detail = run;
  if (state.pendingStep) { state.step = Math.min(state.pendingStep, run.count); state.pendingStep = 0; }
}

// The bytes the page runs now: the editor's text stands for the source's
// bytes one to one (bytes.js), so the bytes of the last run serve while the
// text is as it was then. text(): the editor's text.
export function currentBytes(state, text) {
  if (state.fileBytes) return state.fileBytes;
  if (state.base && state.base.generation === state.generation) return state.base.bytes;
  return bytesOf(text());
}

// Where the input ended, from the views of the last lines: { line, from
// (1-based byte column), tokenLine (the line the last token ended on), and
// when the run was stopped fatal (the message) and stop (its kind, as
// model.js traceKind names it: "fatal", "lineTooLong" ...) }, or null.
export function endOfInput(state) {
  const { ending } = state;
  if (!ending || ending.generation !== state.generation) return null;
  const end = inputEnd(ending);
  const last = ending.count - 1;
  if (last >= 0 && ending.isStop(last)) {
    return { line: ending.lines[last], from: end ? end.from : 1, tokenLine: end ? end.line : ending.lines[last],
      fatal: ending.text(last), stop: ending.traceKind(last) };
  }
  return end;
}

// The expression the run stopped in (model.js expressionAt), or null.
export function stopExpression(state) {
  const { ending } = state;
  if (!ending || ending.generation !== state.generation || ending.count === 0 || !ending.isStop(ending.count - 1)) return null;
  const x = ending.expressionAt(ending.lastStep(ending.count - 1));
  return x && x.fatal ? x : null;
}

// What the trace pane shows (trace.js): mirel's lines, with the views of the
// cursor's line when the box is ticked; while stepping, the lines printed so
// far. s: the selection without it.
export function traceView(state, s) {
  const { run, base } = s;
  const views = state.views;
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
    const selected = state.picked.row >= 0 ? state.picked.row : run.rowOfTrace(state.picked.trace);
    return { run, order: Uint32Array.from(keep), selected, newest: -1, firstOfLine: firstAtLine(run, s.line) };
  }
  return { run: base, order: null, selected: state.picked.trace, newest: -1, firstOfLine: firstAtLine(base, s.line) };
}

// The selection every pane is shown: { base, run (the views run of this
// source, null while there is none), step (clamped to the run), line,
// column, lineText (the cursor's), trace (the selected trace line, -1 for
// none), scrollTrace, lineBytes(n), lineCount, inputEnd, stopExpression,
// traceView }. doc: the editor's { lineCount(), lineText(n) }.
export function selectionOf(state, doc, { scrollTrace = false } = {}) {
  const run = state.detail && state.detail.generation === state.generation ? state.detail : null;
  const s = {
    base: state.base, run, step: run ? Math.min(state.step, run.count) : 0,
    line: state.cursor.line, column: state.cursor.column, lineText: state.cursor.text,
    trace: state.picked.trace, scrollTrace,
    // the characters of line n as the reader counts them: its bytes, without
    // the newline and the CR of a CR LF
    lineBytes: (n) => bytesOf(doc.lineText(n).replace(/\r$/, '')).length,
    lineCount: doc.lineCount(),
    inputEnd: endOfInput(state), stopExpression: stopExpression(state),
  };
  s.traceView = traceView(state, s);
  return s;
}
