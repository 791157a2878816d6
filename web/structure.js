// The parser's structure as predict mode asks about it: which routines the
// running one may call (the core's facts name them), and the other ways the
// tokens of an expression's tree could have grouped.

// The routine running at each call of the run: the innermost call still
// open before it, '' at the top level. calleesAt(i) gives the choices for
// the call at event i: the routines the running one may call, as the facts
// list them (routineCallees, by caller, '' for the top level), filled up to
// three where they are fewer and cut to four where they are more, in the
// facts' order of routines; the called routine is always among them.
export function parseStructure(run) {
  const parent = new Map();
  const open = [];
  for (let i = 0; i < run.count; i++) {
    const kind = run.kind(i);
    if (kind === 'call') {
      parent.set(i, open.length ? open[open.length - 1] : '');
      open.push(run.entry(i).routine);
    } else if (kind === 'return') open.pop();
  }
  return {
    parentAt: (i) => parent.get(i) ?? '',
    calleesAt(i, facts) {
      const running = parent.get(i) ?? '';
      const called = run.entry(i).routine;
      const may = new Set(facts.routineCallees?.[running] ?? []);
      may.add(called);
      // too few to choose from: the routines the called one calls, a level
      // too deep, then the running one itself, a level too shallow
      for (const other of [...(facts.routineCallees?.[called] ?? []), running])
        if (may.size < 3 && other) may.add(other);
      // at most four: the called one and the first three others
      const offered = new Set([called, ...[...may].filter((r) => r !== called).slice(0, 3)]);
      const order = facts.routines ?? [...offered];
      return order.filter((r) => offered.has(r)).concat([...offered].filter((r) => !order.includes(r)));
    },
  };
}

// ---- Trees ----
// A tree line's TREE: a leaf is a token's text; "(A B)" two operands side
// by side or a token with the operand after it; "(L OP R)" a binary
// operator; "NAME(A1, A2)" a call; "(A1, A2)" and "(L, A1, A2)"
// parentheses with arguments and a run of commas; "(none)" no operand.

// Parses a tree into { kind: 'leaf', text } | { kind: 'group', sep, items }
// | { kind: 'call', name, args }, where an empty argument is a leaf of "".
export function parseTree(text) {
  let at = 0;
  const items = (close, sep0) => {
    const list = [];
    let sep = sep0;
    for (;;) {
      const empty = text[at] === close || text.startsWith(', ', at);
      list.push(empty ? { kind: 'leaf', text: '' } : term());
      if (text[at] === close) { at++; return { list, sep }; }
      if (text.startsWith(', ', at)) { sep = ', '; at += 2; }
      else if (text[at] === ' ') { sep = ' '; at += 1; }
      else throw new Error(`unexpected ${JSON.stringify(text[at])} at ${at} in ${text}`);
    }
  };
  const term = () => {
    if (text[at] === '(') {
      at++;
      const { list, sep } = items(')', ' ');
      return { kind: 'group', sep, items: list };
    }
    let end = at;
    while (end < text.length && !' (),'.includes(text[end])) end++;
    if (end === at) throw new Error(`empty leaf at ${at} in ${text}`);
    const name = text.slice(at, end);
    at = end;
    if (text[at] === '(') {
      at++;
      const { list } = items(')', ', ');
      return { kind: 'call', name, args: list };
    }
    return { kind: 'leaf', text: name };
  };
  const tree = term();
  if (at !== text.length) throw new Error(`trailing text at ${at} in ${text}`);
  return tree;
}

export function treeText(node) {
  if (node.kind === 'leaf') return node.text;
  if (node.kind === 'call') return `${node.name}(${node.args.map(treeText).join(', ')})`;
  return `(${node.items.map(treeText).join(node.sep)})`;
}

const isBinary = (n) => n.kind === 'group' && n.sep === ' ' && n.items.length === 3;
const group = (sep, items) => ({ kind: 'group', sep, items });

// The trees one regrouping away from node: a binary operator's operand
// taken across to the other side, a run of commas split at its first, a
// comma and an operator trading the operand between them.
function regroupings(node) {
  const found = [];
  if (isBinary(node)) {
    const [l, op, r] = node.items;
    if (isBinary(r)) found.push(group(' ', [group(' ', [l, op, r.items[0]]), r.items[1], r.items[2]]));
    if (isBinary(l)) found.push(group(' ', [l.items[0], l.items[1], group(' ', [l.items[2], op, r])]));
  }
  const commas = (n) => n.kind === 'group' && n.sep === ', ' && n.items.length >= 2;
  if (commas(node) && node.items.length >= 3)
    found.push(group(', ', [group(', ', node.items.slice(0, 2)), ...node.items.slice(2)]));
  // a comma against a binary operator: which of the two takes the operand between them
  if (commas(node) && isBinary(node.items[0])) {
    const [l, op, r] = node.items[0].items;
    found.push(group(' ', [l, op, group(', ', [r, ...node.items.slice(1)])]));
  }
  if (isBinary(node) && commas(node.items[2])) {
    const [l, op, r] = node.items;
    found.push(group(', ', [group(' ', [l, op, r.items[0]]), ...r.items.slice(1)]));
  }
  const parts = node.kind === 'group' ? node.items : node.kind === 'call' ? node.args : [];
  parts.forEach((part, k) => {
    for (const other of regroupings(part)) {
      const copy = parts.slice();
      copy[k] = other;
      found.push(node.kind === 'call' ? { ...node, args: copy } : { ...node, items: copy });
    }
  });
  return found;
}

// The choices for a tree line: the tree and up to two other groupings of
// its tokens, in text order; a tree with no other grouping is offered
// beside "(none)" (or a lone operand E beside "(none)" itself).
export function groupings(tree) {
  const others = new Set();
  if (tree !== '(none)') {
    for (const other of regroupings(parseTree(tree))) {
      const text = treeText(other);
      if (text !== tree) others.add(text);
      if (others.size === 2) break;
    }
  }
  if (others.size === 0) others.add(tree === '(none)' ? 'E' : '(none)');
  return [tree, ...others].sort();
}
