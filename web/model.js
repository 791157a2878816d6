// The run model: one run of the core as the page sees it. A run is its
// output (bytes), the start of each output line and, for each line, the
// origin the core noted (explain/views.h: the view's bit or 0 for one of
// mirel's own lines, the source line, a token's first line and columns, a
// read's stored columns, a code, and for a line of mirel's what it tells),
// facts.originFields numbers a line, each read by the name facts.origin
// gives it. The core's facts (token table, view bits, the view line mark,
// the kinds of trace lines) come from entry.cpp through the worker; nothing
// here retypes them. Each output line is one event of the timeline the
// stepper walks; step N is output line N.
//
// View lines are read back here: their home is explain/views.cpp, their
// formats are these three patterns.
import { symbolTableAt } from './symboltable.js';
import { escapedByte } from './bytes.js';
import { createCallIndex } from './callstack.js';
import { treesAt, treeText } from './exprtree.js';

const readLine = /^read (\d+) "((?:[^"\\]|\\.)*)"$/;
const tokenLine = /^token (\d+) (\d+) ([^"]*) "((?:[^"\\]|\\.)*)"$/;
const stepLine = /^expr (\d+) (\$.*?) \| "((?:[^"\\]|\\.)*)" f (-?\d+) g (-?\d+) (shift|reduce|done)$/;
const callLine = /^(call|return) (\d+) (\d+) (\S+) "((?:[^"\\]|\\.)*)"$/;
const treeLine = /^tree (\d+) (.*)$/;

const decoder = new TextDecoder();

// The bytes a quoted view text stands for, as a string of one char a byte.
export function unescape(text) {
  return text.replace(/\\([0-7]{3}|.)/g, (all, c) => {
    if (c.length === 3) return String.fromCharCode(parseInt(c, 8));
    return { t: '\t', n: '\n', r: '\r' }[c] ?? c;
  });
}

// A view line's fields; its text without the view line mark.
export function parseView(text) {
  let m = stepLine.exec(text);
  if (m) return { kind: 'step', line: +m[1], stack: m[2], input: m[3], f: +m[4], g: +m[5], action: m[6] };
  m = tokenLine.exec(text);
  if (m) return { kind: 'token', line: +m[1], code: +m[2], name: m[3], text: m[4] };
  m = callLine.exec(text);
  if (m) return { kind: m[1], line: +m[2], depth: +m[3], routine: m[4], text: m[5] };
  m = treeLine.exec(text);
  if (m) return { kind: 'tree', line: +m[1], tree: m[2] };
  m = readLine.exec(text);
  // newline: the read stored its line's newline (the piece's last byte, not
  // its escaped text, which a backslash and an n may end too)
  if (m) return { kind: 'read', line: +m[1], piece: m[2], newline: unescape(m[2]).endsWith('\n') };
  return null;
}

// A stack as the step line writes it ("$ E = E + 1") as its entries, bottom
// first: each { text, marked }, the bottom's text "$". A mark E follows its
// entry. (A name E stacked right after a marked entry reads as a mark: the
// line's text alone cannot tell them apart.)
export function stackEntries(stack) {
  const words = stack.split(' ');
  const entries = [{ text: words[0], marked: false }];
  for (let i = 1; i < words.length; i++) {
    const top = entries[entries.length - 1];
    if (words[i] === 'E' && !top.marked) top.marked = true;
    else entries.push({ text: words[i], marked: false });
  }
  return entries;
}

// The 0-based index in an editor line's text of the character that holds
// byte `byte` (0-based) of the line as the core stored it. The editor's
// text stands for the bytes one to one (bytes.js): a character of U+F780 to
// U+F7FF is one byte, others their UTF-8 length; a CR before the line's end
// is dropped by the reader, which changes no column before it.
export function columnOfByte(lineText, byte) {
  let bytes = 0, i = 0;
  while (i < lineText.length && bytes < byte) {
    const c = lineText.codePointAt(i);
    const width = escapedByte(c) >= 0 || c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    bytes += width;
    i += c >= 0x10000 ? 2 : 1;
  }
  return i + Math.max(0, byte - bytes);
}

