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
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { deflateRawSync, deflateSync, inflateSync } from 'node:zlib';
import { createSuite, launchBrowser, newContext, serveFile, fileUrlOf, until, waitFor, ready, settled, runsOf, nextFrame, atStep }
  from './harness.mjs';

const suite = createSuite(process.argv.slice(2));
const { check, eventually, scenario } = suite;
// NAME after the page: as --only NAME
const [pagePath, ...names] = suite.positional;
suite.only.push(...names);
if (!pagePath) {
  console.error('usage: node test/screens.mjs PAGE [NAME...] [--only NAME]');
  process.exit(2);
}
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

const browser = await launchBrowser();

// The page from disk, and the same file from a server on the loopback address.
const fileUrl = fileUrlOf(pagePath);
const server = await serveFile(pagePath, { any: true });
const servedUrl = server.url;

// A scenario's pages share its profile (a reload keeps localStorage) and
// are closed with it. The clipboard is a list the test reads back. With
// `clock`, the page's clock is one the scenario moves (page.clock).
let context = null;
const pageErrors = [];
async function open({ url = fileUrl, width = 1366, height = 657, init = null, ran = true, clock = false } = {}) {
  if (!context) {
    context = await newContext(browser, { viewport: { width, height } });
    await context.addInitScript(() => {
      window.copied = [];
      Object.defineProperty(navigator, 'clipboard', { configurable: true,
        value: { writeText: async (text) => { window.copied.push(text); } } });
    });
  }
  if (init) await context.addInitScript(init);
  const page = await context.newPage();
  page.on('pageerror', (error) => pageErrors.push(`${suite.current}: ${error}`));
  await page.setViewportSize({ width, height });
  if (clock) await page.clock.install();
  await page.goto(url);
  if (ran) await ready(page);
  return page;
}

