// The steps pane: the operator-precedence parser's steps for one expression
// as the textbook table (stack, input, f, g, action), with the diagnostics
// printed while it was parsed in their places, the table of the
// precedence functions beside it and, at a step, the stack drawn as boxes
// (E marks on the entries that hold an operand), the incoming token, f
// against g and the action, the handle of a reduction marked and the stack
// the action leaves beside it, with the two rows of the f and g table that
// decide it highlighted and scrolled into view; at an event after a step,
// the stack that step left. selection.stacks: the stacks of the current
// step (sentences.js stepStacks), when there is one.
export function createStepsPane(root) {
  const title = root.querySelector('.pane-title-detail');
  const body = root.querySelector('.steps tbody');
  const fg = root.querySelector('.fg tbody');
  const note = root.querySelector('.steps-note');
  const stackBox = root.querySelector('.stack');
  let tableOf = null;  // the facts the f and g table was drawn from
  let drawn = null;    // the expression whose rows are drawn
  const box = body.closest('.scroll');

  // The current row in view: brought to the middle once it is out of view
  // or at the frame's edge, so the table moves seldom.
  function reveal() {
    const row = body.querySelector('tr.current');
    if (!row) return;
    const r = row.getBoundingClientRect(), frame = box.getBoundingClientRect();
    // the row's middle to the frame's, its top at the top when it is taller
    if (r.top < frame.top + r.height || r.bottom > frame.bottom)
      box.scrollTop += r.top - frame.top - Math.max(0, (box.clientHeight - r.height) / 2);
  }
  // a change of the pane's size (the window) or of its rows' (the presenter
  // setting) keeps it in view
  const resized = new ResizeObserver(reveal);
  resized.observe(box);
  resized.observe(body.closest('table'));

  function cell(tr, text, cls) {
    const td = document.createElement('td');
    td.textContent = text;
    if (cls) td.className = cls;
    tr.appendChild(td);
  }

  // The rows of every code with an f or a g, from the core's token table,
  // and one for all the others (0 and 0); the bottom of the stack is "$".
  function drawTable(facts) {
    tableOf = facts;
    const out = document.createDocumentFragment();
    const row = (code, form, name, f, g) => {
      const tr = document.createElement('tr');
      tr.dataset.code = code;
      cell(tr, form);
      cell(tr, name);
      cell(tr, String(f), 'num');
      cell(tr, String(g), 'num');
      out.appendChild(tr);
    };
    for (let code = 0; code < facts.codeCount; code++)
      if (facts.f[code] || facts.g[code]) row(String(code), facts.forms[code] || facts.names[code], facts.names[code], facts.f[code], facts.g[code]);
    row('other', '', 'every other token', 0, 0);
    fg.replaceChildren(out);
  }

  // Entries as boxes: each { text, marked }, the top one outlined; from
  // entry `handle` on (and the operand mark just below it, when `joins`)
  // they are the handle of a reduction.
  // kind: 'stack' for the stack the step starts from, 'stack-after' for the
  // one it leaves.
  function drawEntries(out, entries, handle = -1, joins = false, fresh = -1, kind = 'stack') {
    entries.forEach((entry, i) => {
      const box = document.createElement('span');
      const inHandle = handle >= 0 && i >= handle;
      box.className = `${kind}-entry${i === entries.length - 1 ? ' top' : ''}${inHandle ? ' handle' : ''}${i === fresh ? ' fresh' : ''}`;
      box.textContent = entry.text;
      if (inHandle) box.title = 'in the handle';
      out.appendChild(box);
      if (entry.marked) {
        const mark = document.createElement('span');
        const markInHandle = inHandle || (joins && i === handle - 1);
        mark.className = `${kind}-mark${markInHandle ? ' handle' : ''}`;
        mark.textContent = 'E';
        mark.title = markInHandle ? 'an operand in the handle' : 'an operand';
        out.appendChild(mark);
      }
    });
  }

  // The entries of a stack as stepStacks gives them ({ own, first }), by
  // the texts of their tokens as the stack keeps them (the first 7
  // characters).
  function entriesOf(run, list) {
    return list.map((e, i) => ({ text: i === 0 ? '$' : run.entry(e.own).text.slice(0, 7), marked: e.first != null }));
  }

  // The stack after the last step, at an event that followed it: the
  // entries as that step left them and the token now incoming.
  function drawAfter(run, stacks, at) {
    const out = document.createDocumentFragment();
    drawEntries(out, entriesOf(run, stacks.after));
    const bar = document.createElement('span');
    bar.className = 'stack-bar';
    bar.textContent = '|';
    const incoming = document.createElement('span');
    incoming.className = 'stack-incoming';
    const token = run.lastToken(at);
    incoming.textContent = token >= 0 ? `"${run.entry(token).text}"` : '';
    incoming.title = 'the incoming token';
    const note = document.createElement('span');
    note.className = 'stack-compare';
    note.textContent = 'after the last step';
    out.append(bar, incoming, note);
    stackBox.replaceChildren(out);
    stackBox.dataset.line = `after: ${entriesOf(run, stacks.after).map((e) => e.text + (e.marked ? ' E' : '')).join(' ')}`;
    markRows(run, run.lastStep(at));
  }

  function drawStack(run, index, stacks) {
    const step = run.entry(index);
    const out = document.createDocumentFragment();
    const entries = run.stackEntries(step.stack);
    const reduce = step.action === 'reduce' && stacks && stacks.popped > 0;
    const handle = reduce ? entries.length - stacks.popped : -1;
    drawEntries(out, entries, handle, reduce && entries[handle - 1]?.marked && stacks.before[handle - 1].first != null);
    const incoming = document.createElement('span');
    incoming.className = 'stack-incoming';
    incoming.textContent = `"${step.input}"`;
    incoming.title = 'the incoming token';
    const compare = document.createElement('span');
    compare.className = 'stack-compare';
    const sign = step.f < step.g ? '<' : step.f > step.g ? '>' : '=';
    compare.textContent = `f ${step.f} ${sign} g ${step.g}`;
    const action = document.createElement('span');
    action.className = `stack-action ${step.action}`;
    action.textContent = step.action;
    const bar = document.createElement('span');
    bar.className = 'stack-bar';
    bar.textContent = '|';
    out.append(bar, incoming, compare, action);
    if (stacks && step.action !== 'done') {
      // the stack the action leaves, beside the one it starts from
      const after = document.createElement('span');
      after.className = 'stack-after';
      after.title = 'the stack after the action';
      const arrow = document.createElement('span');
      arrow.className = 'stack-bar';
      arrow.textContent = '\u2192';
      after.appendChild(arrow);
      const shifted = step.action === 'shift' ? stacks.after.length - 1 : -1;
      const operand = step.action === 'reduce' ? stacks.after.length - 1 : -1;
      drawEntries(after, entriesOf(run, stacks.after), -1, false, shifted, 'stack-after');
      if (operand >= 0) [...after.querySelectorAll('.stack-after-mark')].pop()?.classList.add('fresh');
      out.appendChild(after);
    }
    stackBox.replaceChildren(out);
    stackBox.dataset.line = `${step.stack} | "${step.input}" f ${step.f} g ${step.g} ${step.action}`;
    markRows(run, index);
  }

  // The rows of the f and g table that decide step `index`, highlighted.
  function markRows(run, index) {
    // a code without a row of its own is one of the others
    const { f, g } = run.decidingCodes(index);
    const rowOf = (code) => (code >= 0 && (run.facts.f[code] || run.facts.g[code]) ? String(code) : 'other');
    const deciding = [];
    for (const tr of fg.children) {
      tr.classList.toggle('decides-f', tr.dataset.code === rowOf(f));
      tr.classList.toggle('decides-g', tr.dataset.code === rowOf(g));
      if (tr.dataset.code === rowOf(f) || tr.dataset.code === rowOf(g)) deciding.push(tr);
    }
    showRows(deciding);
  }

  // The two deciding rows in view in the f and g table's box: the earlier
  // one scrolled to just under the header when it is out of view, and the
  // later one kept at the box's foot by the stylesheet while it would be
  // below it.
  function showRows(rows) {
    for (const tr of fg.children) tr.classList.toggle('decides-later', rows.length > 1 && tr === rows[rows.length - 1]);
    if (rows.length === 0) return;
    const box = fg.closest('.scroll');
    const frame = box.getBoundingClientRect();
    const head = fg.parentElement.tHead.getBoundingClientRect().height;
    const first = rows[0].getBoundingClientRect();
    if (first.top >= frame.top + head && first.bottom <= frame.bottom - (rows.length > 1 ? first.height : 0)) return;
    box.scrollTop += first.top - frame.top - head;
  }

  // A diagnostic printed while the expression was parsed, in its place
  // among the steps.
  function noteRow(note) {
    const tr = document.createElement('tr');
    tr.className = 'note';
    tr.dataset.index = String(note.index);
    const td = document.createElement('td');
    td.colSpan = 5;
    td.textContent = note.text;
    tr.appendChild(td);
    return tr;
  }

  function drawRows(expression) {
    drawn = expression;
    const out = document.createDocumentFragment();
    const notes = expression.notes ?? [];
    let next = 0;
    for (const step of expression.steps) {
      while (next < notes.length && notes[next].index < step.index) out.appendChild(noteRow(notes[next++]));
      const tr = document.createElement('tr');
      tr.className = step.action;
      tr.dataset.index = String(step.index);
      cell(tr, step.stack, 'stack');
      cell(tr, `"${step.input}"`, 'input');
      cell(tr, String(step.f), 'num');
      cell(tr, String(step.g), 'num');
      cell(tr, step.action, 'action');
      out.appendChild(tr);
    }
    while (next < notes.length) out.appendChild(noteRow(notes[next++]));
    if (expression.fatal) {
      const tr = document.createElement('tr');
      tr.className = 'fatal';
      tr.dataset.index = '-1';
      const td = document.createElement('td');
      td.colSpan = 5;
      td.textContent = expression.fatal;
      tr.appendChild(td);
      out.appendChild(tr);
    }
    body.replaceChildren(out);
  }

  function clearStack() {
    stackBox.replaceChildren();
    delete stackBox.dataset.line;
    for (const tr of fg.children) tr.classList.remove('decides-f', 'decides-g', 'decides-later');
  }

  return {
    show(selection) {
      const { run } = selection;
      if (run && run.facts !== tableOf) drawTable(run.facts);
      const at = selection.step - 1;
      let expression = null, why = '';
      if (run && at >= 0) {
        expression = run.expressionAt(at);
        why = expression ? '' : 'No expression is being parsed at this step.';
      } else if (run) {
        expression = run.expressionUnder(selection.line, selection.column, selection.lineText);
        if (expression) why = 'The expression under the cursor.';
        else if (selection.stopExpression) { expression = selection.stopExpression; why = 'The expression that ended the run.'; }
        else why = 'Put the cursor on an expression to see its steps.';
      }
      note.textContent = why;
      if (!expression) {
        title.textContent = '';
        body.replaceChildren();
        drawn = null;
        clearStack();
        return;
      }
      const first = expression.steps[0].line, last = expression.steps[expression.steps.length - 1].line;
      title.textContent = first === last ? `line ${first}` : `lines ${first}-${last}`;
      // the rows are drawn once for an expression; a step shows those so far
      if (expression !== drawn) drawRows(expression);
      const current = at >= 0 ? run.lastStep(at) : -1;
      let currentRow = null;
      for (const tr of body.children) {
        const index = Number(tr.dataset.index);
        // the fatal message stands under the steps once it is printed
        tr.hidden = at >= 0 && (tr.classList.contains('fatal') ? at < run.count - 1 : index > at);
        const isCurrent = current >= 0 && index === current;
        tr.classList.toggle('current', isCurrent);
        if (isCurrent) currentRow = tr;
      }
      if (currentRow && current === at) drawStack(run, current, selection.stacks);
      else if (currentRow && selection.stacks) drawAfter(run, selection.stacks, at);
      else if (currentRow) drawStack(run, current, null);
      else clearStack();
      if (currentRow) reveal();
      else {
        // a run that stopped here: its last stack and the message in view
        box.scrollTop = expression.fatal ? box.scrollHeight : 0;
      }
    },
  };
}
