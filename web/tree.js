// The tree pane: an expression's tree drawn as nodes and edges, growing with
// each reduction. Along the top stand the stack's entries as the step shows
// them; under an entry that holds an operand (its E) hangs that operand's
// tree, as the reductions so far made it. At done the bottom entry holds the
// whole tree, the one mirel-explain's tree line gives. The tree the last
// reduction made is highlighted. Clicking a node (or Enter on it) marks its
// tokens in the editor. Not stepping, the pane shows the whole tree of the
// expression under the cursor.
export function createTreePane(root, { onPick }) {
  const title = root.querySelector('.pane-title-detail');
  const note = root.querySelector('.tree-note');
  const box = root.querySelector('.tree-drawing');
  const svgNS = 'http://www.w3.org/2000/svg';
  // The most nodes drawn; a larger forest is given as its text.
  const drawnAtMost = 1500;
  const row = 40, slotMin = 34, charWidth = 7.4, boxHeight = 22;
  let drawn = '';  // the forest the drawing shows, as text

  const el = (name, attributes = {}, text = '') => {
    const e = document.createElementNS(svgNS, name);
    for (const [k, v] of Object.entries(attributes)) e.setAttribute(k, String(v));
    if (text) e.textContent = text;
    return e;
  };

  // A node's label: the token it stands for; parentheses and commas by
  // their shape, two operands side by side by a dot.
  const labelOf = (t) => (t === null ? '∅' : t.shape === 'call' ? `${t.text}()` : t.shape === 'list' ? '( , )'
    : t.shape === 'pair' ? '·' : t.text);

  // The drawing's nodes for a tree, each { t (null for an empty argument),
  // depth, x (in slots: leaves left to right, a parent over the middle of
  // its children), children }, and its width in slots; null when it has
  // more than `budget` nodes. Without recursion: a long expression's tree
  // is deep.
  function layoutOf(tree, budget) {
    const top = { t: tree, depth: 0, children: [] };
    const nodes = [top];
    for (let i = 0; i < nodes.length; i++) {
      const n = nodes[i];
      for (const c of n.t ? n.t.children : []) {
        if (nodes.length >= budget) return null;
        const child = { t: c, depth: n.depth + 1, children: [] };
        n.children.push(child);
        nodes.push(child);
      }
    }
    // post-order: the children of a node come after it in `nodes`
    let next = 0;
    const order = [], stack = [top];
    while (stack.length) {
      const n = stack.pop();
      order.push(n);
      for (const c of n.children) stack.push(c);
    }
    // `order` is a pre-order with the children reversed: read backwards, each
    // node comes after its children and the leaves go left to right
    for (let i = order.length - 1; i >= 0; i--) {
      const n = order[i];
      n.x = n.children.length ? (n.children[0].x + n.children[n.children.length - 1].x) / 2 : next++;
    }
    return { nodes, slots: Math.max(1, next) };
  }

  function draw(run, trees) {
    const { entries } = trees;
    const columns = [];
    let budget = drawnAtMost, maxDepth = 0, widest = 1;
    for (const entry of entries) {
      widest = Math.max(widest, entry.text.length);
      if (!entry.tree) { columns.push({ entry, slots: 1, nodes: [] }); continue; }
      const layout = layoutOf(entry.tree, budget);
      if (!layout) { budget = -1; break; }
      budget -= layout.nodes.length;
      for (const n of layout.nodes) {
        maxDepth = Math.max(maxDepth, n.depth);
        widest = Math.max(widest, labelOf(n.t).length);
      }
      columns.push({ entry, ...layout });
    }
    if (budget < 0) {
      const text = document.createElement('pre');
      text.className = 'tree-text';
      text.textContent = entries.map((e) => `${e.text}${e.tree ? ` ${run.treeText(e.tree)}` : ''}`).join('\n');
      box.replaceChildren(text);
      return;
    }
    const slot = Math.max(slotMin, widest * charWidth + 12);
    const width = columns.reduce((w, c) => w + c.slots * slot, 0) + 8;
    const height = (maxDepth + 2) * row + boxHeight;
    const svg = el('svg', { width, height, viewBox: `0 0 ${width} ${height}`, role: 'group', 'aria-label': 'The trees on the stack' });
    const edges = el('g', { class: 'tree-edges' });
    const shapes = el('g');
    svg.append(edges, shapes);
    let left = 4;
    for (const { entry, slots, nodes } of columns) {
      // the entry, and a line from it to the tree it holds
      const entryWidth = Math.max(slot - 8, entry.text.length * charWidth + 12);
      shapes.append(el('rect', { class: 'tree-entry', x: left, y: 2, width: entryWidth, height: boxHeight, rx: 4 }));
      shapes.append(el('text', { class: 'tree-entry-text', x: left + entryWidth / 2, y: 2 + boxHeight / 2 }, entry.text));
      const at = (n) => ({ x: left + (n.x + 0.5) * slot, y: (n.depth + 1) * row + boxHeight });
      if (nodes.length) {
        const r = at(nodes[0]);
        edges.append(el('line', { class: 'tree-holds', x1: left + entryWidth / 2, y1: 2 + boxHeight, x2: r.x, y2: r.y - 10 }));
      }
      for (const n of nodes) {
        const p = at(n);
        for (const c of n.children) {
          const q = at(c);
          edges.append(el('line', { x1: p.x, y1: p.y + 10, x2: q.x, y2: q.y - 10 }));
        }
        shapes.append(nodeOf(n.t, p.x, p.y, n.t !== null && n.t === trees.newest));
      }
      left += slots * slot;
    }
    box.replaceChildren(svg);

    function nodeOf(t, x, y, newest) {
      const label = labelOf(t);
      const w = Math.max(22, label.length * charWidth + 12);
      const g = el('g', { class: `tree-node${t === null ? ' empty' : ''}${newest ? ' newest' : ''}` });
      g.append(el('rect', { x: x - w / 2, y: y - 10, width: w, height: 20, rx: 10 }));
      g.append(el('text', { x, y }, label));
      const spoken = t === null ? 'an empty argument' : run.treeText(t);
      g.append(el('title', {}, spoken));
      if (t && t.first) {
        g.setAttribute('tabindex', '0');
        g.setAttribute('role', 'button');
        g.setAttribute('aria-label', `${spoken}: mark its tokens`);
        const pick = () => onPick({ first: t.first, last: t.last });
        g.addEventListener('click', pick);
        g.addEventListener('keydown', (e) => { if (e.key === 'Enter' || e.key === ' ') { pick(); e.preventDefault(); } });
      }
      return g;
    }
  }

  return {
    show(selection) {
      const { run } = selection;
      let trees = null, why = '';
      if (run && selection.step > 0) {
        trees = run.treesAt(selection.step - 1);
        if (!trees) why = 'No expression is being parsed at this step.';
      } else if (run) {
        const x = run.expressionUnder(selection.line, selection.column, selection.lineText);
        trees = x ? run.treesAt(x.end) : null;
        why = trees ? 'The tree of the expression under the cursor.' : 'Put the cursor on an expression to see its tree.';
      }
      if (trees && trees.done) why = why || 'The whole tree: the expression is done.';
      else if (trees && trees.stopped) why = 'The run stopped in this expression.';
      note.textContent = why;
      const forest = trees ? trees.entries.map((e) => `${e.text}${e.tree ? ` {${run.treeText(e.tree)}}` : ''}`).join(' ') : '';
      root.dataset.forest = forest;
      if (trees && trees.done) root.dataset.tree = run.treeText(trees.tree);
      else delete root.dataset.tree;
      if (!trees) { title.textContent = ''; box.replaceChildren(); drawn = ''; return; }
      const line = run.line(trees.step);
      title.textContent = `line ${line}`;
      const key = `${trees.step}|${forest}`;
      if (key !== drawn) { draw(run, trees); drawn = key; }
    },
  };
}
