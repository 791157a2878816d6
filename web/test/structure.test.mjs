// The parser's structure as the page rebuilds it from a run: the trees on
// the expression stack at each step (exprtree.js), and the routines open and
// the calls of a construct (callstack.js), on a run as mirel-explain prints
// it (runs.mjs).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { runOf, structured, stopped } from './runs.mjs';

const run = runOf(structured);
const indexOf = (text, from = 0) => {
  for (let i = from; i < run.count; i++) if (run.text(i) === text) return i;
  throw new Error(`no line ${text}`);
};
const forest = (trees) => trees.entries.map((e) => `${e.text}${e.tree ? ` {${run.treeText(e.tree)}}` : ''}`).join(' ');

test('at each tree line the tree built from the steps is the tree mirel-explain printed', () => {
  const lines = [];
  for (let i = 0; i < run.count; i++) if (run.kind(i) === 'tree') lines.push(i);
  assert.equal(lines.length, 4);
  for (const i of lines) {
    const trees = run.treesAt(i);
    assert.equal(trees.done, true, run.text(i));
    assert.equal(`  tree ${run.line(i)} ${run.treeText(trees.tree)}`, run.text(i));
  }
});

test('during an expression each entry holds the tree of the operand after it, as the reductions so far made it', () => {
  // the rows: the step whose line is given, and the forest before its action
  const rows = [
    ['  expr 3 $ | "y" f 0 g 110 shift', '$'],
    ['  expr 3 $ E = E + E * 2 | "-" f 100 g 60 reduce', '$ {y} = {a} + {b} * 2'],
    ['  expr 3 $ E = E + E * E | "-" f 72 g 60 reduce', '$ {y} = {a} + {b} * {2}'],
    ['  expr 3 $ E = E | "-" f 12 g 60 shift', '$ {y} = {(a + (b * 2))}'],
    ['  expr 3 $ E = E - - E | ";" f 100 g 0 reduce', '$ {y} = {(a + (b * 2))} - - {a}'],
    ['  expr 3 $ E = E - E | ";" f 62 g 0 reduce', '$ {y} = {(a + (b * 2))} - {(- a)}'],
    // a call's result and the parentheses after it; the entry of the name stays out of the handle
    ['  expr 4 $ g ( f ( E ) E | "," f 100 g 10 reduce', '$ g ( f ( {a} ) {b}'],
    ['  expr 4 $ g ( E | "," f 10 g 10 shift', '$ g ( {(f(a) b)}'],
  ];
  for (const [line, want] of rows) {
    const trees = run.treesAt(indexOf(line));
    assert.equal(forest(trees), want, line);
    assert.equal(trees.done, false);
  }
  // the step after a reduction has its tree as the newest; after a shift none is
  assert.equal(run.treeText(run.treesAt(indexOf('  expr 3 $ E = E + E | "-" f 62 g 60 reduce')).newest), '(b * 2)');
  assert.equal(run.treesAt(indexOf('  expr 3 $ E = E + | "b" f 62 g 110 shift')).newest, null);
});

test('a token or a call before an expression\'s first step shows its empty stack, a line outside any expression none', () => {
  assert.equal(forest(run.treesAt(indexOf('  call 4 6 parse_expression "g"'))), '$');
  assert.equal(forest(run.treesAt(indexOf('  token 3 1 Identifier "y"'))), '$');
  assert.equal(run.treesAt(indexOf('Line 2:  beginning of scope (level 1).')), null);
  assert.equal(run.treesAt(indexOf('  return 6 1 parse_external_declaration "}"')), null);
});

test('a tree\'s first and last tokens span its source text', () => {
  const whole = run.treesAt(indexOf('  tree 3 (y = ((a + (b * 2)) - (- a)))')).tree;
  assert.deepEqual([whole.first.line, whole.first.from, whole.last.line, whole.last.to], [3, 1, 3, 19]);
  // (1 2) in parentheses: from its '(' to its ')'; the empty parentheses of line 5
  const call = run.treesAt(indexOf('  tree 4 (g((f(a) b), , (1 2)), x)')).tree.children[0];
  assert.equal(run.treeText(call), 'g((f(a) b), , (1 2))');
  const [, empty, pair] = call.children;
  assert.equal(empty, null);
  assert.deepEqual([pair.first.from, pair.last.to], [14, 19]);
  const parens = run.treesAt(indexOf('  tree 5 (x = ())')).tree.children[1];
  assert.deepEqual([parens.shape, parens.first.from, parens.last.to], ['list', 12, 14]);
});

