// The symbol table rebuilt from mirel's trace events: a scope opens, a scope
// ends and takes its symbols with it, a symbol is added with its offset. The
// worker replays a run's whole trace once and keeps the table every
// `checkpointEvery` lines; a table at any line is then the checkpoint before
// it and at most that many lines replayed, however long the trace.
//
// A trace is { out, starts, origins, facts } as the worker has it (a run
// model is one): the output, its line starts and each line's origin. What a
// line tells is the kind the core noted for it (facts.traceKinds); the three
// patterns below only read the fields of the lines whose kind they are
// (their home is symbols/symbol_table.cpp).
const decoder = new TextDecoder();
const opened = /^Line (\d+):  beginning of scope \(level (\d+)\)\.$/;
const added = /^Line (\d+):  added (\S+) onto symbol table at offset (-?\d+)\.$/;
const ended = /^Line (\d+):  end of scope \(level (\d+)\)\.$/;

export const checkpointEvery = 1024;

const emptyTable = () => [{ level: 0, line: 0, symbols: [] }];
// A copy that later replays do not change (the symbols themselves never change).
const copyOf = (scopes) => scopes.map((s) => ({ level: s.level, line: s.line, symbols: s.symbols.slice() }));

// The kind codes of trace's lines: a function of the line's index.
function kindsOf({ origins, facts }) {
  const fields = facts.originFields, at = facts.origin.kind;
  return (i) => origins[i * fields + at];
}

function textOf({ out, starts }, i) {
  let e = starts[i + 1];
  if (e > starts[i] && out[e - 1] === 10) e--;
  return decoder.decode(out.subarray(starts[i], e));
}


// Replays trace lines from to upTo onto scopes, innermost last.
function replay(trace, from, upTo, scopes) {
  const kind = kindsOf(trace);
  const { symbolAdded, scopeOpened, scopeClosed } = trace.facts.traceKinds;
  for (let i = from; i <= upTo && i + 1 < trace.starts.length; i++) {
    const k = kind(i);
    // (a line of its kind that its pattern does not read is left out: the
    // browser test's symbol table shows such a change of wording)
    if (k === symbolAdded) {
      const m = added.exec(textOf(trace, i));
      if (m) scopes[scopes.length - 1].symbols.push({ name: m[2], offset: +m[3], line: +m[1] });
    } else if (k === scopeOpened) {
      const m = opened.exec(textOf(trace, i));
      if (m) scopes.push({ level: +m[2], line: +m[1], symbols: [] });
    } else if (k === scopeClosed && scopes.length > 1) scopes.pop();
  }
  return scopes;
}

// The fields of a trace line of the table's kinds (kind: the name
// facts.traceKinds gives it): { kind: 'added', name, offset } or
// { kind: 'scope-begin' or 'scope-end', level }; null for the other kinds.
export function tableEvent(text, kind) {
  const m = (kind === 'symbolAdded' ? added : kind === 'scopeOpened' ? opened : kind === 'scopeClosed' ? ended : null)?.exec(text);
  if (!m) return null;
  if (kind === 'symbolAdded') return { kind: 'added', name: m[2], offset: +m[3] };
  return { kind: kind === 'scopeOpened' ? 'scope-begin' : 'scope-end', level: +m[2] };
}

// The trace lines that are diagnostics, fatal or not: those the core noted
// as a diagnostic, a fatal stop or one of the reader's stops.
export function diagnostics(trace) {
  const kind = kindsOf(trace);
  const k = trace.facts.traceKinds;
  const wanted = new Set([k.diagnostic, k.fatal, k.lineTooLong, k.readFailed, k.notOpened]);
  const found = [];
  for (let i = 0; i + 1 < trace.starts.length; i++) if (wanted.has(kind(i))) found.push(i);
  return Int32Array.from(found);
}

// The tables before trace lines 0, checkpointEvery, 2 * checkpointEvery, ...
export function checkpoints(trace) {
  const lines = trace.starts.length - 1;
  const marks = [emptyTable()];
  let scopes = emptyTable();
  for (let from = 0; from + checkpointEvery < lines; from += checkpointEvery) {
    replay(trace, from, from + checkpointEvery - 1, scopes);
    marks.push(copyOf(scopes));
  }
  return marks;
}

// The scopes open after trace lines 0 to upTo, from the checkpoints marks
// (none: from the start), and the number of lines replayed.
export function symbolTableAt(trace, upTo, marks = null) {
  const k = marks ? Math.max(0, Math.min(marks.length - 1, Math.floor((upTo + 1) / checkpointEvery))) : 0;
  const from = k * checkpointEvery;
  const scopes = replay(trace, from, upTo, marks ? copyOf(marks[k]) : emptyTable());
  return { scopes, replayed: Math.max(0, upTo - from + 1) };
}
