// Runs made by hand as the worker hands them over (output, line starts, the
// core's origins, the source line of each output line), with facts shaped
// as entry.cpp writes them, for the node tests of the page's modules.
import { createRun } from '../model.js';
import { checkpoints, diagnostics } from '../symboltable.js';
import { createState, runModel, runStarted, baseArrived, cursorMoved, viewsShown, detailArrived } from '../state.js';

const names = Array.from({ length: 59 }, (_, i) => `Code${i}`);
const forms = Array.from({ length: 59 }, () => '');
Object.assign(names, { 0: 'Nothing', 1: 'Identifier', 11: 'Integer', 13: 'Plus', 25: 'Semicolon', 16: 'Assignment' });
Object.assign(forms, { 1: 'name', 11: 'integer', 13: '+', 25: ';', 16: '=' });
const f = new Array(59).fill(0), g = new Array(59).fill(0);
Object.assign(f, { 1: 120, 11: 120, 13: 62, 16: 12 });
Object.assign(g, { 1: 110, 11: 110, 13: 60, 16: 13 });
f[2] = 62; forms[2] = '*';

// The order the rows below give an origin's fields in; facts.origin says
// where each goes in the worker's numbers (in another order than the rows',
// so that a reader that takes the fields by place fails).
const rowFields = ['view', 'line', 'firstLine', 'from', 'to', 'code', 'kind'];

export const facts = { codeCount: 59, endOfFile: 57, illegal: 58, firstKeyword: 28, names, forms, keywords: ['int'], f, g,
  views: { reads: 1, tokens: 2, steps: 4 }, allViews: 7, viewMark: '  ',
  originFields: 7, origin: { kind: 0, view: 1, line: 2, firstLine: 3, from: 4, to: 5, code: 6 },
  traceKinds: { symbolAdded: 1, scopeOpened: 2, scopeClosed: 3, diagnostic: 4, fatal: 5, endOfFile: 6, lineTooLong: 7,
    readFailed: 8, notOpened: 9 },
  readLimit: 78, scanRoom: 80, blockSize: 65536 };

// The worker's answer for lines: [text, view bit, line, first line, from,
// to, code, kind (a name of facts.traceKinds)], the numbers after the line 0
// when left out, the first line the line when 0 or left out (the core notes
// every line's); with symbols, the symbol table's checkpoints and the
// diagnostics too, as worker.js adds them.
export function answerOf(lines, status = 0, { symbols = false } = {}) {
  const encoder = new TextEncoder();
  const out = encoder.encode(lines.map((l) => `${l[0]}\n`).join(''));
  const starts = new Uint32Array(lines.length + 1);
  let at = 0;
  lines.forEach((l, i) => { starts[i] = at; at += encoder.encode(`${l[0]}\n`).length; });
  starts[lines.length] = at;
  const origins = new Int32Array(lines.length * facts.originFields);
  lines.forEach((l, i) => rowFields.forEach((name, k) => {
    let value = l[k + 1] ?? 0;
    if (name === 'firstLine' && !value) value = l[2];
    if (name === 'kind') value = value ? facts.traceKinds[value] : 0;
    if (value === undefined) throw new Error(`no kind ${l[k + 1]}`);
    origins[i * facts.originFields + facts.origin[name]] = value;
  }));
  const answer = { out, starts, origins, status, lines: Int32Array.from(lines.map((l) => l[3] || l[2])) };
  if (symbols) {
    const trace = { out, starts, origins, facts };
    Object.assign(answer, { marks: checkpoints(trace), diagnostics: diagnostics(trace) });
  }
  return answer;
}

export const runOf = (lines, status = 0, extra = {}) => Object.assign(createRun(answerOf(lines, status), facts), extra);

// A program whose expression ends the run: "x = a + 1;" with a fatal
// message after its last step.
export const stopped = [
  ['  read 1 "x = a + 1;\\n"', 1, 1, 1, 1, 11],
  ['  token 1 1 Identifier "x"', 2, 1, 1, 1, 2, 1],
  ['  expr 1 $ | "x" f 0 g 110 shift', 4, 1, 0, 0, 0],
  ['  token 1 16 Assignment "="', 2, 1, 1, 3, 4, 16],
  ['  expr 1 $ x | "=" f 120 g 13 reduce', 4, 1, 0, 0, 0, 1],
  ['  expr 1 $ E | "=" f 0 g 13 shift', 4, 1, 0, 0, 0],
  ['  token 1 1 Identifier "a"', 2, 1, 1, 5, 6, 1],
  ['  expr 1 $ E = | "a" f 12 g 110 shift', 4, 1, 0, 0, 0, 16],
  ['  token 1 13 Plus "+"', 2, 1, 1, 7, 8, 13],
  ['  expr 1 $ E = a | "+" f 120 g 60 reduce', 4, 1, 0, 0, 0, 1],
  ['  expr 1 $ E = E | "+" f 12 g 60 shift', 4, 1, 0, 0, 0, 16],
  ['  token 1 25 Semicolon ";"', 2, 1, 1, 10, 11, 25],
  ['  expr 1 $ E = E + | ";" f 62 g 0 reduce', 4, 1, 0, 0, 0, 13],
  ['Expression error:  E + E required (1).', 0, 1, 0, 0, 0, 0, 'fatal'],
];

