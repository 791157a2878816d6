// The core in a Web Worker: every run goes there, so the page never waits on
// it. window.mirel.run, window.mirel.timeline and window.mirel.questions are
// the interface for tests and embedding.
import workerSource from 'mirel:worker-source';
import { createRun, timeline } from './model.js';
import { questions } from './questions.js';

let worker = null;
let nextId = 1;
const waiting = new Map();

// A worker that failed is ended with every run it still had, and the next
// run starts a fresh one.
function retire(dead, reason) {
  dead.terminate();
  if (worker === dead) worker = null;
  for (const [id, entry] of waiting) {
    if (entry.worker !== dead) continue;
    waiting.delete(id);
    entry.reject(new Error(reason));
  }
}

function startWorker() {
  const url = URL.createObjectURL(new Blob([workerSource], { type: 'text/javascript' }));
  const mine = new Worker(url);
  mine.onmessage = (e) => {
    const answer = e.data;
    const entry = waiting.get(answer.id);
    if (entry) {
      waiting.delete(answer.id);
      if (answer.error) entry.reject(new Error(answer.error));
      else entry.resolve(answer);
    }
    if (answer.dead) retire(mine, 'the worker stopped');
  };
  mine.onerror = (e) => {
    e.preventDefault();
    retire(mine, e.message || 'the worker stopped');
  };
  worker = mine;
}

function ask(message, transfer = []) {
  if (!worker) startWorker();
  const id = nextId++;
  return new Promise((resolve, reject) => {
    waiting.set(id, { resolve, reject, worker });
    worker.postMessage({ ...message, id }, transfer);
  });
}

const encoder = new TextEncoder();
const decoder = new TextDecoder();

export function toBytes(input) {
  if (input instanceof Uint8Array) return input;
  if (input instanceof ArrayBuffer) return new Uint8Array(input);
  return encoder.encode(String(input ?? ''));
}

// Runs the core on bytes with the views in mask; with first <= last only the
// view lines of source lines first to last are kept. index asks for the
// lines' starts and source lines. Resolves to { out (bytes), status, ... }.
// key: runs of one key overtake each other (see worker.js); an overtaken run
// resolves to { superseded: true }.
// symbols asks for the symbol table's checkpoints (marks).
export function runBytes(bytes, mask = 0, { first = 1, last = 0, index = false, symbols = false, key = '' } = {}) {
  const copy = bytes.slice();  // the copy goes to the worker, the caller keeps its bytes
  return ask({ type: 'run', bytes: copy, mask, first, last, index, symbols, key }, [copy.buffer]);
}

// The same for the editor's text: the worker turns it into its bytes
// (bytes.js) and answers with them too, as bytes.
export function runText(text, mask = 0, { first = 1, last = 0, index = false, symbols = false, key = '' } = {}) {
  return ask({ type: 'run', text, mask, first, last, index, symbols, key });
}

// The core's facts (entry.cpp), asked for once.
let factsAnswer = null;
export function facts() {
  factsAnswer ??= ask({ type: 'facts' }).then((answer) => answer.facts);
  return factsAnswer;
}

export function decode(bytes) {
  return decoder.decode(bytes);
}

function maskOf(views, viewBits) {
  let mask = 0;
  for (const view of views || []) {
    if (!Object.hasOwn(viewBits, view)) throw new TypeError(`unknown view: ${view}`);
    mask |= viewBits[view];
  }
  return mask;
}

export const api = {
  // input: a string (taken as UTF-8) or a Uint8Array (byte for byte); views:
  // some of "reads", "tokens", "steps", "calls", "tree". The exact output of mirel (no views)
  // or of mirel-explain with those views, and the exit status.
  async run(input, views) {
    const { views: viewBits } = await facts();
    const answer = await runBytes(toBytes(input), maskOf(views, viewBits));
    return { out: decode(answer.out), status: answer.status };
  },
  // The events the stepper walks, in their order, each { kind, line, from,
  // to, text, tells }: kind "read", "token", "step", "call", "return",
  // "tree" or "trace"; text the output line of mirel-explain with all its
  // views, without its newline; line the source line (of a token, the line
  // of its first character; of a diagnostic that goes on, that of the token
  // it was found at); from and to
  // the 1-based byte columns of a token's first character and of the one
  // after its last, or of a read's stored text; a diagnostic's from is its
  // token's, its to 0; 0 for the others. tells: for a trace line what it
  // tells, as the core noted it ("symbolAdded", "scopeOpened",
  // "scopeClosed", "diagnostic", "fatal", "endOfFile", "lineTooLong",
  // "readFailed", "notOpened"), "" for the others.
  async timeline(input) {
    const known = await facts();
    const answer = await runBytes(toBytes(input), known.allViews, { index: true });
    return timeline(createRun(answer, known));
  },
  // Predict mode's questions of the same run, in order, each { step, kind,
  // choices, answer, why } (questions.js): step the index of its event in
  // timeline(input), answer the field of that event's own text.
  async questions(input) {
    const known = await facts();
    const answer = await runBytes(toBytes(input), known.allViews, { index: true });
    return questions(createRun(answer, known));
  },
};
