// The run model and the menu without a browser: a run made by hand as the
// worker hands it over (output, line starts, the core's origins), facts
// shaped as entry.cpp writes them.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createRun, timeline, inputEnd, columnOfByte, stackEntries, firstAtLine, parseView } from '../model.js';
import { menuGroups } from '../menu.js';

const names = Array.from({ length: 59 }, (_, i) => `Code${i}`);
const forms = Array.from({ length: 59 }, () => '');
Object.assign(names, { 0: 'Nothing', 1: 'Identifier', 11: 'Integer', 13: 'Plus', 25: 'Semicolon', 16: 'Assignment' });
Object.assign(forms, { 1: 'name', 11: 'integer', 13: '+', 25: ';', 16: '=' });
const f = new Array(59).fill(0), g = new Array(59).fill(0);
Object.assign(f, { 1: 120, 11: 120, 13: 62, 16: 12 });
Object.assign(g, { 1: 110, 11: 110, 13: 60, 16: 13 });
// code 2 shares Plus's f: the deciding rows come from the codes the core noted, not from f
f[2] = 62; forms[2] = '*';
const facts = { codeCount: 59, endOfFile: 57, illegal: 58, firstKeyword: 28, names, forms, keywords: ['int'], f, g,
  views: { reads: 1, tokens: 2, steps: 4 }, allViews: 7, viewMark: '  ',
  originFields: 6, origin: { view: 0, line: 1, firstLine: 2, from: 3, to: 4, code: 5 } };

// lines: [text, view bit, line, first line, from, to, code (0 when left out)]
function runOf(lines, status = 0) {
  const text = lines.map((l) => `${l[0]}\n`).join('');
  const out = new TextEncoder().encode(text);
  const starts = new Uint32Array(lines.length + 1);
  let at = 0;
  lines.forEach((l, i) => { starts[i] = at; at += new TextEncoder().encode(`${l[0]}\n`).length; });
  starts[lines.length] = at;
  const origins = Int32Array.from(lines.flatMap((l) => [...l.slice(1), 0, 0, 0, 0, 0, 0].slice(0, 6)));
  const answer = { out, starts, origins, status, lines: Int32Array.from(lines.map((l) => l[2])) };
  return createRun(answer, facts);
}

const program = [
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
  ['Expression error:  E + E required (1).', 0, 1, 0, 0, 0],
];

test('the timeline is the output, line for line, with the origins the core noted', () => {
  const run = runOf(program, 1);
  const events = timeline(run);
  assert.equal(events.map((e) => `${e.text}\n`).join(''), new TextDecoder().decode(run.out));
  assert.deepEqual(events[3], { kind: 'token', line: 1, from: 3, to: 4, text: '  token 1 16 Assignment "="' });
  assert.deepEqual(events[0], { kind: 'read', line: 1, from: 1, to: 11, text: '  read 1 "x = a + 1;\\n"' });
  assert.deepEqual(events.at(-1), { kind: 'trace', line: 1, from: 0, to: 0, text: 'Expression error:  E + E required (1).' });
});

test('a token spanning reads has its first line as its line and ends on the line of its event', () => {
  const run = runOf([
    ['  read 1 "/* a\\n"', 1, 1, 1, 1, 6],
    ['  read 2 "b */ x\\n"', 1, 2, 2, 1, 8],
    ['  token 2 20 Comment "/"', 2, 2, 1, 1, 5],
  ]);
  const e = run.entry(2);
  assert.deepEqual([e.line, e.from, e.endLine, e.to], [1, 1, 2, 5]);
  assert.equal(run.event(2).line, 1);
});

test('the trace index maps view lines to the mirel line before them, and back', () => {
  const run = runOf([
    ['Line 1:  added x onto symbol table at offset -4.', 0, 1, 0, 0, 0],
    ['  token 1 25 Semicolon ";"', 2, 1, 1, 6, 7],
    ['  read 2 "int y;\\n"', 1, 2, 2, 1, 8],
    ['Line 2:  added y onto symbol table at offset -6.', 0, 2, 0, 0, 0],
  ]);
  assert.deepEqual([0, 1, 2, 3].map(run.traceIndex), [0, 0, 0, 1]);
  assert.deepEqual([0, 1].map(run.rowOfTrace), [0, 3]);
  assert.deepEqual([0, 1, 2, 3].map(run.tracePrinted), [1, 1, 1, 2]);
  assert.equal(firstAtLine(run, 2), 2);
});

