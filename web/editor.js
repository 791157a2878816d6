// The editor pane: CodeMirror with line numbers and the accepted language's
// highlighting, the cursor's line and column reported to the page, and the
// run's marks: every diagnostic on its line with its message, the text the
// input never reached dimmed and, while stepping, the current token, the
// line of the current read and the text not read yet.
import { EditorState, StateEffect, StateField, Text } from '@codemirror/state';
import {
  EditorView, Decoration, WidgetType, keymap, lineNumbers, highlightActiveLine, highlightActiveLineGutter,
  highlightSpecialChars, drawSelection,
} from '@codemirror/view';
import { defaultKeymap, history, historyKeymap } from '@codemirror/commands';
import { StreamLanguage, syntaxHighlighting, HighlightStyle, bracketMatching } from '@codemirror/language';
import { tags } from '@lezer/highlight';
import { marksOf } from './marks.js';
import { escaped, escapedByte } from './bytes.js';

// The keywords the scanner knows and its symbols, from the core's token
// table (setFacts). A symbol is an operator when the expression parser's
// table gives it an f or a g, punctuation otherwise; the longest is tried
// first, so "<=" is one token and not "<" and "=".
const keywords = new Set();
let operators = /^$/, punctuation = /^$/;
const patternOf = (forms) => new RegExp(`^(?:${forms.sort((a, b) => b.length - a.length)
  .map((form) => form.replace(/[\\^$.*+?()[\]{}|/-]/g, '\\$&')).join('|')})`);

const mirelLanguage = StreamLanguage.define({
  name: 'mirel',
  startState: () => ({ inComment: false }),
  token(stream, state) {
    if (state.inComment) {
      if (stream.skipTo('*/')) { stream.pos += 2; state.inComment = false; } else stream.skipToEnd();
      return 'comment';
    }
    if (stream.eatSpace()) return null;
    if (stream.match('/*')) { state.inComment = true; return 'comment'; }
    if (stream.match(/^[A-Za-z][A-Za-z0-9_]*/)) return keywords.has(stream.current()) ? 'keyword' : 'variableName';
    if (stream.match(/^[0-9]+/)) return 'number';
    if (stream.peek() === '"') {
      stream.next();
      // a string ends at its closing quote or at the end of its line
      while (!stream.eol()) if (stream.next() === '"') break;
      return 'string';
    }
    if (stream.match(operators)) return 'operator';
    if (stream.match(punctuation)) return 'punctuation';
    stream.next();
    return 'invalid';  // a character that starts no token
  },
  tokenTable: { variableName: tags.variableName },
});

// A byte that is not UTF-8 stands in the text as U+F700 + byte (bytes.js):
// it shows as its octal escape, as the views write it.
const specialChars = highlightSpecialChars({
  addSpecialChars: escaped,
  render(code, description, placeholder) {
    const span = document.createElement('span');
    span.className = 'cm-specialChar';
    const byte = escapedByte(code);
    if (byte >= 0) {
      span.textContent = `\\${byte.toString(8)}`;
      span.title = `byte ${byte}, not UTF-8`;
    } else {
      span.textContent = placeholder;
      span.title = description || `\\u${code.toString(16)}`;
    }
    return span;
  },
});

const highlight = HighlightStyle.define([
  { tag: tags.keyword, class: 'tok-keyword' },
  { tag: tags.number, class: 'tok-number' },
  { tag: tags.string, class: 'tok-string' },
  { tag: tags.comment, class: 'tok-comment' },
  { tag: tags.operator, class: 'tok-operator' },
  { tag: tags.punctuation, class: 'tok-punct' },
  { tag: tags.invalid, class: 'tok-invalid' },
]);

// A caret where an empty token (the end of the input) stands, or where the
// input ended.
class CaretWidget extends WidgetType {
  constructor(cls = 'cm-empty-token', title = '') { super(); this.cls = cls; this.title = title; }
  eq(other) { return other.cls === this.cls && other.title === this.title; }
  toDOM() {
    const span = document.createElement('span');
    span.className = this.cls;
    if (this.title) span.title = this.title;
    return span;
  }
}

