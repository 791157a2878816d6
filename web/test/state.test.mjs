// The page's state and its selection without a browser: the runs as the
// worker hands them over (runs.mjs), the editor as its lines.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  createState, runModel, sourceEdited, cursorMoved, tracePicked, viewsShown, viewsWanted, detailArrived, currentBytes,
  selectionOf, wholeLines, around, runStarted, baseArrived, lineOfEvent,
} from '../state.js';
import { answerOf, facts, stopped, twoLines, settled, docOf, traceOnly } from './runs.mjs';

test('while stepping, the trace shows the lines printed so far, the newest selected', () => {
  const doc = docOf('int y;\ny = ;\n');
  // step 9 is "Line 2: ...": two of mirel's lines so far
  const bare = selectionOf(settled(twoLines, 0, { step: 9 }), doc).traceView;
  assert.deepEqual([bare.count, [...bare.order], bare.newest, bare.selected], [2, [3, 8], 8, 8]);
  // with the views, every output line so far
  const viewed = selectionOf(settled(twoLines, 0, { step: 9, views: true }), doc).traceView;
  assert.deepEqual([viewed.count, viewed.order, viewed.newest], [9, null, 8]);
  // step 3, before any of mirel's lines: none shown, none selected
  const early = selectionOf(settled(twoLines, 0, { step: 3 }), doc).traceView;
  assert.deepEqual([early.count, early.newest], [0, -1]);
});

test('not stepping, the trace is mirel\'s, with the views of the cursor\'s line alone when they are shown', () => {
  const doc = docOf('int y;\ny = ;\n');
  const state = settled(twoLines, 0, { cursor: 2, views: true });
  const view = selectionOf(state, doc).traceView;
  assert.deepEqual([...view.order], [3, 5, 6, 7, 8, 9, 10]);
  assert.equal(view.firstOfLine, 5);
  // a trace line picked in the views run stays selected; without the views it is mirel's index
  tracePicked(state, state.detail, 8);
  assert.deepEqual(state.picked, { trace: 1, row: 8 });
  assert.equal(selectionOf(state, doc).traceView.selected, 8);
  viewsShown(state, false);
  const bare = selectionOf(state, doc).traceView;
  assert.deepEqual([bare.run, bare.order, bare.selected, bare.firstOfLine], [state.base, null, 1, 1]);
});

test('the step is clamped to the run, and a run of an older source is not shown', () => {
  const doc = docOf('int y;\ny = ;\n');
  const state = settled(twoLines, 0, { step: 500 });
  assert.equal(selectionOf(state, doc).step, twoLines.length);
  sourceEdited(state, true);
  const s = selectionOf(state, doc);
  assert.deepEqual([s.run, s.step, s.inputEnd, s.stopExpression], [null, 0, null, null]);
  assert.equal(s.traceView.run, state.base);
});

test('where the input ended: at the end of file token, or at the fatal stop with the last token before it', () => {
  const doc = docOf('int y;\ny = ;\n');
  const eof = [...twoLines.slice(0, -1), ['  token 3 57 (end of file) ""', 2, 3, 3, 1, 1, 57], twoLines.at(-1)];
  assert.deepEqual(selectionOf(settled(eof), doc).inputEnd, { line: 3, from: 1 });
  const s = selectionOf(settled(stopped, 1), docOf('x = a + 1;\n'));
  assert.deepEqual(s.inputEnd, { line: 1, from: 11, tokenLine: 1, fatal: 'Expression error:  E + E required (1).', stop: 'fatal' });
  assert.deepEqual(s.stopExpression.steps.map((x) => x.index), [2, 4, 5, 7, 9, 10, 12]);
  // a run that ended well stopped in no expression
  assert.equal(selectionOf(settled(twoLines), doc).stopExpression, null);
});

test('the selection counts a line\'s characters as the reader does: bytes, a CR LF as its LF', () => {
  const s = selectionOf(settled(twoLines), docOf('int \u00e9;\r\n\uf780x\n'));
  assert.deepEqual([s.lineBytes(1), s.lineBytes(2), s.lineBytes(3), s.lineCount], [7, 2, 0, 3]);
});

test('the views are run whole for a short program, around the cursor for a long one, again near the window\'s edge', () => {
  const state = settled(twoLines);
  const cases = [
    ['short, fresh', 2, 10, null],
    ['long, no window yet', 5000, wholeLines + 1, { first: 5000 - around, last: 5000 + around }],
  ];
  for (const [name, line, lineCount, want] of cases) {
    cursorMoved(state, { line, column: 0, text: '' });
    if (lineCount > wholeLines) state.detail = runModel(answerOf(twoLines), facts, { first: 1, last: 0, generation: state.generation - 1 });
    assert.deepEqual(viewsWanted(state, lineCount), want, name);
  }
  state.detail = runModel(answerOf(twoLines), facts, { first: 4000, last: 6000, generation: state.generation });
  const long = wholeLines + 1;
  const at = (line) => { cursorMoved(state, { line, column: 0, text: '' }); return viewsWanted(state, long); };
  assert.equal(at(5000), null);
  assert.equal(at(5992), null);
  assert.deepEqual(at(5993), { first: 5993 - around, last: 5993 + around });
  assert.deepEqual(at(4007), { first: 4007 - around, last: 4007 + around });
  // a window from line 1 has no edge above
  state.detail.first = 1;
  assert.equal(at(3), null);
});

