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
// A source line no program reaches: the run of mirel's trace asks for the
// views of it alone, so that it prints none and counts them all, by line.
export const nowhere = 2 ** 52;

const noPick = () => ({ trace: -1, row: -1 });

export function createState() {
  return {
    facts: null,        // the core's facts (entry.cpp), once the worker gave them
    fileBytes: null,    // the bytes of an opened file or link until the text is edited (the text's own bytes)
    base: null,         // the last run without views (a run model, with its bytes and generation)
    detail: null,       // the last run of the views (a run model, first and last its lines)
    ending: null,       // the views of the run's last lines: where the input ended
    cursor: { line: 1, column: 0, text: '' },
    step: 0,            // the stepper's position, 0: not stepping; step N is line N of mirel-explain's output
    picked: noPick(),   // the selected trace line: mirel's index, the views run's line (-1: none)
    choosing: false,    // a trace line is being picked: a cursor move it causes keeps the pick
    pendingStep: 0,     // a step the link asked for, taken once its run is there
    missingStep: 0,     // a step the link asked for that the run does not have (0: none)
    generation: 0,      // counts source changes; answers for an older source are dropped
    keepLink: false,    // the address follows the source: not while it shows a link's program or a broken link
    views: false,       // the trace shows the views of the cursor's line
    timers: { run: 0, cursor: 0 },  // the pending run of the source and views of the cursor's line
    drawn: 0,           // counts the times the panes were shown
    treePick: null,     // the tokens of the tree node picked: { first, last } token entries (model.js), null for none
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
  state.treePick = null;
}

// The stepper went to step n (0: not stepping); a tree node's mark belongs
// to the step it was picked at.
export function stepChosen(state, n) {
  state.step = n;
  state.missingStep = 0;
  state.treePick = null;
}

// A node of the expression tree was picked: its tokens are marked.
export function treePicked(state, span) {
  state.treePick = span;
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
  state.treePick = null;
  state.picked = noPick();
  return ++state.generation;
}

// The answer of the run of generation mine: mirel's trace, and the bytes it
// ran. With answer.leftOut (the view lines it counted and left out, by
// source line) the base knows the whole run's events: eventCount of them,
// and eventsBefore[L] the view lines of lines before L.
export function baseArrived(state, answer, bytes, mine) {
  const base = runModel(answer, state.facts, { bytes, generation: mine });
  const leftOut = answer.leftOut ?? new Int32Array(0);
  const eventsBefore = new Float64Array(leftOut.length + 1);
  for (let l = 0; l < leftOut.length; l++) eventsBefore[l + 1] = eventsBefore[l] + leftOut[l];
  base.eventsBefore = eventsBefore;
  base.eventCount = answer.leftOut ? base.count + eventsBefore[leftOut.length] : 0;
  state.base = base;
  state.detail = null;
  state.ending = null;
  state.missingStep = 0;
}

// The view lines of source lines before line, in the whole run.
const viewsBefore = (base, line) => base.eventsBefore[Math.max(0, Math.min(line, base.eventsBefore.length - 1))];

// The source line of the whole run's event e (0-based): the last line
// whose events begin at or before it.
export function lineOfEvent(base, e) {
  let lo = 1, hi = Math.max(1, base.eventsBefore.length, base.count ? base.eventLine(base.count - 1) + 1 : 1);
  while (lo < hi) {
    const mid = (lo + hi + 1) >> 1;
    if (firstAtLine(base, mid) + viewsBefore(base, mid) <= e) lo = mid;
    else hi = mid - 1;
  }
  return lo;
}

// The events of the whole run: the base's count, or the views run's when
// the base did not count them.
export const eventCount = (state, run) => state.base?.eventCount || run?.count || 0;

// The source lines whose views the run must hold, { first, last } (last 0:
// to the end), or null when the views on hand do: the whole program when
// it is short; else the lines around the step's line while stepping (or
// the step a link asked for), around the cursor's otherwise.
export function viewsWanted(state, lineCount) {
  const whole = lineCount <= wholeLines;
  const { detail } = state;
  const fresh = detail && detail.generation === state.generation;
  if (whole) return fresh ? null : { first: 1, last: 0 };
  const wanted = state.pendingStep || state.step;
  const line = wanted > 0 && state.base?.eventCount ? lineOfEvent(state.base, Math.min(wanted, state.base.eventCount) - 1)
    : state.cursor.line;
  if (fresh && (line - near >= detail.first || detail.first <= 1) && line + near <= detail.last) return null;
  return { first: Math.max(1, line - around), last: line + around };
}

// The views of the lines wanted arrived: the run's events from its first
// line's to its last's are the whole run's events eventOffset + windowFrom
// to eventOffset + windowTo (0-based). A step the link asked for is taken
// now, or told missing when the run has not so many.
export function detailArrived(state, run) {
  const whole = run.first <= 1 && !run.last;
  run.eventOffset = whole || !state.base?.eventsBefore ? 0 : viewsBefore(state.base, run.first);
  run.windowFrom = whole ? 0 : firstAtLine(run, run.first);
  run.windowTo = whole ? run.count - 1 : firstAtLine(run, run.last + 1) - 1;
  run.whole = whole;
  state.detail = run;
  if (state.pendingStep) {
    const count = eventCount(state, run);
    if (state.pendingStep > count) { state.missingStep = state.pendingStep; state.step = 0; }
    else state.step = state.pendingStep;
    state.pendingStep = 0;
  }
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
// source, null while there is none), step (1 + the index in run of the
// event stepped to; 0 when not stepping or while the step's lines are not
// in run), stepNumber (the step in the whole run: its line in
// mirel-explain's output), stepCount (the whole run's events), stepWindow
// (for a run of a window of lines: { first, last, from, to }, its lines and
// the whole run's steps they hold; null for the whole program), missingStep
// (a step a link asked for that the run has not), line, column, lineText
// (the cursor's), trace (the selected trace line, -1 for none),
// scrollTrace, lineBytes(n), lineCount, inputEnd, stopExpression,
// treePick, traceView }. doc: the editor's { lineCount(), lineText(n) }.
export function selectionOf(state, doc, { scrollTrace = false } = {}) {
  const run = state.detail && state.detail.generation === state.generation ? state.detail : null;
  const stepCount = run ? eventCount(state, run) : 0;
  const stepNumber = Math.min(state.step, stepCount);
  let local = -1;
  if (run && stepNumber > 0) {
    const i = stepNumber - 1 - (run.eventOffset ?? 0);
    if (i >= (run.windowFrom ?? 0) && i <= (run.windowTo ?? run.count - 1)) local = i;
  }
  const windowed = run && run.whole === false;
  const s = {
    base: state.base, run, step: local + 1, stepNumber, stepCount, missingStep: state.missingStep,
    stepWindow: windowed ? { first: run.first, last: run.last, from: run.eventOffset + run.windowFrom + 1, to: run.eventOffset + run.windowTo + 1 } : null,
    line: state.cursor.line, column: state.cursor.column, lineText: state.cursor.text,
    trace: state.picked.trace, scrollTrace,
    // the characters of line n as the reader counts them: its bytes, without
    // the newline and the CR of a CR LF
    lineBytes: (n) => bytesOf(doc.lineText(n).replace(/\r$/, '')).length,
    lineCount: doc.lineCount(),
    inputEnd: endOfInput(state), stopExpression: stopExpression(state),
    treePick: state.treePick,
  };
  s.traceView = traceView(state, s);
  return s;
}
