// Predict mode's questions: one for each expression step, token, routine
// call, symbol added, scope line and tree line of a run, each
// { step, kind, choices, answer, why }: step the event's 0-based index in
// the timeline, kind one of `questionKinds`, choices the strings offered,
// answer the field of the event's own text (the action of a step line, the
// name of a token line, the routine of a call line, the offset of an added
// symbol, the level of a scope line, the tree of a tree line), why the
// event's sentence. The choices besides the answer are plausible mistakes,
// made from the core's facts; they never decide the answer.
import { unescape } from './model.js';
import { sentence, traceEvent } from './sentences.js';
import { parseStructure, groupings } from './structure.js';

export const questionKinds = ['action', 'token', 'routine', 'offset', 'level', 'tree'];

// What each kind asks, for the page.
export const questionPrompts = {
  action: 'Shift, reduce or done?',
  token: 'Which token is this?',
  routine: 'Which routine does the parser call now?',
  offset: 'At which offset?',
  level: 'Which level?',
  tree: 'How does it group?',
};

const byCode = (a, b) => a - b;

// The display names a token's first character makes plausible: the codes
// whose source form starts with it, for a letter the name and the keywords
// of that letter nearest to the text, for a digit the integer and the name;
// then the other half of a pair with the same second character, until there
// are three. Always with the token's own name, in code order.
function tokenChoices(facts, code, text) {
  const { codes, forms, keywords, firstKeyword, viewNames } = facts;
  const c = text.charAt(0);
  const picked = new Set([code]);
  const add = (k) => { if (picked.size < 4 && k >= 0) picked.add(k); };
  if (/[A-Za-z]/.test(c)) {
    add(codes.identifier);
    const near = keywords
      .map((word, position) => ({ word, code: firstKeyword + position }))
      .filter((k) => k.word.charAt(0) === c && k.code !== code)
      .sort((a, b) => Math.abs(a.word.length - text.length) - Math.abs(b.word.length - text.length) || a.code - b.code);
    for (const k of near.slice(0, 2)) add(k.code);
  } else if (/[0-9]/.test(c)) {
    add(codes.integer);
    add(codes.identifier);
  } else if (code !== facts.endOfFile) {
    for (let k = 0; k < facts.codeCount; k++)
      if (forms[k].length > 0 && forms[k].length <= 2 && forms[k].charAt(0) === c && !/[a-z]/.test(forms[k])) add(k);
  }
  if (code === codes.negative || code === codes.binaryNegative) add(codes.integer);
  if (code === facts.illegal) add(codes.identifier);
  const pair = facts.pairs.find((p) => p.with === code || p.without === code);
  if (pair) for (const other of facts.pairs) if (picked.size < 3 && other !== pair && other.second === pair.second) add(other.without);
  const fill = [codes.semicolon, codes.identifier, codes.comma, codes.rightParen];
  for (const k of fill) if (picked.size < 3) add(k);
  return [...picked].sort(byCode).map((k) => viewNames[k]);
}

// Offsets around the one given: its neighbours in its own series and the
// first offset of the other series, in numeric order.
function offsetChoices(facts, offset) {
  const { firstVariable, firstParameter, step } = facts.offsets;
  const parameter = offset >= firstParameter;
  const set = new Set([offset, parameter ? offset + step : offset - step, -offset]);
  const back = parameter ? offset - step : offset + step;
  if (parameter ? back >= firstParameter : back <= firstVariable) set.add(back);
  return [...set].sort(byCode).map(String);
}

function levelChoices(level) {
  return [level - 1, level, level + 1].filter((l) => l >= 0).map(String);
}

// The question of event i, or null when its event asks none. context: an
// object kept between calls on one run (the routines open at each call).
export function questionAt(run, i, context = {}) {
  const { facts } = run;
  const ask = (kind, choices, answer) => ({ step: i, kind, choices, answer, why: sentence(run, i) });
  const kind = run.kind(i);
  if (kind === 'step') return ask('action', ['shift', 'reduce', 'done'], run.entry(i).action);
  if (kind === 'token') {
    const t = run.entry(i);
    return ask('token', tokenChoices(facts, t.code, unescape(t.text)), t.name);
  }
  if (kind === 'call') {
    context.structure ??= parseStructure(run);
    return ask('routine', context.structure.calleesAt(i, facts), run.entry(i).routine);
  }
  if (kind === 'tree') {
    const { tree } = run.entry(i);
    return ask('tree', groupings(tree), tree);
  }
  if (kind === 'trace') {
    const e = traceEvent(run, i);
    if (e.kind === 'added') return ask('offset', offsetChoices(facts, e.offset), String(e.offset));
    if (e.kind === 'scope-begin' || e.kind === 'scope-end') return ask('level', levelChoices(e.level), String(e.level));
  }
  return null;
}

// The questions of a run, in the order of its events.
export function questions(run) {
  const found = [];
  const context = {};
  for (let i = 0; i < run.count; i++) {
    const q = questionAt(run, i, context);
    if (q) found.push(q);
  }
  return found;
}
