// The stepper's sentences and predict mode's questions on runs made by hand
// as the worker hands them over, with facts shaped as entry.cpp writes them.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createRun } from '../model.js';
import { sentence, stepStacks } from '../sentences.js';
import { questions } from '../questions.js';
import { parseTree, treeText, groupings, parseStructure } from '../structure.js';
import { facts as baseFacts } from './runs.mjs';
import { menuGroups } from '../menu.js';

const names = baseFacts.names.slice(), forms = baseFacts.forms.slice();
const f = baseFacts.f.slice(), g = baseFacts.g.slice();
const set = (code, name, form, fv = 0, gv = 0) => { names[code] = name; forms[code] = form; f[code] = fv; g[code] = gv; };
set(1, 'Identifier', 'name', 120, 110); set(2, 'Asterick', '*', 72, 70); set(3, 'Right brace', '}');
set(4, 'Left Brace', '{'); set(5, 'Less then', '<', 52, 50); set(6, 'Less then equal to', '<=', 52, 50);
set(11, 'Integer', 'integer', 100, 110); set(13, 'Plus', '+', 62, 60); set(16, 'Assignment', '=', 12, 13);
set(17, 'Equal to', '==', 32, 30); set(18, 'Negative', '-', 100, 110); set(20, 'Comment', 'comment');
set(21, 'Left parenthesis', '(', 10, 120); set(22, 'Right parenthesis', ')', 100, 10); set(25, 'Semicolon', ';');
set(26, 'Division', '/', 72, 70); set(27, 'Comma', ',', 10, 10); set(56, 'Binary negative', '-', 62, 60);
const keywords = ['auto', 'break', 'case', 'char', 'continue', 'default', 'do', 'double', 'else', 'enum', 'extern',
  'float', 'for', 'goto', 'if', 'int', 'long', 'register', 'return', 'short', 'sizeof', 'static', 'struct', 'switch',
  'typedef', 'union', 'unsigned', 'while'];
keywords.forEach((word, i) => { names[28 + i] = word[0].toUpperCase() + word.slice(1); forms[28 + i] = word; });
const viewNames = names.slice();
viewNames[57] = '(end of file)'; viewNames[58] = '(illegal character)';
const facts = { ...baseFacts, names, forms, f, g, keywords, viewNames,
  binaryMinusAfter: [1, 11],
  pairs: [{ first: '<', second: '=', with: 6, without: 5 }, { first: '=', second: '=', with: 17, without: 16 }],
  codes: { nothing: 0, identifier: 1, integer: 11, string: 19, comment: 20, negative: 18, binaryNegative: 56,
    leftParen: 21, rightParen: 22, comma: 27, semicolon: 25 },
  ctrlZ: 26, readLimit: 78,
  originFields: 7, origin: { view: 0, line: 1, firstLine: 2, from: 3, to: 4, code: 5, kind: 6 },
  traceKinds: { symbolAdded: 1, scopeOpened: 2, scopeClosed: 3, diagnostic: 4, fatal: 5, endOfFile: 6,
    lineTooLong: 7, readFailed: 8, notOpened: 9 },
  readEndings: { newline: 0, crLf: 1, full: 2, ctrlZ: 3, end: 4 },
  offsets: { firstVariable: -4, firstParameter: 4, step: 2 } };

// A row: a view line or a trace line as the output holds it, with the
// origin fields the core notes that a row cannot show written after it:
// [text, { code, from, to, firstLine, kind }]. A token's code is its
// line's; a read's from and to are its stored columns; a trace line's kind
// is named as facts.traceKinds names it, and a symbol table's line has its
// own.
const tableKinds = [[/^Line \d+:  added /, 'symbolAdded'], [/^Line \d+:  beginning of scope/, 'scopeOpened'],
  [/^Line \d+:  end of scope/, 'scopeClosed'], [/^Main:  END OF FILE\.$/, 'endOfFile']];