// Waits for a run after runs counted before.
const ranAfter = (page, before) => waitFor(page, (n) => Number(document.body.dataset.runs || 0) > n, before);
async function openSource(page, text, name = 'test.c') {
  const before = await runsOf(page);
  await page.setInputFiles('#open', { name, mimeType: 'text/plain', buffer: Buffer.from(text, 'latin1') });
  await settled(page, before);
}
// The program a fragment's src holds, as one char a byte; null if none.
function programOf(hash) {
  const src = /^#src=([\w-]*)/.exec(hash);
  if (!src) return null;
  try { return inflateSync(Buffer.from(src[1], 'base64url')).toString('latin1'); } catch { return null; }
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
const every = [...main, 'Tokens', 'Symbol table', 'Calls', 'Expression tree'];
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
    await waitFor(page, () => document.querySelectorAll('#steps-pane .steps tbody tr').length > 2);
    await nextFrame(page);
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

// Every lesson's text inside the editor's width on a laptop, with the
// presenter's text too: a long comment line wraps, nothing is cut at the
// right edge or left to scroll to.
scenario('layout: every lesson inside the editor\'s width at 1366x657', async () => {
  const page = await open({ width: 1366, height: 657 });
  const names = await page.$$eval('#examples option', (o) => o.map((x) => x.value).filter(Boolean));
  const cut = [];
  for (const presenter of [false, true]) {
    if (presenter) await page.click('#presenter');
    for (const name of names) {
      if (await page.inputValue('#examples') !== name) {
        const before = await runsOf(page);
        await page.selectOption('#examples', name);
        await settled(page, before);
      }
      await nextFrame(page);
      const wide = await page.evaluate(() => {
        const scroller = document.querySelector('#editor .cm-scroller');
        const content = document.querySelector('#editor .cm-content').getBoundingClientRect();
        const right = scroller.getBoundingClientRect().left + scroller.clientWidth;
        const over = [...document.querySelectorAll('#editor .cm-line')].filter((l) => {
          const text = document.createRange();
          text.selectNodeContents(l);
          return text.getBoundingClientRect().right > right + 0.5;
        });
        return { scroll: scroller.scrollWidth - scroller.clientWidth, contentRight: Math.round(content.right), right: Math.round(right),
          lines: over.slice(0, 2).map((l) => l.textContent.slice(0, 40)) };
      });
      if (wide.scroll > 0 || wide.lines.length) cut.push(`${name}${presenter ? ' (presenter)' : ''}: ${JSON.stringify(wide)}`);
    }
  }
  check(`${names.length} lessons, nothing cut or to scroll sideways`, names.length >= 20 && cut.length === 0,
    `${cut.length} cut\n${cut.slice(0, 4).join('\n')}`);
});

// ---- Embeds -------------------------------------------------------------------
// An embed at the sizes the README gives: the panes it names and the stepper
// inside the frame, none of them squeezed to nothing, the current row of
// the steps in view, and axe-core content (the page keeps its heading for
// assistive technology). The link opens at the last step of a long
// expression, where the current row is the table's last.
const long = 'f()\n{\nint a, b, c;\nc = (a + b) * (a - b) + a * b - (a + 1) * (b + 1) / (a * b + 1);\n}\n';
const embeds = [
  { width: 900, height: 560, panes: 'editor,steps', labels: ['Source', 'Stepper', 'Expression steps'] },
  { width: 600, height: 400, panes: 'steps', labels: ['Stepper', 'Expression steps'] },
];
for (const embed of embeds) {
  scenario(`embed: ${embed.panes} at ${embed.width}x${embed.height}`, async () => {
    const probe = await open();
    const events = await probe.evaluate((src) => window.mirel.timeline(src), long);
    const step = events.map((e) => e.kind).lastIndexOf('step') + 1;
    await probe.close();
    const link = `${fileUrl}#src=${deflateSync(Buffer.from(long)).toString('base64url')}&step=${step}&panes=${embed.panes}`;
    const page = await open({ url: link, width: embed.width, height: embed.height });
    await atStep(page, step);
    const view = await until(() => page.evaluate(() => {
      const box = (el) => { const r = el.getBoundingClientRect(); return { top: r.top, bottom: r.bottom, left: r.left, right: r.right, height: r.height }; };
      const current = document.querySelector('#steps-pane .steps tr.current');
      const scroller = current?.closest('.scroll');
      return {
        width: innerWidth, height: innerHeight, scrollHeight: document.documentElement.scrollHeight,
        panes: [...document.querySelectorAll('main > section')].filter((s) => !s.hidden)
          .map((s) => ({ label: s.getAttribute('aria-label'), ...box(s) })),
        current: current ? box(current) : null, frame: scroller ? box(scroller) : null,
      };
    }), (v) => v.current && v.frame && v.current.top >= v.frame.top && v.current.bottom <= v.frame.bottom);
    const shown = (p) => `${p.label} ${Math.round(p.left)},${Math.round(p.top)}-${Math.round(p.right)},${Math.round(p.bottom)}`;
    check('the panes it names and the stepper, each inside the frame and not squeezed',
      view.panes.map((p) => p.label).join() === embed.labels.join() &&
      view.panes.every((p) => p.top >= 0 && p.left >= 0 && p.right <= view.width && p.bottom <= view.height &&
        p.height >= (p.label === 'Stepper' ? 40 : 100)),
      `${view.panes.map(shown).join('\n')} in ${view.width}x${view.height}`);
    check('the current steps row in view', view.current && view.frame && view.current.top >= view.frame.top &&
      view.current.bottom <= view.frame.bottom && view.current.bottom <= view.height,
      JSON.stringify({ current: view.current, frame: view.frame }));
    const real = await violations(page);
    check('no violation', real.length === 0, describeViolations(real));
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
    await waitFor(page, () => document.querySelector('#trace-pane .trace-row.view-line'));
    await page.click('#trace-pane .trace-row:has-text("added y")');
    await page.click('#share');
    await page.waitForSelector('#share-note:not([hidden])');
    // the cursor at the end of the comment's line, the editor focused
    await page.click('#editor .cm-line:nth-child(2)');
    await page.keyboard.press('End');
    const everyColour = (v) => v.theme === theme && v.commentOnLine && v.rows.length === 4 && v.fatalStep;
    const shown = await until(() => page.evaluate(() => ({
      theme: document.documentElement.dataset.theme,
      commentOnLine: Boolean(document.querySelector('#editor .cm-focused .cm-activeLine .tok-comment')),
      rows: ['selected', 'linked', 'view-line', 'fatal'].filter((c) => document.querySelector(`#trace-pane .trace-row.${c}`)),
      fatalStep: Boolean(document.querySelector('#steps-pane .steps tr.fatal')),
    })), everyColour);
    check('every colour on the page', everyColour(shown), JSON.stringify(shown));
    await nextFrame(page);
    const real = await violations(page);
    check('no violation', real.length === 0, describeViolations(real));
    // stepping: the step after the reduction of y * 2, the calls open, a node of the tree picked
    const events = await page.evaluate((src) => window.mirel.timeline(src), colourful);
    const step = events.findIndex((e) => e.text === '  expr 5 $ E = E | ";" f 12 g 0 reduce') + 1;
    await page.fill('#stepper-pane .stepper-slider', String(step));
    await waitFor(page, () => document.querySelector('#tree-pane .tree-node.newest'));
    await page.click('#tree-pane .tree-node.newest');
    const stepping = (v) => v.newest && v.frame && v.open && v.picked;
    const marked = await until(() => page.evaluate(() => ({
      newest: Boolean(document.querySelector('#tree-pane .tree-node.newest')),
      frame: Boolean(document.querySelector('#calls-pane .frame')),
      open: Boolean(document.querySelector('#calls-pane .call-node.open')),
      picked: Boolean(document.querySelector('#editor .cm-tree-picked')),
    })), stepping);
    check('the calls and the tree drawn, a node picked', stepping(marked), JSON.stringify(marked));
    await nextFrame(page);
    const whileStepping = await violations(page);
    check('no violation while stepping, in the calls and the tree', whileStepping.length === 0, describeViolations(whileStepping));
  });
}

// axe-core's violations on the page as it stands, those judged false
// positives left out
async function violations(page) {
  if (!await page.evaluate(() => Boolean(window.axe))) await page.evaluate(axeSource);
  const found = await page.evaluate(async () => (await window.axe.run(document, { resultTypes: ['violations'] })).violations
    .map((v) => ({ id: v.id, impact: v.impact, nodes: v.nodes.map((n) => `  ${n.target.join(' ')}: ${n.failureSummary.replace(/\s+/g, ' ')}`) })));
  return found.filter((v) => !(v.id in falsePositives));
}
const describeViolations = (real) =>
  real.map((v) => `${v.id} (${v.impact}), ${v.nodes.length} nodes\n${v.nodes.slice(0, 3).join('\n')}`).join('\n');

// While stepping, every example at its first, middle and last step: the
// dimmed text not read yet, the current token and read line, the trace so
// far, in both themes, with the presenter's text and without, on a laptop
// and a monitor.
for (const theme of ['light', 'dark']) {
  for (const presenter of [false, true]) {
    for (const [width, height] of [[1366, 657], [1920, 1080]]) {
      scenario(`axe-core while stepping: ${theme} theme, presenter ${presenter ? 'on' : 'off'}, ${width}x${height}`, async () => {
        const page = await open({ width, height });
        if (await page.evaluate(() => document.documentElement.dataset.theme) !== theme) await page.click('#theme');
        if (presenter) await page.click('#presenter');
        const names = await page.$$eval('#examples option', (o) => o.map((x) => x.value).filter(Boolean));
        const faults = [];
        for (const name of names) {
          if (await page.inputValue('#examples') !== name) {
            const before = await runsOf(page);
            await page.selectOption('#examples', name);
            await settled(page, before);
          }
          await waitFor(page, () => /^\d+ steps/.test(document.querySelector('.stepper-position').textContent));
          const count = Number(await page.getAttribute('#stepper-pane .stepper-slider', 'max'));
          for (const step of [1, Math.ceil(count / 2), count]) {
            await page.fill('#stepper-pane .stepper-slider', String(step));
            if (await atStep(page, step) !== step) { faults.push(`${name}: never at step ${step}`); continue; }
            const real = await violations(page);
            if (real.length) faults.push(`${name} at step ${step} of ${count}:\n${describeViolations(real)}`);
          }
          // back to following the cursor for the next example
          await page.click('#stepper-pane .stepper-stop');
        }
        check(`no violation at the first, middle and last step of ${names.length} examples`, names.length >= 20 && faults.length === 0,
          faults.slice(0, 3).join('\n'));
      });
    }
  }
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
    await eventually('presenter text larger, rows apart by their height', () => rowSpacing(page),
      (large) => large.height > plain.height * 1.3 && Math.abs(large.step - large.height) < 0.5,
      (large) => `${JSON.stringify(plain)} then ${JSON.stringify(large)}`);
    await page.reload();
    await ready(page);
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
    await waitFor(page, () => window.copied.length > 0);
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
    check('opens in the other copy: the program', await source(there) === 'int shared;\n');
    await eventually('opens in the other copy: its trace', async () => (await traceRows(there)).join('\n'),
      (t) => t === 'Line 1:  added shared onto symbol table at offset -4.\nMain:  END OF FILE.', String);
  });
}

