// The examples menu of the bundled files: each lesson under the group and
// with the title of its first line, "/* GROUP: TITLE"; every file of
// examples/ is in the table, so a new or renamed one is checked too.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { menuGroups } from '../menu.js';

const examplesDir = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'examples');

// [file, group, title]; a file without a heading goes under Examples by its name
const entries = [
  ['associativity.c', 'Expressions', 'associativity'],
  ['precedence.c', 'Expressions', 'precedence'],
  ['block_limit.c', 'Limits', '19 nested blocks'],
  ['expression_limit.c', 'Limits', '99 tokens on the expression stack'],
  ['statement_limit.c', 'Limits', '1000 statements in one another'],
  ['symbol_limit.c', 'Limits', '99 live symbols'],
  ['comma.c', 'Expression errors', 'a comma without its second operand'],
  ['ends_early.c', 'Expression errors', 'a token the expressions do not use'],
  ['open_paren.c', 'Expression errors', 'a \'(\' not closed'],
  ['operand_missing.c', 'Expression errors', 'an operator without its left operand'],
  ['ctrl_z.c', 'Reads', 'a Ctrl-Z ends the input'],
  ['long_line.c', 'Reads', 'a line too long'],
  ['nul_byte.c', 'Reads', 'a NUL byte ends the input'],
  ['reads.c', 'Reads', 'one read a line, CR LF and a lone CR'],
  ['minus.c', 'Scanner', 'the minus rule'],
  ['tokens.c', 'Scanner', 'tokens, keywords and illegal characters'],
  ['mistake.c', 'Examples', 'mistake.c'],
  ['road.c', 'Examples', 'road.c'],
  ['offsets.c', 'Declarations and scopes', 'frame offsets'],
  ['redeclared.c', 'Declarations and scopes', 'a name declared twice'],
  ['scopes.c', 'Declarations and scopes', 'globals, two functions and nested blocks'],
  ['params.c', 'Parameters', 'offsets, old-style declarations, their scope'],
  ['recovery.c', 'Statements', 'recovery by passing over'],
  ['statements.c', 'Statements', 'conditions, bodies and return'],
  ['protocol.c', 'Parser', 'the routine protocol'],
  ['from_c_comment.c', 'Coming from C', '// is no comment'],
  ['from_c_compound.c', 'Coming from C', 'no += and no ++'],
  ['from_c_for.c', 'Coming from C', 'there is no for loop'],
  ['from_c_initializer.c', 'Coming from C', 'a declaration takes no initial value'],
  ['from_c_parameters.c', 'Coming from C', 'parameters stay in the global scope'],
  ['from_c_printf.c', 'Coming from C', 'printf and strings'],
  ['from_c_silent.c', 'Coming from C', '% and [ ] pass without a message'],
  ['from_c_typed_parameter.c', 'Coming from C', 'parameters have no type in the header'],
  ['from_c_void.c', 'Coming from C', 'void is a name'],
];

test('every example is listed under the group and title of its first line', () => {
  const files = readdirSync(examplesDir).filter((f) => f.endsWith('.c')).sort();
  const examples = files.map((name) => ({ name, text: readFileSync(join(examplesDir, name), 'latin1') }));
  const listed = menuGroups(examples).flatMap((g) => g.examples.map((e) => [e.name, g.name, e.title]));
  const byName = (rows) => [...rows].sort((a, b) => (a[0] < b[0] ? -1 : 1));
  assert.deepEqual(byName(listed), byName(entries));
});