export const kinds = ['trace', 'read', 'token', 'step', 'call', 'return', 'tree'];

// The fields of an origin this file reads: a run fails at once on facts
// that do not name one of them.
const usedFields = ['view', 'line', 'firstLine', 'from', 'to', 'code', 'kind'];

// The kinds of trace lines that end the run: a fatal diagnostic and the
// reader's stops (facts.traceKinds names them all).
const stopKinds = ['fatal', 'lineTooLong', 'readFailed', 'notOpened'];

// answer: the worker's { out, starts, origins, status }, with first and last
// the range of source lines whose views it holds (1 and 0: all of them).
export function createRun(answer, facts) {
  const { out, starts, origins, status } = answer;
  // each output line's origin: facts.originFields numbers, named by facts.origin
  const fields = facts.originFields;
  const field = facts.origin;
  for (const name of usedFields)
    if (!(field[name] >= 0 && field[name] < fields)) throw new Error(`the core's facts name no origin field ${name}`);
  // a trace line's kind by its code, "" for none
  const kindNames = [''];
  for (const [name, code] of Object.entries(facts.traceKinds)) kindNames[code] = name;
  const count = starts.length - 1;
  const bitKind = { 0: 0, [facts.views.reads]: 1, [facts.views.tokens]: 2, [facts.views.steps]: 3,
    [facts.views.calls]: 4, [facts.views.tree]: 6 };
  // a line of the calls view is a call or a return by its first letter
  const markLength = facts.viewMark.length;
  const returnLetter = 'r'.charCodeAt(0);
  const kindCode = new Uint8Array(count);
  // traceBefore[i]: mirel's own lines among output lines 0 to i - 1
  const traceBefore = new Int32Array(count + 1);
  const traceRows = [];
  // the last token, read, step and call or return at or before each line, -1 for none
  const lastToken = new Int32Array(count), lastRead = new Int32Array(count), lastStep = new Int32Array(count);
  const lastCall = new Int32Array(count);
  let token = -1, read = -1, step = -1, call = -1;
  for (let i = 0; i < count; i++) {
    let k = bitKind[origins[i * fields + field.view]] ?? 0;
    if (k === 4) {
      if (out[starts[i] + markLength] === returnLetter) k = 5;
      call = i;
    }
    kindCode[i] = k;
    traceBefore[i + 1] = traceBefore[i] + (k === 0 ? 1 : 0);
    if (k === 0) traceRows.push(i);
    if (k === 1) read = i;
    if (k === 2) token = i;
    if (k === 3) step = i;
    lastToken[i] = token;
    lastRead[i] = read;
    lastStep[i] = step;
    lastCall[i] = call;
  }
  const cache = new Map();
  const expressionCache = new Map();  // expressionAt's results by the expression's first step
  let table = null;  // the last table tableAfter rebuilt: a step asks for the same one again and again
  let calls = null;  // the index of the calls view's lines, made when first asked for

  const run = {
    out, starts, origins, status, count, facts,
    first: answer.first ?? 1,
    last: answer.last ?? 0,
    lines: answer.lines,
    marks: answer.marks,
    diagnostics: answer.diagnostics,
    traceRows: Uint32Array.from(traceRows),
    traceCount: traceRows.length,
    kind: (i) => kinds[kindCode[i]],
    isView: (i) => kindCode[i] !== 0,
    text(i) {
      let end = starts[i + 1];
      if (end > starts[i] && out[end - 1] === 10) end--;
      return decoder.decode(out.subarray(starts[i], end));
    },
    // The source line of output line i: for a token, where it begins; for a
    // diagnostic that goes on, where the token it was found at began (an
    // unterminated comment where it opened).
    line: (i) => origins[i * fields + field.firstLine],
    // The line the core was reading when the event happened.
    eventLine: (i) => origins[i * fields + field.line],
    from: (i) => origins[i * fields + field.from],
    to: (i) => origins[i * fields + field.to],
    // A token's code; for a step, the code of the token on top of the stack.
    code: (i) => origins[i * fields + field.code],
    // What a line of mirel's trace tells, as facts.traceKinds names it
    // ("symbolAdded", "diagnostic", "fatal", "lineTooLong" ...); "" for a view line.
    traceKind: (i) => kindNames[origins[i * fields + field.kind]] ?? '',
    // Whether output line i is the line that ended the run.
    isStop: (i) => stopKinds.includes(kindNames[origins[i * fields + field.kind]]),
    // Whether it is a diagnostic, fatal or not.
    isDiagnostic: (i) => kindNames[origins[i * fields + field.kind]] === 'diagnostic' || run.isStop(i),
    // { kind, line, from, to, text, tells }: the timeline's event of output
    // line i (tells: traceKind).
    event(i) {
      return { kind: run.kind(i), line: run.line(i), from: run.from(i), to: run.to(i), text: run.text(i), tells: run.traceKind(i) };
    },
    // The fields of view line i (parseView), kept once read.
    entry(i) {
      if (kindCode[i] === 0) return null;
      let e = cache.get(i);
      if (!e) {
        e = parseView(run.text(i).slice(markLength));
        if (e) Object.assign(e, { index: i, line: run.line(i), endLine: run.eventLine(i), from: run.from(i), to: run.to(i) });
        cache.set(i, e);
      }
      return e;
    },
    // The index in mirel's own trace of output line i, or of the mirel line
    // before it for a view line (-1: none yet); and back.
    traceIndex: (i) => traceBefore[i + 1] - 1,
    rowOfTrace: (k) => (k >= 0 && k < traceRows.length ? traceRows[k] : -1),
    tracePrinted: (i) => traceBefore[i + 1],
    lastToken: (i) => (i >= 0 ? lastToken[i] : -1),
    lastRead: (i) => (i >= 0 ? lastRead[i] : -1),
    lastStep: (i) => (i >= 0 ? lastStep[i] : -1),
    lastCall: (i) => (i >= 0 ? lastCall[i] : -1),
    entriesOnLine: (kind, line, upTo) => entriesOnLine(run, kind, line, upTo),
    expressionAt: (i) => expressionAt(run, i, expressionCache),
    expressionUnder: (line, column, lineText) => expressionUnder(run, line, column, lineText),
    decidingCodes: (i) => decidingCodes(run, i),
    // The parser's routines open at output line i and the calls of the
    // top-level construct it is in (callstack.js).
    callsAt: (i) => (calls ??= createCallIndex(run)).at(i),
    // The trees on the expression parser's stack at output line i (exprtree.js).
    treesAt: (i) => treesAt(run, i),
    treeText,
    // The symbol table after trace line k (symboltable.js), from the
    // checkpoints the worker kept (answer.marks) when there are some.
    tableAfter(k) {
      const upTo = Math.min(k, run.traceCount - 1);
      if (!table || table.upTo !== upTo) table = { upTo, table: symbolTableAt(run, upTo, run.marks) };
      return table.table;
    },
    // The last of mirel's own lines printed while the parser was at most on
    // source line n (an index into the trace, -1 for none).
    traceThroughLine: (n) => run.traceIndex(firstAtLine(run, n + 1) - 1),
    firstAtLine: (line) => firstAtLine(run, line),
    stackEntries,
    columnOfByte,
  };
  return run;
}

