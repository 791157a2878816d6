// The tokens pane: the tokens the scanner returned on a source line (the
// cursor's, or the current read's while stepping, those so far), and
// beneath them the reads of that line as the line reader took them in.
export function createTokensPane(root) {
  const title = root.querySelector('.pane-title-detail');
  const body = root.querySelector('tbody');
  const reads = root.querySelector('.reads');

  function row(values, cls, title) {
    const tr = document.createElement('tr');
    if (cls) tr.className = cls;
    tr.title = title;
    for (const value of values) {
      const td = document.createElement('td');
      td.textContent = String(value);
      tr.appendChild(td);
    }
    return tr;
  }

  return {
    show(selection) {
      const { run } = selection;
      if (!run) { title.textContent = ''; body.replaceChildren(); reads.replaceChildren(); return; }
      const at = selection.step - 1;
      const stepping = at >= 0;
      const line = stepping ? run.line(Math.max(run.lastRead(at), run.lastToken(at), 0)) : selection.line;
      const upTo = stepping ? at : run.count - 1;
      const tokens = run.entriesOnLine('token', line, upTo);
      const readList = run.entriesOnLine('read', line, upTo);
      title.textContent = line ? `line ${line}${stepping ? ' so far' : ''}` : '';
      const rows = document.createDocumentFragment();
      const current = stepping ? run.lastToken(at) : -1;
      for (const t of tokens)
        rows.appendChild(row([t.line, t.code, t.name, `"${t.text}"`], t.index === current ? 'current' : '', `columns ${t.from} to ${t.to}`));
      if (tokens.length === 0) {
        const tr = document.createElement('tr');
        const td = document.createElement('td');
        td.colSpan = 4;
        td.className = 'empty';
        td.textContent = stepping ? 'No token scanned on this line yet.' : 'No token was scanned on this line.';
        tr.appendChild(td);
        rows.appendChild(tr);
      }
      body.replaceChildren(rows);

      // What each read stored, and where the input ended or the run stopped
      // on this line: the reader's own account, from the core's events.
      const list = document.createDocumentFragment();
      const head = document.createElement('p');
      head.className = 'reads-head';
      const notes = [];
      const end = stepping ? null : selection.inputEnd;
      const stopped = end && end.fatal && end.line === line;
      // the line's characters as the reader counts them: bytes, a CR LF as one
      const length = selection.lineBytes(line);
      const last = readList[readList.length - 1];
      const stored = (r) => r.to - r.from - (r.newline ? 1 : 0);
      // the reader's own stop, as the core noted it: the line did not fit a read
      const tooLong = stopped && end.stop === 'lineTooLong';
      if (readList.length === 0) notes.push(`No read of line ${line}${stepping ? ' yet' : ''}.`);
      else if (tooLong)
        notes.push(`${end.fatal.replace(/\.$/, '')}: the reader stored the first ${last.to - last.from} and the run stopped.`);
      else if (readList.length === 1 && stored(last) === length)
        notes.push(`Line ${line} has ${length} characters, taken in one read.`);
      else notes.push(`Line ${line} has ${length} characters; ${readList.length === 1 ? 'its read' : 'its reads'} stored ${readList.map(stored).join(' and ')} of them.`);
      if (stopped && !tooLong) notes.push(`The run stopped on this line: ${end.fatal}`);
      // where the input ended, unless at the very end of the source
      if (end && !end.fatal && end.line === line && (end.from <= length || line < selection.lineCount))
        notes.push(`The input ended at column ${end.from}: nothing after it was read.`);
      head.textContent = notes.join(' ');
      list.appendChild(head);
      for (const r of readList) {
        const code = document.createElement('code');
        code.className = 'read';
        code.textContent = `read ${r.line} "${r.piece}"`;
        list.appendChild(code);
      }
      reads.classList.toggle('long', Boolean(end && end.fatal && end.line === line && !stepping));
      reads.replaceChildren(list);
    },
  };
}
