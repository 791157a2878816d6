// The editor's marks of a selection (state.js), as plain data the editor
// pane draws: every diagnostic on its line with its message and, while
// stepping, the current token, the line of the current read and where the
// text not read yet begins; otherwise where the input ended.

// The marks of a selection: { diagnostics: [{ line, text, messages, fatal
// }] (a line's messages together, in their order; text all of them),
// token: { line, from, endLine, to } (0-based characters of their lines),
// readLine, unreadFrom: { line, ch } where the text not read begins (null:
// all read), unreadTitle, inputEnd: { line, ch, title } where the input
// ended (null while stepping or when it is not known), picked: the tokens
// of the tree node picked, as token is (null for none) }. A diagnostic is
// on the line the core placed it on: an unterminated comment or string
// where it opened; the message says where the input ended. lineText(n):
// the text of line n.
export function marksOf(s, lineText) {
  const { base, run } = s;
  const place = (line, byteColumn) => ({ line, ch: run.columnOfByte(lineText(line), byteColumn - 1) });
  // while stepping, the diagnostics printed so far
  const printed = run && s.step > 0 ? run.tracePrinted(s.step - 1) : Infinity;
  const diagnostics = [];
  const onLine = new Map();
  for (const k of base?.diagnostics ?? []) {
    if (k >= printed) break;
    const line = base.line(k);
    let mark = onLine.get(line);
    if (!mark) {
      if (diagnostics.length >= markedAtMost) break;
      mark = { line, text: '', messages: [], fatal: false };
      onLine.set(line, mark);
      diagnostics.push(mark);
    }
    const ended = base.eventLine(k);
    mark.messages.push(ended > line ? `${base.text(k)} (it began here; the input ended on line ${ended})` : base.text(k));
    mark.text = mark.messages.join('  ');
    mark.fatal ||= base.isStop(k);
  }
  const marks = { diagnostics, token: null, readLine: 0, unreadFrom: null, unreadTitle: '', inputEnd: null, picked: null };
  // the tokens of a node of the expression tree, from its first to its last
  if (run && s.treePick) {
    const { first, last } = s.treePick;
    marks.picked = { line: first.line, from: place(first.line, first.from).ch, endLine: last.endLine, to: place(last.endLine, last.to).ch };
  }
  if (run && s.step > 0) {
    const at = s.step - 1;
    const t = run.lastToken(at), r = run.lastRead(at);
    if (t >= 0) {
      const e = run.entry(t);
      const first = place(e.line, e.from), last = place(e.endLine, e.to);
      marks.token = { line: e.line, from: first.ch, endLine: e.endLine, to: last.ch };
      marks.unreadFrom = last;
    } else marks.unreadFrom = { line: 1, ch: 0 };
    if (r >= 0) marks.readLine = run.line(r);
    marks.unreadTitle = 'not read yet';
  } else if (s.inputEnd && run) {
    const e = s.inputEnd;
    marks.unreadFrom = place(e.tokenLine ?? e.line, e.from);
    marks.unreadTitle = e.fatal ? 'not read: the run stopped' : 'not read: the input ended';
    marks.inputEnd = { ...marks.unreadFrom, title: e.fatal ? 'the run stopped here' : 'the input ended here' };
  }
  return marks;
}

// The most diagnostics marked at once: a trace of a million errors would
// otherwise weigh on every edit.
export const markedAtMost = 2000;

