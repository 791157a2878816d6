// The stepper's sentences: one or two sentences for each event of a run,
// built from the event's own fields (model.js reads them from its line and
// its origin) and the core's facts (entry.cpp): the precedence functions,
// the codes and display names, the keyword table, the scanner's pairs and
// minus rule, the reader's limit and how a read ended, the frame offsets.
// Nothing here reads the wording of a message.
import { unescape } from './model.js';
import { tableEvent } from './symboltable.js';
import { parseStructure } from './structure.js';

const quote = (text) => `\u2018${text}\u2019`;
const ordinal = (n) => {
  const tens = n % 100, last = n % 10;
  const suffix = tens >= 11 && tens <= 13 ? 'th' : last === 1 ? 'st' : last === 2 ? 'nd' : last === 3 ? 'rd' : 'th';
  return `${n}${suffix}`;
};

// How a character the scanner looked at reads in a sentence.
function charWords(c) {
  if (c === undefined || c === '') return 'the end of the read';
  if (c === '\n') return 'the newline';
  if (c === ' ') return 'a blank';
  if (c === '\t') return 'a TAB';
  const code = c.charCodeAt(0);
  if (code < 32 || code > 126) return `the byte ${code}`;
  return quote(c);
}

// ---- Expressions ----

// The entries of the stack at each step of an expression, each with the
// tokens it covers: { own, first, last } as indexes of token events, own -1
// for the bottom, first and last null while no operand stands after it.
// A reduction pops the entries above the one the next step shows on top;
// the operand it makes runs from that entry's operand, if it had one, to
// the end of the last entry popped.
function expressionStacks(run, expression) {
  const states = new Map();
  const stack = [{ own: -1, first: null, last: null }];
  const steps = expression.steps;
  for (let k = 0; k < steps.length; k++) {
    const step = steps[k];
    const before = stack.map((e) => ({ ...e }));
    const state = { before, popped: 0, operand: null };
    if (step.action === 'shift') {
      stack.push({ own: run.lastToken(step.index), first: null, last: null });
    } else if (step.action === 'reduce') {
      const next = steps[k + 1];
      // a reduction that ended the run pops nothing the timeline shows; its handle is the top entry
      const keep = next ? run.stackEntries(next.stack).length : stack.length - 1;
      const popped = stack.splice(keep);
      const below = stack[stack.length - 1];
      const top = popped[popped.length - 1];
      below.first = below.first ?? popped[0].own;
      below.last = top.last ?? top.own;
      state.popped = popped.length;
      state.operand = { first: below.first, last: below.last };
    }
    state.after = stack.map((e) => ({ ...e }));
    states.set(step.index, state);
  }
  return states;
}

// The source tokens from event first to event last, by their texts.
function tokensText(run, first, last) {
  const words = [];
  for (let i = first; i <= last; i++) if (run.kind(i) === 'token') words.push(run.entry(i).text);
  const text = words.join(' ');
  return text.length > 60 ? `${text.slice(0, 57)}\u2026` : text;
}

const stackCache = new WeakMap();

// The stacks of the step at index i: { before, after, popped, operand }
// (see expressionStacks), or null when i is no step.
export function stepStacks(run, i) {
  if (run.kind(i) !== 'step') return null;
  const expression = run.expressionAt(i);
  if (!expression) return null;
  let known = stackCache.get(run);
  if (!known) stackCache.set(run, (known = new Map()));
  let states = known.get(expression.start);
  if (!states) known.set(expression.start, (states = expressionStacks(run, expression)));
  return states.get(i) ?? null;
}

function stepSentence(run, i) {
  const { facts } = run;
  const step = run.entry(i);
  const entries = run.stackEntries(step.stack);
  const top = entries[entries.length - 1].text;
  const incomingCode = run.code(run.lastToken(i));
  const incoming = step.input === '' && incomingCode >= 0 ? facts.viewNames[incomingCode] : step.input;
  const f = `f(${top}) = ${step.f}`, g = `g(${incoming}) = ${step.g}`;
  const stacks = stepStacks(run, i);
  if (step.action === 'done') {
    const whole = stacks?.before[0].first != null ? ` The expression ${quote(tokensText(run, stacks.before[0].first, stacks.before[0].last))} is complete.` : ' The expression ends with no operand.';
    return `The stack holds nothing above its bottom and g(${incoming}) is 0: done.${whole}`;
  }
  if (step.action === 'shift') {
    const compare = step.f === step.g ? `${f} equals ${g}` : `${f} is below ${g}`;
    return `${compare}: shift ${incoming}, which goes onto the stack.`;
  }
  const handle = stacks?.operand ? tokensText(run, stacks.operand.first, stacks.operand.last) : top;
  return `${f} is above ${g}: reduce ${handle} to one operand, E.`;
}

