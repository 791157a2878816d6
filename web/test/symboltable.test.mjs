// The symbol table rebuilt from a trace, and the trace's diagnostics,
// without a browser: traces as the worker hands them over (runs.mjs).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { symbolTableAt, checkpoints, diagnostics, checkpointEvery } from '../symboltable.js';
import { answerOf, facts } from './runs.mjs';

// rows: [text, kind]
const traceOf = (rows, status = 0) => ({ ...answerOf(rows.map(([text, kind], i) => [text, 0, i + 1, 0, 0, 0, 0, kind]), status), facts });
const tableAt = (trace, upTo, marks = null) =>
  symbolTableAt(trace, upTo, marks).scopes.map((s) => [s.level, s.line, s.symbols.map((x) => `${x.name}${x.offset}@${x.line}`)]);

const nested = traceOf([
  ['Line 1:  added g onto symbol table at offset -4.', 'symbolAdded'],
  ['Line 3:  beginning of scope (level 1).', 'scopeOpened'],
  ['Line 4:  added a onto symbol table at offset -4.', 'symbolAdded'],
  ['Line 5:  beginning of scope (level 2).', 'scopeOpened'],
  ['Line 6:  added b onto symbol table at offset -6.', 'symbolAdded'],
  ['Line 7:  end of scope (level 2).', 'scopeClosed'],
  ['?SYNTAX ERROR on line 8.  Illegal character.', 'diagnostic'],
  ['Line 9:  end of scope (level 1).', 'scopeClosed'],
  ['Main:  END OF FILE.', 'endOfFile'],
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
  const unopened = traceOf([['Line 1:  end of scope (level 1).', 'scopeClosed'],
    ['Line 2:  added x onto symbol table at offset -4.', 'symbolAdded']]);
  assert.deepEqual(tableAt(unopened, 1), [[0, 0, ['x-4@2']]]);
});

test('the table at any line is the same from the checkpoints as replayed from the start, and replays less than a checkpoint\'s lines', () => {
  const rows = [];
  for (let i = 0; rows.length < 3 * checkpointEvery + 10; i++)
    rows.push([`Line ${i}:  beginning of scope (level 1).`, 'scopeOpened'], [`Line ${i}:  added v${i} onto symbol table at offset -4.`, 'symbolAdded'],
      [`Line ${i}:  end of scope (level 1).`, 'scopeClosed'], [`Line ${i}:  added w${i} onto symbol table at offset -${4 + i}.`, 'symbolAdded']);
  const trace = traceOf(rows);
  const marks = checkpoints(trace);
  assert.equal(marks.length, 4);
  for (const upTo of [0, checkpointEvery - 1, checkpointEvery, 2 * checkpointEvery + 1, rows.length - 1]) {
    const fromMarks = symbolTableAt(trace, upTo, marks);
    assert.deepEqual(fromMarks.scopes, symbolTableAt(trace, upTo).scopes, `after line ${upTo}`);
    assert.ok(fromMarks.replayed <= checkpointEvery, `after line ${upTo}: ${fromMarks.replayed} replayed`);
  }
  // a checkpoint is a copy: replays after it leave it as it was
  symbolTableAt(trace, checkpointEvery + 5, marks);
  assert.deepEqual(marks[1], checkpoints(trace)[1]);
});

// What a line is comes from the kind the core noted, never from its words:
// a line that reads like a table event is a diagnostic when the core says
// so, and the other way round.
test('the diagnostics and the table\'s events are the lines of their kinds, whatever they read', () => {
  assert.deepEqual([...diagnostics(nested)], [6]);
  const cases = [
    ['a fatal stop', ['Expression error:  E = E required (2).', 'fatal'], true],
    ['the reader\'s stop', ['Line 2 is longer than 77 characters.', 'lineTooLong'], true],
    ['a diagnostic worded as a scope\'s end', ['Line 2:  end of scope (level 1).', 'diagnostic'], true],
    ['the end of the file, not last', ['Main:  END OF FILE.', 'endOfFile'], false],
    ['a scope\'s end', ['Line 2:  end of scope (level 1).', 'scopeClosed'], false],
  ];
  for (const [name, row, isDiagnostic] of cases) {
    const trace = traceOf([['Line 1:  beginning of scope (level 1).', 'scopeOpened'], row, ['Line 3:  added x onto symbol table at offset -4.', 'symbolAdded']]);
    assert.deepEqual([...diagnostics(trace)], isDiagnostic ? [1] : [], name);
    // only a scope's end takes the scope away
    assert.equal(tableAt(trace, 2).length, row[1] === 'scopeClosed' ? 1 : 2, name);
  }
});
