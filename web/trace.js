// The trace pane: mirel's output, drawn a screenful at a time so a trace of
// millions of lines scrolls as lightly as one of ten. Each line knows the
// source line it names; the lines of the cursor's source line are
// highlighted, and a click (or Enter) on one selects its source line.
// To assistive technology the pane is a listbox: the rows are its options,
// and the selected one, while it is drawn, its active descendant.
const decoder = new TextDecoder();

export function createTracePane(root, { onPick, onSelect }) {
  const scroller = root.querySelector('.trace-scroll');
  const sizer = root.querySelector('.trace-sizer');
  const rowsBox = root.querySelector('.trace-rows');
  let rowHeight = 18;
  let data = { out: new Uint8Array(0), starts: new Uint32Array([0]), lines: new Int32Array(0), order: null, status: null };
  let count = 0;
  let highlighted = 0;     // the source line whose trace lines are highlighted
  let selected = -1;       // the selected trace line (an index into the shown lines)
  let drawn = { first: -1, last: -1 };
  let frame = 0;

  const at = (i) => (data.order ? data.order[i] : i);
  const textOf = (j) => {
    let end = data.starts[j + 1];
    if (end > data.starts[j] && data.out[end - 1] === 10) end--;
    return decoder.decode(data.out.subarray(data.starts[j], end));
  };

  // A hidden row, watched: when the text's size changes (the presenter
  // setting), the rows take their new height and the same line stays on top.
  const probe = document.createElement('div');
  probe.className = 'trace-probe';
  probe.setAttribute('aria-hidden', 'true');
  scroller.appendChild(probe);
  function measure() {
    const height = probe.getBoundingClientRect().height;
    if (!height || height === rowHeight) return;
    const top = scroller.scrollTop / rowHeight;
    rowHeight = height;
    sizer.style.height = `${count * rowHeight}px`;
    scroller.scrollTop = top * rowHeight;
    draw();
  }
  new ResizeObserver(measure).observe(probe);

  function draw() {
    frame = 0;
    const top = scroller.scrollTop;
    const height = scroller.clientHeight || 400;
    const first = Math.max(0, Math.floor(top / rowHeight) - 5);
    const last = Math.min(count, Math.ceil((top + height) / rowHeight) + 5);
    const rows = document.createDocumentFragment();
    for (let i = first; i < last; i++) {
      const j = at(i);
      const row = document.createElement('div');
      const source = data.lines[j];
      const text = textOf(j);
      let cls = 'trace-row';
      if (text.startsWith('  ')) cls += ' view-line';
      if (source && source === highlighted) cls += ' linked';
      if (i === selected) cls += ' selected';
      if (data.status === 1 && j === data.lines.length - 1) cls += ' fatal';
      row.className = cls;
      row.id = `trace-row-${i}`;
      row.setAttribute('role', 'option');
      row.setAttribute('aria-selected', String(i === selected));
      row.style.top = `${i * rowHeight}px`;
      row.dataset.index = String(i);
      if (source) row.dataset.line = String(source);
      row.textContent = text;
      rows.appendChild(row);
    }
    rowsBox.replaceChildren(rows);
    drawn = { first, last };
    if (selected >= first && selected < last) scroller.setAttribute('aria-activedescendant', `trace-row-${selected}`);
    else scroller.removeAttribute('aria-activedescendant');
  }

  function schedule() {
    if (!frame) frame = requestAnimationFrame(draw);
  }

  scroller.addEventListener('scroll', schedule, { passive: true });
  new ResizeObserver(schedule).observe(scroller);

  function select(i, { pick = false, scroll = true } = {}) {
    if (count === 0) return;
    selected = Math.max(0, Math.min(count - 1, i));
    if (scroll) {
      const y = selected * rowHeight;
      if (y < scroller.scrollTop) scroller.scrollTop = y;
      else if (y + rowHeight > scroller.scrollTop + scroller.clientHeight) scroller.scrollTop = y + rowHeight - scroller.clientHeight;
    }
    draw();
    const j = at(selected);
    onSelect?.(j, data.lines[j]);
    if (pick && data.lines[j]) onPick(data.lines[j]);
  }

  rowsBox.addEventListener('click', (e) => {
    const row = e.target.closest('.trace-row');
    if (row) select(Number(row.dataset.index), { pick: true, scroll: false });
  });

  scroller.addEventListener('keydown', (e) => {
    const page = Math.max(1, Math.floor(scroller.clientHeight / rowHeight) - 1);
    const moves = { ArrowDown: 1, ArrowUp: -1, PageDown: page, PageUp: -page };
    // with none selected yet, a move selects the first line in view
    if (e.key in moves) select(selected < 0 ? Math.ceil(scroller.scrollTop / rowHeight) : selected + moves[e.key]);
    else if (e.key === 'Home') select(0);
    else if (e.key === 'End') select(count - 1);
    else if (e.key === 'Enter') select(selected < 0 ? 0 : selected, { pick: true });
    else return;
    e.preventDefault();
  });

  measure();

  return {
    // out: the output bytes; starts, lines: the worker's index; order: the
    // indexes of the lines to show (null: all); status: the exit status.
    show(next) {
      const keepSelection = selected;
      data = { order: null, ...next };
      count = data.order ? data.order.length : data.lines.length;
      sizer.style.height = `${count * rowHeight}px`;
      selected = keepSelection >= count ? -1 : keepSelection;
      draw();
    },
    highlight(sourceLine, { scroll = true } = {}) {
      highlighted = sourceLine;
      if (scroll && sourceLine) {
        // the first line of that source line, brought into view if it is not
        let found = -1;
        for (let i = 0; i < count; i++) if (data.lines[at(i)] === sourceLine) { found = i; break; }
        if (found >= 0) {
          const y = found * rowHeight;
          if (y < scroller.scrollTop || y + rowHeight > scroller.scrollTop + scroller.clientHeight)
            scroller.scrollTop = Math.max(0, y - scroller.clientHeight / 3);
        }
      }
      draw();
    },
    selectedLine: () => (selected >= 0 ? at(selected) : -1),
    lineCount: () => count,
    text: (i) => textOf(at(i)),
  };
}
