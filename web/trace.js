// The trace pane: mirel's output, drawn a screenful at a time so a trace of
// millions of lines scrolls as lightly as one of ten. Each line knows the
// source line it belongs to (the core's origin of it); the lines of the
// cursor's source line are highlighted, and a click (or Enter) on one
// selects it and its source line. While stepping, the pane shows the lines
// printed so far, the newest highlighted.
// To assistive technology the pane is a listbox: the rows are its options,
// and the selected one, while it is drawn, its active descendant.
export function createTracePane(root, { onPick }) {
  const scroller = root.querySelector('.trace-scroll');
  const sizer = root.querySelector('.trace-sizer');
  const rowsBox = root.querySelector('.trace-rows');
  let rowHeight = 18;
  let run = null;          // the run whose lines are shown
  let order = null;        // the output lines shown, in order (null: all)
  let count = 0;
  let highlighted = 0;     // the source line whose trace lines are highlighted
  let selected = -1;       // the selected row (an index into the shown rows)
  let newest = -1;         // while stepping, the row printed last
  let frame = 0;

  const at = (i) => (order ? order[i] : i);
  // the row of output line j, -1 when it is not shown
  function rowOf(j) {
    if (j < 0) return -1;
    if (!order) return j < count ? j : -1;
    // order is ascending
    let lo = 0, hi = count;
    while (lo < hi) { const mid = (lo + hi) >> 1; if (order[mid] < j) lo = mid + 1; else hi = mid; }
    return lo < count && order[lo] === j ? lo : -1;
  }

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
      const source = run.lines[j];
      let cls = 'trace-row';
      if (run.isView(j)) cls += ' view-line';
      if (source && source === highlighted && newest < 0) cls += ' linked';
      if (i === selected) cls += ' selected';
      if (i === newest) cls += ' newest';
      if (run.isStop(j)) cls += ' fatal';
      row.className = cls;
      row.id = `trace-row-${i}`;
      row.setAttribute('role', 'option');
      row.setAttribute('aria-selected', String(i === selected));
      row.style.top = `${i * rowHeight}px`;
      row.dataset.index = String(i);
      if (source) row.dataset.line = String(source);
      row.textContent = run.text(j);
      rows.appendChild(row);
    }
    rowsBox.replaceChildren(rows);
    if (selected >= first && selected < last) scroller.setAttribute('aria-activedescendant', `trace-row-${selected}`);
    else scroller.removeAttribute('aria-activedescendant');
  }

  const schedule = () => { if (!frame) frame = requestAnimationFrame(draw); };
  scroller.addEventListener('scroll', schedule, { passive: true });
  new ResizeObserver(schedule).observe(scroller);

  function reveal(i, where = 'nearest') {
    if (i < 0) return;
    const y = i * rowHeight;
    if (y >= scroller.scrollTop && y + rowHeight <= scroller.scrollTop + scroller.clientHeight) return;
    scroller.scrollTop = where === 'third' ? Math.max(0, y - scroller.clientHeight / 3)
      : y < scroller.scrollTop ? y : y + rowHeight - scroller.clientHeight;
  }

  // A row chosen by the user: the page hears of its output line; with
  // pick, the source line is to be selected too.
  function choose(i, { scroll = true, pick = false } = {}) {
    if (count === 0 || !run) return;
    selected = Math.max(0, Math.min(count - 1, i));
    if (scroll) reveal(selected);
    draw();
    onPick(run, at(selected), pick);
  }

  rowsBox.addEventListener('click', (e) => {
    const row = e.target.closest('.trace-row');
    if (row) choose(Number(row.dataset.index), { scroll: false, pick: true });
  });

  scroller.addEventListener('keydown', (e) => {
    const page = Math.max(1, Math.floor(scroller.clientHeight / rowHeight) - 1);
    const moves = { ArrowDown: 1, ArrowUp: -1, PageDown: page, PageUp: -page };
    // with none selected yet, a move selects the first line in view
    if (e.key in moves) choose(selected < 0 ? Math.ceil(scroller.scrollTop / rowHeight) : selected + moves[e.key]);
    else if (e.key === 'Home') choose(0);
    else if (e.key === 'End') choose(count - 1);
    else if (e.key === 'Enter') choose(selected < 0 ? 0 : selected, { pick: true });
    else return;
    e.preventDefault();
  });

  measure();

  return {
    // selection.traceView: { run, order (null: all), count (the rows shown,
    // the first of order or of run; absent: all), selected (an output line
    // of run, -1 for none), newest (while stepping, the output line printed
    // last), firstOfLine (the first output line of the cursor's line) },
    // as the page chose it from the views box and the step; selection.line
    // the cursor's line.
    show(selection) {
      const view = selection.traceView;
      if (!view) return;
      const moved = selection.line !== highlighted;
      run = view.run;
      order = view.order;
      count = view.count ?? (order ? order.length : run.count);
      sizer.style.height = `${count * rowHeight}px`;
      selected = rowOf(view.selected);
      newest = view.newest >= 0 ? rowOf(view.newest) : -1;
      highlighted = selection.line;
      if (newest >= 0) reveal(newest);
      else if (moved && selection.scrollTrace && highlighted) {
        const first = rowOf(view.firstOfLine);
        reveal(first, 'third');
      }
      draw();
    },
    lineCount: () => count,
  };
}