export function timeline(run) {
  const events = new Array(run.count);
  for (let i = 0; i < run.count; i++) events[i] = run.event(i);
  return events;
}

// The first output line whose event line is at least line (binary search:
// the core's line number never goes back), run.count for none.
export function firstAtLine(run, line) {
  let lo = 0, hi = run.count;
  while (lo < hi) {
    const mid = (lo + hi) >> 1;
    if (run.eventLine(mid) < line) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

// The view entries of kind on source line `line`, up to output line upTo.
export function entriesOnLine(run, kind, line, upTo = run.count - 1) {
  const found = [];
  // a token begins on its line or before it; scan from a little earlier
  for (let i = firstAtLine(run, line - 1); i <= upTo && i < run.count; i++) {
    if (run.eventLine(i) > line && run.line(i) > line) break;
    if (run.kind(i) === kind && run.line(i) === line) found.push(run.entry(i));
  }
  return found.filter(Boolean);
}

// The expression a step belongs to: its steps and its tokens (the one it
// starts with, scanned before its first step, and those scanned while it
// was parsed), the diagnostics printed while it was parsed (notes: { index,
// text }; a diagnostic that goes on is found by the scanner inside an
// expression as well as between two), and the fatal message when the run
// stopped in it. Line i may be a step, a token or a read of the expression,
// one of its diagnostics, or the line that stopped the run in it.
export function expressionAt(run, i, known = null) {
  if (i < 0 || i >= run.count) return null;
  const goesOn = (j) => run.kind(j) === 'trace' && run.traceKind(j) === 'diagnostic';
  let first = i;
  if (run.kind(i) === 'trace' && run.isStop(i)) {
    first = run.lastStep(i);
    if (first < 0) return null;
  } else if (run.kind(i) === 'tree') {
    // an expression's tree follows its last step
    first = run.lastStep(i);
    if (first < 0) return null;
  } else if (run.kind(i) !== 'step') {
    // inside an expression: after one of its steps but its last, with only
    // reads, tokens, calls and diagnostics since
    const before = run.lastStep(i);
    let j = before + 1;
    while (before >= 0 && j <= i && (run.kind(j) !== 'trace' || goesOn(j))) j++;
    if (before >= 0 && j > i && run.entry(before).action !== 'done') first = before;
    else {
      // a line before an expression's first step, with only its tokens, the
      // calls that lead into it and diagnostics between
      j = i + 1;
      while (j < run.count && (run.kind(j) === 'token' || run.kind(j) === 'call' || goesOn(j))) j++;
      if (j >= run.count || run.kind(j) !== 'step') return null;
      first = j;
    }
  }
  // back to the step after the previous expression's "done"
  let start = first;
  for (let j = first - 1; j >= 0; j--) {
    const k = run.kind(j);
    if (k === 'step') { if (run.entry(j).action === 'done') break; start = j; }
    else if (k === 'trace' && !goesOn(j)) break;
  }
  if (known?.has(start)) return known.get(start);
  const steps = [], tokens = [], notes = [];
  const opener = run.lastToken(start - 1);
  if (opener >= 0) tokens.push(run.entry(opener));
  let fatal = null, end = start;
  for (let j = start; j < run.count; j++) {
    const k = run.kind(j);
    if (k === 'step') {
      steps.push(run.entry(j));
      end = j;
      if (run.entry(j).action === 'done') break;
    } else if (k === 'token') tokens.push(run.entry(j));
    else if (goesOn(j)) notes.push({ index: j, text: run.text(j) });
    else if (k === 'trace') {
      if (run.isStop(j)) fatal = run.text(j);
      break;
    }
  }
  const found = { steps, tokens, notes, fatal, start, end };
  known?.set(start, found);
  return found;
}

// The expression under column `column` (0-based, editor characters) of
// source line `line`: of those with a step on the line, the last whose
// first token on the line begins at or before the column.
export function expressionUnder(run, line, column, lineText) {
  let chosen = null;
  const seen = new Set();
  for (const step of entriesOnLine(run, 'step', line)) {
    const x = expressionAt(run, step.index);
    if (!x || seen.has(x.start)) continue;
    seen.add(x.start);
    const start = x.tokens.find((t) => t.line === line);
    if (!chosen || (start && columnOfByte(lineText, start.from - 1) <= column)) chosen = x;
  }
  return chosen;
}

// Where the input ended: after the last token scanned, the end of file's
// included (which covers an unterminated string or comment it ended in).
// { line, from } (from a 1-based byte column), or null when the run holds
// no token.
export function inputEnd(run) {
  const last = run.lastToken(run.count - 1);
  if (last < 0) return null;
  const e = run.entry(last);
  return { line: e.endLine, from: e.to };
}

// The f and g table's rows that decide a step: the top entry's f and the
// incoming token's g, by the codes the core noted. Returns { f, g } codes
// (-1 where there is none).
export function decidingCodes(run, stepIndex) {
  const incoming = run.lastToken(stepIndex);
  return { f: run.code(stepIndex), g: incoming >= 0 ? run.code(incoming) : -1 };
}