// ---- Tokens ----

function tokenSentence(run, i) {
  const { facts } = run;
  const t = run.entry(i);
  const code = t.code;
  const text = unescape(t.text);
  const what = `code ${code}, ${facts.viewNames[code]}`;
  const { codes } = facts;
  if (code === facts.endOfFile) return `The input ended: the scanner returns ${what}.`;
  if (code === facts.illegal)
    return `${charWords(text)} starts no token: the scanner skips it and returns ${what}.`;
  if (code === codes.negative || code === codes.binaryNegative) {
    const before = run.lastToken(i - 1);
    const beforeCode = before >= 0 ? run.code(before) : codes.nothing;
    const operands = facts.binaryMinusAfter.map((c) => facts.names[c]).join(' or ');
    const binary = facts.binaryMinusAfter.includes(beforeCode);
    const prior = before >= 0 ? `The token before it is ${quote(run.entry(before).text)} (${facts.viewNames[beforeCode]})` : 'No token came before it';
    return binary
      ? `${prior}, an operand, so this ${quote('-')} is binary: ${what}.`
      : `${prior}, not ${operands}, so this ${quote('-')} is a sign: ${what}.`;
  }
  const pair = facts.pairs.find((p) => p.with === code || p.without === code);
  if (pair) {
    if (pair.with === code)
      return `The scanner took ${quote(pair.first)} and looked at the next character: ${quote(pair.second)}, so it took that too: ${what}.`;
    const read = run.lastRead(i);
    const piece = read >= 0 ? unescape(run.entry(read).piece) : '';
    const next = piece.charAt(t.to - 1);
    return `The scanner took ${quote(pair.first)} and looked at the next character: ${charWords(next)}, not ${quote(pair.second)}, so ${quote(pair.first)} stands alone: ${what}.`;
  }
  if (code >= facts.firstKeyword && code < facts.firstKeyword + facts.keywords.length) {
    const position = code - facts.firstKeyword;
    return `The scanner took the name ${quote(text)} and found it in the keyword table at position ${position}, so its code is ${facts.firstKeyword} + ${position} = ${code}: ${facts.viewNames[code]}.`;
  }
  if (code === codes.identifier)
    return `The scanner took the name ${quote(text)}, a letter and the letters, digits and _ after it. It is not in the keyword table: ${what}.`;
  if (code === codes.integer) return `The scanner took the run of digits ${quote(text)}: ${what}.`;
  if (code === codes.string) return `The scanner took a string, from its opening quote to the next one on its line: ${what}.`;
  if (code === codes.comment) {
    const span = t.endLine > t.line ? `, over lines ${t.line} to ${t.endLine},` : '';
    return `The scanner took a comment${span} and skipped it to its end; its text is the ${quote(text)} alone: ${what}.`;
  }
  return `The scanner took ${quote(text)}, a token of its own: ${what}.`;
}

// ---- Reads ----

function readSentence(run, i) {
  const { facts } = run;
  const r = run.entry(i);
  const stored = r.to - r.from;
  const chars = `${stored} character${stored === 1 ? '' : 's'}`;
  const endings = facts.readEndings;
  const head = `Read ${r.line} stored ${chars}`;
  switch (run.code(i)) {
    case endings.newline: return `${head}, up to and with the newline that ends its line.`;
    case endings.crLf: return `${head}: a CR LF ended its line, stored as one newline.`;
    case endings.full: return `${head}, the most one read stores, with no newline among them: the line goes on.`;
    case endings.ctrlZ: return `${head}; then came a Ctrl-Z (byte ${facts.ctrlZ}), which ends the input: nothing after it is read.`;
    default: return stored ? `${head}; the file ended there.` : `Read ${r.line} found the end of the file: nothing was stored.`;
  }
}

// ---- Trace lines ----

