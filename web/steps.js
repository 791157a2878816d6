// The steps pane: the operator-precedence parser's steps for one expression
// as the textbook table (stack, input, f, g, action), with the table of the
// precedence functions beside it.
export function createStepsPane(root) {
  const title = root.querySelector('.pane-title-detail');
  const body = root.querySelector('.steps tbody');
  const fg = root.querySelector('.fg tbody');
  const note = root.querySelector('.steps-note');
  const symbols = { Asterick: '*', Division: '/', Plus: '+', 'Binary negative': '-', Negative: '- (unary)',
    'Less then': '<', 'Less then equal to': '<=', 'Greater then': '>', 'Greater then equal to': '>=',
    'Equal to': '==', 'Not equal to': '!=', And: '&&', Or: '||', Assignment: '=', 'Left parenthesis': '(',
    'Right parenthesis': ')', Comma: ',', Identifier: 'name', Integer: 'integer' };

  function cell(tr, text, cls) {
    const td = document.createElement('td');
    td.textContent = text;
    if (cls) td.className = cls;
    tr.appendChild(td);
  }

  return {
    precedence(rows) {
      const out = document.createDocumentFragment();
      for (const row of rows) {
        const tr = document.createElement('tr');
        cell(tr, symbols[row.name] ?? row.name);
        cell(tr, row.name);
        cell(tr, String(row.f), 'num');
        cell(tr, String(row.g), 'num');
        out.appendChild(tr);
      }
      fg.replaceChildren(out);
    },
    show(expression, why) {
      const out = document.createDocumentFragment();
      if (!expression) {
        title.textContent = '';
        note.textContent = 'Put the cursor on an expression to see its steps.';
        body.replaceChildren();
        return;
      }
      const first = expression.steps[0].line, last = expression.steps[expression.steps.length - 1].line;
      title.textContent = first === last ? `line ${first}` : `lines ${first}-${last}`;
      note.textContent = why;
      for (const step of expression.steps) {
        const tr = document.createElement('tr');
        tr.className = step.action;
        cell(tr, step.stack, 'stack');
        cell(tr, `"${step.input}"`, 'input');
        cell(tr, String(step.f), 'num');
        cell(tr, String(step.g), 'num');
        cell(tr, step.action, 'action');
        out.appendChild(tr);
      }
      if (expression.fatal) {
        const tr = document.createElement('tr');
        tr.className = 'fatal';
        const td = document.createElement('td');
        td.colSpan = 5;
        td.textContent = expression.fatal;
        tr.appendChild(td);
        out.appendChild(tr);
      }
      body.replaceChildren(out);
      // a run that stopped here: its last stack and the message in view
      const box = body.closest('.scroll');
      box.scrollTop = expression.fatal ? box.scrollHeight : 0;
    },
  };
}
