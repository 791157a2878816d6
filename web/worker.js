// The worker around the core: runs it on the bytes it is sent and answers
// with the output, the start of each of its lines and each line's origin as
// the core noted it (entry.cpp), so the page never scans the text for them.
// Runs the messages one after another in the order they come. It follows
// em++'s loader in one script (bundled, so its own names stay its own). A
// run of the page's source may come as the editor's text, turned into its
// bytes here, off the page's thread, and sent back with the answer; a run
// may ask for the symbol table's checkpoints and its diagnostics too
// (symboltable.js).
import { bytesOf } from './bytes.js';
import { checkpoints, diagnostics } from './symboltable.js';

const ready = new Promise((resolve) => { Module.onRuntimeInitialized = resolve; });
const newline = '\n'.charCodeAt(0);

function cString(at) {
  let end = at;
  while (Module.HEAPU8[end] !== 0) end++;
  return new TextDecoder().decode(Module.HEAPU8.subarray(at, end));
}

// The core's facts, read once.
let facts = null;
const factsOf = () => (facts ??= JSON.parse(cString(Module._mirel_facts())));

function lineStarts(out) {
  let count = 0;
  for (let i = 0; i < out.length; i++) if (out[i] === newline) count++;
  if (out.length > 0 && out[out.length - 1] !== newline) count++;
  const starts = new Uint32Array(count + 1);
  let n = 0;
  starts[n++] = 0;
  for (let j = 0; j < out.length; j++) if (out[j] === newline && n <= count) starts[n++] = j + 1;
  starts[count] = out.length;
  return starts;
}

function run(m) {
  const bytes = m.bytes || bytesOf(m.text);
  const ptr = Module._mirel_source_buffer(bytes.length);
  Module.HEAPU8.set(bytes, ptr);
  const t0 = performance.now();
  const status = Module._mirel_run(ptr, bytes.length, m.mask, m.first || 1, m.last === undefined ? 0 : m.last);
  const ms = performance.now() - t0;
  const at = Module._mirel_output(), size = Module._mirel_output_size();
  const out = Module.HEAPU8.slice(at, at + size);
  const answer = { id: m.id, out, status, ms };
  const transfer = [out.buffer];
  if (!m.bytes) { answer.bytes = bytes; transfer.push(bytes.buffer); }
  if (m.index) {
    const starts = lineStarts(out);
    const o = Module._mirel_origins() >> 2;
    const origins = Module.HEAP32.slice(o, o + Module._mirel_origins_size());
    const { originFields: fields, origin } = factsOf();
    // the source line of each output line, as the trace pane links them
    // (for a token or a diagnostic at one, where the token began)
    const lines = new Int32Array(starts.length - 1);
    for (let i = 0; i < lines.length; i++) lines[i] = origins[i * fields + origin.firstLine];
    const l = Module._mirel_left_out() >> 2;
    const leftOut = Module.HEAP32.slice(l, l + Module._mirel_left_out_size());
    Object.assign(answer, { starts, origins, lines, leftOut });
    transfer.push(starts.buffer, origins.buffer, lines.buffer, leftOut.buffer);
    if (m.symbols) {
      const trace = { out, starts, origins, facts: factsOf() };
      answer.marks = checkpoints(trace);
      answer.diagnostics = diagnostics(trace);
      transfer.push(answer.diagnostics.buffer);
    }
  }
  postMessage(answer, transfer);
}

const handlers = {
  run,
  facts: (m) => postMessage({ id: m.id, facts: factsOf() }),
};

// Messages wait here while the core is busy. A page run carries a key ("the
// source", "the views"): one that a newer message of the same key has
// overtaken while it waited is answered as superseded, not run, so a burst
// of edits to a large file costs one run, not one a keystroke.
let waiting = [];
let busy = false;
let stopped = false;

function handle(m) {
  try {
    handlers[m.type]?.(m);
  } catch (err) {
    // The core's state is not to be trusted after a failure (out of memory,
    // say): the page starts a fresh worker for what comes next. A C++
    // exception that left the core arrives as a number: only a failed
    // allocation can do that.
    const reason = typeof err === 'number' ? 'the output does not fit in memory' : String(err?.message || err);
    postMessage({ id: m.id, error: reason, dead: true });
    for (const later of waiting) postMessage({ id: later.id, error: 'the worker stopped', dead: true });
    waiting = [];
    stopped = true;
    close();
  }
}

async function drain() {
  if (busy) return;
  busy = true;
  await ready;
  while (waiting.length > 0 && !stopped) {
    const m = waiting.shift();
    const overtaken = m.key && waiting.some((later) => later.key === m.key);
    if (overtaken) postMessage({ id: m.id, superseded: true });
    else handle(m);
  }
  busy = false;
}

self.onmessage = (e) => {
  waiting.push(e.data);
  drain();
};
