// The run model and the menu without a browser: a run made by hand as the
// worker hands it over (output, line starts, the core's origins), facts
// shaped as entry.cpp writes them (runs.mjs).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { timeline, inputEnd, columnOfByte, stackEntries, firstAtLine, parseView } from '../model.js';
import { menuGroups } from '../menu.js';
import { runOf, stopped, stringToTheEnd } from './runs.mjs';

const program = stopped;

test('the timeline is the output, line for line, with the origins the core noted', () => {
  const run = runOf(program, 1);
  const events = timeline(run);
  assert.equal(events.map((e) => `${e.text}\n`).join(''), new TextDecoder().decode(run.out));
  assert.deepEqual(events[3], { kind: 'token', line: 1, from: 3, to: 4, text: '  token 1 16 Assignment "="', tells: '' });
  assert.deepEqual(events[0], { kind: 'read', line: 1, from: 1, to: 11, text: '  read 1 "x = a + 1;\\n"', tells: '' });
  assert.deepEqual(events.at(-1), { kind: 'trace', line: 1, from: 0, to: 0, text: 'Expression error:  E + E required (1).',
    tells: 'fatal' });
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
    ['Line 1:  added x onto symbol table at offset -4.', 0, 1, 0, 0, 0, 0, 'symbolAdded'],
    ['  token 1 25 Semicolon ";"', 2, 1, 1, 6, 7],
    ['  read 2 "int y;\\n"', 1, 2, 2, 1, 8],
    ['Line 2:  added y onto symbol table at offset -6.', 0, 2, 0, 0, 0, 0, 'symbolAdded'],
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

// A diagnostic the scanner prints inside an expression does not cut it in
// two: from any of its lines the expression is all of its steps, the
// diagnostic among them in its place.
test('an expression with a diagnostic inside is one expression, seen from each of its lines', () => {
  const run = runOf(stringToTheEnd, 1);
  const whole = (x) => [x.steps.map((s) => s.index), x.notes.map((n) => n.text), x.fatal];
  const want = [[4, 6, 7, 10], ['?SYNTAX ERROR on line 4.  EOF in middle string.'], 'Expression error:  E = E required (4).'];
  for (const i of [4, 6, 7, 8, 9, 10, 11]) assert.deepEqual(whole(run.expressionAt(i)), want, `from line ${i}`);
  assert.deepEqual(whole(run.expressionUnder(4, 3, 'a = "abc;')), want);
  // the read and the first token come before its first step: they open it
  assert.deepEqual(run.expressionAt(3).steps.map((s) => s.index), [4, 6, 7, 10]);
  assert.equal(run.expressionAt(1), null);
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
    ['Main:  END OF FILE.', 0, 1, 0, 0, 0, 0, 'endOfFile'],
  ]);
  assert.deepEqual(inputEnd(eof), { line: 1, from: 3 });
  const stopped = runOf(program, 1);
  assert.deepEqual(inputEnd(stopped), { line: 1, from: 11 });
  assert.equal(inputEnd(runOf([['Main:  END OF FILE.', 0, 1, 0, 0, 0, 0, 'endOfFile']])), null);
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
