// The worker around the core: runs it on the bytes it is sent and answers
// with the output and, when asked, an index of its lines: where each starts
// and the source line it names (0 for none), so the page never scans it.
// Runs the messages one after another in the order they come. It follows
// em++'s loader in one script (bundled, so its own names stay its own). A
// run of the page's source may come as the editor's text, turned into its
// bytes here, off the page's thread, and sent back with the answer; a run
// may ask for the symbol table's checkpoints too (symboltable.js).
import { bytesOf } from './bytes.js';
import { checkpoints } from './symboltable.js';

var ready = new Promise(function (resolve) { Module.onRuntimeInitialized = resolve; });

// The source line a trace line or view line names: "Line 5:", "on line 5.",
// "(5)." at the end, "  token 5 ...".
function sourceLineOf(out, start, end) {
  var i = start;
  function digitsAt(j) {
    var v = 0, any = false;
    while (j < end && out[j] >= 48 && out[j] <= 57) { v = v * 10 + out[j] - 48; j++; any = true; }
    return any ? v : 0;
  }
  if (out[i] === 32 && out[i + 1] === 32) {
    i += 2;
    while (i < end && out[i] >= 97 && out[i] <= 122) i++;
    return digitsAt(i + 1);
  }
  if (out[i] === 76 && out[i + 1] === 105 && out[i + 2] === 110 && out[i + 3] === 101 && out[i + 4] === 32) {
    var n = digitsAt(i + 5);  // "Line 5:"; a name spelled Line goes on to "on line 5."
    if (n) return n;
  }
  for (var j = start; j + 5 < end; j++) {
    if (out[j] === 108 && out[j + 1] === 105 && out[j + 2] === 110 && out[j + 3] === 101 && out[j + 4] === 32) {
      var v = digitsAt(j + 5);  // "line "
      if (v) return v;
    }
  }
  // "... required (5).\n"
  var k = end - 1;
  if (out[k] === 10) k--;
  if (out[k] === 46 && out[k - 1] === 41) {
    var e = k - 1, b = e;
    while (b > start && out[b - 1] >= 48 && out[b - 1] <= 57) b--;
    if (b < e && out[b - 1] === 40) return digitsAt(b);
  }
  return 0;
}

function indexLines(out) {
  var count = 0;
  for (var i = 0; i < out.length; i++) if (out[i] === 10) count++;
  if (out.length > 0 && out[out.length - 1] !== 10) count++;
  var starts = new Uint32Array(count + 1);
  var lines = new Int32Array(count);
  var n = 0, s = 0;
  for (var j = 0; j < out.length; j++) {
    if (out[j] === 10) { starts[n] = s; lines[n] = sourceLineOf(out, s, j + 1); n++; s = j + 1; }
  }
  if (s < out.length) { starts[n] = s; lines[n] = sourceLineOf(out, s, out.length); n++; }
  starts[n] = out.length;
  return { starts: starts, lines: lines };
}

function run(m) {
  var bytes = m.bytes || bytesOf(m.text);
  var ptr = Module._mirel_source_buffer(bytes.length);
  Module.HEAPU8.set(bytes, ptr);
  var t0 = performance.now();
  var status = Module._mirel_run(ptr, bytes.length, m.mask, m.first || 1, m.last === undefined ? 0 : m.last);
  var ran = performance.now() - t0;
  var at = Module._mirel_output(), size = Module._mirel_output_size();
  var out = Module.HEAPU8.slice(at, at + size);
  var answer = { id: m.id, out: out, status: status, ms: ran };
  var transfer = [out.buffer];
  if (!m.bytes) { answer.bytes = bytes; transfer.push(bytes.buffer); }
  if (m.index) {
    var index = indexLines(out);
    answer.starts = index.starts;
    answer.lines = index.lines;
    transfer.push(index.starts.buffer, index.lines.buffer);
    if (m.symbols) answer.marks = checkpoints(out, index.starts);
  }
  postMessage(answer, transfer);
}

function precedence(m) {
  var rows = [];
  for (var code = 0; code < 59; code++) {
    var f = Module._mirel_precedence(code, 1), g = Module._mirel_precedence(code, 0);
    if (f || g) {
      var p = Module._mirel_token_name(code), name = '';
      while (Module.HEAPU8[p]) name += String.fromCharCode(Module.HEAPU8[p++]);
      rows.push({ code: code, name: name, f: f, g: g });
    }
  }
  postMessage({ id: m.id, rows: rows });
}

// Messages wait here while the core is busy. A page run carries a key ("the
// source", "the views"): one that a newer message of the same key has
// overtaken while it waited is answered as superseded, not run, so a burst
// of edits to a large file costs one run, not one a keystroke.
var waiting = [];
var busy = false;
var stopped = false;

function handle(m) {
  try {
    if (m.type === 'run') run(m);
    else if (m.type === 'precedence') precedence(m);
  } catch (err) {
    // The core's state is not to be trusted after a failure (out of memory,
    // say): the page starts a fresh worker for what comes next.
    // a C++ exception that left the core arrives as a number: only a failed
    // allocation can do that
    var reason = typeof err === 'number' ? 'the output does not fit in memory' : String(err && err.message || err);
    postMessage({ id: m.id, error: reason, dead: true });
    waiting.forEach(function (later) { postMessage({ id: later.id, error: 'the worker stopped', dead: true }); });
    waiting = [];
    stopped = true;
    close();
  }
}

function drain() {
  if (busy) return;
  busy = true;
  ready.then(function () {
    while (waiting.length > 0 && !stopped) {
      var m = waiting.shift();
      var overtaken = m.key && waiting.some(function (later) { return later.key === m.key; });
      if (overtaken) postMessage({ id: m.id, superseded: true });
      else handle(m);
    }
    busy = false;
  });
}

self.onmessage = function (e) {
  waiting.push(e.data);
  drain();
};
