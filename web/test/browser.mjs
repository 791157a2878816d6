// The browser test: the built page opened from disk in headless Chromium
// (the machine's own, found on PATH), checked as a person and as a program
// would use it.
//
//   node test/browser.mjs PAGE ROOT OUT_DIR [MIREL_EXPLAIN] [--only SCENARIO]
//
// PAGE is the built HTML file, ROOT the project's folder (its examples and
// golden cases), OUT_DIR where the screenshot goes, MIREL_EXPLAIN the
// native mirel-explain to compare with (the web preset builds one in
// build-web/native; without it, the one in a build folder of ROOT). The
// checks are grouped in named scenarios, each on pages of its own, so that
// one can run alone (--only NAME, any part of its name; more than one
// --only runs each). Ends with the line "N passed, N failed" and a nonzero
// status on any failure.
import { readFileSync, readdirSync, existsSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { deflateSync } from 'node:zlib';
import { createSuite, launchBrowser, newContext, serveFile, fileUrlOf, until, waitFor, ready, settled, runsOf, stepOf, atStep, nextFrame, cursorToLine,
  sourcesOfCases }
  from './harness.mjs';

const suite = createSuite(process.argv.slice(2));
const { check, eventually, scenario } = suite;
const [pagePath, root, outDir, explainPath] = suite.positional;
if (!pagePath || !root || !outDir) {
  console.error('usage: node test/browser.mjs PAGE ROOT OUT_DIR [MIREL_EXPLAIN] [--only SCENARIO]');
  process.exit(2);
}

// A first difference of two outputs, shown line by line.
function difference(got, want) {
  const a = got.split('\n'), b = want.split('\n');
  for (let i = 0; i < Math.max(a.length, b.length); i++)
    if (a[i] !== b[i]) return `  line ${i + 1}: got ${JSON.stringify(a[i])}\n  want ${JSON.stringify(b[i])}`;
  return '';
}

// Every case with a source, an expected output and a status: the examples,
// mirel's golden cases and mirel-explain's (NAME.args: its command line, one
// argument a line, the source last).
function goldenCases() {
  const cases = [];
  const sensitive = new Set();
  const sums = join(root, 'tests/golden/byte_sensitive.sha256');
  if (existsSync(sums))
    for (const line of readFileSync(sums, 'utf8').split('\n')) if (line.trim()) sensitive.add(line.trim().split(/\s+/)[1]);
  const add = (dir, name, label, views, source = join(dir, `${name}.c`)) => {
    const base = join(dir, name);
    if (!existsSync(source) || !existsSync(`${base}.out`) || !existsSync(`${base}.status`)) return;
    const bytes = readFileSync(source);
    const text = bytes.toString('utf8');
    // byte for byte where the bytes matter or would not survive a string
    const asBytes = sensitive.has(label.replace(/^golden\//, '')) || /[\r\0\x80-\xff]/.test(bytes.toString('latin1')) ||
      Buffer.compare(Buffer.from(text, 'utf8'), bytes) !== 0;
    cases.push({ label, bytes: [...bytes], asBytes, views,
      out: readFileSync(`${base}.out`, 'utf8'), status: Number(readFileSync(`${base}.status`, 'utf8').trim()) });
  };
  const examples = join(root, 'examples');
  for (const f of readdirSync(examples).filter((f) => f.endsWith('.c')).sort())
    add(examples, f.slice(0, -2), `examples/${f}`, []);
  const golden = join(root, 'tests/golden');
  for (const topic of readdirSync(golden).sort()) {
    const dir = join(golden, topic);
    if (!statSync(dir).isDirectory()) continue;
    for (const f of readdirSync(dir).filter((f) => f.endsWith('.c')).sort()) {
      if (existsSync(join(dir, f.replace(/\.c$/, '.args')))) continue;  // a command line of its own
      add(dir, f.slice(0, -2), `golden/${topic}/${f}`, []);
    }
  }
  // mirel-explain's cases name their source in NAME.args, after the options.
  const explain = join(root, 'tests/explain');
  if (existsSync(explain)) {
    for (const f of readdirSync(explain).filter((f) => f.endsWith('.args')).sort()) {
      const name = f.slice(0, -5);
      const args = readFileSync(join(explain, f), 'utf8').split('\n').filter(Boolean);
      const options = args.filter((a) => a.startsWith('--') && a !== '--');
      const files = args.filter((a) => !a.startsWith('--'));
      // the page runs one source with views; a usage case has nothing to run
      if (files.length !== 1 || !existsSync(join(explain, files[0]))) continue;
      if (options.some((o) => !['--reads', '--tokens', '--steps', '--calls', '--tree'].includes(o))) continue;
      const views = options.length ? options.map((o) => o.slice(2)) : ['reads', 'tokens', 'steps', 'calls', 'tree'];
      add(explain, name, `explain/${name}`, views, join(explain, files[0]));
    }
  }
  return cases;
}

const browser = await launchBrowser();
const context = await newContext(browser);

// The page from a static server too: a server on the loopback address that
// serves the one file.
const server = await serveFile(pagePath);
const servedUrl = server.url;

// Every request is seen here: the page itself is the only one allowed.
const pageUrl = fileUrlOf(pagePath);
const ownUrls = new Set([pageUrl, servedUrl]);
const strayRequests = [];
await context.route('**/*', (route) => {
  const url = route.request().url();
  if (ownUrls.has(url.split('#')[0])) return route.continue();
  strayRequests.push(url);
  return route.abort();
});
context.on('request', (request) => {
  const url = request.url();
  if (!url.startsWith('data:') && !url.startsWith('blob:') && !ownUrls.has(url.split('#')[0]) && !strayRequests.includes(url))
    strayRequests.push(url);
});
const pageErrors = [];

async function openPage(url = pageUrl) {
  const page = await context.newPage();
  page.on('pageerror', (error) => pageErrors.push(String(error)));
  await page.goto(url);
  await ready(page);
  return page;
}

// Opens src (a string, one char a byte, or bytes) as the file name, as the
// Open button does, and waits until it has run.
async function openSource(page, src, name) {
  const before = await runsOf(page);
  await page.setInputFiles('#open', { name, mimeType: 'text/plain',
    buffer: typeof src === 'string' ? Buffer.from(src, 'latin1') : Buffer.from(src) });
  await settled(page, before);
}
const traceRows = (page) => page.$$eval('#trace-pane .trace-row', (rows) => rows.map((r) => r.textContent));
// The trace pane's rows as one text, a newline after each.
const traceText = async (page) => (await traceRows(page)).map((r) => `${r}\n`).join('');

const road = readFileSync(join(root, 'examples/road.c'), 'utf8');
const roadOut = readFileSync(join(root, 'examples/road.out'), 'utf8');

scenario('golden runs', async () => {
  const page = await openPage();
  // Every golden case through window.mirel.run.
  const cases = goldenCases();
  const results = await page.evaluate(async (list) => {
    const out = [];
    for (const c of list) {
      const input = c.asBytes ? new Uint8Array(c.bytes) : new TextDecoder().decode(new Uint8Array(c.bytes));
      out.push(await window.mirel.run(input, c.views));
    }
    return out;
  }, cases);
  for (let i = 0; i < cases.length; i++) {
    const c = cases[i], r = results[i];
    check(`${c.label}${c.views.length ? ` (${c.views.join(', ')})` : ''}${c.asBytes ? ' as bytes' : ''}`,
      r.out === c.out && r.status === c.status,
      `  status ${r.status}, want ${c.status}\n${difference(r.out, c.out)}`);
  }
  const byteCases = cases.filter((c) => c.asBytes).length;
  console.log(`golden: ${cases.length} cases (${byteCases} as bytes)`);
});

scenario('views removed leave the trace', async () => {
  const page = await openPage();
  const all = await page.evaluate((src) => window.mirel.run(src, ['reads', 'tokens', 'steps']), road);
  check('views removed leave the trace', all.out.split('\n').filter((l) => !l.startsWith('  ')).join('\n') === roadOut &&
    all.out.includes('  expr 6 $ E = E + 1 | ";" f 100 g 0 reduce\n'), all.out);
});

scenario('typed program', async () => {
  const page = await openPage();
  // A program typed into the editor, its trace read from the page.
  let before = await runsOf(page);
  await page.click('#editor .cm-content');
  await page.keyboard.press('Control+A');
  await page.keyboard.press('Delete');
  await page.keyboard.type(road, { delay: 2 });
  await settled(page, before);
  await eventually('typed program: trace in the page', () => traceRows(page), (rows) => rows.join('\n') + '\n' === roadOut,
    (rows) => rows.join('\n'));
  await eventually('typed program: exit status shown', () => page.textContent('#trace-status'), (t) => t.includes('exit status 0'));

  // 3. A click on a trace line selects its source line (the focus stays in the trace).
  await page.click('#trace-pane .trace-row:has-text("added y")');
  await eventually('trace click selects the source line', () => page.evaluate(() => ({
    boxes: document.querySelectorAll('#editor .cm-selectionBackground').length,
    gutter: document.querySelector('#editor .cm-activeLineGutter').textContent.trim() })),
  (v) => v.boxes > 0 && v.gutter === '5');

  // The cursor on a source line highlights its trace lines.
  await page.click('#editor .cm-content');
  await page.keyboard.press('Control+Home');
  await page.keyboard.press('ArrowDown');
  await eventually('cursor move highlights the trace lines',
    () => page.$$eval('#trace-pane .trace-row.linked', (rows) => rows.map((r) => r.textContent)),
    (linked) => linked.length === 2 && linked.every((t) => t.startsWith('Line 2:')));

  // The tokens of the cursor's line.
  await eventually('tokens of the line',
    () => page.$$eval('#tokens-pane tbody tr', (rows) => rows.map((r) => [...r.cells].map((c) => c.textContent).join(' ')).join('|')),
    (rows) => rows === '2 1 Identifier "f"|2 21 Left parenthesis "("|2 1 Identifier "a"|2 27 Comma ","|2 1 Identifier "b"|2 22 Right parenthesis ")"',
    String);
});

scenario('steps and marks under the cursor', async () => {
  const page = await openPage();
  // Two expressions on a line: the steps are those of the one under the cursor.
  await openSource(page, 'f()\n{\nint x, y;\nx = 1; y = 2;\n}\n', 'two.c');
  const firstInput = () => page.$eval('#steps-pane .steps tbody tr td.input', (td) => td.textContent).catch(() => '');
  await cursorToLine(page, 4);
  await page.keyboard.press('End');
  await eventually('steps of the expression under the cursor: at the end of the line', firstInput, (t) => t === '"y"', String);
  await page.keyboard.press('Home');
  await eventually('steps of the expression under the cursor: at its start', firstInput, (t) => t === '"x"', String);

  // The steps table for a failing expression, the fatal line marked.
  const failing = 'f()\n{\nint x;\nx = x + ;\n}\n';
  await openSource(page, failing, 'failing.c');
  const expected = await page.evaluate((src) => window.mirel.run(src, ['steps']), failing);
  const wantSteps = expected.out.split('\n').filter((l) => l.startsWith('  expr 4 '));
  const shownSteps = (rows) => rows.slice(0, -1).map((cells) => `  expr 4 ${cells[0]} | ${cells[1]} f ${cells[2]} g ${cells[3]} ${cells[4]}`);
  await eventually('steps table of the failing expression',
    () => page.$$eval('#steps-pane .steps tbody tr', (rows) => rows.map((r) => [...r.cells].map((c) => c.textContent))),
    (rows) => wantSteps.length > 2 && shownSteps(rows).join('\n') === wantSteps.join('\n') &&
      rows[rows.length - 1][0] === 'Expression error:  E + E required (4).',
    (rows) => `${JSON.stringify(rows)}\nwant\n${wantSteps.join('\n')}`);
  await eventually('fatal line marked in the editor', () => page.$$eval('#editor .cm-fatal-line', (l) => l.map((x) => x.textContent).join()),
    (t) => t === 'x = x + ;', String);
  // A fatal message naming its line after a name spelled "Line": the mark
  // and the link still find the line.
  await openSource(page, 'int x;\nint Line;\nint Line;\n', 'line.c');
  await eventually('fatal line of a name spelled Line', () => page.evaluate(() => {
    const row = document.querySelector('#trace-pane .trace-row.fatal');
    return { row: row ? [row.textContent, row.dataset.line ?? ''] : null,
      marked: [...document.querySelectorAll('#editor .cm-fatal-line')].map((x) => x.textContent).join(),
      lines: [...document.querySelectorAll('#editor .cm-line')].map((x) => x.classList.contains('cm-fatal-line')).join() };
  }), (v) => v.row && v.row[0] === 'Line on line 3 already exists in scope.' && v.row[1] === '3' &&
    v.marked === 'int Line;' && v.lines === 'false,false,true,false');
  // The reads: one for each line; a line too long for one stops the run,
  // and its read shows the 78 characters the reader stored.
  const long = `int x${'1'.repeat(80)};`;
  await openSource(page, `int y;\n${long}\n`, 'long.c');
  const readsOf = async (n) => {
    await cursorToLine(page, n);
    await waitFor(page, (l) => document.body.dataset.viewsLine === l, String(n));
  };
  const reads = () => page.$$eval('#tokens-pane .reads > *', (els) => els.map((e) => e.textContent).join('|'));
  await readsOf(1);
  await eventually('reads of a line', reads, (t) => t === 'Line 1 has 6 characters, taken in one read.|read 1 "int y;\\n"', String);
  await readsOf(2);
  await eventually('reads of a line too long', reads,
    (t) => t === `Line 2 is longer than 77 characters: the reader stored the first 78 and the run stopped.|read 2 "${long.slice(0, 78)}"`, String);
  await openSource(page, failing, 'failing.c');
  await eventually('f and g table', () => page.$$eval('#steps-pane .fg tbody tr', (rows) => rows.map((r) => r.textContent)),
    (rows) => rows.some((t) => t === '+Plus6260'));
  // The f and g columns, and the steps' action column, fit in their boxes
  // across in a laptop's window and a wide monitor's: nothing to scroll sideways.
  for (const width of [1366, 1600, 1920, 2560]) {
    await page.setViewportSize({ width, height: 1000 });
    await waitFor(page, (w) => innerWidth === w, width);
    const clipped = await until(() => page.evaluate(() => {
      const bad = [];
      const inside = (selector, columns) => {
        const box = document.querySelector(selector);
        const r = box.getBoundingClientRect();
        const left = r.left + box.clientLeft, right = left + box.clientWidth;
        if (r.width < 10 || right > window.innerWidth) bad.push(`${selector} box ${r.left}-${r.right}`);
        for (const tr of box.querySelectorAll('tr')) {
          for (const c of columns) {
            const cell = tr.cells[c];
            if (!cell || cell.colSpan > 1) continue;
            const q = cell.getBoundingClientRect();
            if (q.left < left - 0.5 || q.right > right + 0.5) bad.push(`${selector} "${cell.textContent}" ${q.left}-${q.right} in ${left}-${right}`);
          }
        }
      };
      inside('#steps-pane .fg-box', [2, 3]);
      inside('#steps-pane .steps-body > .scroll:first-child', [4]);
      return bad;
    }), (bad) => bad.length === 0);
    check(`f and g table in view at ${width} px`, clipped.length === 0, clipped.slice(0, 4).join('\n'));
  }
  await page.setViewportSize({ width: 1600, height: 1000 });
  // the table follows the cursor: at the last line, the table the run ended with
  await page.click('#editor .cm-content');
  await page.keyboard.press('Control+End');
  await eventually('symbol table at the end', () => page.textContent('#symbols-pane .symbols'), (t) => t.includes('x-4'), String);
});

scenario('bytes kept and shared', async () => {
  const page = await openPage();
  let before;
  // A local file of CR LF, a high byte and NUL kept byte for byte; its share link restores it.
  const crlf = [...readFileSync(join(root, 'tests/golden/scanner/crlf.c'))];
  const crlfOut = readFileSync(join(root, 'tests/golden/scanner/crlf.out'), 'utf8');
  before = await runsOf(page);
  await page.setInputFiles('#open', { name: 'crlf.c', mimeType: 'text/plain', buffer: Buffer.from(crlf) });
  await settled(page, before);
  const kept = await page.evaluate(() => [...window.mirel.source()]);
  check('opened file kept byte for byte', JSON.stringify(kept) === JSON.stringify(crlf));
  await eventually('opened file: its trace', () => traceText(page), (t) => t === crlfOut, String);
  await page.click('#share');
  await waitFor(page, () => !document.querySelector('#share-link').hidden && document.querySelector('#share-link').value.includes('#src='));
  // from disk, Share offers the fragment alone
  const link = await page.inputValue('#share-link');
  const shared = await openPage(link.startsWith('#') ? pageUrl + link : link);
  const restored = await shared.evaluate(() => [...window.mirel.source()]);
  check('share link restores the bytes', JSON.stringify(restored) === JSON.stringify(crlf),
    `${restored.length} bytes, want ${crlf.length}`);
  await eventually('share link: the trace', () => traceText(shared), (t) => t === crlfOut, String);
  await shared.close();

  // An opened file edited: every byte the edit did not touch stays as it
  // was (illegal bytes, a BOM, CR LF, NUL, bytes of 128 and more, a broken
  // UTF-8 sequence, a valid one in the range the editor uses for bytes).
  const editCases = [
    ['two illegal characters', '#\x80\nint x;\n'],
    ['a BOM', '\xef\xbb\xbfint x;\n'],
    ['CR LF', Buffer.from(crlf).toString('latin1')],
    ['NUL and high bytes', 'int a;\r\nint b; /* \xff\xfe\xc3\xa9 */\n\0junk\n'],
    ['a broken sequence', 'int x;\xe2\x82\nint y;\n'],
    ['U+F780 in UTF-8', 'int x; /* \xef\x9e\x80 \xf0\x9f\x98\x80 */\n'],
  ];
  for (const [what, text] of editCases) {
    await openSource(page, text, 'edit.c');
    before = await runsOf(page);
    await page.click('#editor .cm-content');
    await page.keyboard.press('Control+End');
    await page.keyboard.type(' ');
    await settled(page, before);
    const want = [...Buffer.from(`${text} `, 'latin1')];
    const got = await page.evaluate(() => [...window.mirel.source()]);
    const wantOut = (await page.evaluate((b) => window.mirel.run(new Uint8Array(b)), want)).out;
    const rows = await until(() => traceText(page), (t) => t === wantOut);
    const firstLine = await page.textContent('#editor .cm-line');
    check(`edited file keeps its bytes: ${what}`, JSON.stringify(got) === JSON.stringify(want) && rows === wantOut &&
      (what !== 'two illegal characters' || firstLine === '#\\200'),
      `line 1 ${JSON.stringify(firstLine)}\nbytes ${Buffer.from(got).toString('hex')}\nwant  ${Buffer.from(want).toString('hex')}\n${difference(rows, wantOut)}`);
  }
});

scenario('trace keyboard and listbox', async () => {
  const page = await openPage();
  // Keyboard in the trace: Alt+2, then down to trace line 3 and Enter: its
  // source line is selected, and the symbol table is that after line 3
  // (x, a and b global, no scope open yet).
  await openSource(page, road, 'road.c');
  await page.keyboard.press('Alt+2');
  await page.keyboard.press('Home');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  await eventually('keyboard: trace line 3 selects source line 2',
    async () => (await page.textContent('#editor .cm-activeLineGutter')).trim(), (t) => t === '2', String);
  // The trace is a listbox to assistive technology: its rows options, the
  // selected one named as the active one; the status is announced.
  await eventually('trace as a listbox', () => page.evaluate(() => {
    const box = document.querySelector('#trace-pane .trace-scroll');
    const rows = [...box.querySelectorAll('.trace-row')];
    const active = document.getElementById(box.getAttribute('aria-activedescendant') || '-');
    return { role: box.getAttribute('role'), label: box.getAttribute('aria-label'),
      options: rows.every((r) => r.getAttribute('role') === 'option'),
      selected: rows.filter((r) => r.getAttribute('aria-selected') === 'true').map((r) => r.textContent),
      unselected: rows.filter((r) => r.getAttribute('aria-selected') === 'false').length,
      active: active && box.contains(active) ? active.textContent : null,
      live: document.querySelector('#run-spoken').getAttribute('role') };
  }), (aria) => aria.role === 'listbox' && aria.label && aria.options && aria.live === 'status' &&
    aria.selected.join() === 'Line 2:  added b onto symbol table at offset 6.' && aria.active === aria.selected[0] &&
    aria.unselected === 6);
  await eventually('symbol table at trace line 3', () => page.textContent('#symbols-pane .symbols'),
    (table) => table.includes('x-41') && table.includes('a42') && table.includes('b62') && !table.includes('level 1'), String);

  // With the views in the trace, a trace line's symbol table is still the
  // one after that line of mirel's trace.
  await cursorToLine(page, 6);
  await waitFor(page, () => document.body.dataset.viewsLine === '6');
  await page.check('#show-views');
  await waitFor(page, () => [...document.querySelectorAll('#trace-pane .trace-row')].some((r) => r.textContent.startsWith('  expr 6')));
  await page.click('#trace-pane .trace-row:has-text("added y")');
  await eventually('symbol table with the views in the trace', () => page.textContent('#symbols-pane'),
    (t) => t.includes('after trace line 5') && t.includes('Scope level 1, opened on line 4') && t.includes('y-45'), String);
  await page.uncheck('#show-views');
});

scenario('served page', async () => {
  // The same page from a static server.
  const served = await openPage(servedUrl);
  const servedRun = await served.evaluate((src) => window.mirel.run(src), road);
  check('served page runs', servedRun.out === roadOut && servedRun.status === 0, JSON.stringify(servedRun));
  await eventually('served page: its trace', () => traceText(served), (t) => t === roadOut, String);
  await served.close();
});

scenario('large program', async () => {
  // A large program (10 MB): the trace pane draws only the lines in view;
  // a symbol table is looked up from the nearest of the checkpoints the
  // worker keeps, never from the trace's start; an edit and the stepper
  // work on it. (How long its tasks hold the page up: bench.mjs.)
  const scratch = mkdtempSync(join(tmpdir(), 'mirel-browser-'));
  const bigPath = join(scratch, 'big.c');
  const made = spawnSync('python3', [join(root, 'bench/generate.py'), '--seed', '3', '10', bigPath]);
  if (made.status !== 0) {
    check('bench/generate.py made a large program', false, String(made.stderr));
    return;
  }
  const big = readFileSync(bigPath);
  rmSync(scratch, { recursive: true, force: true });
  const large = await openPage();
  await openSource(large, big, 'big.c');
  const status = await large.textContent('#trace-status');
  const lineCount = Number((status.match(/(\d+) lines/) || [])[1]);
  await large.focus('#trace-pane .trace-scroll');
  await large.keyboard.press('End');
  const atEnd = await eventually('large program: every line counted, few drawn', () => large.evaluate(() => ({
    rows: [...document.querySelectorAll('#trace-pane .trace-row')].map((r) => r.textContent),
    replayed: Number(document.body.dataset.symbolsReplayed) })),
  (v) => /exit status 0/.test(status) && lineCount > 100000 && v.rows.length < 200 && v.rows.includes('Main:  END OF FILE.'),
  (v) => `${status}; ${v.rows.length} rows drawn; last ${JSON.stringify(v.rows.slice(-2))}`);
  for (let i = 0; i < 5; i++) await large.keyboard.press('PageUp');
  await large.keyboard.press('ArrowUp');
  const up = await until(() => large.evaluate(() => ({ table: document.querySelector('#symbols-pane .symbols').textContent,
    selected: document.querySelector('#trace-pane .trace-row.selected')?.textContent ?? '',
    replayed: Number(document.body.dataset.symbolsReplayed) })),
  (v) => v.table.includes('Global scope') && v.selected !== '' && v.selected !== 'Main:  END OF FILE.');
  check('large program: a symbol table replays at most one stretch of the trace',
    atEnd.replayed <= 4096 && up.replayed <= 4096 && up.table.includes('Global scope'),
    `${atEnd.replayed} and ${up.replayed} lines replayed; ${up.selected}`);
  // an edit: a blank at the end of the file
  const runsBefore = await runsOf(large);
  await large.click('#editor .cm-content');
  await large.keyboard.press('Control+End');
  await large.keyboard.type(' ');
  await settled(large, runsBefore);
  check('large program: the edited source runs', (await large.evaluate(() => window.mirel.source().length)) === big.length + 1 &&
    (await large.textContent('#trace-status')).includes(`${lineCount} lines`));
  // the stepper over the lines around the cursor, at the file's end
  await waitFor(large, () => /^\d+ steps/.test(document.querySelector('.stepper-position').textContent));
  await large.focus('#stepper-pane');
  await large.keyboard.press('End');
  for (let i = 0; i < 30; i++) await large.keyboard.press('ArrowLeft');
  const sourceLines = big.toString('latin1').split('\n').length - 1;
  await eventually('large program: the stepper walks the lines around the cursor', () => large.evaluate(() => ({
    line: Number((document.querySelector('#tokens-pane .pane-title-detail').textContent.match(/line (\d+)/) || [])[1]),
    position: document.querySelector('.stepper-position').textContent })),
  (v) => v.line > sourceLines - 1100 && v.line <= sourceLines + 1 && /^step \d+ of \d+/.test(v.position),
  (v) => `line ${v.line} of ${sourceLines}; ${v.position}`);
  await large.close();
});

// mirel-explain, native, as given or from one of the project's build
// folders: the expected output of the timeline and of the steps.
function findExplain() {
  if (explainPath) return existsSync(explainPath) ? explainPath : null;
  for (const dir of ['build-web/native', 'build', 'build-test', 'build-asan']) {
    const candidate = join(root, dir, 'mirel-explain');
    if (existsSync(candidate)) return candidate;
  }
  return null;
}
function explain(file, options = []) {
  const tool = findExplain();
  if (!tool) throw new Error(`mirel-explain is not built (${explainPath ?? 'cmake --workflow --preset web builds it in build-web/native'})`);
  return spawnSync(tool, [...options, file], { maxBuffer: 1 << 28 }).stdout.toString('latin1');
}


// The bytes a quoted view text stands for, one char a byte.
const unescapeView = (text) => text.replace(/\\([0-7]{3}|.)/g, (all, c) =>
  c.length === 3 ? String.fromCharCode(parseInt(c, 8)) : ({ t: '\t', n: '\n', r: '\r' }[c] ?? c));

// The stepper, focused, moved by its keys; the page's state after each move.
async function stepperKey(page, key, times = 1) {
  await page.focus('#stepper-pane');
  for (let i = 0; i < times; i++) await page.keyboard.press(key);
}
// What every pane shows, as text: the same state twice gives the same text.
const stateOf = (page) => page.evaluate(() => {
  const texts = (selector) => [...document.querySelectorAll(selector)].map((e) => e.textContent);
  return JSON.stringify({
    step: document.body.dataset.step,
    position: document.querySelector('.stepper-position').textContent,
    trace: [...document.querySelectorAll('#trace-pane .trace-row')].map((r) => `${r.classList.contains('newest') ? '*' : ''}${r.textContent}`),
    token: texts('#editor .cm-current-token'),
    read: texts('#editor .cm-read-line'),
    unread: texts('#editor .cm-unread').join(''),
    tokens: texts('#tokens-pane tbody tr'),
    steps: [...document.querySelectorAll('#steps-pane .steps tbody tr:not([hidden])')].map((r) => `${r.classList.contains('current') ? '*' : ''}${r.textContent}`),
    stack: texts('#steps-pane .stack > *'),
    deciding: texts('#steps-pane .fg tr.decides-f, #steps-pane .fg tr.decides-g'),
    symbols: document.querySelector('#symbols-pane .symbols').textContent,
    calls: [...document.querySelectorAll('#calls-pane .frame')].map((r) => `${r.classList.contains('current') ? '*' : ''}${r.textContent}`),
    callTree: document.querySelector('#calls-pane .call-tree').textContent,
    forest: document.querySelector('#tree-pane').dataset.forest,
    treeNodes: texts('#tree-pane .tree-node'),
  });
});
// The stack as the steps pane draws it, written back as the step line's
// fields: the boxes and their E marks, the incoming token, f, g, the action.
const drawnStep = (page) => page.evaluate(() => {
  const box = document.querySelector('#steps-pane .stack');
  const words = [...box.querySelectorAll('.stack-entry, .stack-mark')].map((e) => e.textContent);
  const incoming = box.querySelector('.stack-incoming')?.textContent;
  const [, f, g] = (box.querySelector('.stack-compare')?.textContent || '').match(/^f (-?\d+) . g (-?\d+)$/) || [];
  const action = box.querySelector('.stack-action')?.textContent;
  const fRow = document.querySelector('#steps-pane .fg tr.decides-f');
  const gRow = document.querySelector('#steps-pane .fg tr.decides-g');
  return { line: `${words.join(' ')} | ${incoming} f ${f} g ${g} ${action}`,
    decidingF: fRow?.cells[2].textContent, decidingG: gRow?.cells[3].textContent,
    fForm: fRow?.cells[0].textContent, gForm: gRow?.cells[0].textContent };
});

scenario('timeline of every golden source', async () => {
  const page = await openPage();
  const files = sourcesOfCases(root);
  let mismatches = 0, columnFaults = [];
  for (const file of files) {
    const bytes = [...readFileSync(file)];
    const events = await page.evaluate((b) => window.mirel.timeline(new Uint8Array(b)), bytes);
    const got = events.map((e) => `${e.text}\n`).join('');
    const want = explain(file);
    if (got !== want) {
      mismatches++;
      check(`timeline of ${file.slice(root.length + 1)}`, false, difference(got, want));
    }
    // every token's columns cut its own text out of its line's stored read
    const stored = new Map();
    for (const e of events) {
      if (e.kind === 'read') {
        const m = /^  read \d+ "(.*)"$/.exec(e.text);
        stored.set(e.line, unescapeView(m[1]));
        if (e.from !== 1 || e.to !== stored.get(e.line).length + 1) columnFaults.push(`${file}: ${e.text} ${e.from}-${e.to}`);
      }
      if (e.kind !== 'token') continue;
      const m = /^  token (\d+) (\d+) .* "(.*)"$/.exec(e.text);
      const [line, code, text] = [Number(m[1]), Number(m[2]), unescapeView(m[3])];
      if (line !== e.line || code === 57) continue;  // a comment over reads, the end of the input
      const piece = stored.get(e.line) ?? '';
      const cut = code === 20 ? piece.slice(e.from - 1, e.from) : piece.slice(e.from - 1, e.to - 1);
      if (cut !== text) columnFaults.push(`${file.slice(root.length + 1)}: ${e.text} at ${e.from}-${e.to} cuts ${JSON.stringify(cut)}`);
    }
    // a line other than a read or a token has no columns, but a diagnostic
    // that goes on: it begins where the token it was found at begins (the
    // illegal character scanned before it, the end of the input after it)
    events.forEach((e, i) => {
      if (e.kind === 'read' || e.kind === 'token') return;
      if (e.kind === 'trace' && !e.tells) columnFaults.push(`${file}: ${e.text} with no kind`);
      if (e.tells !== 'diagnostic') {
        if (e.from !== 0 || e.to !== 0) columnFaults.push(`${file}: ${e.text} with columns ${e.from}-${e.to}`);
        return;
      }
      const near = [events.slice(0, i).findLast((t) => t.kind === 'token'), events.slice(i + 1).find((t) => t.kind === 'token')];
      if (e.to !== 0 || !near.some((t) => t && t.line === e.line && t.from === e.from))
        columnFaults.push(`${file}: ${e.text} at line ${e.line} ${e.from}-${e.to}, at no token beside it`);
    });
    if (events.some((e) => e.kind !== 'trace' && e.tells)) columnFaults.push(`${file}: a view line with a kind`);
    // each view line's kind is the word it begins with
    const word = { read: 'read', token: 'token', step: 'expr', call: 'call', return: 'return', tree: 'tree' };
    const misnamed = events.find((e) => e.kind === 'trace' ? e.text.startsWith('  ') : !e.text.startsWith(`  ${word[e.kind]} `));
    if (misnamed) columnFaults.push(`${file.slice(root.length + 1)}: ${misnamed.kind} for ${misnamed.text}`);
  }
  check(`timeline of ${files.length} golden sources and examples, joined, is mirel-explain's output`, mismatches === 0 && files.length > 50,
    `${mismatches} of ${files.length} differ`);
  check('every token\'s columns cut its text out of its read, every event of its kind, a diagnostic at its token', columnFaults.length === 0,
    columnFaults.slice(0, 6).join('\n'));
});

// TABs, CR LF, a long name, a string with an escape, illegal characters and
// a UTF-8 character before a token: the columns by hand, and the editor's
// mark of each token while stepping.
scenario('token columns', async () => {
  const page = await openPage();
  const source = '/* \xc3\xa9 */ int q;\r\n\tint\tabc;\r\nint a_long_name_of_thirty_two_chars;\r\n@ int z; $\r\nf()\r\n{\r\n\tz = "a\\tb" + 1;\r\n}\r\n';
  const bytes = [...Buffer.from(source, 'latin1')];
  const events = await page.evaluate((b) => window.mirel.timeline(new Uint8Array(b)), bytes);
  const tokens = events.filter((e) => e.kind === 'token').map((e) => `${e.line}:${e.from}-${e.to}`);
  const want = ['1:1-9', '1:10-13', '1:14-15', '1:15-16', '2:2-5', '2:6-9', '2:9-10', '3:1-4', '3:5-36', '3:36-37',
    '4:1-2', '4:3-6', '4:7-8', '4:8-9', '4:10-11', '5:1-2', '5:2-3', '5:3-4', '6:1-2', '7:2-3', '7:4-5', '7:6-12'];
  check('token columns by hand', tokens.join(' ') === want.join(' '), `${tokens.join(' ')}\nwant\n${want.join(' ')}`);
  check('a read\'s columns are those of its stored text (CR LF as one)', events.filter((e) => e.kind === 'read').map((e) => e.to).join() === '17,11,38,12,5,3,18',
    events.filter((e) => e.kind === 'read').map((e) => `${e.text} ${e.from}-${e.to}`).join('\n'));
  await openSource(page, bytes, 'columns.c');
  const marks = [];
  await stepperKey(page, 'Home');
  for (let i = 1; i <= events.length; i++) {
    const e = events[i - 1];
    if (await atStep(page, i) !== i) { marks.push(`the page never got to step ${i}`); break; }
    if (e.kind === 'token') {
      // the editor shows the UTF-8 text as characters; a comment's text is
      // its "/", its columns those of the whole comment
      const text = / 20 Comment /.test(e.text) ? '/* \u00e9 */' : unescapeView(/"(.*)"$/.exec(e.text)[1]);
      const shown = await page.$$eval('#editor .cm-current-token', (els) => els.map((el) => el.textContent).join(''));
      if (shown !== text) marks.push(`step ${i}: ${JSON.stringify(shown)} for ${JSON.stringify(text)}`);
    }
    await page.keyboard.press('ArrowRight');
  }
  check('the editor marks each token\'s exact text while stepping', marks.length === 0, marks.join('\n'));
});

scenario('stepping forward gives mirel\'s trace', async () => {
  const page = await openPage();
  await openSource(page, road, 'road.c');
  const events = await page.evaluate((src) => window.mirel.timeline(src), road);
  await stepperKey(page, 'Home');
  const faults = [];
  for (let n = 1; n <= events.length; n++) {
    if (await atStep(page, n) !== n) { faults.push(`at step ${n} the page is at ${await stepOf(page)}`); break; }
    const printed = events.slice(0, n).filter((e) => e.kind === 'trace').map((e) => e.text);
    const rows = await page.$$eval('#trace-pane .trace-row', (r) => r.map((x) => [x.textContent, x.classList.contains('newest')]));
    const newest = rows.filter((r) => r[1]).map((r) => r[0]);
    if (rows.map((r) => r[0]).join('\n') !== printed.join('\n') || (printed.length && newest.join() !== printed[printed.length - 1]))
      faults.push(`step ${n}: ${JSON.stringify(rows)} want ${JSON.stringify(printed)}`);
    await page.keyboard.press('ArrowRight');
  }
  check('each step shows the trace lines printed so far, the newest highlighted', faults.length === 0, faults.slice(0, 3).join('\n'));
  await eventually('the last step shows mirel\'s exact trace', async () => [await traceText(page), await stepOf(page)],
    ([t, n]) => t === roadOut && n === events.length);
  // End and Home, and the buttons
  await page.keyboard.press('Home');
  const atHome = await atStep(page, 1);
  await page.click('#stepper-pane .stepper-last');
  const atLast = await atStep(page, events.length);
  await page.click('#stepper-pane .stepper-back');
  const back = await atStep(page, events.length - 1);
  await page.click('#stepper-pane .stepper-first');
  await page.click('#stepper-pane .stepper-forward');
  const forward = await atStep(page, 2);
  check('Home, Last, Back, First and Forward', atHome === 1 && atLast === events.length && back === events.length - 1 && forward === 2,
    `${atHome} ${atLast} ${back} ${forward}`);
  // Play at the fastest speed runs to the end by itself
  await page.selectOption('#stepper-pane .stepper-speed', '100');
  await page.click('#stepper-pane .stepper-play');
  check('Play runs to the last step', await atStep(page, events.length) === events.length);
});

scenario('back to the start and forward again gives the same states', async () => {
  const page = await openPage();
  const source = 'int x;\nf(a)\nint a;\n{\n  int y;\n  y = (a + 1) * 2;\n  if (y > 3) { int z; z = y; }\n}\n';
  await openSource(page, source, 'states.c');
  const count = (await page.evaluate((src) => window.mirel.timeline(src), source)).length;
  await stepperKey(page, 'Home');
  await atStep(page, 1);
  const forward = [await stateOf(page)];
  for (let n = 2; n <= count; n++) { await page.keyboard.press('ArrowRight'); await atStep(page, n); forward.push(await stateOf(page)); }
  let differs = [];
  for (let n = count - 1; n >= 1; n--) {
    await page.keyboard.press('ArrowLeft');
    await atStep(page, n);
    if (await stateOf(page) !== forward[n - 1]) differs.push(`back at step ${n}`);
  }
  for (let n = 2; n <= count; n++) {
    await page.keyboard.press('ArrowRight');
    await atStep(page, n);
    if (await stateOf(page) !== forward[n - 1]) differs.push(`forward again at step ${n}`);
  }
  check('the states going back and forward again are those going forward', differs.length === 0 && new Set(forward).size === count,
    `${differs.slice(0, 5).join(', ')}; ${new Set(forward).size} distinct states of ${count}`);
  // the state at a step: the symbol table as it stands, the read's line and the token
  await stepperKey(page, 'Home');
  const events = await page.evaluate((src) => window.mirel.timeline(src), source);
  const zAdded = events.findIndex((e) => e.text.includes('added z')) + 1;
  await page.fill('#stepper-pane .stepper-slider', String(zAdded));
  await atStep(page, zAdded);
  const table = await page.textContent('#symbols-pane .symbols');
  const read = await page.$$eval('#editor .cm-read-line', (l) => l.map((x) => x.textContent));
  check('the slider goes to a step; its symbol table and read line', await stepOf(page) === zAdded &&
    table.includes('Scope level 2, opened on line 7') && table.includes('z-67') && read.join() === '  if (y > 3) { int z; z = y; }',
    `${await stepOf(page)} ${table} ${JSON.stringify(read)}`);
  const unread = await page.$$eval('#editor .cm-unread', (l) => l.map((x) => x.textContent).join(''));
  check('the text not read yet is dimmed', unread.startsWith('; z = y; }') && unread.endsWith('}'), JSON.stringify(unread));
});

scenario('the drawn stack is the step line at every step', async () => {
  const page = await openPage();
  const source = 'f()\n{\nint x, y;\nx = (1 + 2) * 3;\ny = x - -x, x;\nx = y == (x <= 2) && y;\nx = y * ;\n}\n';
  const scratch = mkdtempSync(join(tmpdir(), 'mirel-steps-'));
  writeFileSync(join(scratch, 'steps.c'), source);
  const want = explain(join(scratch, 'steps.c'), ['--steps']).split('\n').filter((l) => l.startsWith('  expr '))
    .map((l) => l.replace(/^  expr \d+ /, ''));
  rmSync(scratch, { recursive: true, force: true });
  await openSource(page, source, 'steps.c');
  const events = await page.evaluate((src) => window.mirel.timeline(src), source);
  await stepperKey(page, 'Home');
  const drawn = [], faults = [];
  for (let n = 1; n <= events.length; n++) {
    if (await atStep(page, n) !== n) { faults.push(`the page never got to step ${n}`); break; }
    if (events[n - 1].kind === 'step') {
      const d = await drawnStep(page);
      drawn.push(d.line);
      const [, stack, input, f, g] = /^  expr \d+ (.*) \| "(.*)" f (-?\d+) g (-?\d+) /.exec(events[n - 1].text);
      // the rows by the tokens' source forms too, told here from their texts
      // (this program has no name E): a row of the same f but another token fails
      const top = stack.split(' ').filter((w) => w !== 'E').at(-1);
      const formOf = (text) => (text === '$' || text === ';' ? '' : /^[0-9]/.test(text) ? 'integer'
        : /^[A-Za-z]/.test(text) ? 'name' : text);
      if (d.decidingF !== f || d.decidingG !== g || d.fForm !== formOf(top) || d.gForm !== formOf(input))
        faults.push(`step ${n}: rows f ${d.fForm} ${d.decidingF} g ${d.gForm} ${d.decidingG}, want ${formOf(top)} ${f} ${formOf(input)} ${g}`);
    }
    await page.keyboard.press('ArrowRight');
  }
  check('the drawn stack at each expression step is mirel-explain --steps\'s line', want.length > 40 && drawn.join('\n') === want.join('\n'),
    difference(drawn.join('\n'), want.join('\n')));
  check('the deciding rows of the f and g table are highlighted', faults.length === 0, faults.slice(0, 4).join('\n'));
  check('the last step shows the fatal message under the steps',
    (await page.$$eval('#steps-pane .steps tr.fatal', (r) => r.map((x) => x.textContent))).join() === 'Expression error:  E * E required (7).');
});

// The routines open at a step, as mirel-explain's call and return lines up
// to it leave them: the call lines without their return, innermost first.
function openCalls(lines, upTo) {
  const open = [];
  for (const line of lines.slice(0, upTo)) {
    const m = /^  (call|return) (\d+) (\d+) (\S+) "(.*)"$/.exec(line);
    if (!m) continue;
    if (m[1] === 'call') open.push(`${m[4]} line ${m[2]} "${m[5]}"`);
    else open.pop();
  }
  return open.reverse();
}

scenario('the calls pane at each step is the open call lines', async () => {
  const page = await openPage();
  const file = join(root, 'examples/protocol.c');
  const source = readFileSync(file, 'latin1');
  const lines = explain(file).split('\n');
  await openSource(page, source, 'protocol.c');
  const events = await page.evaluate((src) => window.mirel.timeline(src), source);
  await stepperKey(page, 'Home');
  const faults = [];
  let deepest = 0;
  for (let n = 1; n <= events.length; n++) {
    if (await atStep(page, n) !== n) { faults.push(`the page never got to step ${n}`); break; }
    const shown = await page.$$eval('#calls-pane .frame', (rows) => rows.map((r) =>
      [...r.querySelectorAll('.routine, .frame-line, .frame-token')].map((s) => s.textContent).join(' ')));
    // at a return line the routine returning still stands on top
    const want = openCalls(lines, events[n - 1].kind === 'return' ? n - 1 : n);
    if (shown.join('\n') !== want.join('\n')) faults.push(`step ${n} (${events[n - 1].text}):\n  ${shown.join(' | ')}\n  want ${want.join(' | ')}`);
    deepest = Math.max(deepest, want.length);
    await page.keyboard.press('ArrowRight');
  }
  check('the frames at every step are the open calls, innermost on top', faults.length === 0 && deepest >= 8,
    `deepest ${deepest}\n${faults.slice(0, 3).join('\n')}`);
  // inside the while's body: the open path in the tree of the construct, the current call highlighted
  const inBody = events.findIndex((e) => e.text === '  call 35 8 parse_expression "x"') + 1;
  await page.fill('#stepper-pane .stepper-slider', String(inBody));
  await atStep(page, inBody);
  const tree = await page.evaluate(() => ({
    open: [...document.querySelectorAll('#calls-pane .call-node.open > .call-label .routine')].map((e) => e.textContent),
    current: [...document.querySelectorAll('#calls-pane .call-node.current > .call-label')].map((e) => e.textContent),
    top: document.querySelector('#calls-pane .frame.current .routine')?.textContent,
    done: [...document.querySelectorAll('#calls-pane .call-node:not(.open) > .call-label')].map((e) => e.textContent),
  }));
  check('the tree of calls: the open path, the call just made highlighted, the calls returned with both tokens',
    tree.open.join() === 'parse_external_declaration,parse_parameter_list,parse_parameter_declarations,parse_block_body,' +
      'parse_statement,parse_while,parse_statement,parse_expression' &&
    tree.current.join() === 'parse_expression"x"' && tree.top === 'parse_expression' &&
    tree.done.includes('parse_statement"x"→ ";"') && tree.done.includes('parse_expression"x"→ ")"'), JSON.stringify(tree));
});

scenario('the tree pane at each tree line is the tree line, on every example and every rule', async () => {
  const page = await openPage();
  const faults = [];
  let trees = 0;
  // every example, and the case of mirel-explain's golden files that has every rule of the trees
  const sources = readdirSync(join(root, 'examples')).filter((f) => f.endsWith('.c')).sort().map((f) => join(root, 'examples', f));
  for (const file of [...sources, join(root, 'tests/explain/tree_rules.c')]) {
    const f = file.slice(root.length + 1);
    const lines = explain(file).split('\n');
    const steps = lines.map((l, i) => [l, i + 1]).filter(([l]) => l.startsWith('  tree '));
    if (steps.length === 0) continue;
    await openSource(page, readFileSync(file, 'latin1'), f);
    for (const [line, n] of steps) {
      await page.fill('#stepper-pane .stepper-slider', String(n));
      if (await atStep(page, n) !== n) { faults.push(`${f}: the page never got to step ${n}`); break; }
      const shown = await page.evaluate(() => ({
        tree: document.querySelector('#tree-pane').dataset.tree,
        // the drawing's root: the node under the bottom entry, its title the whole tree
        root: document.querySelector('#tree-pane .tree-node title')?.textContent ?? null,
        text: document.querySelector('#tree-pane .tree-text')?.textContent ?? null,
      }));
      const want = line.replace(/^  tree \d+ /, '');
      const drawn = want === '(none)' ? shown.root === null : shown.root === want || shown.text === `$ ${want}`;
      if (shown.tree !== want || !drawn) faults.push(`${f} step ${n}: ${JSON.stringify(shown)} want ${want}`);
      trees++;
    }
  }
  check('on every example the tree drawn at each tree line is that line\'s tree', faults.length === 0 && trees > 30,
    `${trees} trees\n${faults.slice(0, 4).join('\n')}`);
});

scenario('stepping back through a reduction undoes it in the tree pane', async () => {
  const page = await openPage();
  const source = 'f()\n{\nx = (a + b) * -c, g(x, );\n}\n';
  await openSource(page, source, 'undo.c');
  const events = await page.evaluate((src) => window.mirel.timeline(src), source);
  const forestAt = async (n) => {
    await page.fill('#stepper-pane .stepper-slider', String(n));
    await atStep(page, n);
    return page.evaluate(() => ({ forest: document.querySelector('#tree-pane').dataset.forest,
      nodes: document.querySelectorAll('#tree-pane .tree-node').length,
      newest: [...document.querySelectorAll('#tree-pane .tree-node.newest title')].map((t) => t.textContent) }));
  };
  const faults = [];
  let reductions = 0;
  for (let n = 1; n < events.length; n++) {
    if (!/ reduce$/.test(events[n - 1].text)) continue;
    // the step after a reduction: the next step line
    let next = n + 1;
    while (events[next - 1].kind !== 'step') next++;
    const before = await forestAt(n), after = await forestAt(next), again = await forestAt(n);
    reductions++;
    if (after.forest === before.forest || after.newest.length !== 1) faults.push(`step ${n}: ${JSON.stringify([before, after])}`);
    if (JSON.stringify(again) !== JSON.stringify(before)) faults.push(`back at step ${n}: ${JSON.stringify(again)} want ${JSON.stringify(before)}`);
  }
  check('each reduction adds a tree, the newest highlighted; stepping back gives the stack\'s trees before it',
    faults.length === 0 && reductions > 10, `${reductions} reductions\n${faults.slice(0, 3).join('\n')}`);
  const done = events.findIndex((e) => e.kind === 'tree') + 1;
  const whole = await forestAt(done);
  check('at the tree line the bottom entry holds the whole tree', whole.forest === '$ {((x = ((a + b) * (- c))), g(x, ))}', whole.forest);
  // clicking a node marks its tokens in the editor
  await page.click('#tree-pane .tree-node[aria-label^="((a + b) * (- c)):"]');
  await eventually('a click on a node marks its tokens in the editor',
    () => page.$$eval('#editor .cm-tree-picked', (m) => m.map((x) => x.textContent).join('')), (t) => t === '(a + b) * -c');
  await page.focus('#tree-pane .tree-node[aria-label^="g(x, ):"]');
  await page.keyboard.press('Enter');
  await eventually('Enter on a node marks its tokens', () => page.$$eval('#editor .cm-tree-picked', (m) => m.map((x) => x.textContent).join('')),
    (t) => t === 'g(x, )');
  await stepperKey(page, 'ArrowLeft');
  await eventually('another step drops the mark', () => page.$$eval('#editor .cm-tree-picked', (m) => m.length), (k) => k === 0);
});

scenario('symbol table follows the cursor', async () => {
  const page = await openPage();
  const scopes = readFileSync(join(root, 'examples/scopes.c'), 'utf8');
  await openSource(page, scopes, 'scopes.c');
  const tableAt = async (line) => {
    await cursorToLine(page, line);
    await waitFor(page, (l) => document.body.dataset.viewsLine === l, String(line));
  };
  const scopesShown = () => page.$$eval('#symbols-pane .scope', (s) => s.map((x) => [...x.querySelectorAll('tbody tr')].map((r) => r.cells[0].textContent).join(' ')));
  const tables = [
    ['line 19: the scopes open there, with i and s', 19, ['count limit square n first last', 'i', 's']],
    ['line 22, three blocks deep: over too', 22, ['count limit square n first last', 'i', 's', 'over']],
    ['line 11: the function\'s scope closed', 11, ['count limit square n']],
    ['the last line: the table the run ended with', 32, ['count limit square n first last']],
  ];
  for (const [what, line, want] of tables) {
    await tableAt(line);
    await eventually(what, scopesShown, (shown) => JSON.stringify(shown) === JSON.stringify(want));
  }
});

scenario('selection with the views in the trace', async () => {
  const page = await openPage();
  const scopes = readFileSync(join(root, 'examples/scopes.c'), 'utf8');
  await openSource(page, scopes, 'scopes.c');
  await cursorToLine(page, 9);
  await waitFor(page, () => document.body.dataset.viewsLine === '9');
  await page.check('#show-views');
  await page.click('#trace-pane .trace-row:has-text("Line 5:  added n")');
  const selectedRows = () => page.$$eval('#trace-pane .trace-row.selected', (r) => r.map((x) => x.textContent).join());
  await eventually('a click with the views on selects exactly that line', async () =>
    [await selectedRows(), (await page.textContent('#editor .cm-activeLineGutter')).trim()],
  ([rows, gutter]) => rows === 'Line 5:  added n onto symbol table at offset 4.' && gutter === '5');
  // a view line too, and the symbol table after the mirel line before it
  await page.click('#trace-pane .trace-row:has-text("token 5 1 Identifier \\"square\\"")');
  await eventually('a click on a view line selects it', selectedRows, (t) => t === '  token 5 1 Identifier "square"', String);
  await page.uncheck('#show-views');
  await eventually('views off: the mirel line before it stays selected', selectedRows,
    (t) => t === 'Line 3:  added limit onto symbol table at offset -6.', String);
});

scenario('diagnostic and input-end marks', async () => {
  const page = await openPage();
  // [what, source, the line the input ended on, the text not read (without
  // the placeholders the editor draws for a NUL or a Ctrl-Z), diagnostics,
  // what the reads pane says of that line]
  const cases = [
    ['a NUL', 'int a;\n\0junk\nint b;\n', 2, 'junk\nint b;\n', [], 'The input ended at column 1'],
    ['a Ctrl-Z', 'int a;\nint b;\x1aint c;\n', 2, 'int c;\n', [], 'The input ended at column 7'],
    ['an unterminated string', 'int a;\n"abc\nint b;\n', 2, 'int b;\n', ['?SYNTAX ERROR on line 2.  EOF in middle string.'], 'The input ended at column 6'],
    ['a fatal stop', 'int a;\nint a;\nint b;\n', 2, ';\nint b;\n', ['a on line 2 already exists in scope.'], 'The run stopped on this line'],
    ['an illegal character', 'int a; #\nint b;\n', 0, '', ['?SYNTAX ERROR on line 1.  Illegal character.'], ''],
    // a fatal stop on a last line without a newline is the parser's, not the reader's
    ['a fatal stop on a last line without a newline', 'f()\n{\na = ;', 3, '', ['Expression error:  E = E required (3).'],
      'Line 3 has 5 characters, taken in one read. The run stopped on this line: Expression error:  E = E required (3).'],
    // two messages on one line, both shown
    ['a string to the end of the input, then a stop on its line', 'f()\n{\nint a;\na = "abc;\na = 1;\n}\n', 4, 'a = 1;\n}\n',
      ['?SYNTAX ERROR on line 4.  EOF in middle string.  Expression error:  E = E required (4).'],
      'The run stopped on this line: Expression error:  E = E required (4).'],
    // marked where it opened, not on the empty line where the input ended
    ['an unterminated comment', 'int a;\nint b; /* x\ny\n', 0, '',
      ['?SYNTAX ERROR on line 4.  EOF in middle of comment. (it began here; the input ended on line 4)'], ''],
  ];
  for (const [what, source, endLine, unreadWant, diagnostics, readsSay] of cases) {
    await openSource(page, source, 'marks.c');
    // the dimmed text from the first line that has some to the end
    const unreadText = () => page.evaluate(() => {
      // a line not read at all is dimmed as a line, the rest of one by a mark
      const lines = [...document.querySelectorAll('#editor .cm-line')].map((line) => line.classList.contains('cm-unread')
        ? [true, line.textContent]
        : [line.querySelector('.cm-unread') !== null, [...line.querySelectorAll('.cm-unread')].map((u) => u.textContent).join('')]);
      const first = lines.findIndex((l) => l[0]);
      return first < 0 ? '' : lines.slice(first).map((l) => l[1]).join('\n').replace(/[\u2400\u2022]/g, '');
    });
    await eventually(`${what}: the text not read is dimmed`, unreadText, (t) => t === unreadWant,
      (t) => `${JSON.stringify(t)} want ${JSON.stringify(unreadWant)}`);
    await eventually(`${what}: each diagnostic marked with its message`,
      () => page.$$eval('#editor .cm-diagnostic-line', (l) => l.map((x) => x.dataset.message)),
      (marked) => JSON.stringify(marked) === JSON.stringify(diagnostics));
    if (what === 'an unterminated comment')
      await eventually(`${what}: marked on the line where it opened`,
        () => page.$$eval('#editor .cm-line', (l) => l.flatMap((x, i) => (x.classList.contains('cm-diagnostic-line') ? [i + 1] : []))),
        (lines) => JSON.stringify(lines) === '[2]');
    if (endLine) {
      await cursorToLine(page, endLine);
      await waitFor(page, (l) => document.body.dataset.viewsLine === l, String(endLine));
      await eventually(`${what}: the reads pane tells where the input ended`, () => page.textContent('#tokens-pane .reads-head'),
        (head) => head.includes(readsSay), String);
    }
  }
  // the Ctrl-Z: line 2 has 13 characters, its read stored the 6 before it
  await openSource(page, 'int a;\nint b;\x1aint c;\n', 'ctrlz.c');
  await page.click('#editor .cm-content');
  await page.keyboard.press('Control+Home');
  await page.keyboard.press('ArrowDown');
  await waitFor(page, () => document.body.dataset.viewsLine === '2');
  await eventually('Ctrl-Z: the read of 6 characters told as such', () => page.textContent('#tokens-pane .reads-head'),
    (head) => head === 'Line 2 has 13 characters; its read stored 6 of them. The input ended at column 7: nothing after it was read.', String);
});

// A diagnostic printed inside an expression does not cut it in two: under
// the cursor and at every step of it the steps pane holds all its steps,
// the diagnostic in its place among them.
scenario('an expression with a diagnostic inside', async () => {
  const page = await openPage();
  const source = 'f()\n{\nint a;\na = "abc;\na = 1;\n}\n';
  await openSource(page, source, 'string.c');
  const rows = () => page.$$eval('#steps-pane .steps tbody tr:not([hidden])', (r) => r.map((x) => `${x.className.replace(' current', '')}: ${x.cells[0].textContent}`));
  const whole = ['shift: $', 'reduce: $ a', 'shift: $ E', 'note: ?SYNTAX ERROR on line 4.  EOF in middle string.', 'reduce: $ E =',
    'fatal: Expression error:  E = E required (4).'];
  await page.click('#editor .cm-content');
  await page.keyboard.press('Control+Home');
  for (let i = 0; i < 3; i++) await page.keyboard.press('ArrowDown');
  for (let i = 0; i < 4; i++) await page.keyboard.press('ArrowRight');
  await waitFor(page, () => document.body.dataset.viewsLine === '4');
  await eventually('under the cursor: every step, the diagnostic among them', rows, (r) => JSON.stringify(r) === JSON.stringify(whole));
  // at the diagnostic's step and the one after: the steps so far, none left out
  const events = await page.evaluate((src) => window.mirel.timeline(src), source);
  const at = events.findIndex((e) => e.tells === 'diagnostic') + 1;
  await stepperKey(page, 'Home');
  await stepperKey(page, 'ArrowRight', at - 1);
  await atStep(page, at);
  await eventually(`at step ${at}, the diagnostic: the steps before it too`, rows, (r) => JSON.stringify(r) === JSON.stringify(whole.slice(0, 4)));
  await stepperKey(page, 'ArrowRight', 2);
  await atStep(page, at + 2);
  await eventually(`at step ${at + 2}: the steps before and after it`, rows, (r) => JSON.stringify(r) === JSON.stringify(whole.slice(0, 5)));
});

scenario('a share link with a step', async () => {
  const page = await openPage();
  await openSource(page, road, 'road.c');
  await stepperKey(page, 'Home');
  await stepperKey(page, 'ArrowRight', 11);
  await atStep(page, 12);
  await page.click('#share');
  await waitFor(page, () => document.querySelector('#share-link').value.includes('#src='));
  // a page opened from disk offers the fragment alone, for any copy of the page
  const offered = await page.inputValue('#share-link');
  const link = offered.startsWith('#') ? await page.evaluate(() => location.href.replace(/#.*$/, '')) + offered : offered;
  const wanted = await stateOf(page);
  const opened = await openPage(link);
  await atStep(opened, 12);
  await eventually('the link holds the step and opens at it', () => stateOf(opened), (state) => link.endsWith('&step=12') && state === wanted,
    (state) => `${link.slice(-20)}\n${state}\n${wanted}`);
  // an embed: the panes the fragment names, and the stepper
  const embed = await openPage(`${link}&panes=editor,steps`);
  await atStep(embed, 12);
  const visible = await embed.$$eval('main > .pane', (p) => p.filter((x) => !x.hidden && x.getBoundingClientRect().height > 0).map((x) => x.dataset.pane));
  // of the header only its heading, which takes no room on the screen
  const header = await embed.evaluate(() => ({ box: document.querySelector('header').getBoundingClientRect().height,
    shown: [...document.querySelectorAll('header > *')].filter((e) => getComputedStyle(e).display !== 'none').map((e) => e.tagName).join(),
    heading: document.querySelector('h1')?.textContent }));
  check('an embed shows the named panes and the stepper', visible.join() === 'editor,stepper,steps' &&
    header.box <= 1 && header.shown === 'H1' && header.heading === 'mirel playground', `${visible.join()} ${JSON.stringify(header)}`);
  // the parser's structure embedded: the calls and the tree, following the step
  const structure = await openPage(`${link}&panes=calls,tree`);
  await atStep(structure, 12);
  const shown = await until(() => structure.evaluate(() => ({
    panes: [...document.querySelectorAll('main > .pane')].filter((x) => !x.hidden && x.getBoundingClientRect().height > 0).map((x) => x.dataset.pane),
    frames: document.querySelectorAll('#calls-pane .frame').length })), (v) => v.frames > 0);
  check('an embed of the calls and the tree', shown.panes.join() === 'stepper,calls,tree' && shown.frames > 0, JSON.stringify(shown));
});

// A share link's fragment for source (a string, one char a byte), as Share
// writes it (deflate in the zlib format, base64url), with more keys after.
const fragmentOf = (source, more = '') => `#src=${deflateSync(Buffer.from(source, 'latin1')).toString('base64url')}${more}`;

// A fragment changed in an open page (a second link pasted, a script of the
// page around an iframe) opens its step; the address follows the stepper
// with no new history entry; Share shares the step on screen.
scenario('links follow the stepper', async () => {
  const link = `${pageUrl}${fragmentOf(road, '&step=12')}`;
  const page = await openPage(link);
  await atStep(page, 12);
  await page.evaluate(() => { location.hash = location.hash.replace('step=12', 'step=20'); });
  await eventually('a new fragment opens its step', () => stepOf(page), (n) => n === 20, String);
  const entries = await page.evaluate(() => history.length);
  await stepperKey(page, 'ArrowRight', 3);
  await atStep(page, 23);
  await eventually('the address follows the stepper', () => page.evaluate(() => location.hash), (h) => h.endsWith('&step=23'), String);
  check('without a new history entry', await page.evaluate(() => history.length) === entries);
  await page.click('#share');
  await waitFor(page, () => document.querySelector('#share-link').value.includes('&step='));
  await stepperKey(page, 'ArrowRight');
  await atStep(page, 24);
  await eventually('the Share field holds the step on screen', () => page.inputValue('#share-link'), (v) => v.endsWith('&step=24'), String);
  // a page in an iframe, its fragment changed by the page around it (a
  // page of its own, served from another port)
  const scratch = mkdtempSync(join(tmpdir(), 'mirel-host-'));
  writeFileSync(join(scratch, 'host.html'),
    `<!doctype html><title>host</title><iframe id="lesson" title="lesson" width="900" height="560" src="${servedUrl}${fragmentOf(road, '&step=5')}"></iframe>`);
  const hostServer = await serveFile(join(scratch, 'host.html'));
  ownUrls.add(hostServer.url);
  const host = await context.newPage();
  await host.goto(hostServer.url);
  const frame = () => host.frames().find((f) => f.url().startsWith(servedUrl));
  const frameStep = () => frame()?.evaluate(() => Number(document.body.dataset.step || 0)).catch(() => 0) ?? 0;
  await eventually('the iframe opens at its link\'s step', frameStep, (n) => n === 5, String);
  await host.evaluate((src) => { document.querySelector('#lesson').src = src; }, `${servedUrl}${fragmentOf(road, '&step=9')}`);
  await eventually('a script\'s new fragment for the iframe opens its step', frameStep, (n) => n === 9, String);
  await host.close();
  hostServer.close();
  rmSync(scratch, { recursive: true, force: true });
});

// After Presenter or a resize the current steps row is still in view, and
// Follow cursor leaves the focus on a control of the stepper.
scenario('the current steps row in view; the focus after Follow cursor', async () => {
  const page = await openPage();
  // an expression of many steps over eight lines
  const source = `f()\n{\nint a;\na = ${Array(8).fill('a + a + a + a').join(' +\n')};\n}\n`;
  await openSource(page, source, 'long.c');
  const events = await page.evaluate((src) => window.mirel.timeline(src), source);
  const at = events.findLastIndex((e) => e.kind === 'step') - 3 + 1;
  await page.fill('#stepper-pane .stepper-slider', String(at));
  await atStep(page, at);
  const rowInView = () => page.evaluate(() => {
    const row = document.querySelector('#steps-pane .steps tr.current');
    const box = row?.closest('.scroll').getBoundingClientRect(), r = row?.getBoundingClientRect();
    return Boolean(row) && r.top >= box.top && r.bottom <= box.bottom;
  });
  await eventually('the current row in view at the step', rowInView, (v) => v === true, String);
  await page.click('#presenter');
  await eventually('the current row in view after Presenter', rowInView, (v) => v === true, String);
  await page.setViewportSize({ width: 1000, height: 600 });
  await eventually('the current row in view after a resize', rowInView, (v) => v === true, String);
  await page.click('#presenter');
  await page.setViewportSize({ width: 1600, height: 1000 });
  await page.focus('#stepper-pane .stepper-stop');
  await page.keyboard.press('Enter');
  await atStep(page, 0);
  await eventually('Follow cursor leaves the focus on the stepper\'s First', () => page.evaluate(() => document.activeElement?.className ?? ''),
    (c) => c === 'stepper-first', String);
});

// A program of more than 20,000 lines: the views are those of a window of
// lines, and the steps keep the numbers of mirel-explain's lines; a step
// outside the window moves it; a link's step opens that event or says the
// run has none.
scenario('a long program\'s steps numbered as mirel-explain\'s lines', async () => {
  const source = `f()\n{\nint x;\n${'x = 1;\n'.repeat(25000)}}\n`;
  const page = await openPage();
  const events = await page.evaluate((src) => window.mirel.timeline(src), source);
  await page.close();
  const middle = events.findIndex((e) => e.text.startsWith('  expr 16046 ')) + 1;
  const opened = await openPage(`${pageUrl}${fragmentOf(source, `&step=${middle}`)}`);
  const label = () => opened.textContent('.stepper-position');
  const says = (n) => { const e = events[n - 1]; return `step ${n} of ${events.length} · ${{ read: 'a read', token: 'a token', step: 'an expression step', trace: 'a trace line' }[e.kind]} on line ${e.line}`; };
  await eventually('a link\'s step is the event of mirel-explain\'s line of that number', label,
    (t) => t.startsWith(says(middle)) && / · views of lines 15046–17046 \(steps \d+–\d+\)$/.test(t), String);
  await eventually('the tokens pane at that step\'s line', () => opened.textContent('#tokens-pane .pane-title-detail'),
    (t) => t === 'line 16046 so far', String);
  await stepperKey(opened, 'End');
  await eventually('the last step, outside the window: the window moves to it', label,
    (t) => t.startsWith(says(events.length)) && t.includes('views of lines 24005–'), String);
  await eventually('and the trace shows its last line', () => opened.textContent('#trace-pane .trace-row.newest').catch(() => ''),
    (t) => t === 'Main:  END OF FILE.', String);
  await stepperKey(opened, 'Home');
  await eventually('the first step, the window back at the start', label, (t) => t.startsWith(says(1)), String);
  const past = await openPage(`${pageUrl}${fragmentOf(source, `&step=${events.length + 5}`)}`);
  await eventually('a link\'s step past the run\'s end is told missing', () => past.textContent('.stepper-position'),
    (t) => t === `the link's step ${events.length + 5} is not in this run of ${events.length} steps`, String);
});

// Stepping a program of 10,000 lines: forward and back near the start and
// near the end, and the jumps between them, each step where the keys put it
// and drawn. (How long a step takes to draw: bench.mjs.)
scenario('stepping a program of 10,000 lines', async () => {
  const scratch = mkdtempSync(join(tmpdir(), 'mirel-browser-'));
  const path = join(scratch, 'ten.c');
  const made = spawnSync('python3', [join(root, 'bench/generate.py'), '--seed', '3', '0.33', path]);
  const source = made.status === 0 ? readFileSync(path) : null;
  rmSync(scratch, { recursive: true, force: true });
  if (!source) { check('bench/generate.py made the program', false, String(made.stderr)); return; }
  const lines = source.toString('latin1').split('\n').length - 1;
  const page = await openPage();
  await openSource(page, source, 'ten.c');
  await waitFor(page, () => document.querySelector('.stepper-position').textContent.includes('steps'));
  const count = Number(/^(\d+) steps/.exec(await page.textContent('.stepper-position'))[1]);
  await stepperKey(page, 'Home');
  await atStep(page, 1);
  const keys = [];
  for (let i = 0; i < 200; i++) keys.push(i === 100 ? 'End' : i === 199 ? 'Home' : i % 100 < 50 ? 'ArrowRight' : 'ArrowLeft');
  const faults = [];
  let want = 1;
  for (const key of keys) {
    await page.keyboard.press(key);
    // past the last step, the stepper stays at it
    want = key === 'End' ? count : key === 'Home' ? 1 : key === 'ArrowRight' ? Math.min(count, want + 1) : want - 1;
    if (await atStep(page, want) !== want) { faults.push(`${key}: at step ${await stepOf(page)}, want ${want}`); break; }
    // the position drawn is the step's, and at the last step the trace's last line is the newest
    const shown = await page.evaluate(() => ({ position: document.querySelector('.stepper-position').textContent,
      newest: document.querySelector('#trace-pane .trace-row.newest')?.textContent ?? '' }));
    if (!shown.position.startsWith(`step ${want} of ${count}`) || (want === count && shown.newest !== 'Main:  END OF FILE.'))
      faults.push(`${key} to step ${want}: ${JSON.stringify(shown)}`);
  }
  check('stepping 10,000 lines: each key puts the stepper where it says and draws it', lines >= 9000 && faults.length === 0,
    `${lines} lines, ${count} steps\n${faults.slice(0, 4).join('\n')}`);
});

// A screenshot of the whole page stepping through a failing program, kept.
scenario('screenshot', async () => {
  const shot = await openPage();
  const source = 'int x;\nf(a, b)\nint a;\n{\nint y;\ny = a + 1;\nwhile (y < b * 2)\n  y = (y + a) * ;\n}\n';
  await openSource(shot, source, 'loop.c');
  const events = await shot.evaluate((src) => window.mirel.timeline(src), source);
  // a reduce in the middle of line 8's expression
  const at = events.findIndex((e) => e.text.startsWith('  expr 8 $ E = ( E + a')) + 1;
  await shot.fill('#stepper-pane .stepper-slider', String(at));
  await atStep(shot, at);
  const early = await shot.$$eval('#editor .cm-fatal-line', (l) => l.length);
  await shot.click('#stepper-pane .stepper-last');
  await atStep(shot, events.length);
  const late = await until(() => shot.$$eval('#editor .cm-fatal-line', (l) => l.map((x) => x.dataset.message).join()),
    (t) => t === 'Expression error:  E * E required (8).');
  check('while stepping, a diagnostic is marked once it is printed', early === 0 && late === 'Expression error:  E * E required (8).',
    `${early} ${JSON.stringify(late)}`);
  await shot.fill('#stepper-pane .stepper-slider', String(at));
  await atStep(shot, at);
  // an old screenshot is removed first: the one checked is this run's
  const shotPath = join(outDir, 'mirel-playground.png');
  rmSync(shotPath, { force: true });
  const shotStart = Date.now();
  await shot.screenshot({ path: shotPath });
  const png = existsSync(shotPath) ? readFileSync(shotPath) : Buffer.alloc(0);
  const pngSize = png.length >= 24 && png.toString('latin1', 1, 4) === 'PNG' ? [png.readUInt32BE(16), png.readUInt32BE(20)] : [];
  check('screenshot kept', at > 0 && pngSize.join('x') === '1600x1000' && png.length > 30000 && statSync(shotPath).mtimeMs >= shotStart - 1000,
    `${png.length} bytes, ${pngSize.join('x') || 'not a PNG'}`);
});

const status = await suite.run({
  async after() { for (const p of context.pages()) await p.close(); },
  async finish() {
    check('no request left the page', strayRequests.length === 0, strayRequests.join('\n'));
    check('no error in the page', pageErrors.length === 0, pageErrors.join('\n'));
  },
});
await browser.close();
server.close();
process.exit(status);
