// The trees of an expression as its steps build them: beside each stack
// entry, the tree of the operand after it, none where the entry holds no E
// mark. Each reduction turns its handle into one tree, by the rules of the
// tree view of mirel-explain (explain/views.cpp), whose tree line at done
// the tree built here equals; a shift pushes an entry without a tree.
//
// Only the step lines are read. A step line gives the stack before its
// action; the next step line gives the stack after it. So a shift's entry
// takes its text from the next line (the stack's own 7 characters), and a
// reduction's handle ends where the next line's stack, drawn from the
// entries kept, matches: the entry below the handle is the top then. The
// codes come from the core: a step notes the code on top of the stack.
//
// A tree is { shape, text, children, first, last }: shape one of "leaf"
// (TEXT), "prefix" ((TEXT X)), "binary" ((L OP R)), "pair" ((A B): two
// operands side by side), "call" (NAME(A1, A2)) and "list" ((A1, A2), of
// parentheses or of a run of commas); a child is a tree, or null for an
// empty argument; first and last are the token entries (model.js) of its
// first and last token in the source.

// The trees standing on the stack at output line i: { expression, entries,
// step, done, tree }, or null when no expression is parsed there.
// entries: the stack shown at the step in force (its line's, bottom first),
// each { text, marked, code, tree (null for none), token (the token entry
// it was shifted with, null for the bottom) }; step: that step's index;
// done: the step is the expression's done, and tree its whole tree (null
// for an expression that ends at once); stopped: the run stopped at it;
// newest: the tree the reduction just before the step made, null after a
// shift.
export function treesAt(run, i) {
  const expression = run.expressionAt(i);
  if (!expression || expression.steps.length === 0) return null;
  const { steps } = expression;
  // an expression begun before the lines whose views the run holds
  if (steps[0].stack !== '$') return null;
  // the step in force: the last at or before i, else the first to come
  let k = 0;
  while (k + 1 < steps.length && steps[k + 1].index <= i) k++;
  const entries = [{ text: '$', marked: false, code: 0, tree: null, token: null }];
  let newest = null;
  for (let j = 0; j < k; j++) newest = take(run, entries, steps[j], steps[j + 1]);
  const last = k === steps.length - 1 && steps[k].index <= i;
  return { expression, entries, step: steps[k].index, done: last && steps[k].action === 'done',
    stopped: last && Boolean(expression.fatal), tree: entries[0].tree, newest };
}

// The stack as a step line writes it, from the entries 0 to top.
function stackText(entries, top) {
  let text = '$';
  for (let e = 0; e <= top; e++) {
    if (e > 0) text += ` ${entries[e].text}`;
    if (entries[e].marked) text += ' E';
  }
  return text;
}

// Takes in the action of step `step`, whose result `next` shows; returns
// the tree a reduction made.
function take(run, entries, step, next) {
  if (step.action === 'shift') {
    const token = run.lastToken(step.index);
    entries.push({ text: next.stack.slice(step.stack.length + 1), marked: false, code: run.code(next.index), tree: null,
      token: token >= 0 ? run.entry(token) : null });
    return null;
  }
  if (step.action !== 'reduce') return null;
  const top = entries.length - 1;
  // the entry below the handle: the top of the next stack, now marked
  let below = top - 1;
  for (; below > 0; below--) {
    const { marked } = entries[below];
    entries[below].marked = true;
    const match = stackText(entries, below) === next.stack;
    entries[below].marked = marked;
    if (match) break;
  }
  reduce(run, entries, below, top);
  entries.length = below + 1;
  entries[below].marked = true;
  return entries[below].tree;
}

function node(shape, text, children, tokens) {
  let first = null, last = null;
  const widen = (t) => {
    if (!t) return;
    if (!first || t.index < first.index) first = t;
    if (!last || t.index > last.index) last = t;
  };
  for (const t of tokens) widen(t);
  for (const c of children) if (c) { widen(c.first); widen(c.last); }
  return { shape, text, children, first, last };
}

// The entry below a handle of an operand or of parentheses receives its
// tree: beside one it holds already, the two stand as a pair.
function receive(entries, below, tree) {
  const held = entries[below].tree;
  entries[below].tree = held ? node('pair', '', [held, tree], []) : tree;
}

// The handle is the entries below + 1 to top, by the code of its top.
function reduce(run, entries, below, top) {
  const codes = run.facts.treeCodes;
  const t = entries[top];
  if (t.code === codes.identifier || t.code === codes.integer || t.code === codes.negative) {
    receive(entries, below, t.tree ? node('prefix', t.text, [t.tree], [t.token]) : node('leaf', t.text, [], [t.token]));
    return;
  }
  if (t.code === codes.rightParen) {
    // [name] '(' { ',' } ')': the arguments are the trees after '(' and after each ','
    const named = entries[below + 1].code === codes.identifier;
    const open = below + (named ? 2 : 1);
    const args = entries.slice(open, top).map((e) => e.tree);
    const own = entries.slice(below + 1, top + 1).map((e) => e.token);
    let tree;
    if (named) tree = node('call', entries[below + 1].text, args, own);
    else if (args.length === 1 && args[0]) tree = node(args[0].shape, args[0].text, args[0].children, [...own, args[0].first, args[0].last]);
    else tree = node('list', '', args, own);
    if (t.tree) tree = node('pair', '', [tree, t.tree], []);
    receive(entries, below, tree);
    return;
  }
  if (t.code === codes.comma) {
    const commas = entries.slice(below + 1, top + 1);
    entries[below].tree = node('list', '', [entries[below].tree, ...commas.map((e) => e.tree)], commas.map((e) => e.token));
    return;
  }
  // a binary operator
  entries[below].tree = node('binary', t.text, [entries[below].tree, t.tree], [t.token]);
}

// A tree as the tree line writes it, without recursion: a long expression's
// tree is deep.
export function treeText(tree) {
  if (!tree) return '(none)';
  let text = '';
  const open = [{ tree, next: 0 }];
  while (open.length) {
    const top = open[open.length - 1];
    const t = top.tree;
    if (!t) { open.pop(); continue; }
    if (top.next === 0) {
      if (t.shape === 'leaf') text += t.text;
      else if (t.shape === 'prefix') text += `(${t.text} `;
      else if (t.shape === 'call') text += `${t.text}(`;
      else text += '(';
    } else if (top.next < t.children.length) {
      text += t.shape === 'binary' ? ` ${t.text} ` : t.shape === 'pair' ? ' ' : ', ';
    }
    if (top.next === t.children.length) {
      if (t.shape !== 'leaf') text += ')';
      open.pop();
      continue;
    }
    open.push({ tree: t.children[top.next++], next: 0 });
  }
  return text;
}
