// The editor's marks of a selection, without a browser: the runs as the
// worker hands them over (runs.mjs), the editor as its lines.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { marksOf, markedAtMost } from '../marks.js';
import { selectionOf } from '../state.js';
import { stopped, twoLines, stringToTheEnd, settled, docOf } from './runs.mjs';

const marksAt = (lines, status, text, options) => {
  const doc = docOf(text);
  return marksOf(selectionOf(settled(lines, status, options), doc), doc.lineText);
};

test('not stepping: every diagnostic on its line, the fatal one marked so, the rest dimmed from where the input ended', () => {
  const marks = marksAt(stopped, 1, 'x = a + 1;\nint z;\n');
  const fatal = 'Expression error:  E + E required (1).';
  assert.deepEqual(marks.diagnostics, [{ line: 1, text: fatal, messages: [fatal], fatal: true }]);
  assert.deepEqual([marks.unreadFrom, marks.unreadTitle, marks.token, marks.readLine, marks.inputEnd],
    [{ line: 1, ch: 10 }, 'not read: the run stopped', null, 0, { line: 1, ch: 10, title: 'the run stopped here' }]);
  const ended = marksAt(twoLines, 0, 'int y;\ny = ;\n');
  const goesOn = 'Line 2:  a diagnostic that goes on.';
  assert.deepEqual(ended.diagnostics, [{ line: 2, text: goesOn, messages: [goesOn], fatal: false }]);
});

test('stepping: the current token in the editor\'s characters, the read\'s line, the text after it not read yet', () => {
  const text = 'int y;\ny = ;\n';
  const cases = [
    // step, token, read line, unread from, diagnostics so far
    [1, null, 1, { line: 1, ch: 0 }, 0],
    [3, { line: 1, from: 4, endLine: 1, to: 5 }, 1, { line: 1, ch: 5 }, 0],
    [8, { line: 2, from: 0, endLine: 2, to: 1 }, 2, { line: 2, ch: 1 }, 0],
    [9, { line: 2, from: 0, endLine: 2, to: 1 }, 2, { line: 2, ch: 1 }, 1],
  ];
  for (const [step, token, readLine, unreadFrom, shown] of cases) {
    const marks = marksAt(twoLines, 0, text, { step });
    assert.deepEqual([marks.token, marks.readLine, marks.unreadFrom, marks.unreadTitle, marks.diagnostics.length],
      [token, readLine, unreadFrom, 'not read yet', shown], `step ${step}`);
  }
  // "é" is two bytes: the token at byte columns 10 to 11 of "/* é */ x" is character 8
  const wide = [['  read 1 "/* \\303\\251 */ x\\n"', 1, 1, 1, 1, 12], ['  token 1 1 Identifier "x"', 2, 1, 1, 10, 11, 1]];
  assert.deepEqual(marksAt(wide, 0, '/* é */ x\n', { step: 2 }).token, { line: 1, from: 8, endLine: 1, to: 9 });
});

// A line shows every message printed on it, and a diagnostic stands where
// the core placed it: an unterminated comment on the line where it opened.
test('a line shows all its messages; an unterminated comment is marked where it opened', () => {
  const string = marksAt(stringToTheEnd, 1, 'f()\n{\nint a;\na = "abc;\na = 1;\n}\n');
  assert.deepEqual(string.diagnostics, [{ line: 4, fatal: true,
    messages: ['?SYNTAX ERROR on line 4.  EOF in middle string.', 'Expression error:  E = E required (4).'],
    text: '?SYNTAX ERROR on line 4.  EOF in middle string.  Expression error:  E = E required (4).' }]);
  const comment = [
    ['Line 2:  beginning of scope (level 1).', 0, 2, 0, 0, 0, 0, 'scopeOpened'],
    ['?SYNTAX ERROR on line 5.  EOF in middle of comment.', 0, 5, 3, 8, 0, 0, 'diagnostic'],
    ['Expected a } on line 5.', 0, 5, 0, 0, 0, 0, 'fatal'],
  ];
  const marks = marksAt(comment, 1, 'f()\n{\nb = 1; /* x\ny\n');
  assert.deepEqual(marks.diagnostics.map((d) => [d.line, d.messages, d.fatal]), [
    [3, ['?SYNTAX ERROR on line 5.  EOF in middle of comment. (it began here; the input ended on line 5)'], false],
    [5, ['Expected a } on line 5.'], true],
  ]);
});

test('no more diagnostics are marked than the editor can draw at once', () => {
  const many = Array.from({ length: markedAtMost + 5 }, (_, i) => [`Line ${i + 1}:  a diagnostic.`, 0, i + 1, 0, 1, 0, 0, 'diagnostic']);
  const marks = marksAt(many, 0, 'x\n'.repeat(many.length));
  assert.equal(marks.diagnostics.length, markedAtMost);
  assert.equal(marks.diagnostics.at(-1).line, markedAtMost);
});
