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
  views: { reads: 1, tokens: 2, steps: 4, calls: 8, tree: 16 }, allViews: 31, viewMark: '  ',
  routines: ['parse_external_declaration', 'parse_declarator_list', 'parse_parameter_list', 'parse_parameter_declarations',
    'parse_block_body', 'parse_statement', 'parse_if', 'parse_while', 'parse_do', 'parse_expression'],
  treeCodes: { identifier: 1, integer: 11, negative: 18, rightParen: 22, comma: 27 },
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

// A function of three statements with its calls and trees, as mirel-explain
// prints it with all its views (examples of the tree rules: precedence, a
// unary minus, calls, a call of a call's result, an empty argument, two
// operands side by side, empty parentheses; an if without else):
//   f()
//   {
//   y = a + b * 2 - -a;
//   g(f(a)(b), , (1 2)), x;
//   if (a) x = ();
//   }
export const structured = [
  ["  read 1 \"f()\\n\"", 1, 1, 1, 1, 5],
  ["  token 1 1 Identifier \"f\"", 2, 1, 1, 1, 2, 1],
  ["  call 1 1 parse_external_declaration \"f\"", 8, 1, 1, 0, 0, 1],
  ["  token 1 21 Left parenthesis \"(\"", 2, 1, 1, 2, 3, 21],
  ["  token 1 22 Right parenthesis \")\"", 2, 1, 1, 3, 4, 22],
  ["  call 1 2 parse_parameter_list \")\"", 8, 1, 1, 0, 0, 22],
  ["  read 2 \"{\\n\"", 1, 2, 2, 1, 3],
  ["  token 2 4 Left Brace \"{\"", 2, 2, 2, 1, 2, 4],
  ["  call 2 3 parse_parameter_declarations \"{\"", 8, 2, 2, 0, 0, 4],
  ["Line 2:  beginning of scope (level 1).", 0, 2, 0, 0, 0, 0, 'scopeOpened'],
  ["  read 3 \"y = a + b * 2 - -a;\\n\"", 1, 3, 3, 1, 21],
  ["  token 3 1 Identifier \"y\"", 2, 3, 3, 1, 2, 1],
  ["  call 3 4 parse_block_body \"y\"", 8, 3, 3, 0, 0, 1],
  ["  call 3 5 parse_statement \"y\"", 8, 3, 3, 0, 0, 1],
  ["  call 3 6 parse_expression \"y\"", 8, 3, 3, 0, 0, 1],
  ["  expr 3 $ | \"y\" f 0 g 110 shift", 4, 3, 3, 0, 0, 0],
  ["  token 3 16 Assignment \"=\"", 2, 3, 3, 3, 4, 16],
  ["  expr 3 $ y | \"=\" f 120 g 13 reduce", 4, 3, 3, 0, 0, 1],
  ["  expr 3 $ E | \"=\" f 0 g 13 shift", 4, 3, 3, 0, 0, 0],
  ["  token 3 1 Identifier \"a\"", 2, 3, 3, 5, 6, 1],
  ["  expr 3 $ E = | \"a\" f 12 g 110 shift", 4, 3, 3, 0, 0, 16],
  ["  token 3 13 Plus \"+\"", 2, 3, 3, 7, 8, 13],
  ["  expr 3 $ E = a | \"+\" f 120 g 60 reduce", 4, 3, 3, 0, 0, 1],
  ["  expr 3 $ E = E | \"+\" f 12 g 60 shift", 4, 3, 3, 0, 0, 16],
  ["  token 3 1 Identifier \"b\"", 2, 3, 3, 9, 10, 1],
  ["  expr 3 $ E = E + | \"b\" f 62 g 110 shift", 4, 3, 3, 0, 0, 13],
  ["  token 3 2 Asterick \"*\"", 2, 3, 3, 11, 12, 2],
  ["  expr 3 $ E = E + b | \"*\" f 120 g 70 reduce", 4, 3, 3, 0, 0, 1],
  ["  expr 3 $ E = E + E | \"*\" f 62 g 70 shift", 4, 3, 3, 0, 0, 13],
  ["  token 3 11 Integer \"2\"", 2, 3, 3, 13, 14, 11],
  ["  expr 3 $ E = E + E * | \"2\" f 72 g 110 shift", 4, 3, 3, 0, 0, 2],
  ["  token 3 56 Binary negative \"-\"", 2, 3, 3, 15, 16, 56],
  ["  expr 3 $ E = E + E * 2 | \"-\" f 100 g 60 reduce", 4, 3, 3, 0, 0, 11],
  ["  expr 3 $ E = E + E * E | \"-\" f 72 g 60 reduce", 4, 3, 3, 0, 0, 2],
  ["  expr 3 $ E = E + E | \"-\" f 62 g 60 reduce", 4, 3, 3, 0, 0, 13],
  ["  expr 3 $ E = E | \"-\" f 12 g 60 shift", 4, 3, 3, 0, 0, 16],
  ["  token 3 18 Negative \"-\"", 2, 3, 3, 17, 18, 18],
  ["  expr 3 $ E = E - | \"-\" f 62 g 110 shift", 4, 3, 3, 0, 0, 56],
  ["  token 3 1 Identifier \"a\"", 2, 3, 3, 18, 19, 1],
  ["  expr 3 $ E = E - - | \"a\" f 100 g 110 shift", 4, 3, 3, 0, 0, 18],
  ["  token 3 25 Semicolon \";\"", 2, 3, 3, 19, 20, 25],
  ["  expr 3 $ E = E - - a | \";\" f 120 g 0 reduce", 4, 3, 3, 0, 0, 1],
  ["  expr 3 $ E = E - - E | \";\" f 100 g 0 reduce", 4, 3, 3, 0, 0, 18],
  ["  expr 3 $ E = E - E | \";\" f 62 g 0 reduce", 4, 3, 3, 0, 0, 56],
  ["  expr 3 $ E = E | \";\" f 12 g 0 reduce", 4, 3, 3, 0, 0, 16],
  ["  expr 3 $ E | \";\" f 0 g 0 done", 4, 3, 3, 0, 0, 0],
  ["  tree 3 (y = ((a + (b * 2)) - (- a)))", 16, 3, 3, 0, 0, 0],
  ["  return 3 6 parse_expression \";\"", 8, 3, 3, 0, 0, 25],
  ["  return 3 5 parse_statement \";\"", 8, 3, 3, 0, 0, 25],
  ["  read 4 \"g(f(a)(b), , (1 2)), x;\\n\"", 1, 4, 4, 1, 25],
  ["  token 4 1 Identifier \"g\"", 2, 4, 4, 1, 2, 1],
  ["  call 4 5 parse_statement \"g\"", 8, 4, 4, 0, 0, 1],
  ["  call 4 6 parse_expression \"g\"", 8, 4, 4, 0, 0, 1],
  ["  expr 4 $ | \"g\" f 0 g 110 shift", 4, 4, 4, 0, 0, 0],
  ["  token 4 21 Left parenthesis \"(\"", 2, 4, 4, 2, 3, 21],
  ["  expr 4 $ g | \"(\" f 120 g 120 shift", 4, 4, 4, 0, 0, 1],
  ["  token 4 1 Identifier \"f\"", 2, 4, 4, 3, 4, 1],
  ["  expr 4 $ g ( | \"f\" f 10 g 110 shift", 4, 4, 4, 0, 0, 21],
  ["  token 4 21 Left parenthesis \"(\"", 2, 4, 4, 4, 5, 21],
  ["  expr 4 $ g ( f | \"(\" f 120 g 120 shift", 4, 4, 4, 0, 0, 1],
  ["  token 4 1 Identifier \"a\"", 2, 4, 4, 5, 6, 1],
  ["  expr 4 $ g ( f ( | \"a\" f 10 g 110 shift", 4, 4, 4, 0, 0, 21],
  ["  token 4 22 Right parenthesis \")\"", 2, 4, 4, 6, 7, 22],
  ["  expr 4 $ g ( f ( a | \")\" f 120 g 10 reduce", 4, 4, 4, 0, 0, 1],
  ["  expr 4 $ g ( f ( E | \")\" f 10 g 10 shift", 4, 4, 4, 0, 0, 21],
  ["  token 4 21 Left parenthesis \"(\"", 2, 4, 4, 7, 8, 21],
  ["  expr 4 $ g ( f ( E ) | \"(\" f 100 g 120 shift", 4, 4, 4, 0, 0, 22],
  ["  token 4 1 Identifier \"b\"", 2, 4, 4, 8, 9, 1],
  ["  expr 4 $ g ( f ( E ) ( | \"b\" f 10 g 110 shift", 4, 4, 4, 0, 0, 21],
  ["  token 4 22 Right parenthesis \")\"", 2, 4, 4, 9, 10, 22],
  ["  expr 4 $ g ( f ( E ) ( b | \")\" f 120 g 10 reduce", 4, 4, 4, 0, 0, 1],
  ["  expr 4 $ g ( f ( E ) ( E | \")\" f 10 g 10 shift", 4, 4, 4, 0, 0, 21],
  ["  token 4 27 Comma \",\"", 2, 4, 4, 10, 11, 27],
  ["  expr 4 $ g ( f ( E ) ( E ) | \",\" f 100 g 10 reduce", 4, 4, 4, 0, 0, 22],
  ["  expr 4 $ g ( f ( E ) E | \",\" f 100 g 10 reduce", 4, 4, 4, 0, 0, 22],
  ["  expr 4 $ g ( E | \",\" f 10 g 10 shift", 4, 4, 4, 0, 0, 21],
  ["  token 4 27 Comma \",\"", 2, 4, 4, 12, 13, 27],
  ["  expr 4 $ g ( E , | \",\" f 10 g 10 shift", 4, 4, 4, 0, 0, 27],
  ["  token 4 21 Left parenthesis \"(\"", 2, 4, 4, 14, 15, 21],
  ["  expr 4 $ g ( E , , | \"(\" f 10 g 120 shift", 4, 4, 4, 0, 0, 27],
  ["  token 4 11 Integer \"1\"", 2, 4, 4, 15, 16, 11],
  ["  expr 4 $ g ( E , , ( | \"1\" f 10 g 110 shift", 4, 4, 4, 0, 0, 21],
  ["  token 4 11 Integer \"2\"", 2, 4, 4, 17, 18, 11],
  ["  expr 4 $ g ( E , , ( 1 | \"2\" f 100 g 110 shift", 4, 4, 4, 0, 0, 11],
  ["  token 4 22 Right parenthesis \")\"", 2, 4, 4, 18, 19, 22],
  ["  expr 4 $ g ( E , , ( 1 2 | \")\" f 100 g 10 reduce", 4, 4, 4, 0, 0, 11],
  ["  expr 4 $ g ( E , , ( 1 E | \")\" f 100 g 10 reduce", 4, 4, 4, 0, 0, 11],
  ["  expr 4 $ g ( E , , ( E | \")\" f 10 g 10 shift", 4, 4, 4, 0, 0, 21],
  ["  token 4 22 Right parenthesis \")\"", 2, 4, 4, 19, 20, 22],
  ["  expr 4 $ g ( E , , ( E ) | \")\" f 100 g 10 reduce", 4, 4, 4, 0, 0, 22],
  ["  expr 4 $ g ( E , , E | \")\" f 10 g 10 shift", 4, 4, 4, 0, 0, 27],
  ["  token 4 27 Comma \",\"", 2, 4, 4, 20, 21, 27],
  ["  expr 4 $ g ( E , , E ) | \",\" f 100 g 10 reduce", 4, 4, 4, 0, 0, 22],
  ["  expr 4 $ E | \",\" f 0 g 10 shift", 4, 4, 4, 0, 0, 0],
  ["  token 4 1 Identifier \"x\"", 2, 4, 4, 22, 23, 1],
  ["  expr 4 $ E , | \"x\" f 10 g 110 shift", 4, 4, 4, 0, 0, 27],
  ["  token 4 25 Semicolon \";\"", 2, 4, 4, 23, 24, 25],
  ["  expr 4 $ E , x | \";\" f 120 g 0 reduce", 4, 4, 4, 0, 0, 1],
  ["  expr 4 $ E , E | \";\" f 10 g 0 reduce", 4, 4, 4, 0, 0, 27],
  ["  expr 4 $ E | \";\" f 0 g 0 done", 4, 4, 4, 0, 0, 0],
  ["  tree 4 (g((f(a) b), , (1 2)), x)", 16, 4, 4, 0, 0, 0],
  ["  return 4 6 parse_expression \";\"", 8, 4, 4, 0, 0, 25],
  ["  return 4 5 parse_statement \";\"", 8, 4, 4, 0, 0, 25],
  ["  read 5 \"if (a) x = ();\\n\"", 1, 5, 5, 1, 16],
  ["  token 5 42 If \"if\"", 2, 5, 5, 1, 3, 42],
  ["  call 5 5 parse_statement \"if\"", 8, 5, 5, 0, 0, 42],
  ["  token 5 21 Left parenthesis \"(\"", 2, 5, 5, 4, 5, 21],
  ["  call 5 6 parse_if \"(\"", 8, 5, 5, 0, 0, 21],
  ["  token 5 1 Identifier \"a\"", 2, 5, 5, 5, 6, 1],
  ["  call 5 7 parse_expression \"a\"", 8, 5, 5, 0, 0, 1],
  ["  expr 5 $ | \"a\" f 0 g 110 shift", 4, 5, 5, 0, 0, 0],
  ["  token 5 22 Right parenthesis \")\"", 2, 5, 5, 6, 7, 22],
  ["  expr 5 $ a | \")\" f 120 g 0 reduce", 4, 5, 5, 0, 0, 1],
  ["  expr 5 $ E | \")\" f 0 g 0 done", 4, 5, 5, 0, 0, 0],
  ["  tree 5 a", 16, 5, 5, 0, 0, 0],
  ["  return 5 7 parse_expression \")\"", 8, 5, 5, 0, 0, 22],
  ["  token 5 1 Identifier \"x\"", 2, 5, 5, 8, 9, 1],
  ["  call 5 7 parse_statement \"x\"", 8, 5, 5, 0, 0, 1],
  ["  call 5 8 parse_expression \"x\"", 8, 5, 5, 0, 0, 1],
  ["  expr 5 $ | \"x\" f 0 g 110 shift", 4, 5, 5, 0, 0, 0],
  ["  token 5 16 Assignment \"=\"", 2, 5, 5, 10, 11, 16],
  ["  expr 5 $ x | \"=\" f 120 g 13 reduce", 4, 5, 5, 0, 0, 1],
  ["  expr 5 $ E | \"=\" f 0 g 13 shift", 4, 5, 5, 0, 0, 0],
  ["  token 5 21 Left parenthesis \"(\"", 2, 5, 5, 12, 13, 21],
  ["  expr 5 $ E = | \"(\" f 12 g 120 shift", 4, 5, 5, 0, 0, 16],
  ["  token 5 22 Right parenthesis \")\"", 2, 5, 5, 13, 14, 22],
  ["  expr 5 $ E = ( | \")\" f 10 g 10 shift", 4, 5, 5, 0, 0, 21],
  ["  token 5 25 Semicolon \";\"", 2, 5, 5, 14, 15, 25],
  ["  expr 5 $ E = ( ) | \";\" f 100 g 0 reduce", 4, 5, 5, 0, 0, 22],
  ["  expr 5 $ E = E | \";\" f 12 g 0 reduce", 4, 5, 5, 0, 0, 16],
  ["  expr 5 $ E | \";\" f 0 g 0 done", 4, 5, 5, 0, 0, 0],
  ["  tree 5 (x = ())", 16, 5, 5, 0, 0, 0],
  ["  return 5 8 parse_expression \";\"", 8, 5, 5, 0, 0, 25],
  ["  return 5 7 parse_statement \";\"", 8, 5, 5, 0, 0, 25],
  ["  read 6 \"}\\n\"", 1, 6, 6, 1, 3],
  ["  token 6 3 Right brace \"}\"", 2, 6, 6, 1, 2, 3],
  ["  return 6 6 parse_if \"}\"", 8, 6, 6, 0, 0, 3],
  ["  return 6 5 parse_statement \"}\"", 8, 6, 6, 0, 0, 3],
  ["Line 6:  end of scope (level 1).", 0, 6, 0, 0, 0, 0, 'scopeClosed'],
  ["  return 6 4 parse_block_body \"}\"", 8, 6, 6, 0, 0, 3],
  ["  return 6 3 parse_parameter_declarations \"}\"", 8, 6, 6, 0, 0, 3],
  ["  return 6 2 parse_parameter_list \"}\"", 8, 6, 6, 0, 0, 3],
  ["  return 6 1 parse_external_declaration \"}\"", 8, 6, 6, 0, 0, 3],
  ["  read 7 \"\"", 1, 7, 7, 1, 1],
  ["  token 7 57 (end of file) \"\"", 2, 7, 7, 1, 1, 57],
  ["Main:  END OF FILE.", 0, 0, 0, 0, 0, 0, 'endOfFile'],
];