function runOf(rows, status = 0) {
  const fields = ['view', 'line', 'firstLine', 'from', 'to', 'code', 'kind'];
  const encoder = new TextEncoder();
  const texts = [], origins = new Int32Array(rows.length * facts.originFields), lineOf = [];
  rows.forEach((row, i) => {
    const [text, o = {}] = Array.isArray(row) ? row : [row];
    const [, word, line] = /^ {2}(\w+) (\d+)/.exec(text) ?? [null, null, /^Line (\d+)/.exec(text)?.[1] ?? 0];
    const view = { read: 1, token: 2, expr: 4 }[word] ?? 0;
    let from = o.from ?? 0, to = o.to ?? 0, code = o.code ?? 0;
    if (word === 'token') code = +text.split(' ')[4];
    if (word === 'read') { from = 1; to = 1 + JSON.parse(text.slice(text.indexOf('"'))).length; }
    const kindName = view ? null : o.kind ?? tableKinds.find(([pattern]) => pattern.test(text))?.[1];
    const values = { view, line: +line, firstLine: o.firstLine ?? +line, from, to, code, kind: kindName ? facts.traceKinds[kindName] : 0 };
    for (const name of fields) origins[i * facts.originFields + facts.origin[name]] = values[name];
    texts.push(`${text}\n`);
    lineOf.push(+line);
  });
  const out = encoder.encode(texts.join(''));
  const starts = new Uint32Array(rows.length + 1);
  let at = 0;
  texts.forEach((t, i) => { starts[i] = at; at += encoder.encode(t).length; });
  starts[rows.length] = at;
  return createRun({ out, starts, origins, status, lines: Int32Array.from(lineOf) }, facts);
}

// f(p, q) int p; { int x; x = b + c * d; ... }: the lines that matter.
const expression = [
  '  read 6 "  x = b + c * d;\\n"',
  '  token 6 1 Identifier "x"',
  '  expr 6 $ | "x" f 0 g 110 shift',
  '  token 6 16 Assignment "="',
  '  expr 6 $ x | "=" f 120 g 13 reduce',
  '  expr 6 $ E | "=" f 0 g 13 shift',
  '  token 6 1 Identifier "b"',
  '  expr 6 $ E = | "b" f 12 g 110 shift',
  '  token 6 13 Plus "+"',
  '  expr 6 $ E = b | "+" f 120 g 60 reduce',
  '  expr 6 $ E = E | "+" f 12 g 60 shift',
  '  token 6 1 Identifier "c"',
  '  expr 6 $ E = E + | "c" f 62 g 110 shift',
  '  token 6 2 Asterick "*"',
  '  expr 6 $ E = E + c | "*" f 120 g 70 reduce',
  '  expr 6 $ E = E + E | "*" f 62 g 70 shift',
  '  token 6 1 Identifier "d"',
  '  expr 6 $ E = E + E * | "d" f 72 g 110 shift',
  '  token 6 25 Semicolon ";"',
  '  expr 6 $ E = E + E * d | ";" f 120 g 0 reduce',
  '  expr 6 $ E = E + E * E | ";" f 72 g 0 reduce',
  '  expr 6 $ E = E + E | ";" f 62 g 0 reduce',
  '  expr 6 $ E = E | ";" f 12 g 0 reduce',
  '  expr 6 $ E | ";" f 0 g 0 done',
];
const at = (rows, text) => rows.findIndex((r) => (Array.isArray(r) ? r[0] : r) === text);

test('an expression step names the top entry, the incoming token, f against g and the action with its handle', () => {
  const run = runOf(expression);
  const cases = [
    ['  expr 6 $ E = E + | "c" f 62 g 110 shift', /^f\(\+\) = 62 is below g\(c\) = 110: shift c, which goes onto the stack\./],
    ['  expr 6 $ E = E + E | "*" f 62 g 70 shift', /^f\(\+\) = 62 is below g\(\*\) = 70: shift \*,/],
    ['  expr 6 $ E = E + E * E | ";" f 72 g 0 reduce', /^f\(\*\) = 72 is above g\(;\) = 0: reduce c \* d to one operand, E\./],
    ['  expr 6 $ E = E | ";" f 12 g 0 reduce', /^f\(=\) = 12 is above g\(;\) = 0: reduce x = b \+ c \* d to one operand/],
    ['  expr 6 $ x | "=" f 120 g 13 reduce', /^f\(x\) = 120 is above g\(=\) = 13: reduce x to one operand/],
    ['  expr 6 $ E | ";" f 0 g 0 done', /g\(;\) is 0: done\. The expression ‘x = b \+ c \* d’ is complete\./],
  ];
  for (const [line, want] of cases) assert.match(sentence(run, at(expression, line)), want, line);
});

