// Reading mirel-explain's view lines back: the three formats, the escapes in
// their quoted texts, and the expressions the steps make up.
const readLine = /^  read (\d+) "((?:[^"\\]|\\.)*)"$/;
const tokenLine = /^  token (\d+) (\d+) ([^"]*) "((?:[^"\\]|\\.)*)"$/;
const stepLine = /^  expr (\d+) (\$.*?) \| "((?:[^"\\]|\\.)*)" f (-?\d+) g (-?\d+) (shift|reduce|done)$/;

// The bytes a quoted view text stands for, as a string of one char a byte.
export function unescape(text) {
  return text.replace(/\\([0-7]{3}|.)/g, (all, c) => {
    if (c.length === 3) return String.fromCharCode(parseInt(c, 8));
    return { t: '\t', n: '\n', r: '\r' }[c] ?? c;
  });
}

export function parseView(text) {
  let m = stepLine.exec(text);
  if (m) return { kind: 'step', line: +m[1], stack: m[2], input: m[3], f: +m[4], g: +m[5], action: m[6] };
  m = tokenLine.exec(text);
  if (m) return { kind: 'token', line: +m[1], code: +m[2], name: m[3], text: m[4] };
  m = readLine.exec(text);
  if (m) return { kind: 'read', line: +m[1], piece: m[2] };
  return null;
}

// Splits the views of a run, in their order, into expressions: each is the
// list of its steps and its tokens: the one it starts with (scanned before
// its first step) and those scanned while it was parsed. An expression ends
// with its "done" step or, when the run stops in it, with the fatal message
// after its last step.
export function expressions(entries) {
  const found = [];
  let current = null;
  let lastToken = null;
  for (const entry of entries) {
    if (entry.kind === 'step') {
      if (!current) { current = { steps: [], tokens: lastToken ? [lastToken] : [] }; found.push(current); }
      current.steps.push(entry);
      if (entry.action === 'done') current = null;
    } else if (entry.kind === 'token') {
      lastToken = entry;
      if (current) current.tokens.push(entry);
    } else if (entry.kind === 'fatal') {
      if (current) { current.fatal = entry.text; current = null; }
    }
  }
  return found;
}

// Where each token of a source line stands in it: tokens in order, each found
// from the end of the one before. Returns [{ token, from, to }].
export function placeTokens(lineText, tokens) {
  const placed = [];
  let pos = 0;
  for (const token of tokens) {
    const text = unescape(token.text);
    if (token.code === 57 || text === '') continue;
    const from = lineText.indexOf(text, pos);
    if (from < 0) continue;
    placed.push({ token, from, to: from + text.length });
    pos = from + text.length;
  }
  return placed;
}