// A link over 64 KB: said before anything is copied, copied on request;
// the address does not take a fragment that long.
scenario('share: a link over 64 KB', async () => {
  const page = await open();
  await openSource(page, 'int x;\n', 'small.c');
  await waitFor(page, () => location.hash.startsWith('#src='));
  // a comment of pseudo-random words, which deflate cannot pack small
  let seed = 7, text = '/*\n';
  while (text.length < 300000) {
    let line = '';
    while (line.length < 70) { seed = (seed * 1103515245 + 12345) % 2147483648; line += `${(seed >> 8).toString(36)} `; }
    text += `${line}\n`;
  }
  await openSource(page, `${text}*/\n`, 'large.c');
  await waitFor(page, () => !location.hash.includes('src='));
  await page.click('#share');
  await page.waitForSelector('#share-note:not([hidden])');
  const note = await page.textContent('#share-note');
  const offered = await page.inputValue('#share-link');
  check('said before copying', /is \d+ KB, longer than the 64 KB/.test(note) && note.includes('has not been copied') &&
    offered.length > 65536 && (await page.evaluate(() => window.copied.length)) === 0, `${offered.length} characters\n${note}`);
  await page.click('#share-note button:has-text("Copy anyway")');
  await waitFor(page, () => window.copied.length > 0);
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
  await waitFor(maker, () => window.copied.length > 0);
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
    // what the page shows once it has opened the link: loading an example
    // in its place would have set the editor's text at once
    await nextFrame(page);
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
  await waitFor(withKeys, (old) => !location.hash.startsWith(`${old}&`), fragmentOf(good));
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
  await settled(page, runs);
  const example = await source(page);
  // the address holds the program once its compression is done
  const hashOf = () => page.evaluate(() => location.hash);
  await eventually('the address: the chosen example', hashOf, (h) => programOf(h) === example, (h) => h.slice(0, 60));
  await page.reload();
  await ready(page);
  check('reload: the chosen example', (await source(page)) === example && (await page.inputValue('#examples')) === other);
  await page.click('#editor .cm-content');
  await page.keyboard.press('Control+Home');
  await page.keyboard.type('int edited;\n');
  const edited = `int edited;\n${example}`;
  await eventually('the address: the edited text', hashOf, (h) => programOf(h) === edited, (h) => h.slice(0, 60));
  await page.reload();
  await ready(page);
  check('reload: the edited text', (await source(page)) === edited && (await page.inputValue('#examples')) === '');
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
  await eventually('first ArrowDown: the first line', state,
    (v) => v.focus === 'trace-scroll' && v.selected.join() === 'Line 1:  added x onto symbol table at offset -4.');
  await page.click('#trace-pane .trace-row:has-text("added y")');
  await eventually('a click keeps the focus in the trace', state, (v) => v.focus === 'trace-scroll' && v.gutter === '5' &&
    v.drawnSelection && v.selected.join() === 'Line 5:  added y onto symbol table at offset -4.');
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('Enter');
  await eventually('Enter keeps the focus in the trace', state, (v) => v.focus === 'trace-scroll' && v.gutter === '4');
});