test('a reduction pops its handle: the entries above the next step\'s top, the operand below joining it', () => {
  const run = runOf(expression);
  const times = stepStacks(run, at(expression, '  expr 6 $ E = E + E * E | ";" f 72 g 0 reduce'));
  assert.equal(times.before.length, 4);
  assert.equal(times.popped, 1);
  assert.equal(times.after.length, 3);
  // the '+' entry now holds c * d: from the token c to the token d
  assert.deepEqual([run.entry(times.operand.first).text, run.entry(times.operand.last).text], ['c', 'd']);
  const shift = stepStacks(run, at(expression, '  expr 6 $ E = | "b" f 12 g 110 shift'));
  assert.deepEqual([shift.popped, shift.after.length, run.entry(shift.after[2].own).text], [0, 3, 'b']);
});

test('equal f and g shift; a right parenthesis reduces the pair with the name before it', () => {
  const rows = [
    '  read 1 "y = f(a, b);\\n"',
    '  token 1 1 Identifier "y"', '  expr 1 $ | "y" f 0 g 110 shift',
    '  token 1 16 Assignment "="', '  expr 1 $ y | "=" f 120 g 13 reduce', '  expr 1 $ E | "=" f 0 g 13 shift',
    '  token 1 1 Identifier "f"', '  expr 1 $ E = | "f" f 12 g 110 shift',
    '  token 1 21 Left parenthesis "("', '  expr 1 $ E = f | "(" f 120 g 120 shift',
    '  token 1 1 Identifier "a"', '  expr 1 $ E = f ( | "a" f 10 g 110 shift',
    '  token 1 27 Comma ","', '  expr 1 $ E = f ( a | "," f 120 g 10 reduce', '  expr 1 $ E = f ( E | "," f 10 g 10 shift',
    '  token 1 1 Identifier "b"', '  expr 1 $ E = f ( E , | "b" f 10 g 110 shift',
    '  token 1 22 Right parenthesis ")"', '  expr 1 $ E = f ( E , b | ")" f 120 g 10 reduce',
    '  expr 1 $ E = f ( E , E | ")" f 10 g 10 shift',
    '  token 1 25 Semicolon ";"', '  expr 1 $ E = f ( E , E ) | ";" f 100 g 0 reduce',
    '  expr 1 $ E = E | ";" f 12 g 0 reduce', '  expr 1 $ E | ";" f 0 g 0 done',
  ];
  const run = runOf(rows);
  assert.match(sentence(run, at(rows, '  expr 1 $ E = f ( E | "," f 10 g 10 shift')), /^f\(\(\) = 10 equals g\(,\) = 10: shift ,,/);
  assert.match(sentence(run, at(rows, '  expr 1 $ E = f ( E , E ) | ";" f 100 g 0 reduce')), /reduce f \( a , b \) to one operand/);
  const times = stepStacks(run, at(rows, '  expr 1 $ E = f ( E , E ) | ";" f 100 g 0 reduce'));
  assert.equal(times.popped, 4);
});

// The scanner's reasons, each from the token's code, the token before it
// and the character after it in the read.
test('a token says what the scanner took and why it has its code', () => {
  const rows = [
    '  read 7 "y = -a - 1 <= 2 < 3;\\n"',
    ['  token 7 1 Identifier "y"', { from: 1, to: 2 }],
    ['  token 7 16 Assignment "="', { from: 3, to: 4 }],
    ['  token 7 18 Negative "-"', { from: 5, to: 6 }],
    ['  token 7 1 Identifier "a"', { from: 6, to: 7 }],
    ['  token 7 56 Binary negative "-"', { from: 8, to: 9 }],
    ['  token 7 11 Integer "1"', { from: 10, to: 11 }],
    ['  token 7 6 Less then equal to "<="', { from: 12, to: 14 }],
    ['  token 7 11 Integer "2"', { from: 15, to: 16 }],
    ['  token 7 5 Less then "<"', { from: 17, to: 18 }],
    '  read 8 "while (x) /* z */ #\\n"',
    ['  token 8 55 While "while"', { from: 1, to: 6 }],
    ['  token 8 20 Comment "/"', { from: 11, to: 18 }],
    ['  token 8 58 (illegal character) "#"', { from: 19, to: 20 }],
    '  read 9 ""',
    ['  token 9 57 (end of file) ""', { from: 1, to: 1 }],
  ];
  const run = runOf(rows);
  const cases = [
    ['  token 7 18 Negative "-"', /token before it is ‘=’ \(Assignment\), not Identifier or Integer, so this ‘-’ is a sign: code 18, Negative\./],
    ['  token 7 56 Binary negative "-"', /token before it is ‘a’ \(Identifier\), an operand, so this ‘-’ is binary: code 56, Binary negative\./],
    ['  token 7 6 Less then equal to "<="', /took ‘<’ and looked at the next character: ‘=’, so it took that too: code 6, Less then equal to\./],
    ['  token 7 5 Less then "<"', /took ‘<’ and looked at the next character: a blank, not ‘=’, so ‘<’ stands alone: code 5, Less then\./],
    ['  token 8 55 While "while"', /name ‘while’ and found it in the keyword table at position 27, so its code is 28 \+ 27 = 55: While\./],
    ['  token 7 1 Identifier "y"', /name ‘y’.*not in the keyword table: code 1, Identifier\./],
    ['  token 7 11 Integer "1"', /run of digits ‘1’: code 11, Integer\./],
    ['  token 8 20 Comment "/"', /comment .*its text is the ‘\/’ alone: code 20, Comment\./],
    ['  token 8 58 (illegal character) "#"', /^‘#’ starts no token: the scanner skips it and returns code 58, \(illegal character\)\./],
    ['  token 9 57 (end of file) ""', /input ended: the scanner returns code 57, \(end of file\)\./],
  ];
  for (const [line, want] of cases) assert.match(sentence(run, at(rows, line)), want, line);
  // the first token of a run has none before it
  const first = runOf(['  read 1 "-1\\n"', ['  token 1 18 Negative "-"', { from: 1, to: 2 }]]);
  assert.match(sentence(first, 1), /^No token came before it, not Identifier or Integer, so this ‘-’ is a sign/);
});

test('a read says how many characters it stored and why it ended there', () => {
  const cases = [
    ['read 1 "int x;\\n"', 0, /^Read 1 stored 7 characters, up to and with the newline that ends its line\.$/],
    ['read 2 "int y;\\n"', 1, /^Read 2 stored 7 characters: a CR LF ended its line, stored as one newline\.$/],
    [`read 3 "${'a'.repeat(78)}"`, 2, /^Read 3 stored 78 characters, the most one read stores, with no newline/],
    ['read 4 "x"', 3, /^Read 4 stored 1 character; then came a Ctrl-Z \(byte 26\), which ends the input/],
    ['read 5 "int z;"', 4, /^Read 5 stored 6 characters; the file ended there\.$/],
    ['read 6 ""', 4, /^Read 6 found the end of the file: nothing was stored\.$/],
  ];
  for (const [text, ending, want] of cases) assert.match(sentence(runOf([[`  ${text}`, { code: ending }]]), 0), want, text);
});

test('an added symbol gives its offset rule, a scope line its level, a diagnostic whether the run goes on', () => {
  const rows = [
    '  read 1 "f(p, q)\\n"',
    ['  token 1 1 Identifier "q"', { from: 6, to: 7 }],
    'Line 1:  added q onto symbol table at offset 6.',
    'Line 3:  beginning of scope (level 1).',
    'Line 4:  added y onto symbol table at offset -6.',
    'Line 5:  beginning of scope (level 2).',
    'Line 5:  end of scope (level 2).',
    '  read 6 "~\\n"',
    ['  token 6 58 (illegal character) "~"', { from: 1, to: 2 }],
    ['?SYNTAX ERROR on line 6.  Illegal character.', { kind: 'diagnostic' }],
    '  read 7 "x;\\n"',
    ['  token 7 1 Identifier "x"', { from: 1, to: 2 }],
    ['Expected an ( on line 7.', { kind: 'fatal' }],
  ];
  const run = runOf(rows, 1);
  const cases = [
    ['Line 1:  added q onto symbol table at offset 6.', /‘q’ is a parameter: parameters take the next offset up from 4 in steps of 2.*2nd since the header: offset 6\./],
    ['Line 4:  added y onto symbol table at offset -6.', /‘y’ is a variable: variables take the next offset down from -4 in steps of 2.*2nd since the header: offset -6\./],
    ['Line 5:  beginning of scope (level 2).', /opens a scope at level 2, one deeper/],
    ['Line 5:  end of scope (level 2).', /ends the scope of level 2: .*level 1 is the innermost again/],
    ['?SYNTAX ERROR on line 6.  Illegal character.', /^A diagnostic of the scanner.*current token is ‘~’ \(\(illegal character\)\)\. The run goes on\.$/],
    ['Expected an ( on line 7.', /^A fatal diagnostic.*current token is ‘x’ \(Identifier\)\. The run stops here, with status 1\.$/],
  ];
  for (const [line, want] of cases) assert.match(sentence(run, at(rows, line)), want, line);
});

test('one question for each step, token, added symbol and scope line, its answer the event\'s own field', () => {
  const rows = [
    '  read 1 "int x;\\n"',
    ['  token 1 43 Int "int"', { from: 1, to: 4 }],
    ['  token 1 1 Identifier "x"', { from: 5, to: 6 }],
    'Line 1:  added x onto symbol table at offset -4.',
    'Line 3:  beginning of scope (level 1).',
    'Line 3:  added a onto symbol table at offset 4.',
    ...expression,
    'Line 9:  end of scope (level 1).',
    'Main:  END OF FILE.',
  ];
  const run = runOf(rows);
  const asked = questions(run);
  const want = rows.flatMap((r, i) => {
    const text = Array.isArray(r) ? r[0] : r;
    if (/^ {2}expr/.test(text)) return [[i, 'action', / (shift|reduce|done)$/.exec(text)[1]]];
    if (/^ {2}token/.test(text)) return [[i, 'token', text.split(' ').slice(5, -1).join(' ')]];
    if (/offset/.test(text)) return [[i, 'offset', /(-?\d+)\.$/.exec(text)[1]]];
    if (/level/.test(text)) return [[i, 'level', /level (\d+)/.exec(text)[1]]];
    return [];
  });
  assert.deepEqual(asked.map((q) => [q.step, q.kind, q.answer]), want);
  for (const q of asked) {
    assert.ok(q.choices.includes(q.answer), `${q.answer} among ${q.choices}`);
    assert.equal(new Set(q.choices).size, q.choices.length);
    assert.equal(q.why, sentence(run, q.step));
  }
  const choicesOf = (i) => asked.find((q) => q.step === i).choices;
  assert.deepEqual(choicesOf(at(rows, 'Line 1:  added x onto symbol table at offset -4.')), ['-6', '-4', '4']);
  assert.deepEqual(choicesOf(at(rows, 'Line 3:  added a onto symbol table at offset 4.')), ['-4', '4', '6']);
  assert.deepEqual(choicesOf(at(rows, 'Line 3:  beginning of scope (level 1).')), ['0', '1', '2']);
  assert.deepEqual(choicesOf(at(rows, '  expr 6 $ E | ";" f 0 g 0 done')), ['shift', 'reduce', 'done']);
});

test('a token\'s choices are plausible for its first character', () => {
  const rows = [
    '  read 1 "- < i in 7 # =\\n"',
    ['  token 1 18 Negative "-"', { from: 1, to: 2 }],
    ['  token 1 5 Less then "<"', { from: 3, to: 4 }],
    ['  token 1 42 If "i"', { from: 5, to: 6 }],
    ['  token 1 1 Identifier "in"', { from: 7, to: 9 }],
    ['  token 1 11 Integer "7"', { from: 10, to: 11 }],
    ['  token 1 58 (illegal character) "#"', { from: 12, to: 13 }],
    ['  token 1 16 Assignment "="', { from: 14, to: 15 }],
  ];
  const asked = questions(runOf(rows));
  const cases = [
    [1, ['Negative', 'Binary negative'], 3],
    [2, ['Less then', 'Less then equal to'], 3],
    [3, ['Identifier', 'If'], 3],
    [4, ['Identifier', 'If', 'Int'], 3],
    [5, ['Identifier', 'Integer'], 3],
    [6, ['(illegal character)', 'Identifier'], 3],
    [7, ['Assignment', 'Equal to'], 3],
  ];
  for (const [step, must, least] of cases) {
    const { choices } = asked.find((q) => q.step === step);
    for (const name of must) assert.ok(choices.includes(name), `${name} among ${choices} at ${step}`);
    assert.ok(choices.length >= least && choices.length <= 4, `${choices} at ${step}`);
  }
});

// Trees as the tree lines write them: parsed and written back unchanged,
// and regrouped into other groupings of the same tokens.
test('a tree\'s other groupings keep its tokens in order and differ from it', () => {
  const cases = [
    ['(y = ((a + (b * 2)) - (- a)))', ['((y = (a + (b * 2))) - (- a))', '(y = (a + ((b * 2) - (- a))))']],
    ['(a = (b = c))', ['((a = b) = c)']],
    ['((a || b) || c)', ['(a || (b || c))']],
    ['((y = g(a, b, (a + 1))), y)', ['(y = (g(a, b, (a + 1)), y))']],
    ['(a, b, c)', ['((a, b), c)']],
    ['(f(a) b)', ['(none)']],
    ['f(, )', ['(none)']],
    ['(none)', ['E']],
  ];
  const tokens = (t) => t.replace(/[(), ]+/g, ' ').trim();
  for (const [tree, others] of cases) {
    if (tree !== '(none)') assert.equal(treeText(parseTree(tree)), tree);
    const choices = groupings(tree);
    assert.deepEqual(choices, [tree, ...others].sort(), tree);
    for (const other of others) if (other !== '(none)' && other !== 'E') assert.equal(tokens(other), tokens(tree));
  }
});

// A run with call lines: the choices are the routines the running one may
// call, as the facts give them.
test('a routine\'s choices are those the running routine may call', () => {
  const entries = [
    { kind: 'call', routine: 'parse_external_declaration' },
    { kind: 'call', routine: 'parse_parameter_list' },
    { kind: 'return', routine: 'parse_parameter_list' },
    { kind: 'call', routine: 'parse_declarator_list' },
  ];
  const run = { count: entries.length, kind: (i) => entries[i].kind, entry: (i) => entries[i] };
  const callFacts = {
    routines: ['parse_external_declaration', 'parse_declarator_list', 'parse_parameter_list', 'parse_block_body'],
    routineCallees: { '': ['parse_external_declaration'],
      parse_external_declaration: ['parse_parameter_list', 'parse_declarator_list'] },
  };
  const structure = parseStructure(run);
  // one routine alone may be called from the top level: those it calls fill the choices
  assert.deepEqual(structure.calleesAt(0, callFacts), ['parse_external_declaration', 'parse_declarator_list', 'parse_parameter_list']);
  // two that parse_external_declaration may call, and itself
  assert.deepEqual(structure.calleesAt(1, callFacts), ['parse_external_declaration', 'parse_declarator_list', 'parse_parameter_list']);
  assert.equal(structure.parentAt(3), 'parse_external_declaration');
});

test('a lesson\'s first line names the kinds of question that suit it, apart from its title', () => {
  const groups = menuGroups([
    { name: 'a.c', text: '/* Scanner: the minus rule [predict: token]\n */\n' },
    { name: 'b.c', text: '/* Expressions: precedence [predict: action, tree]\r\n */\r\n' },
    { name: 'c.c', text: '/* Reads: CR LF\n */\n' },
  ]);
  assert.deepEqual(groups.flatMap((g) => g.examples.map((e) => [g.name, e.title, e.kinds])),
    [['Scanner', 'the minus rule', ['token']], ['Expressions', 'precedence', ['action', 'tree']], ['Reads', 'CR LF', []]]);
});
