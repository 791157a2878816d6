// The calls pane: the recursive-descent parser's routines at a step. On the
// left the call stack, the routines open, innermost on top, each with the
// line and the token it was entered with; the one just entered or returning
// highlighted. On the right the calls of the top-level construct the step is
// in, as a tree: each routine nested in the one it was called from, with the
// token it was entered with and, once it returned, the one it returned
// with; the routines open highlighted as a path. Not stepping, the pane
// shows the calls of the construct at the end of the cursor's line.
export function createCallsPane(root) {
  const title = root.querySelector('.pane-title-detail');
  const stackList = root.querySelector('.call-stack');
  const treeBox = root.querySelector('.call-tree');
  const note = root.querySelector('.calls-note');
  let drawnTree = null;  // the tree of calls drawn, as the run model gave it
  let shownRun = null, shownKey = '';  // the run and the call or return the pane shows

  const span = (cls, text) => {
    const s = document.createElement('span');
    s.className = cls;
    s.textContent = text;
    return s;
  };

  function frameItem(frame, current) {
    const li = document.createElement('li');
    li.className = 'frame';
    li.dataset.index = String(frame.index);
    if (frame.index === current || (frame.returned !== null && frame.returnIndex === current)) {
      li.classList.add('current', frame.returnIndex === current ? 'returning' : 'entered');
    }
    li.append(span('routine', frame.routine), span('frame-line', `line ${frame.line}`), span('frame-token', `"${frame.text}"`));
    if (frame.returnIndex === current && frame.returned !== null) li.append(span('frame-returns', `returns with "${frame.returned}"`));
    return li;
  }

  // The tree of calls as nested lists, without recursion: a construct's
  // calls nest as deep as its statements.
  function drawTree(tree, left) {
    const top = document.createElement('ul');
    top.className = 'call-nodes';
    const pending = [{ node: tree, into: top }];
    while (pending.length) {
      const { node, into } = pending.pop();
      const li = document.createElement('li');
      li.className = 'call-node';
      if (node.open) li.classList.add('open');
      li.dataset.index = String(node.index);
      if (node.returned !== null) li.dataset.return = String(node.returnIndex);
      const label = document.createElement('span');
      label.className = 'call-label';
      label.append(span('routine', node.routine), span('call-token', `"${node.text}"`));
      if (node.returned !== null) label.append(span('call-returned', `→ "${node.returned}"`));
      label.title = `line ${node.line}: entered with "${node.text}"${node.returned !== null ? `, returned with "${node.returned}"` : ', still open'}`;
      li.append(label);
      into.append(li);
      if (node.children.length) {
        const ul = document.createElement('ul');
        li.append(ul);
        for (let k = node.children.length - 1; k >= 0; k--) pending.push({ node: node.children[k], into: ul });
      }
    }
    const out = document.createDocumentFragment();
    if (left > 0) out.append(span('calls-left', `${left} earlier calls of this construct not shown`));
    out.append(top);
    treeBox.replaceChildren(out);
  }

  function clear(why) {
    title.textContent = '';
    note.textContent = why;
    stackList.replaceChildren();
    treeBox.replaceChildren();
    drawnTree = null;
    shownRun = null;
    delete root.dataset.stack;
  }

  return {
    show(selection) {
      const { run } = selection;
      if (!run) { clear(''); return; }
      const stepping = selection.step > 0;
      // not stepping: as the parser stood at the end of the cursor's line
      const at = stepping ? selection.step - 1 : run.lastCall(run.firstAtLine(selection.line + 1) - 1);
      if (at < 0) { clear(stepping ? 'No routine of the parser has been called yet.' : 'No routine was called up to this line.'); return; }
      // the routines change only at a call or a return: between them nothing to draw again
      const key = `${run.lastCall(at)}|${run.lastCall(at) === at}`;
      if (run === shownRun && key === shownKey) return;
      shownRun = run;
      shownKey = key;
      const { stack, current, tree, left } = run.callsAt(at);
      note.textContent = stack.length ? '' : 'No routine is open: the top-level loop reads the next construct.';
      title.textContent = stack.length ? `depth ${stack[0].depth}` : '';
      const items = document.createDocumentFragment();
      for (const frame of stack) items.append(frameItem(frame, current));
      stackList.replaceChildren(items);
      root.dataset.stack = stack.map((f) => `${f.routine} ${f.line} "${f.text}"`).join('\n');
      // the tree is drawn again only when it changed: at a call or a return
      if (tree !== drawnTree) {
        if (tree) drawTree(tree, left);
        else treeBox.replaceChildren();
        drawnTree = tree;
      }
      for (const li of treeBox.querySelectorAll('.call-node.current')) li.classList.remove('current');
      if (current >= 0) treeBox.querySelector(`.call-node[data-index="${current}"], .call-node[data-return="${current}"]`)?.classList.add('current');
      keepInView(stackList.closest('.scroll'), stackList.firstElementChild);
      keepInView(treeBox.closest('.scroll'), treeBox.querySelector('.call-node.current > .call-label') ??
        [...treeBox.querySelectorAll('.call-node.open > .call-label')].at(-1));
    },
  };
}

// Scrolls box, if need be, so that el is in it; the page itself never moves.
function keepInView(box, el) {
  if (!el) return;
  const r = el.getBoundingClientRect(), frame = box.getBoundingClientRect();
  if (r.top < frame.top) box.scrollTop += r.top - frame.top;
  else if (r.bottom > frame.bottom) box.scrollTop += r.bottom - frame.bottom;
}
