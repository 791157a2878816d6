// The playground on screens and in people's hands: the layout on a laptop,
// a monitor and a narrow window, axe-core in both themes, the settings kept
// across a reload, the share link (from disk, too long, broken, kept in step
// with the source), the focus and the keys in the trace, and the spoken status.
//
//   node test/screens.mjs PAGE [NAME...]
//
// PAGE is the built HTML file. Each scenario opens its own page in a fresh
// browser profile, so one can run and be read alone: NAME runs only the
// scenarios whose names hold it. Ends with the line "N passed, N failed"
// and a nonzero status on any failure.
import { readFileSync, existsSync } from 'node:fs';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { join, delimiter, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { deflateRawSync } from 'node:zlib';
import { chromium } from 'playwright-core';

const [pagePath, ...only] = process.argv.slice(2);
if (!pagePath) {
  console.error('usage: node test/screens.mjs PAGE [NAME...]');
  process.exit(2);
}
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

let passed = 0, failed = 0;
let current = '';
function check(name, ok, detail = '') {
  if (ok) passed++;
  else { failed++; console.log(`FAIL ${current}: ${name}${detail ? `\n${detail}` : ''}`); }
}

const scenarios = [];
const scenario = (name, run) => scenarios.push({ name, run });

// The machine's own Chromium, on PATH; the sandbox cannot start as root.
const chromiumPath = (process.env.PATH || '').split(delimiter).map((dir) => join(dir, 'chromium')).find(existsSync);
if (!chromiumPath) {
  console.error('chromium is not on PATH');
  process.exit(2);
}
const browser = await chromium.launch({ executablePath: chromiumPath, headless: true,
  chromiumSandbox: typeof process.getuid === 'function' && process.getuid() !== 0,
  args: ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-sync'] });

// The page from disk, and the same file from a server on the loopback address.
const fileUrl = pathToFileURL(resolve(pagePath)).href;
const server = createServer((request, response) => {
  response.writeHead(200, { 'content-type': 'text/html; charset=utf-8' });
  response.end(readFileSync(pagePath));
});
await new Promise((done) => server.listen(0, '127.0.0.1', done));
const servedUrl = `http://127.0.0.1:${server.address().port}/mirel-playground.html`;

// A scenario's pages share its profile (a reload keeps localStorage) and
// are closed with it. The clipboard is a list the test reads back.
let context = null;
const pageErrors = [];
async function open({ url = fileUrl, width = 1366, height = 657, init = null, ran = true } = {}) {
  if (!context) {
    context = await browser.newContext({ viewport: { width, height } });
    await context.addInitScript(() => {
      window.copied = [];
      Object.defineProperty(navigator, 'clipboard', { configurable: true,
        value: { writeText: async (text) => { window.copied.push(text); } } });
    });
  }
  if (init) await context.addInitScript(init);
  const page = await context.newPage();
  page.on('pageerror', (error) => pageErrors.push(`${current}: ${error}`));
  await page.setViewportSize({ width, height });
  await page.goto(url);
  if (ran) await page.waitForFunction(() => Number(document.body.dataset.runs || 0) > 0);
  return page;
}

const runsOf = (page) => page.evaluate(() => Number(document.body.dataset.runs || 0));
// Waits for a run after runs counted before.
const ranAfter = (page, before) => page.waitForFunction((n) => Number(document.body.dataset.runs || 0) > n, before);
async function openSource(page, text, name = 'test.c') {
  const before = await runsOf(page);
  await page.setInputFiles('#open', { name, mimeType: 'text/plain', buffer: Buffer.from(text, 'latin1') });
  await ranAfter(page, before);
}
const source = (page) => page.evaluate(() => String.fromCharCode(...window.mirel.source()));
const traceRows = (page) => page.$$eval('#trace-pane .trace-row', (rows) => rows.map((r) => r.textContent));
const fragmentOf = (link) => link.slice(link.indexOf('#'));

const road = 'int x;\nf(a, b)\nint a;\n{\nint y;\ny = a + 1;\n}\n';
// A program with something of every kind the panes colour: a comment on the
// line a trace click selects, an expression, a fatal expression error.
const colourful = 'int x;\nint y; /* y counts the steps */\nf()\n{\nx = y * 2;\nx = x + ;\n}\n';

// ---- Layout ----------------------------------------------------------------
// The source, the trace and the steps inside the window, none cut off and
// none too small to use; nothing to scroll sideways. On a laptop and a
// monitor every pane is in the window; in a narrow one the panes stack in
// reading order, the stepper (where the page has one, or a stand-in of a
// stepper's height) after the source.
const main = ['Source', 'Trace', 'Expression steps'];
const every = [...main, 'Tokens', 'Symbol table'];
const layouts = [
  { name: 'laptop 1366x657', width: 1366, height: 657, inside: every },
  { name: 'monitor 1920x1080', width: 1920, height: 1080, inside: every },
  { name: 'laptop 1366x657, presenter', width: 1366, height: 657, presenter: true, inside: main },
  { name: 'laptop 1366x657 with a stepper', width: 1366, height: 657, stepper: true, inside: [...every, 'Stepper'] },
  { name: 'narrow 800x1000', width: 800, height: 1000, inside: main, stacked: true },
  { name: 'narrow 800x1000 with a stepper', width: 800, height: 1000, stepper: true, inside: [...main, 'Stepper'], stacked: true },
];
for (const layout of layouts) {
  scenario(`layout: ${layout.name}`, async () => {
    const page = await open(layout);
    if (layout.presenter) await page.click('#presenter');
    if (layout.stepper) {
      await page.evaluate(() => {
        if (document.querySelector('main > section[aria-label="Stepper"]')) return;
        const stand = document.createElement('section');
        stand.className = 'pane';
        stand.setAttribute('aria-label', 'Stepper');
        stand.style.height = '52px';
        document.querySelector('#trace-pane').before(stand);
      });
    }
    // the steps of an expression shown, so the tables are full
    await page.click('#editor .cm-content');
    await page.keyboard.press('Control+End');
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('ArrowUp');
    await page.waitForFunction(() => document.querySelectorAll('#steps-pane .steps tbody tr').length > 2);
    const view = await page.evaluate(() => ({
      width: innerWidth, height: innerHeight, scrollWidth: document.documentElement.scrollWidth,
      panes: [...document.querySelectorAll('main > section')].map((s) => {
        const r = s.getBoundingClientRect();
        return { label: s.getAttribute('aria-label'), left: r.left, top: r.top, right: r.right, bottom: r.bottom, height: r.height };
      }),
    }));
    const shown = (p) => `${p.label} ${Math.round(p.left)},${Math.round(p.top)}-${Math.round(p.right)},${Math.round(p.bottom)}`;
    for (const label of layout.inside) {
      const p = view.panes.find((q) => q.label === label);
      const small = label === 'Stepper' ? 40 : 120;
      check(`${label} inside the window`, p && p.left >= 0 && p.top >= 0 && p.right <= view.width && p.bottom <= view.height &&
        p.height >= small, p ? `${shown(p)} in ${view.width}x${view.height}` : 'no such pane');
    }
    check('nothing to scroll sideways', view.scrollWidth <= view.width, `${view.scrollWidth} px wide`);
    if (layout.stacked) {
      const order = [...view.panes].sort((a, b) => a.top - b.top).map((p) => p.label);
      const want = ['Source', 'Stepper', 'Trace', 'Expression steps'].filter((l) => order.includes(l));
      check('stacked in reading order', order.slice(0, want.length).join() === want.join() &&
        view.panes.every((p) => Math.abs(p.left - view.panes[0].left) < 1), view.panes.map(shown).join('\n'));
    }
  });
}

// ---- axe-core --------------------------------------------------------------
// No violation in either theme, on a page showing every colour it uses: a
// comment on the selected line, a selected, a linked, a view and a fatal
// trace line, the steps of the failing expression, the share note.
// Rules judged false positives, each with the reason: none so far.
const falsePositives = {};
for (const theme of ['light', 'dark']) {
  scenario(`axe-core: ${theme} theme`, async () => {
    const page = await open();
    if (await page.evaluate(() => document.documentElement.dataset.theme) !== theme) await page.click('#theme');
    await openSource(page, colourful, 'colours.c');
    await page.check('#show-views');
    await page.waitForFunction(() => document.querySelector('#trace-pane .trace-row.view-line'));
    await page.click('#trace-pane .trace-row:has-text("added y")');
    await page.click('#share');
    await page.waitForSelector('#share-note:not([hidden])');
    // the cursor at the end of the comment's line, the editor focused
    await page.click('#editor .cm-line:nth-child(2)');
    await page.keyboard.press('End');
    await page.waitForTimeout(200);
    const shown = await page.evaluate(() => ({
      theme: document.documentElement.dataset.theme,
      commentOnLine: Boolean(document.querySelector('#editor .cm-focused .cm-activeLine .tok-comment')),
      rows: ['selected', 'linked', 'view-line', 'fatal'].filter((c) => document.querySelector(`#trace-pane .trace-row.${c}`)),
      fatalStep: Boolean(document.querySelector('#steps-pane .steps tr.fatal')),
    }));
    check('every colour on the page', shown.theme === theme && shown.commentOnLine && shown.rows.length === 4 && shown.fatalStep,
      JSON.stringify(shown));
    await page.evaluate(axeSource);
    const violations = await page.evaluate(async () => (await window.axe.run(document, { resultTypes: ['violations'] })).violations
      .map((v) => ({ id: v.id, impact: v.impact, nodes: v.nodes.map((n) => `  ${n.target.join(' ')}: ${n.failureSummary.replace(/\s+/g, ' ')}`) })));
    const real = violations.filter((v) => !(v.id in falsePositives));
    check('no violation', real.length === 0,
      real.map((v) => `${v.id} (${v.impact}), ${v.nodes.length} nodes\n${v.nodes.slice(0, 3).join('\n')}`).join('\n'));
  });
}

// ---- Settings --------------------------------------------------------------
// The theme and the presenter setting survive a reload; where storage is
// refused, they still switch, and the page runs without an error.
const rowSpacing = (page) => page.$$eval('#trace-pane .trace-row', (rows) =>
  ({ step: rows[1].offsetTop - rows[0].offsetTop, height: rows[0].getBoundingClientRect().height }));
for (const storage of ['kept', 'refused']) {
  scenario(`settings: storage ${storage}`, async () => {
    const refuse = () => Object.defineProperty(window, 'localStorage', { get() { throw new DOMException('refused', 'SecurityError'); } });
    const page = await open({ init: storage === 'refused' ? refuse : null });
    const before = await page.evaluate(() => document.documentElement.dataset.theme);
    const plain = await rowSpacing(page);
    await page.click('#theme');
    await page.click('#presenter');
    const state = () => page.evaluate(() => ({ theme: document.documentElement.dataset.theme,
      presenter: document.documentElement.dataset.presenter, pressed: document.querySelector('#presenter').getAttribute('aria-pressed') }));
    const switched = await state();
    const flipped = before === 'dark' ? 'light' : 'dark';
    check('switched', switched.theme === flipped && switched.presenter === 'on' && switched.pressed === 'true', JSON.stringify(switched));
    // larger text, and the trace's rows laid out at their new height
    await page.waitForTimeout(100);
    const large = await rowSpacing(page);
    check('presenter text larger, rows apart by their height', large.height > plain.height * 1.3 && Math.abs(large.step - large.height) < 0.5,
      `${JSON.stringify(plain)} then ${JSON.stringify(large)}`);
    await page.reload();
    await page.waitForFunction(() => Number(document.body.dataset.runs || 0) > 0);
    const after = await state();
    if (storage === 'kept') check('remembered', JSON.stringify(after) === JSON.stringify(switched), JSON.stringify(after));
    else check('back to the defaults', after.theme === before && after.presenter === 'off', JSON.stringify(after));
  });
}

// ---- Sharing ---------------------------------------------------------------
// From disk, Share offers the fragment alone and says why; from a server,
// the whole link. Either opens the program in the other copy of the page.
const shares = [
  { from: 'disk', url: fileUrl, other: servedUrl, local: true },
  { from: 'a server', url: servedUrl, other: fileUrl, local: false },
];
for (const share of shares) {
  scenario(`share from ${share.from}`, async () => {
    const page = await open({ url: share.url });
    await openSource(page, 'int shared;\n', 'shared.c');
    await page.click('#share');
    await page.waitForFunction(() => window.copied.length > 0);
    const offered = await page.inputValue('#share-link');
    const copied = await page.evaluate(() => window.copied);
    const note = await page.$eval('#share-note', (n) => (n.hidden ? '' : n.textContent));
    check('the focus stays on Share', await page.evaluate(() => document.activeElement.id) === 'share');
    if (share.local) {
      check('the fragment alone, explained', offered.startsWith('#src=') && !offered.includes('file:') && copied.join() === offered &&
        note.includes('opens the program in any copy of the page, served or opened locally'), `${offered.slice(0, 60)}\n${note}`);
    } else {
      check('the whole link, nothing to explain', offered.startsWith(`${servedUrl}#src=`) && copied.join() === offered && note === '',
        `${offered.slice(0, 80)}\n${note}`);
    }
    const there = await open({ url: share.other + fragmentOf(offered) });
    check('opens in the other copy', await source(there) === 'int shared;\n' &&
      (await traceRows(there)).join('\n') === 'Line 1:  added shared onto symbol table at offset -4.\nMain:  END OF FILE.');
  });
}

// A link over 64 KB: said before anything is copied, copied on request;
// the address does not take a fragment that long.
scenario('share: a link over 64 KB', async () => {
  const page = await open();
  await openSource(page, 'int x;\n', 'small.c');
  await page.waitForFunction(() => location.hash.startsWith('#src='));
  // a comment of pseudo-random words, which deflate cannot pack small
  let seed = 7, text = '/*\n';
  while (text.length < 300000) {
    let line = '';
    while (line.length < 70) { seed = (seed * 1103515245 + 12345) % 2147483648; line += `${(seed >> 8).toString(36)} `; }
    text += `${line}\n`;
  }
  await openSource(page, `${text}*/\n`, 'large.c');
  await page.waitForFunction(() => !location.hash.includes('src='));
  await page.click('#share');
  await page.waitForSelector('#share-note:not([hidden])');
  const note = await page.textContent('#share-note');
  const offered = await page.inputValue('#share-link');
  check('said before copying', /is \d+ KB, longer than the 64 KB/.test(note) && note.includes('has not been copied') &&
    offered.length > 65536 && (await page.evaluate(() => window.copied.length)) === 0, `${offered.length} characters\n${note}`);
  await page.click('#share-note button:has-text("Copy anyway")');
  await page.waitForFunction(() => window.copied.length > 0);
  check('copied on request', (await page.evaluate(() => window.copied)).join() === offered);
});

// A broken link says so and loads nothing: not the first example, not the
// program shown before. A fragment with other keys alone is no link to a
// program; a link with other keys opens its program and keeps them; a link
// made before the checksum (raw deflate) still opens.
const base64url = (bytes) => Buffer.from(bytes).toString('base64url');
scenario('share: broken links', async () => {
  const maker = await open();
  await openSource(maker, road, 'road.c');
  await maker.click('#share');
  await maker.waitForFunction(() => window.copied.length > 0);
  const good = await maker.inputValue('#share-link');
  const middle = good.length - 20;
  const damaged = good.slice(0, middle) + (good[middle] === 'A' ? 'B' : 'A') + good.slice(middle + 1);
  const broken = [
    ['cut short', good.slice(0, -6)],
    ['one character changed', damaged],
    ['not base64url', '#src=int%20x%3B'],
    ['empty', '#src='],
  ];
  for (const [what, fragment] of broken) {
    const page = await open({ url: fileUrl + fragment, ran: false });
    await page.waitForSelector('#share-note:not([hidden])');
    await page.waitForTimeout(400);
    const shown = await page.evaluate(() => ({ note: document.querySelector('#share-note').textContent,
      bytes: window.mirel.source().length, menu: document.querySelector('#examples').value,
      rows: document.querySelectorAll('#trace-pane .trace-row').length, hash: location.hash }));
    check(`broken link, ${what}`, shown.note.startsWith('This link is broken') && shown.note.includes('Nothing was loaded') &&
      shown.bytes === 0 && shown.menu === '' && shown.rows === 0 && shown.hash === fragment, JSON.stringify(shown));
  }
  // the page showing a program, then a broken link in its address
  const before = await runsOf(maker);
  await maker.evaluate(() => { location.hash = '#src=AAAA'; });
  await ranAfter(maker, before);
  check('broken link after a program', (await source(maker)) === '' &&
    (await maker.textContent('#share-note')).startsWith('This link is broken'));

  const keys = await open({ url: `${fileUrl}#step=3&panes=editor,trace` });
  check('other keys alone: the first example', (await keys.inputValue('#examples')) === 'road.c' &&
    (await keys.$eval('#share-note', (n) => n.hidden)));
  const withKeys = await open({ url: `${fileUrl}${fragmentOf(good)}&step=4&panes=editor,trace` });
  const opened = await source(withKeys);
  const runs = await runsOf(withKeys);
  await withKeys.click('#editor .cm-content');
  await withKeys.keyboard.press('Control+End');
  await withKeys.keyboard.type('int z;\n');
  await ranAfter(withKeys, runs);
  // the program's src changes once the edit has run (the step goes at the first key)
  await withKeys.waitForFunction((old) => !location.hash.startsWith(`${old}&`), fragmentOf(good));
  const hash = await withKeys.evaluate(() => location.hash);
  // the step belonged to the program as the link had it: an edit drops it
  check('a link with other keys: its program, the keys kept', opened === road && /^#src=[\w-]+&panes=editor,trace$/.test(hash), hash);
  const old = await open({ url: `${fileUrl}#src=${base64url(deflateRawSync(Buffer.from(road)))}` });
  check('a link of raw deflate', (await source(old)) === road && (await old.inputValue('#examples')) === 'road.c');
});

// The address follows the source: a reload shows what was on screen, an
// example (named in the menu) or an edited text.
scenario('share: the address kept in step', async () => {
  const page = await open();
  check('a first visit leaves the address bare', (await page.evaluate(() => location.hash)) === '');
  const other = await page.$$eval('#examples option', (o) => o.map((x) => x.value).find((v) => v && v !== 'road.c'));
  const runs = await runsOf(page);
  await page.selectOption('#examples', other);
  await ranAfter(page, runs);
  await page.waitForFunction(() => location.hash.startsWith('#src='));
  const example = await source(page);
  await page.reload();
  await page.waitForFunction(() => Number(document.body.dataset.runs || 0) > 0);
  check('reload: the chosen example', (await source(page)) === example && (await page.inputValue('#examples')) === other);
  const hash = await page.evaluate(() => location.hash);
  await page.click('#editor .cm-content');
  await page.keyboard.press('Control+Home');
  await page.keyboard.type('int edited;\n');
  // a new program in the address, unchanged for half a second: the last run's
  await page.waitForFunction((old) => {
    const now = location.hash;
    if (now !== window.lastHash) { window.lastHash = now; window.hashSince = performance.now(); }
    return now !== old && now.startsWith('#src=') && performance.now() - window.hashSince > 500;
  }, hash, { polling: 100 });
  await page.reload();
  await page.waitForFunction(() => Number(document.body.dataset.runs || 0) > 0);
  check('reload: the edited text', (await source(page)) === `int edited;\n${example}` && (await page.inputValue('#examples')) === '');
});

// ---- Keyboard, focus, speech -------------------------------------------------
// A click on a trace line selects its source line and leaves the focus in
// the trace; so does Enter; the first ArrowDown selects the first line.
scenario('trace: focus and keys', async () => {
  const page = await open();
  await openSource(page, road, 'road.c');
  const state = () => page.evaluate(() => ({
    focus: document.activeElement.className,
    gutter: document.querySelector('#editor .cm-activeLineGutter').textContent.trim(),
    drawnSelection: document.querySelectorAll('#editor .cm-selectionBackground').length > 0,
    selected: [...document.querySelectorAll('#trace-pane .trace-row.selected')].map((r) => r.textContent),
  }));
  await page.keyboard.press('Alt+2');
  await page.keyboard.press('ArrowDown');
  const first = await state();
  check('first ArrowDown: the first line', first.focus === 'trace-scroll' && first.selected.join() === 'Line 1:  added x onto symbol table at offset -4.',
    JSON.stringify(first));
  await page.click('#trace-pane .trace-row:has-text("added y")');
  const clicked = await state();
  check('a click keeps the focus in the trace', clicked.focus === 'trace-scroll' && clicked.gutter === '5' && clicked.drawnSelection &&
    clicked.selected.join() === 'Line 5:  added y onto symbol table at offset -4.', JSON.stringify(clicked));
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('Enter');
  const entered = await state();
  check('Enter keeps the focus in the trace', entered.focus === 'trace-scroll' && entered.gutter === '4', JSON.stringify(entered));
});

// The outcome of a run is spoken once: not "running…", not at each pause
// of typing, but once the typing has stopped.
scenario('status: spoken once per run', async () => {
  const page = await open({ init: () => {
    // each new text of the live region, as a screen reader hears it
    window.spoken = [];
    let heard = '';
    new MutationObserver(() => {
      const text = document.querySelector('#run-spoken')?.textContent ?? '';
      if (text && text !== heard) window.spoken.push(text);
      heard = text;
    }).observe(document, { subtree: true, childList: true, characterData: true });
  } });
  await page.waitForFunction(() => window.spoken.length > 0);
  await page.waitForTimeout(300);
  const atStart = await page.evaluate(() => window.spoken.splice(0));
  check('the first run, once', atStart.length === 1 && atStart[0] === 'exit status 0 · 7 lines', JSON.stringify(atStart));
  let runs = await runsOf(page);
  await page.selectOption('#examples', 'mistake.c');
  await ranAfter(page, runs);
  await page.waitForTimeout(300);
  const chosen = await page.evaluate(() => window.spoken.splice(0));
  const status = await page.textContent('#trace-status');
  check('an example chosen: its run, once', chosen.length === 1 && status.startsWith(chosen[0].trim()) && !chosen[0].includes('running'),
    `${JSON.stringify(chosen)} for ${status}`);
  runs = await runsOf(page);
  await page.click('#editor .cm-content');
  await page.keyboard.press('Control+End');
  for (const key of 'int q;') { await page.keyboard.type(key); await page.waitForTimeout(350); }
  const typedRuns = (await runsOf(page)) - runs;
  const whileTyping = await page.evaluate(() => window.spoken.length);
  await page.waitForTimeout(1600);
  const typed = await page.evaluate(() => window.spoken.splice(0));
  const last = await page.textContent('#trace-status');
  check('typing: silent between keys, the last run once', typedRuns >= 3 && whileTyping === 0 && typed.length === 1 &&
    last.startsWith(typed[0].trim()), `${typedRuns} runs, ${whileTyping} spoken while typing, then ${JSON.stringify(typed)} for ${last}`);
});

// ---- Run --------------------------------------------------------------------
const chosen = scenarios.filter((s) => only.length === 0 || only.some((n) => s.name.includes(n)));
if (chosen.length === 0) { console.error(`no scenario named ${only.join(', ')}`); process.exit(2); }
for (const s of chosen) {
  current = s.name;
  const failedBefore = failed;
  try {
    await s.run();
  } catch (error) {
    check('ran to its end', false, String(error && error.stack || error));
  } finally {
    if (context) await context.close();
    context = null;
  }
  console.log(`${failed === failedBefore ? 'ok  ' : 'FAIL'} ${s.name}`);
}
current = 'every scenario';
check('no error in a page', pageErrors.length === 0, pageErrors.join('\n'));
await browser.close();
server.close();
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
