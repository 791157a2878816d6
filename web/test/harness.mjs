// What the browser test and the screens test share: the machine's Chromium,
// the page from disk and from a server on the loopback address, the waits,
// and named scenarios with their checks.
//
// A check never reads the page at a moment chosen by the clock: it waits for
// the state it checks (a condition polled until it holds, or until
// `patience` has passed and the last state read is reported), so that the
// tests pass on a slow or busy machine. Durations are the benchmark's
// (bench.mjs), never a check's.
import { readFileSync, readdirSync, existsSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { join, delimiter, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

// How long a wait may take before the state it waits for counts as never
// coming: long enough for a 10 MB program on two busy cores.
export const patience = 180000;

// The machine's own Chromium, on PATH.
export function findChromium() {
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    const candidate = join(dir, 'chromium');
    if (existsSync(candidate)) return candidate;
  }
  throw new Error('chromium is not on PATH (Debian: apt-get install chromium)');
}

// A headless Chromium on a fresh profile of its own, removed at close; the
// sandbox cannot start as root, anyone else keeps it.
export function launchBrowser() {
  return chromium.launch({
    executablePath: findChromium(),
    headless: true,
    chromiumSandbox: typeof process.getuid === 'function' && process.getuid() !== 0,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
}

// A context whose waits and actions have the harness's patience.
export async function newContext(browser, options = {}) {
  const context = await browser.newContext({ viewport: { width: 1600, height: 1000 }, ...options });
  context.setDefaultTimeout(patience);
  return context;
}

export const fileUrlOf = (path) => pathToFileURL(resolve(path)).href;

// The one file from a server on the loopback address, read afresh for each
// request; other paths are not found unless `any` is set.
export async function serveFile(path, { any = false } = {}) {
  const name = '/mirel-playground.html';
  const server = createServer((request, response) => {
    if (!any && request.url !== name) { response.writeHead(404); response.end(); return; }
    response.writeHead(200, { 'content-type': 'text/html; charset=utf-8' });
    response.end(readFileSync(path));
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return { url: `http://127.0.0.1:${server.address().port}${name}`, close: () => server.close() };
}

// Reads a state until `holds` is true of it, or until the time is up; the
// last state read either way, for the check to judge and report.
export async function until(read, holds, { timeout = patience, interval = 40 } = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await read();
    if (holds(value) || Date.now() > end) return value;
    await new Promise((done) => setTimeout(done, interval));
  }
}

// A condition in the page, polled at each frame until it holds.
export const waitFor = (page, condition, arg, options = {}) =>
  page.waitForFunction(condition, arg, { timeout: patience, ...options });

// The page counts its runs in body[data-runs] and names the run whose views
// it has drawn in body[data-views-run].
export const runsOf = (page) => page.evaluate(() => Number(document.body.dataset.runs || 0));
// The page has run the source (a run after `before` runs) and drawn its views.
export const settled = (page, before) => waitFor(page, (n) => {
  const runs = Number(document.body.dataset.runs || 0);
  return runs > n && document.body.dataset.viewsRun === String(runs);
}, before);
// The page has run something at all and drawn its views.
export const ready = (page) => settled(page, 0);

// One frame drawn after now: what the page does at a frame (the trace's
// rows, the editor's measured layout) is on the screen.
export const nextFrame = (page) => page.evaluate(() =>
  new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => done()))));

// The stepper's position, body[data-step] (0: not stepping).
export const stepOf = (page) => page.evaluate(() => Number(document.body.dataset.step || 0));
// Waits until the page is at step n and has drawn a frame since; the step
// it is at, n unless it never got there.
export async function atStep(page, n) {
  const at = await until(() => stepOf(page), (s) => s === n);
  await nextFrame(page);
  return at;
}

// Puts the editor's cursor at the start of source line n by the keys, as
// a person would (Ctrl+Home, then ArrowDown until the line's number is the
// active one in the gutter: a line that wraps takes more than one).
export async function cursorToLine(page, n) {
  await page.click('#editor .cm-content');
  await page.keyboard.press('Control+Home');
  const activeLine = async () => Number((await page.textContent('#editor .cm-activeLineGutter')).trim());
  for (let line = await activeLine(); line < n; line = await activeLine()) await page.keyboard.press('ArrowDown');
}

// Named scenarios, their checks counted. argv after the script:
// positional arguments, then any number of `--only NAME` (a scenario runs
// if its name holds one of them).
export function createSuite(argv) {
  const positional = [], only = [];
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === '--only' && i + 1 < argv.length) only.push(argv[++i]);
    else positional.push(argv[i]);
  }
  const scenarios = [];
  let passed = 0, failed = 0, current = '';

  const check = (name, ok, detail = '') => {
    if (ok) passed++;
    else { failed++; console.log(`FAIL ${current}: ${name}${detail ? `\n${detail}` : ''}`); }
  };
  return {
    positional, only,
    get current() { return current; },
    check,
    // a check of a state that is to come: it waits for `holds`, then judges
    // the last state read
    async eventually(name, read, holds, describe = (v) => JSON.stringify(v), options = {}) {
      const value = await until(read, holds, options);
      check(name, holds(value), describe(value));
      return value;
    },
    scenario(name, run) { scenarios.push({ name, run }); },
    // Runs the chosen scenarios in order, `after` after each (its pages
    // closed); a scenario that throws fails and the next one runs. Ends
    // with the line "N passed, N failed"; returns the exit status.
    async run({ after = async () => {}, finish = async () => {} } = {}) {
      const chosen = scenarios.filter((s) => only.length === 0 || only.some((n) => s.name.includes(n)));
      if (chosen.length === 0) {
        console.log(`no scenario named ${only.join(', ')}; the scenarios:\n${scenarios.map((s) => `  ${s.name}`).join('\n')}`);
        return 2;
      }
      for (const s of chosen) {
        current = s.name;
        const failedBefore = failed;
        try {
          await s.run();
        } catch (error) {
          check('ran to its end', false, String(error && error.stack || error));
        }
        try { await after(); } catch (error) { check('closed', false, String(error)); }
        console.log(`${failed === failedBefore ? 'ok  ' : 'FAIL'} ${s.name}`);
      }
      current = 'every scenario';
      try { await finish(); } catch (error) { check('finished', false, String(error && error.stack || error)); }
      console.log(`${passed} passed, ${failed} failed`);
      return failed === 0 ? 0 : 1;
    },
  };
}

// Every source the golden cases and the examples of the project at root
// hold, in a fixed order.
export function sourcesOfCases(root) {
  const files = [];
  const walk = (dir) => {
    for (const f of readdirSync(dir).sort()) {
      const path = join(dir, f);
      if (statSync(path).isDirectory()) walk(path);
      else if (f.endsWith('.c')) files.push(path);
    }
  };
  for (const dir of ['tests/golden', 'tests/explain', 'examples']) if (existsSync(join(root, dir))) walk(join(root, dir));
  return files;
}
