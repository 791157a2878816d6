// The parser's routines at a step, from the call and return lines of a run
// (model.js reads them: kind "call" or "return", the depth, the routine, the
// current token's text). A routine is open from its call line until its
// return line; a fatal stop leaves the routines then open without one. A run
// of the views of some lines only (a large file) begins and ends inside
// routines whose call or return it does not hold: the depth each line gives
// places it all the same.

// The most calls the tree of a construct holds; of a longer one, the last
// ones and the routines still open. A function of thousands of statements
// would otherwise weigh on every step.
export const treeCallsAtMost = 400;

// For a run: the calls, the routine each call was made from and the line of
// its return, made in one pass over the run.
export function createCallIndex(run) {
  const { count } = run;
  const callLines = [];                      // the call lines, in order
  const parentOf = new Int32Array(count);    // a call line's: the call line of the routine it was made from, -1 for none
  const returnOf = new Int32Array(count);    // a call line's: its return line, -1 for none
  const callOf = new Int32Array(count);      // a return line's: its call line, -1 when the run does not hold it
  const rootOf = new Int32Array(count);      // a call line's: the outermost call line it was made inside
  const openAfter = new Int32Array(count);   // a call or return line's: the innermost routine open after it, -1 for none
  returnOf.fill(-1);
  const open = [];                           // { index, depth } of the routines open, innermost last
  for (let i = 0; i < count; i++) {
    const kind = run.kind(i);
    if (kind !== 'call' && kind !== 'return') continue;
    const depth = depthOf(run, i);
    while (open.length && open[open.length - 1].depth >= depth + (kind === 'call' ? 0 : 1)) open.pop();
    const top = open.length ? open[open.length - 1] : null;
    if (kind === 'call') {
      callLines.push(i);
      parentOf[i] = top ? top.index : -1;
      rootOf[i] = top ? rootOf[top.index] : i;
      open.push({ index: i, depth });
    } else {
      const mine = top && top.depth === depth ? top.index : -1;
      callOf[i] = mine;
      if (mine >= 0) { returnOf[mine] = i; open.pop(); }
    }
    openAfter[i] = open.length ? open[open.length - 1].index : -1;
  }

  // A routine as the panes show it: the call line's fields, and its return's
  // token once the return is at or before the step.
  const frameOf = (c, at) => {
    const e = run.entry(c);
    const r = returnOf[c];
    return { index: c, routine: e.routine, line: e.line, depth: e.depth, text: e.text,
      returned: r >= 0 && r <= at ? run.entry(r).text : null, returnIndex: r };
  };

  // The first call line at or after index i (binary search).
  const firstCallFrom = (i) => {
    let lo = 0, hi = callLines.length;
    while (lo < hi) {
      const mid = (lo + hi) >> 1;
      if (callLines[mid] < i) lo = mid + 1;
      else hi = mid;
    }
    return lo;
  };

  let kept = null;  // the tree of the last call or return asked for
  return {
    // At output line `at`: { stack, current, tree, left }. stack: the open
    // routines, innermost first, each a frame ({ index, routine, line, depth,
    // text, returned }); at a return line the routine returning stands on
    // top, its returned token set. current: the call or return line the step
    // is on, -1 for none. tree: the calls of the top-level construct the
    // step is in, or of the one it last finished, as nodes ({ ...frame,
    // open, children }), the outermost first, null for none; left: the calls
    // of that construct not in the tree (treeCallsAtMost).
    at(at) {
      const last = run.lastCall(at);
      const stack = [];
      let current = -1;
      if (last >= 0) {
        let c = openAfter[last];
        if (last === at) {
          current = at;
          if (run.kind(at) === 'return') {
            const returning = callOf[at];
            if (returning >= 0) stack.push(frameOf(returning, at));
            else {  // its call is before the lines the run holds
              const e = run.entry(at);
              stack.push({ index: -1, routine: e.routine, line: 0, depth: e.depth, text: '', returned: e.text, returnIndex: at });
            }
          }
        }
        for (; c >= 0; c = parentOf[c]) stack.push(frameOf(c, at));
      }
      // the tree changes only at a call or a return: kept for the last one
      if (!kept || kept.last !== last) kept = { last, ...(last >= 0 ? treeAt(last, last) : { tree: null, left: 0 }) };
      return { stack, current, tree: kept.tree, left: kept.left };
    },
  };

  // The calls of the construct that holds the routine open (or returning)
  // at `at`, or of the one just finished.
  function treeAt(at, last) {
    let anchor = run.kind(last) === 'call' ? last : callOf[last];
    if (anchor < 0) anchor = openAfter[last];
    if (anchor < 0) return { tree: null, left: 0 };
    const root = rootOf[anchor];
    const onPath = new Set();
    for (let c = openAfter[last]; c >= 0; c = parentOf[c]) onPath.add(c);
    const from = firstCallFrom(root), to = firstCallFrom(at + 1);
    const inTree = [];
    for (let k = from; k < to; k++) if (rootOf[callLines[k]] === root) inTree.push(callLines[k]);
    // the last calls, and the open routines and the root however early
    const cut = Math.max(0, inTree.length - treeCallsAtMost);
    const kept = inTree.filter((c, k) => k >= cut || onPath.has(c) || c === root);
    const nodes = new Map();
    for (const c of kept) nodes.set(c, { ...frameOf(c, at), open: onPath.has(c), children: [] });
    for (const c of kept) {
      if (c === root) continue;
      let p = parentOf[c];
      while (p >= 0 && !nodes.has(p)) p = parentOf[p];
      nodes.get(p >= 0 ? p : root).children.push(nodes.get(c));
    }
    return { tree: nodes.get(root), left: inTree.length - kept.length };
  }
}

// The DEPTH of a call or return line ("call LINE DEPTH ..."), read from its
// bytes: the index reads every such line of a run once, and keeps nothing
// else of them.
function depthOf(run, i) {
  const { out, starts } = run;
  let at = starts[i] + run.facts.viewMark.length;
  for (let blanks = 0; blanks < 2; at++) if (out[at] === 32) blanks++;
  let depth = 0;
  for (; out[at] >= 48 && out[at] <= 57; at++) depth = depth * 10 + out[at] - 48;
  return depth;
}