// The outcome of a run is spoken once: not "running…", not at each pause
// of typing, but once the typing has stopped. The page's clock is the
// scenario's while it types, so that the pauses between keys are the same
// on any machine.
scenario('status: spoken once per run', async () => {
  const page = await open({ clock: true, init: () => {
    // each new text of the live region, as a screen reader hears it
    window.spoken = [];
    let heard = '';
    new MutationObserver(() => {
      const text = document.querySelector('#run-spoken')?.textContent ?? '';
      if (text && text !== heard) window.spoken.push(text);
      heard = text;
    }).observe(document, { subtree: true, childList: true, characterData: true });
  } });
  // once the run's views are drawn, nothing more is to come of it
  const atStart = await page.evaluate(() => window.spoken.splice(0));
  check('the first run, once', atStart.length === 1 && atStart[0] === 'exit status 0 · 7 lines', JSON.stringify(atStart));
  let runs = await runsOf(page);
  await page.selectOption('#examples', 'mistake.c');
  await settled(page, runs);
  const chosen = await page.evaluate(() => window.spoken.splice(0));
  const status = await page.textContent('#trace-status');
  check('an example chosen: its run, once', chosen.length === 1 && status.startsWith(chosen[0].trim()) && !chosen[0].includes('running'),
    `${JSON.stringify(chosen)} for ${status}`);
  runs = await runsOf(page);
  await page.click('#editor .cm-content');
  await page.keyboard.press('Control+End');
  // a key, then a pause of 350 ms on the page's clock, long enough for a run
  // (the source runs 200 ms after a key) and too short to speak (1200 ms)
  await page.clock.pauseAt(await page.evaluate(() => Date.now() + 1000));
  let typedRuns = 0;
  for (const key of 'int q;') {
    const before = await runsOf(page);
    await page.keyboard.type(key);
    await page.clock.runFor(350);
    if (await until(() => runsOf(page), (n) => n > before) > before) typedRuns++;
  }
  const whileTyping = await page.evaluate(() => window.spoken.length);
  await page.clock.runFor(1600);
  const typed = await until(() => page.evaluate(() => window.spoken.slice()), (t) => t.length > 0);
  const last = await page.textContent('#trace-status');
  check('typing: silent between keys, the last run once', typedRuns === 6 && whileTyping === 0 && typed.length === 1 &&
    last.startsWith(typed[0].trim()), `${typedRuns} runs, ${whileTyping} spoken while typing, then ${JSON.stringify(typed)} for ${last}`);
  await page.clock.resume();
});

// The status gives the run's time where the worker's clock can tell it
// (a tenth of a millisecond and more), never "0.0 ms": runs of tiny
// programs, each status read once the run is on the screen.
scenario('status: a real time or none', async () => {
  const page = await open();
  const shown = [];
  for (const text of ['', 'int x;\n', '\n', 'int y;\n', '', 'int z;\n']) {
    await openSource(page, text, 'tiny.c');
    shown.push(await page.textContent('#trace-status'));
  }
  const wrong = shown.filter((t) => {
    const m = /^exit status \d+ · \d+ lines?(?: · (\d+\.\d) ms)?$/.exec(t);
    return !m || (m[1] !== undefined && !(Number(m[1]) > 0));
  });
  check('each status: the outcome, and a time above 0 or none', wrong.length === 0, JSON.stringify(shown));
});

// ---- Run --------------------------------------------------------------------
const status = await suite.run({
  async after() { if (context) await context.close(); context = null; },
  async finish() { check('no error in a page', pageErrors.length === 0, pageErrors.join('\n')); },
});
await browser.close();
server.close();
process.exit(status);