test('the expression at a step and under the cursor, with the fatal message that ended it', () => {
  const run = runOf(program, 1);
  const x = run.expressionAt(9);
  assert.equal(x.steps.length, 7);
  assert.deepEqual(x.tokens.map((t) => t.text), ['x', '=', 'a', '+', ';']);
  assert.equal(x.fatal, 'Expression error:  E + E required (1).');
  assert.equal(run.expressionUnder(1, 4, 'x = a + 1;').start, 2);
  assert.equal(run.lastStep(11), 10);
  assert.equal(run.lastToken(10), 8);
});

test('the deciding rows: the codes the core noted for the top entry and for the incoming token', () => {
  const run = runOf(program, 1);
  // "$ E = E + | ";" f 62": the top is "+" (code 2, "*", has the same f)
  assert.deepEqual(run.decidingCodes(12), { f: 13, g: 25 });
  // "$ E = a | "+" f 120": a name on top
  assert.deepEqual(run.decidingCodes(9), { f: 1, g: 13 });
  // "$ | "x"": the bottom of the stack
  assert.deepEqual(run.decidingCodes(2), { f: 0, g: 1 });
});

// A read's newline is its last byte, not the last two characters of its
// escaped text: a backslash and an n stored as such end the text too.
test('a read stored its newline only when its last byte is one', () => {
  const cases = [
    ['a newline', 'read 1 "x;\\n"', true],
    ['a backslash and an n', 'read 1 "/* x \\\\n"', false],
    ['a backslash, then a newline', 'read 1 "\\\\\\n"', true],
    ['cut before its newline', 'read 2 "int b;  "', false],
  ];
  for (const [name, text, newline] of cases) assert.equal(parseView(text).newline, newline, name);
});

test('stack entries: the bottom, the entries and their E marks', () => {
  const cases = [
    ['$', [['$', false]]],
    ['$ E', [['$', true]]],
    ['$ E = E + 1', [['$', true], ['=', true], ['+', false], ['1', false]]],
    ['$ ( E', [['$', false], ['(', true]]],
  ];
  for (const [stack, want] of cases)
    assert.deepEqual(stackEntries(stack).map((e) => [e.text, e.marked]), want, stack);
});

test('where the input ended: at the end of file token, or after the last token at a fatal stop', () => {
  const eof = runOf([
    ['  read 1 "ab\\000cd\\n"', 1, 1, 1, 1, 7],
    ['  token 1 1 Identifier "ab"', 2, 1, 1, 1, 3],
    ['  token 1 57 (end of file) ""', 2, 1, 1, 3, 3],
    ['Main:  END OF FILE.', 0, 1, 0, 0, 0],
  ]);
  assert.deepEqual(inputEnd(eof), { line: 1, from: 3 });
  const stopped = runOf(program, 1);
  assert.deepEqual(inputEnd(stopped), { line: 1, from: 11 });
  assert.equal(inputEnd(runOf([['Main:  END OF FILE.', 0, 1, 0, 0, 0]])), null);
});

test('a byte column in the editor line: TABs and ASCII one each, UTF-8 by its length, escaped bytes one', () => {
  const cases = [
    ['\tint x;', 5, 5],
    ['/* é */ x', 8, 7],
    ['/* 😀 */ x', 10, 8],
    ['\uf780\uf781x', 2, 2],
    ['ab', 5, 5],
  ];
  for (const [text, byte, want] of cases) assert.equal(columnOfByte(text, byte), want, JSON.stringify(text));
});

test('the menu groups lessons by their first comment line, the rest under Examples', () => {
  const groups = menuGroups([
    { name: 'a.c', text: '/* Scanner: the minus rule\n * watch step 5\n */\nint x;\n' },
    { name: 'b.c', text: 'int y;\n' },
    { name: 'c.c', text: '/* Scanner: reads and CR LF */\r\nint z;\r\n' },
    { name: 'd.c', text: '/* a note without a group */\n' },
  ]);
  assert.deepEqual(groups.map((g) => [g.name, g.examples.map((e) => e.title)]),
    [['Scanner', ['the minus rule', 'reads and CR LF']], ['Examples', ['b.c', 'd.c']]]);
});