// The run's marks, as the page last described them (show).
const setMarks = StateEffect.define();
const runMarks = StateField.define({
  create: () => Decoration.none,
  update(marks, tr) {
    marks = marks.map(tr.changes);
    for (const effect of tr.effects) if (effect.is(setMarks)) marks = effect.value;
    return marks;
  },
  provide: (field) => EditorView.decorations.from(field),
});

// A text is cut into its lines a megabyte at a time, a task for each, so
// that a large file never holds the page up for long.
const splitStep = 1 << 20;
const nextTask = () => new Promise((resolve) => setTimeout(resolve, 0));

export function createEditor(parent, { onChange, onCursor, onRunNow }) {
  let loading = 0;  // counts setText calls: a newer one ends an older one's splitting
  let shown = null;  // the selection the marks were drawn for
  let redraw = 0;    // a frame requested to draw them again
  let shownToken = -1;  // where the current token mark begins, -1 for none
  const view = new EditorView({
    parent,
    state: EditorState.create({
      doc: '',
      extensions: [
        // Only LF ends a line: a CR stays in the text, so CR LF files keep their bytes.
        EditorState.lineSeparator.of('\n'),
        lineNumbers(),
        highlightActiveLineGutter(),
        specialChars,
        history(),
        drawSelection(),
        // a lesson's long comment lines wrap at the pane's edge
        EditorView.lineWrapping,
        bracketMatching(),
        highlightActiveLine(),
        mirelLanguage,
        syntaxHighlighting(highlight),
        runMarks,
        keymap.of([
          { key: 'Mod-Enter', run: () => { onRunNow(); return true; } },
          ...defaultKeymap,
          ...historyKeymap,
        ]),
        // focusable as an element of its own, so that axe-core counts the scroller as one with focusable content
        EditorView.contentAttributes.of({ 'aria-label': 'Source', tabindex: '0' }),
        EditorView.updateListener.of((update) => {
          if (update.docChanged) {
            let inserted = 0;
            update.changes.iterChanges((fa, ta, fb, tb) => { inserted += tb - fb; });
            onChange({ user: update.transactions.some((t) => t.isUserEvent('input') || t.isUserEvent('delete') || t.isUserEvent('undo') || t.isUserEvent('redo') || t.isUserEvent('move')), inserted });
          }
          // the dimmed lines are those in view: drawn again when the view moves
          if (update.viewportChanged && shown && !redraw)
            redraw = requestAnimationFrame(() => { redraw = 0; if (shown) editor.show(shown); });
          if (update.docChanged || update.selectionSet) {
            const head = update.state.selection.main.head;
            const line = update.state.doc.lineAt(head);
            onCursor({ line: line.number, column: head - line.from, text: line.text });
          }
        }),
      ],
    }),
  });

  // whether the character at pos is on the screen
  const inView = (pos) => {
    const box = view.coordsAtPos(pos);
    const frame = view.scrollDOM.getBoundingClientRect();
    return box !== null && box.top >= frame.top && box.bottom <= frame.bottom;
  };

  const editor = {
    view,
    text: () => view.state.doc.toString(),
    async setText(text) {
      const mine = ++loading;
      let doc = text;
      if (text.length > splitStep) {
        const lines = [];
        for (let from = 0; ;) {
          let end = text.indexOf('\n', from + splitStep);
          if (end < 0) end = text.length;
          for (const line of text.slice(from, end).split('\n')) lines.push(line);
          if (end === text.length) break;
          from = end + 1;
          await nextTask();
          if (mine !== loading) return;
        }
        doc = Text.of(lines);
        await nextTask();
        if (mine !== loading) return;
      }
      view.dispatch({ changes: { from: 0, to: view.state.doc.length, insert: doc }, selection: { anchor: 0 }, userEvent: 'set' });
    },
    lineText(n) {
      return n >= 1 && n <= view.state.doc.lines ? view.state.doc.line(n).text : '';
    },
    lineCount: () => view.state.doc.lines,
    cursorLine: () => view.state.doc.lineAt(view.state.selection.main.head).number,
    // Selects line n and scrolls it into view.
    selectLine(n, focus = true) {
      if (n < 1 || n > view.state.doc.lines) return;
      const line = view.state.doc.line(n);
      view.dispatch({ selection: { anchor: line.from, head: line.to }, effects: EditorView.scrollIntoView(line.from, { y: 'center' }) });
      if (focus) view.focus();
    },
    setFacts(facts) {
      for (const word of facts.keywords) keywords.add(word);
      const symbols = { operator: new Set(), punctuation: new Set() };
      facts.forms.forEach((form, code) => {
        if (form && !/^[A-Za-z]/.test(form)) symbols[facts.f[code] || facts.g[code] ? 'operator' : 'punctuation'].add(form);
      });
      operators = patternOf([...symbols.operator]);
      punctuation = patternOf([...symbols.punctuation]);
    },
    show(selection) {
      const marks = marksOf(selection, (n) => (n >= 1 && n <= view.state.doc.lines ? view.state.doc.line(n).text : ''));
      const doc = view.state.doc;
      const ranges = [];
      const inDoc = (n) => n >= 1 && n <= doc.lines;
      for (const d of marks.diagnostics) {
        if (!inDoc(d.line)) continue;
        const line = doc.line(d.line);
        // the message is drawn after the line's text by the stylesheet
        ranges.push(Decoration.line({ class: d.fatal ? 'cm-fatal-line cm-diagnostic-line' : 'cm-diagnostic-line',
          attributes: { title: d.messages.join('\n'), 'data-message': d.text } }).range(line.from));
      }
      if (marks.readLine && inDoc(marks.readLine))
        ranges.push(Decoration.line({ class: 'cm-read-line' }).range(doc.line(marks.readLine).from));
      const t = marks.token;
      const effects = [];
      if (t && inDoc(t.line)) {
        const line = doc.line(t.line);
        const end = inDoc(t.endLine) ? doc.line(t.endLine) : line;
        const from = Math.min(line.from + t.from, line.to), to = Math.min(end.from + t.to, end.to);
        if (to > from) ranges.push(Decoration.mark({ class: 'cm-current-token' }).range(from, to));
        else ranges.push(Decoration.widget({ widget: new CaretWidget(), side: -1 }).range(from));
        // the token stays in view as the steps go on: once it leaves the
        // view it comes to the middle, so the view moves seldom
        const { from: top, to: bottom } = view.viewport;
        if (from !== shownToken && (from < top || from > bottom || !inView(from)))
          effects.push(EditorView.scrollIntoView(from, { y: 'center' }));
        shownToken = from;
      } else shownToken = -1;
      const p = marks.picked;
      if (p && inDoc(p.line) && inDoc(p.endLine)) {
        const from = Math.min(doc.line(p.line).from + p.from, doc.line(p.line).to);
        const to = Math.min(doc.line(p.endLine).from + p.to, doc.line(p.endLine).to);
        if (to > from) ranges.push(Decoration.mark({ class: 'cm-tree-picked', attributes: { title: 'the tokens of the tree node picked' } }).range(from, to));
      }
      // The text not read: the rest of its first line marked, the lines
      // after it dimmed as lines, those in view alone (a change of a line's
      // class costs little; redrawing the text of every line in view would
      // cost a step most of a frame).
      const u = marks.unreadFrom;
      if (u && inDoc(u.line)) {
        const first = doc.line(u.line);
        const from = Math.min(first.from + u.ch, doc.length);
        const title = { title: marks.unreadTitle || 'not read' };
        if (from < first.to) ranges.push(Decoration.mark({ class: 'cm-unread', attributes: title }).range(from, first.to));
        const { from: top, to: bottom } = view.viewport;
        const start = Math.max(from > first.from ? first.to + 1 : first.from, top);
        for (let at = start; at <= Math.min(bottom, doc.length);) {
          const line = doc.lineAt(at);
          ranges.push(Decoration.line({ class: 'cm-unread', attributes: title }).range(line.from));
          at = line.to + 1;
        }
      }
      const end = marks.inputEnd;
      if (end && inDoc(end.line)) {
        const line = doc.line(end.line);
        ranges.push(Decoration.widget({ widget: new CaretWidget('cm-input-end', end.title), side: 1 })
          .range(Math.min(line.from + end.ch, line.to)));
      }
      shown = selection;
      view.dispatch({ effects: [setMarks.of(Decoration.set(ranges, true)), ...effects] });
    },
    focus: () => view.focus(),
  };
  return editor;
}