// What trace line i is, by the kind the core noted for it
// (facts.traceKinds): a symbol added with its name and offset, a scope
// opened or closed with its level (their fields read back from the line by
// symboltable.js), or { kind } for the others: 'end', 'diagnostic' (the run
// goes on), 'fatal', or one of the reader's stops.
export function traceEvent(run, i) {
  const kind = run.traceKind(i);
  const table = tableEvent(run.text(i), kind);
  if (table) return table;
  if (kind === 'endOfFile') return { kind: 'end' };
  if (kind === 'diagnostic') return { kind: 'diagnostic' };
  if (kind === 'lineTooLong') return { kind: 'too-long', fatal: true };
  if (kind === 'readFailed' || kind === 'notOpened') return { kind: 'unread', fatal: true };
  return { kind: 'fatal', fatal: true };
}

// The symbol added at trace line i: variable or parameter by its offset,
// and its place in the frame.
export function offsetRule(facts, offset) {
  const { firstVariable, firstParameter, step } = facts.offsets;
  const parameter = offset >= firstParameter;
  const first = parameter ? firstParameter : firstVariable;
  const place = Math.abs(offset - first) / step + 1;
  return { parameter, first, place };
}

function traceSentence(run, i) {
  const { facts } = run;
  const e = traceEvent(run, i);
  if (e.kind === 'added') {
    const { firstVariable, firstParameter, step } = facts.offsets;
    const { parameter, place } = offsetRule(facts, e.offset);
    const rule = parameter
      ? `parameters take the next offset up from ${firstParameter} in steps of ${step}`
      : `variables take the next offset down from ${firstVariable} in steps of ${step}`;
    return `${quote(e.name)} is a ${parameter ? 'parameter' : 'variable'}: ${rule}, counted afresh at each function header and not by scopes. It is the ${ordinal(place)} since the header: offset ${e.offset}.`;
  }
  if (e.kind === 'scope-begin')
    return `A ${quote('{')} opens a scope at level ${e.level}, one deeper than the scope around it (level 0 is the file's).`;
  if (e.kind === 'scope-end')
    return `A ${quote('}')} ends the scope of level ${e.level}: its symbols leave the table and level ${e.level - 1} is the innermost again.`;
  if (e.kind === 'end') return 'The parser reached the end of the file: the run ends here, with status 0.';
  if (e.kind === 'too-long')
    return `The read stored ${run.facts.readLimit} characters and the line goes on past them: a line longer than one read stops the run here.`;
  if (e.kind === 'unread') return 'The source could not be read: the run stops before it parses anything.';
  // a diagnostic: the token the parser or the scanner stood at, and whether the run goes on
  const found = run.lastToken(i);
  const at = found >= 0 ? ` The current token is ${quote(run.entry(found).text)} (${run.facts.viewNames[run.code(found)]}).` : '';
  if (e.kind === 'diagnostic') return `A diagnostic of the scanner, which is not fatal by itself.${at} The run goes on.`;
  return `A fatal diagnostic: the parser cannot go on from here.${at} The run stops here, with status 1.`;
}

// ---- Routines and trees ----

const structures = new WeakMap();

function routineSentence(run, i) {
  const { facts } = run;
  const e = run.entry(i);
  const current = e.text === '' ? facts.viewNames[run.code(i)] : quote(e.text);
  if (e.kind === 'return')
    return `${e.routine} returns to depth ${e.depth - 1} with ${current} current: the token at which it stopped.`;
  let structure = structures.get(run);
  if (!structure) structures.set(run, (structure = parseStructure(run)));
  const caller = structure.parentAt(i);
  const grammar = facts.routineGrammars?.[facts.routines.indexOf(e.routine)];
  const from = caller ? `${caller} calls` : 'The top-level loop calls';
  return `${from} ${e.routine} (depth ${e.depth}) with ${current} current.${grammar ? ` It parses ${grammar}.` : ''}`;
}

function treeSentence(run, i) {
  const { tree } = run.entry(i);
  if (tree === '(none)') return 'The expression ended before any operand: its tree is empty, (none).';
  return `The expression's reductions grouped it as ${tree}: each pair of parentheses is one reduction, the innermost made first.`;
}

// One or two sentences for event i of the run.
export function sentence(run, i) {
  switch (run.kind(i)) {
    case 'call':
    case 'return': return routineSentence(run, i);
    case 'tree': return treeSentence(run, i);
    case 'step': return stepSentence(run, i);
    case 'token': return tokenSentence(run, i);
    case 'read': return readSentence(run, i);
    default: return traceSentence(run, i);
  }
}