test('a typed edit drops the file\'s bytes and the step; the bytes run are the last run\'s while the text is unchanged', () => {
  const state = settled(twoLines, 0, { step: 4 });
  state.fileBytes = Uint8Array.of(0x80);
  assert.deepEqual([...currentBytes(state, () => 'x')], [0x80]);
  state.fileBytes = null;
  assert.equal(currentBytes(state, () => 'x'), state.base.bytes);
  sourceEdited(state, false);
  assert.deepEqual([state.step, state.keepLink], [0, false]);
  assert.deepEqual([...currentBytes(state, () => '\uf780x')], [0x80, 0x78]);
  state.fileBytes = Uint8Array.of(1);
  sourceEdited(state, true);
  assert.deepEqual([state.fileBytes, state.keepLink], [null, true]);
});

test('a new cursor line drops the picked trace line, unless the pick itself moved the cursor', () => {
  const state = settled(twoLines);
  tracePicked(state, state.base, 1);
  assert.equal(cursorMoved(state, { line: 1, column: 3, text: '' }), false);
  assert.equal(state.picked.trace, 1);
  state.choosing = true;
  assert.equal(cursorMoved(state, { line: 2, column: 0, text: '' }), true);
  assert.equal(state.picked.trace, 1);
  state.choosing = false;
  cursorMoved(state, { line: 1, column: 0, text: '' });
  assert.deepEqual(state.picked, { trace: -1, row: -1 });
});

test('a step the link asked for is taken when the views arrive, or told missing past the run\'s end', () => {
  const state = settled(twoLines);
  state.pendingStep = 5;
  detailArrived(state, state.detail);
  assert.deepEqual([state.step, state.pendingStep, state.missingStep], [5, 0, 0]);
  state.pendingStep = 99;
  detailArrived(state, state.detail);
  assert.deepEqual([state.step, state.pendingStep, state.missingStep], [0, 0, 99]);
  assert.equal(selectionOf(state, docOf('')).missingStep, 99);
});

// A long program's views are those of a window of lines; its steps keep
// their numbers in the whole run (mirel-explain's lines), counted from the
// view lines the run of mirel's trace left out, line by line.
test('a window of lines: its steps numbered in the whole run, a step outside it found by its line', () => {
  // the whole run: two events a line on lines 1 to 3 ("read", "token"), a trace line on line 2
  const whole = [
    ['  read 1 "a"', 1, 1, 1, 1, 2], ['  token 1 1 Identifier "a"', 2, 1, 1, 1, 2, 1],
    ['  read 2 "b"', 1, 2, 2, 1, 2], ['  token 2 1 Identifier "b"', 2, 2, 2, 1, 2, 1],
    ['Line 2:  a diagnostic.', 0, 2, 2, 1, 0, 0, 'diagnostic'],
    ['  read 3 "c"', 1, 3, 3, 1, 2], ['  token 3 1 Identifier "c"', 2, 3, 3, 1, 2, 1],
    ['Main:  END OF FILE.', 0, 3, 0, 0, 0, 0, 'endOfFile'],
  ];
  const state = createState();
  state.facts = facts;
  const mine = runStarted(state);
  baseArrived(state, { ...answerOf(traceOnly(whole)), leftOut: Int32Array.of(0, 2, 2, 2) }, new Uint8Array(0), mine);
  assert.equal(state.base.eventCount, whole.length);
  assert.deepEqual([0, 1, 2, 3, 4, 5, 6, 7].map((e) => lineOfEvent(state.base, e)), [1, 1, 2, 2, 2, 3, 3, 3]);
  // the views of line 2 alone: the diagnostic, then line 3's trace line
  const window = whole.filter((l) => l[1] === 0 || l[2] === 2);
  detailArrived(state, runModel(answerOf(window), facts, { first: 2, last: 2, generation: mine }));
  const doc = docOf('a\nb\nc');
  const at = (step) => { state.step = step; const s = selectionOf(state, doc); return [s.step, s.stepNumber, s.stepCount]; };
  // steps 3 to 5 of the whole run are lines 0 to 2 of the window's
  assert.deepEqual([3, 4, 5].map(at), [[1, 3, 8], [2, 4, 8], [3, 5, 8]]);
  assert.deepEqual(selectionOf(state, doc).stepWindow, { first: 2, last: 2, from: 3, to: 5 });
  // step 4 is the window's line 1, line 2's token
  at(4);
  assert.equal(state.detail.text(selectionOf(state, doc).step - 1), '  token 2 1 Identifier "b"');
  // steps 2 and 7 are lines 1 and 3's: not in the window, which is to be moved to their lines
  assert.deepEqual([2, 7].map(at), [[0, 2, 8], [0, 7, 8]]);
  assert.deepEqual(viewsWanted(state, wholeLines + 1), { first: 1, last: 3 + around });
});