test('a run that stopped in an expression keeps the trees made before the stop', () => {
  const halted = runOf(stopped, 1);
  const trees = halted.treesAt(halted.count - 1);
  assert.deepEqual([trees.stopped, trees.done], [true, false]);
  assert.equal(trees.entries.map((e) => `${e.text}${e.tree ? ` {${halted.treeText(e.tree)}}` : ''}`).join(' '), '$ {x} = {a} +');
});

const frames = (at) => run.callsAt(at).stack.map((f) => `${f.routine} ${f.line} "${f.text}"${f.returned !== null ? ` -> "${f.returned}"` : ''}`);

test('the call stack at a step: the open routines, innermost first, the one returning on top at its return', () => {
  const inIf = indexOf('  call 5 8 parse_expression "x"');
  assert.deepEqual(frames(inIf), [
    'parse_expression 5 "x"', 'parse_statement 5 "x"', 'parse_if 5 "("', 'parse_statement 5 "if"', 'parse_block_body 3 "y"',
    'parse_parameter_declarations 2 "{"', 'parse_parameter_list 1 ")"', 'parse_external_declaration 1 "f"',
  ]);
  assert.equal(run.callsAt(inIf).current, inIf);
  // the step after the call is inside the routine; at the return it stands on top, returning
  assert.equal(frames(inIf + 1).length, 8);
  assert.equal(run.callsAt(inIf + 1).current, -1);
  const returning = indexOf('  return 6 6 parse_if "}"');
  assert.deepEqual(frames(returning).slice(0, 2), ['parse_if 5 "(" -> "}"', 'parse_statement 5 "if"']);
  assert.equal(frames(returning + 1)[0], 'parse_statement 5 "if" -> "}"');
  assert.deepEqual(frames(indexOf('  return 6 1 parse_external_declaration "}"')), ['parse_external_declaration 1 "f" -> "}"']);
  assert.deepEqual(frames(run.count - 1), []);
  assert.deepEqual(frames(0), []);
});

// The tree of calls as nested text: ROUTINE "IN" [-> "OUT"], children in brackets, open ones starred.
const shape = (node) => `${node.open ? '*' : ''}${node.routine} "${node.text}"${node.returned !== null ? ` -> "${node.returned}"` : ''}` +
  (node.children.length ? ` [${node.children.map(shape).join(', ')}]` : '');

test('the calls of the construct at a step, as a tree, the open path marked', () => {
  const at = indexOf('  call 5 8 parse_expression "x"');
  const { tree, left } = run.callsAt(at);
  assert.equal(left, 0);
  assert.equal(shape(tree), '*parse_external_declaration "f" [*parse_parameter_list ")" [*parse_parameter_declarations "{" [' +
    '*parse_block_body "y" [parse_statement "y" -> ";" [parse_expression "y" -> ";"], ' +
    'parse_statement "g" -> ";" [parse_expression "g" -> ";"], ' +
    '*parse_statement "if" [*parse_if "(" [parse_expression "a" -> ")", *parse_statement "x" [*parse_expression "x"]]]]]]]');
  // once the construct returned, the whole of it, nothing open
  const done = run.callsAt(indexOf('  return 6 1 parse_external_declaration "}"')).tree;
  assert.match(shape(done), /^parse_external_declaration "f" -> "}" \[parse_parameter_list "\)" -> "}" /);
  assert.ok(!shape(done).includes('*'));
});

test('a run of the views of some lines only: routines whose calls it lacks are left out, the rest placed by their depth', () => {
  // line 5 alone: its calls come without those of the lines before
  const ranged = runOf(structured.filter((row) => row[1] === 0 || row[2] === 5));
  let inIf = 0;
  while (ranged.text(inIf) !== '  call 5 8 parse_expression "x"') inIf++;
  assert.deepEqual(ranged.callsAt(inIf).stack.map((f) => f.routine),
    ['parse_expression', 'parse_statement', 'parse_if', 'parse_statement']);
  assert.equal(ranged.callsAt(inIf).tree.routine, 'parse_statement');
});
