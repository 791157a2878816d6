// The symbols pane: the symbol table as it stood at the selected trace line,
// rebuilt from the trace's own events: a scope opens, a scope ends and takes
// its symbols with it, a symbol is added with its offset.
const decoder = new TextDecoder();
const opened = /^Line (\d+):  beginning of scope \(level (\d+)\)\.$/;
const ended = /^Line (\d+):  end of scope \(level (\d+)\)\.$/;
const added = /^Line (\d+):  added (\S+) onto symbol table at offset (-?\d+)\.$/;

// The scopes open after trace lines 0 to upTo of out (starts: the line
// starts), innermost last, each with its symbols.
export function symbolTableAt(out, starts, upTo) {
  const scopes = [{ level: 0, line: 0, symbols: [] }];
  for (let i = 0; i <= upTo && i + 1 < starts.length; i++) {
    const s = starts[i];
    // only "Line N:  ..." lines change the table; skip the rest unread
    if (out[s] !== 76 || out[s + 1] !== 105) continue;
    let e = starts[i + 1];
    if (e > s && out[e - 1] === 10) e--;
    const text = decoder.decode(out.subarray(s, e));
    let m = added.exec(text);
    if (m) { scopes[scopes.length - 1].symbols.push({ name: m[2], offset: +m[3], line: +m[1] }); continue; }
    m = opened.exec(text);
    if (m) { scopes.push({ level: +m[2], line: +m[1], symbols: [] }); continue; }
    m = ended.exec(text);
    if (m && scopes.length > 1) scopes.pop();
  }
  return scopes;
}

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
