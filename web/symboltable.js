// The symbol table rebuilt from mirel's trace events: a scope opens, a scope
// ends and takes its symbols with it, a symbol is added with its offset. The
// worker replays a run's whole trace once and keeps the table every
// `checkpointEvery` lines; a table at any line is then the checkpoint before
// it and at most that many lines replayed, however long the trace.
const decoder = new TextDecoder();
const opened = /^Line (\d+):  beginning of scope \(level (\d+)\)\.$/;
const ended = /^Line (\d+):  end of scope \(level (\d+)\)\.$/;
const added = /^Line (\d+):  added (\S+) onto symbol table at offset (-?\d+)\.$/;
// The first two bytes of every line the patterns match, tested before a line is decoded.
const first = 'L'.charCodeAt(0), second = 'i'.charCodeAt(0);

export const checkpointEvery = 1024;

const emptyTable = () => [{ level: 0, line: 0, symbols: [] }];
// A copy that later replays do not change (the symbols themselves never change).
const copyOf = (scopes) => scopes.map((s) => ({ level: s.level, line: s.line, symbols: s.symbols.slice() }));

// Replays trace lines from to upTo of out (starts: the line starts) onto
// scopes, innermost last.
function replay(out, starts, from, upTo, scopes) {
  for (let i = from; i <= upTo && i + 1 < starts.length; i++) {
    const s = starts[i];
    // only "Line N:  ..." lines change the table; skip the rest unread
    if (out[s] !== first || out[s + 1] !== second) continue;
    let e = starts[i + 1];
    if (e > s && out[e - 1] === 10) e--;
    const text = decoder.decode(out.subarray(s, e));
    let m = added.exec(text);
    if (m) { scopes[scopes.length - 1].symbols.push({ name: m[2], offset: +m[3], line: +m[1] }); continue; }
    m = opened.exec(text);
    if (m) { scopes.push({ level: +m[2], line: +m[1], symbols: [] }); continue; }
    m = ended.exec(text);
    if (m && scopes.length > 1) scopes.pop();
  }
  return scopes;
}

// What a trace line does to the table: { kind: 'added', name, offset },
// { kind: 'scope-begin' or 'scope-end', level }, or null for any other line.
export function tableEvent(text) {
  let m = added.exec(text);
  if (m) return { kind: 'added', name: m[2], offset: +m[3] };
  m = opened.exec(text);
  if (m) return { kind: 'scope-begin', level: +m[2] };
  m = ended.exec(text);
  if (m) return { kind: 'scope-end', level: +m[2] };
  return null;
}

// The trace lines that are diagnostics: all but the table's events and the
// end of file line that closes a run not stopped by a fatal diagnostic.
export function diagnostics(out, starts, status) {
  const found = [];
  const lines = starts.length - 1;
  const last = status === 1 ? lines : lines - 1;
  for (let i = 0; i < last; i++) {
    const s = starts[i];
    if (out[s] === first && out[s + 1] === second) {
      let e = starts[i + 1];
      if (e > s && out[e - 1] === 10) e--;
      const text = decoder.decode(out.subarray(s, e));
      if (added.test(text) || opened.test(text) || ended.test(text)) continue;
    }
    found.push(i);
  }
  return Int32Array.from(found);
}

// The tables before trace lines 0, checkpointEvery, 2 * checkpointEvery, ...
export function checkpoints(out, starts) {
  const lines = starts.length - 1;
  const marks = [emptyTable()];
  let scopes = emptyTable();
  for (let from = 0; from + checkpointEvery < lines; from += checkpointEvery) {
    replay(out, starts, from, from + checkpointEvery - 1, scopes);
    marks.push(copyOf(scopes));
  }
  return marks;
}

// The scopes open after trace lines 0 to upTo, from the checkpoints marks
// (none: from the start), and the number of lines replayed.
export function symbolTableAt(out, starts, upTo, marks = null) {
  const k = marks ? Math.max(0, Math.min(marks.length - 1, Math.floor((upTo + 1) / checkpointEvery))) : 0;
  const from = k * checkpointEvery;
  const scopes = replay(out, starts, from, upTo, marks ? copyOf(marks[k]) : emptyTable());
  return { scopes, replayed: Math.max(0, upTo - from + 1) };
}
