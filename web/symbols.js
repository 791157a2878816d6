// The symbols pane: the symbol table as it stands at the selection: after
// the selected trace line, at the step, or when the parser has finished the
// cursor's line; rebuilt from the trace's own events (symboltable.js).
export function createSymbolsPane(root) {
  const title = root.querySelector('.pane-title-detail');
  const body = root.querySelector('.symbols');
  let drawn = null;  // the table on show
  return {
    show(selection) {
      const { base } = selection;
      if (!base) return;
      let upTo, why;
      if (selection.step > 0 && selection.run) {
        upTo = selection.run.tracePrinted(selection.step - 1) - 1;
        why = `at step ${selection.stepNumber ?? selection.step}`;
      } else if (selection.trace >= 0) {
        upTo = selection.trace;
        why = `after trace line ${selection.trace + 1}`;
      } else {
        upTo = base.traceThroughLine(selection.line);
        why = `when line ${selection.line} is parsed`;
      }
      const table = base.tableAfter(upTo);
      title.textContent = why;
      if (table === drawn) return;  // a step that changed nothing here
      drawn = table;
      root.dataset.replayed = String(table.replayed);
      const out = document.createDocumentFragment();
      for (const scope of table.scopes) {
        const section = document.createElement('section');
        section.className = 'scope';
        const head = document.createElement('h3');
        head.textContent = scope.level === 0 ? 'Global scope (level 0)' : `Scope level ${scope.level}, opened on line ${scope.line}`;
        section.appendChild(head);
        const tableEl = document.createElement('table');
        tableEl.innerHTML = '<thead><tr><th>name</th><th class="num">offset</th><th class="num">line</th></tr></thead>';
        const tbody = document.createElement('tbody');
        for (const s of scope.symbols) {
          const tr = document.createElement('tr');
          for (const [v, cls] of [[s.name, ''], [s.offset, 'num'], [s.line, 'num']]) {
            const td = document.createElement('td');
            td.textContent = String(v);
            if (cls) td.className = cls;
            tr.appendChild(td);
          }
          tbody.appendChild(tr);
        }
        if (scope.symbols.length === 0) tbody.innerHTML = '<tr><td colspan="3" class="empty">no symbols</td></tr>';
        tableEl.appendChild(tbody);
        section.appendChild(tableEl);
        out.appendChild(section);
      }
      body.replaceChildren(out);
      // the innermost scope, the one the parser is in, in view
      body.scrollTop = body.scrollHeight;
    },
  };
}
