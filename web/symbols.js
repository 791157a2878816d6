// The symbols pane: the symbol table as it stood at the selected trace line,
// rebuilt from the trace's own events (symboltable.js).
export function createSymbolsPane(root) {
  const title = root.querySelector('.pane-title-detail');
  const body = root.querySelector('.symbols');
  return {
    show(scopes, traceLine) {
      title.textContent = traceLine >= 0 ? `after trace line ${traceLine + 1}` : '';
      const out = document.createDocumentFragment();
      for (const scope of scopes) {
        const section = document.createElement('section');
        section.className = 'scope';
        const head = document.createElement('h3');
        head.textContent = scope.level === 0 ? 'Global scope (level 0)' : `Scope level ${scope.level}, opened on line ${scope.line}`;
        section.appendChild(head);
        const table = document.createElement('table');
        table.innerHTML = '<thead><tr><th>name</th><th class="num">offset</th><th class="num">line</th></tr></thead>';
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
        table.appendChild(tbody);
        section.appendChild(table);
        out.appendChild(section);
      }
      body.replaceChildren(out);
    },
  };
}