// mirel's own lines of a run (the views left out), as the base run holds them.
export const traceOnly = (lines) => lines.filter((l) => l[1] === 0);

// Two lines of a program: a declaration, then an expression statement.
export const twoLines = [
  ['  read 1 "int y;\\n"', 1, 1, 1, 1, 8],
  ['  token 1 43 Int "int"', 2, 1, 1, 1, 4, 43],
  ['  token 1 1 Identifier "y"', 2, 1, 1, 5, 6, 1],
  ['Line 1:  added y onto symbol table at offset -4.', 0, 1, 0, 0, 0, 0, 'symbolAdded'],
  ['  token 1 25 Semicolon ";"', 2, 1, 1, 6, 7, 25],
  ['  read 2 "y = ;\\n"', 1, 2, 2, 1, 6],
  ['  token 2 1 Identifier "y"', 2, 2, 2, 1, 2, 1],
  ['  expr 2 $ | "y" f 0 g 110 shift', 4, 2],
  ['Line 2:  a diagnostic that goes on.', 0, 2, 2, 1, 0, 0, 'diagnostic'],
  ['  token 2 25 Semicolon ";"', 2, 2, 2, 5, 6, 25],
  ['Main:  END OF FILE.', 0, 3, 0, 0, 0, 0, 'endOfFile'],
];

// A state with the three runs of lines in place, as the page has them once
// every answer arrived.
export function settled(lines, status = 0, { cursor = 1, step = 0, views = false } = {}) {
  const state = createState();
  state.facts = facts;
  const mine = runStarted(state);
  baseArrived(state, answerOf(traceOnly(lines), status, { symbols: true }), new Uint8Array(3), mine);
  state.ending = runModel(answerOf(lines, status), facts, { generation: mine });
  cursorMoved(state, { line: cursor, column: 0, text: '' });
  viewsShown(state, views);
  detailArrived(state, runModel(answerOf(lines, status), facts, { first: 1, last: 0, generation: mine }));
  state.step = step;
  return state;
}

// The editor's lines of text, as the selection reads them.
export const docOf = (text) => {
  const lines = text.split('\n');
  return { lineCount: () => lines.length, lineText: (n) => lines[n - 1] ?? '' };
};


// "a = \"abc;" on line 4 of a function: the string runs to the end of the
// input, a diagnostic printed between two steps of its expression, which
// then stops the run.
export const stringToTheEnd = [
  ['Line 2:  beginning of scope (level 1).', 0, 2, 0, 0, 0, 0, 'scopeOpened'],
  ['Line 3:  added a onto symbol table at offset -4.', 0, 3, 0, 0, 0, 0, 'symbolAdded'],
  ['  read 4 "a = \\"abc;\\n"', 1, 4, 4, 1, 11],
  ['  token 4 1 Identifier "a"', 2, 4, 4, 1, 2, 1],
  ['  expr 4 $ | "a" f 0 g 110 shift', 4, 4],
  ['  token 4 16 Assignment "="', 2, 4, 4, 3, 4, 16],
  ['  expr 4 $ a | "=" f 120 g 13 reduce', 4, 4, 0, 0, 0, 1],
  ['  expr 4 $ E | "=" f 0 g 13 shift', 4, 4],
  ['?SYNTAX ERROR on line 4.  EOF in middle string.', 0, 4, 4, 5, 0, 0, 'diagnostic'],
  ['  token 4 57 (end of file) "\\"abc;\\n"', 2, 4, 4, 5, 11, 57],
  ['  expr 4 $ E = | "\\"abc;\\n" f 12 g 0 reduce', 4, 4, 0, 0, 0, 16],
  ['Expression error:  E = E required (4).', 0, 4, 0, 0, 0, 0, 'fatal'],
];
