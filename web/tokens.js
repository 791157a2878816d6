// The tokens pane: the tokens the scanner returned on the selected line, and
// beneath them the reads of that line as the line reader took it in.
export function createTokensPane(root) {
  const title = root.querySelector('.pane-title-detail');
  const body = root.querySelector('tbody');
  const reads = root.querySelector('.reads');
  return {
    show(line, tokens, readList, lineLength) {
      title.textContent = line ? `line ${line}` : '';
      const rows = document.createDocumentFragment();
      for (const t of tokens) {
        const tr = document.createElement('tr');
        for (const value of [t.line, t.code, t.name, `"${t.text}"`]) {
          const td = document.createElement('td');
          td.textContent = String(value);
          tr.appendChild(td);
        }
        rows.appendChild(tr);
      }
      if (tokens.length === 0) {
        const tr = document.createElement('tr');
        tr.innerHTML = '<td colspan="4" class="empty">No token was scanned on this line.</td>';
        rows.appendChild(tr);
      }
      body.replaceChildren(rows);

      // The reads: a line of 78 characters or more takes more than one.
      const list = document.createDocumentFragment();
      const head = document.createElement('p');
      head.className = 'reads-head';
      head.textContent = lineLength >= 78
        ? `Line ${line} has ${lineLength} characters: the reader takes at most 78 at a time.`
        : `Line ${line} has ${lineLength} characters.`;
      list.appendChild(head);
      for (const r of readList) {
        const code = document.createElement('code');
        code.className = 'read';
        code.textContent = `read ${r.line} "${r.piece}"`;
        list.appendChild(code);
      }
      reads.classList.toggle('long', lineLength >= 78);
      reads.replaceChildren(list);
    },
  };
}
