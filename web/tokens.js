// The tokens pane: the tokens the scanner returned on the selected line, and
// beneath them the reads of that line as the line reader took it in.
export function createTokensPane(root) {
  const title = root.querySelector('.pane-title-detail');
  const body = root.querySelector('tbody');
  const reads = root.querySelector('.reads');
  return {
    // tooLong: the run stopped on this line for its length.
    show(line, tokens, readList, lineLength, tooLong = false) {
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

      // The reads: the reader stores at most 78 characters a read, the
      // newline included, so a line is one read; a line with more than 77
      // before its newline stops the run, after a read of its first 78.
      const list = document.createDocumentFragment();
      const head = document.createElement('p');
      head.className = 'reads-head';
      if (tooLong) head.textContent = `Line ${line} is longer than 77 characters: the reader stored the first 78 and the run stopped.`;
      else if (readList.length === 1) head.textContent = `Line ${line} has ${lineLength} characters, taken in one read.`;
      else head.textContent = `Line ${line} has ${lineLength} characters.`;
      list.appendChild(head);
      for (const r of readList) {
        const code = document.createElement('code');
        code.className = 'read';
        code.textContent = `read ${r.line} "${r.piece}"`;
        list.appendChild(code);
      }
      reads.classList.toggle('long', tooLong);
      reads.replaceChildren(list);
    },
  };
}
