// The symbol table rebuilt from a trace, and the trace's diagnostics,
// without a browser: traces as the worker hands them over (runs.mjs).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { symbolTableAt, checkpoints, diagnostics, checkpointEvery } from '../symboltable.js';
import { answerOf } from './runs.mjs';

const traceOf = (texts, status = 0) => answerOf(texts.map((text, i) => [text, 0, i + 1]), status);
const tableAt = (answer, upTo, marks = null) =>
  symbolTableAt(answer.out, answer.starts, upTo, marks).scopes.map((s) => [s.level, s.line, s.symbols.map((x) => `${x.name}${x.offset}@${x.line}`)]);

const nested = traceOf([
  'Line 1:  added g onto symbol table at offset -4.',
  'Line 3:  beginning of scope (level 1).',
  'Line 4:  added a onto symbol table at offset -4.',
  'Line 5:  beginning of scope (level 2).',
  'Line 6:  added b onto symbol table at offset -6.',
  'Line 7:  end of scope (level 2).',
  'Line 8:  Undeclared variable b.',
  'Line 9:  end of scope (level 1).',
  'Main:  END OF FILE.',
]);

test('a scope opens, takes its symbols, and leaves with them when it ends', () => {
  const cases = [
    [-1, [[0, 0, []]]],
    [0, [[0, 0, ['g-4@1']]]],
    [4, [[0, 0, ['g-4@1']], [1, 3, ['a-4@4']], [2, 5, ['b-6@6']]]],
    [6, [[0, 0, ['g-4@1']], [1, 3, ['a-4@4']]]],
    [8, [[0, 0, ['g-4@1']]]],
  ];
  for (const [upTo, want] of cases) assert.deepEqual(tableAt(nested, upTo), want, `after line ${upTo}`);
  // an end with no scope open leaves the global one in place
  assert.deepEqual(tableAt(traceOf(['Line 1:  end of scope (level 1).', 'Line 2:  added x onto symbol table at offset -4.']), 1),
    [[0, 0, ['x-4@2']]]);
});

test('the table at any line is the same from the checkpoints as replayed from the start, and replays less than a checkpoint\'s lines', () => {
  const texts = [];
  for (let i = 0; texts.length < 3 * checkpointEvery + 10; i++)
    texts.push(`Line ${i}:  beginning of scope (level 1).`, `Line ${i}:  added v${i} onto symbol table at offset -4.`, `Line ${i}:  end of scope (level 1).`,
      `Line ${i}:  added w${i} onto symbol table at offset -${4 + i}.`);
  const answer = traceOf(texts);
  const marks = checkpoints(answer.out, answer.starts);
  assert.equal(marks.length, 4);
  for (const upTo of [0, checkpointEvery - 1, checkpointEvery, 2 * checkpointEvery + 1, texts.length - 1]) {
    const fromMarks = symbolTableAt(answer.out, answer.starts, upTo, marks);
    assert.deepEqual(fromMarks.scopes, symbolTableAt(answer.out, answer.starts, upTo).scopes, `after line ${upTo}`);
    assert.ok(fromMarks.replayed <= checkpointEvery, `after line ${upTo}: ${fromMarks.replayed} replayed`);
  }
  // a checkpoint is a copy: replays after it leave it as it was
  symbolTableAt(answer.out, answer.starts, checkpointEvery + 5, marks);
  assert.deepEqual(marks[1], checkpoints(answer.out, answer.starts)[1]);
});

test('the diagnostics: every trace line but the table\'s and the end of file of a run that was not stopped', () => {
  assert.deepEqual([...diagnostics(nested.out, nested.starts, 0)], [6]);
  const fatal = traceOf(['Line 1:  added x onto symbol table at offset -4.', 'Expression error:  E = E required (2).'], 1);
  assert.deepEqual([...diagnostics(fatal.out, fatal.starts, 1)], [1]);
});
