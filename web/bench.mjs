// The playground's speed, beside the native program's in the same run:
//   node bench.mjs PAGE MIREL [RUNS]
// PAGE is the built HTML file, MIREL a native mirel to compare with.
// - the benchmark's 1 MB program: the median time of window.mirel.run
//   against the native program's (wall time of the whole process, as
//   bench/run measures it), and from a paste of the whole program into the
//   editor to its trace on the screen;
// - a 10 MB program: opening it (the file chosen to its trace shown, and to
//   its views drawn), an edit (a key to its trace shown, the 200 ms the
//   page waits for a pause in the typing included), and the longest task
//   on the page's thread while opening, going to the trace's end, moving up
//   it, editing and stepping (the page is to stay responsive: 100 ms at most);
// - a program of 10,000 lines: a step drawn (the key's handler, which draws
//   every pane), a key to the next frame (one frame is 16.7 ms), the jumps
//   to the last and the first step.
// The figures are reported, not judged: the benchmark fails only when the
// page is broken (its output is not the native program's, or a state it
// waits for never comes).
import { readFileSync, openSync, closeSync, mkdtempSync, rmSync } from 'node:fs';
import { join, resolve, dirname } from 'node:path';
import { tmpdir } from 'node:os';
import { spawnSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { launchBrowser, newContext, fileUrlOf, waitFor, ready, settled, runsOf, nextFrame } from './test/harness.mjs';

const [pagePath, mirel, runsArg] = process.argv.slice(2);
if (!pagePath || !mirel) {
  console.error('usage: node bench.mjs PAGE MIREL [RUNS]');
  process.exit(2);
}
const runs = Number(runsArg || 15);
const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const ms = (x) => `${x.toFixed(1)} ms`;

const scratch = mkdtempSync(join(tmpdir(), 'mirel-web-bench-'));
// bench/generate.py's program of `megabytes` MB, its bytes
function generated(seed, megabytes, name) {
  const path = join(scratch, name);
  const made = spawnSync('python3', [join(root, 'bench/generate.py'), '--seed', String(seed), String(megabytes), path], { stdio: 'inherit' });
  if (made.status !== 0) process.exit(1);
  return path;
}
// the native program's wall time on a file, the median of n after two
function nativeTimes(input, n) {
  const times = [];
  const sink = openSync(join(scratch, 'sink'), 'w');
  for (let i = 0; i < n + 2; i++) {
    const t0 = process.hrtime.bigint();
    spawnSync(mirel, [input], { stdio: ['ignore', sink, 'inherit'] });
    if (i >= 2) times.push(Number(process.hrtime.bigint() - t0) / 1e6);
  }
  closeSync(sink);
  return times;
}
let broken = false;
const fault = (what) => { console.error(`the page is broken: ${what}`); broken = true; };

const browser = await launchBrowser();
const context = await newContext(browser);
const page = await context.newPage();
page.on('pageerror', (error) => fault(String(error)));
await page.goto(fileUrlOf(pagePath));
await ready(page);
// the long tasks (50 ms or more) of the page's thread, gathered from now on
await page.evaluate(() => {
  window.longTasks = [];
  new PerformanceObserver((list) => { for (const e of list.getEntries()) window.longTasks.push(e.duration); })
    .observe({ type: 'longtask' });
});
// the longest task since the last call, once the page has drawn two frames
const longest = async () => {
  await nextFrame(page);
  await nextFrame(page);
  return page.evaluate(() => { const d = window.longTasks; window.longTasks = []; return Math.round(Math.max(0, ...d)); });
};
// Sets window.benchFile as the file chosen in Open; resolves to the times
// from the change to the run's trace on the screen and to its views drawn.
const openTimed = () => page.evaluate(() => new Promise((done) => {
  const input = document.querySelector('#open');
  const transfer = new DataTransfer();
  transfer.items.add(window.benchFile);
  input.files = transfer.files;
  const before = Number(document.body.dataset.runs || 0);
  const t0 = performance.now();
  let shown = 0;
  const wait = () => {
    const runs = Number(document.body.dataset.runs || 0);
    if (!shown && runs > before) shown = performance.now() - t0;
    if (shown && document.body.dataset.viewsRun === String(runs)) done({ shown, views: performance.now() - t0 });
    else requestAnimationFrame(wait);
  };
  input.dispatchEvent(new Event('change'));
  requestAnimationFrame(wait);
}));
const makeFile = (bytes) => page.evaluate((text) => {
  const b = new Uint8Array(text.length);
  for (let i = 0; i < text.length; i++) b[i] = text.charCodeAt(i);
  window.benchFile = new File([b], 'bench.c');
}, bytes.toString('latin1'));

// ---- 1 MB: the core in the page against the native program ----
const input = generated(7, 1, 'seed7-1mb.c');
const source = readFileSync(input, 'latin1');
const expected = spawnSync(mirel, [input], { maxBuffer: 1 << 28 }).stdout.toString('latin1');
const native1 = median(nativeTimes(input, runs));
const browserRun = await page.evaluate(async ({ text, runs }) => {
  const bytes = Uint8Array.from(text, (c) => c.charCodeAt(0));
  const times = [];
  let result;
  for (let i = 0; i < runs + 2; i++) {
    const t0 = performance.now();
    result = await window.mirel.run(bytes);
    if (i >= 2) times.push(performance.now() - t0);
  }
  return { times, out: result.out, status: result.status };
}, { text: source, runs });
if (browserRun.out !== expected) fault('window.mirel.run and the native program disagree on the output');
const page1 = median(browserRun.times);

// A paste of the whole program, timed to the first frame that shows its trace.
const pasteTimes = [];
for (let i = 0; i < Math.min(runs, 7); i++) {
  const before = await runsOf(page);
  await page.click('#editor .cm-content');
  await page.keyboard.press('Control+A');
  await page.keyboard.press('Delete');
  await settled(page, before);
  await waitFor(page, () => document.querySelector('#trace-status').textContent.includes(' 1 line '));
  pasteTimes.push(await page.evaluate((text) => new Promise((done) => {
    const before = Number(document.body.dataset.runs);
    const data = new DataTransfer();
    data.setData('text/plain', text);
    const t0 = performance.now();
    document.querySelector('#editor .cm-content').dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
    const wait = () => {
      if (Number(document.body.dataset.runs) > before) requestAnimationFrame(() => done(performance.now() - t0));
      else requestAnimationFrame(wait);
    };
    wait();
  }), source));
}
const rowsDrawn = await page.$$eval('#trace-pane .trace-row', (rows) => rows.length);

// ---- 10 MB: opening, moving about, an edit, stepping ----
const bigPath = generated(3, 10, 'seed3-10mb.c');
const big = readFileSync(bigPath);
const native10 = median(nativeTimes(bigPath, 3));
const tasks = {};
await makeFile(big);
await longest();
const open10 = await openTimed();
tasks.open = await longest();
const status = await page.textContent('#trace-status');
if (!/exit status 0/.test(status)) fault(`the 10 MB program: ${status}`);
await page.focus('#trace-pane .trace-scroll');
await page.keyboard.press('End');
await waitFor(page, () => [...document.querySelectorAll('#trace-pane .trace-row')].some((r) => r.textContent === 'Main:  END OF FILE.'));
tasks.end = await longest();
for (let i = 0; i < 5; i++) await page.keyboard.press('PageUp');
await page.keyboard.press('ArrowUp');
tasks.move = await longest();
await page.click('#editor .cm-content');
await page.keyboard.press('Control+End');
await longest();
// from the key (its keydown) to the first frame that shows the run's trace
await page.evaluate(() => {
  window.editShown = new Promise((done) => {
    const before = Number(document.body.dataset.runs);
    document.addEventListener('keydown', () => {
      const t0 = performance.now();
      const wait = () => {
        if (Number(document.body.dataset.runs) > before) requestAnimationFrame(() => done(performance.now() - t0));
        else requestAnimationFrame(wait);
      };
      requestAnimationFrame(wait);
    }, { once: true, capture: true });
  });
});
await page.keyboard.type(' ');
const edit10 = await page.evaluate(() => window.editShown);
await waitFor(page, () => document.body.dataset.viewsRun === document.body.dataset.runs);
tasks.edit = await longest();
if (await page.evaluate(() => window.mirel.source().length) !== big.length + 1) fault('the edit of the 10 MB program was not run');
await waitFor(page, () => /^\d+ steps/.test(document.querySelector('.stepper-position').textContent));
await page.focus('#stepper-pane');
await page.keyboard.press('End');
for (let i = 0; i < 30; i++) await page.keyboard.press('ArrowLeft');
await waitFor(page, () => /^step \d+ of \d+/.test(document.querySelector('.stepper-position').textContent));
tasks.step = await longest();

// ---- 10,000 lines: a step drawn ----
const tenPath = generated(3, 0.33, 'seed3-ten.c');
const ten = readFileSync(tenPath);
const tenLines = ten.toString('latin1').split('\n').length - 1;
await makeFile(ten);
await openTimed();
await waitFor(page, () => document.querySelector('.stepper-position').textContent.includes('steps'));
await page.focus('#stepper-pane');
await page.keyboard.press('Home');
await waitFor(page, () => document.body.dataset.step === '1');
// 200 steps forward and back, near the start and near the end, and the
// jumps between them
const stepping = await page.evaluate(async () => {
  const pane = document.querySelector('#stepper-pane');
  const steps = [], jumps = [], frames = [];
  for (let i = 0; i < 200; i++) {
    const key = i === 100 ? 'End' : i === 199 ? 'Home' : i % 100 < 50 ? 'ArrowRight' : 'ArrowLeft';
    const t0 = performance.now();
    pane.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true }));
    (key.startsWith('Arrow') ? steps : jumps).push(performance.now() - t0);
    await new Promise((resolve) => requestAnimationFrame(() => resolve()));
    if (key.startsWith('Arrow')) frames.push(performance.now() - t0);
  }
  return { steps, jumps, frames, at: Number(document.body.dataset.step) };
});
if (stepping.at !== 1) fault(`stepping 10,000 lines: Home left the stepper at step ${stepping.at}`);

await browser.close();
rmSync(scratch, { recursive: true, force: true });

const worst = (xs) => Math.max(...xs);
console.log(`input: bench/generate.py --seed 7 1 (${source.length} bytes, ${expected.split('\n').length - 1} trace lines)`);
console.log(`native mirel:         ${ms(native1)} (median of ${runs}, whole process)`);
console.log(`window.mirel.run:     ${ms(page1)} (median of ${browserRun.times.length}, in the worker and back)`);
console.log(`browser / native:     ${(page1 / native1).toFixed(2)}`);
console.log(`paste to trace shown: ${pasteTimes.length ? `${ms(median(pasteTimes))} median, ${ms(worst(pasteTimes))} worst of ${pasteTimes.length}` : 'none'} (target 500 ms; ${rowsDrawn} rows drawn)`);
console.log(`input: bench/generate.py --seed 3 10 (${big.length} bytes)`);
console.log(`native mirel:         ${ms(native10)} (median of 3, whole process)`);
console.log(`open to trace shown:  ${ms(open10.shown)} (${(open10.shown / native10).toFixed(1)} times native); to views drawn ${ms(open10.views)}`);
console.log(`edit to trace shown:  ${ms(edit10)} (the 200 ms pause included)`);
console.log(`longest task:         ${Object.entries(tasks).map(([k, v]) => `${k} ${v ? `${v} ms` : 'none of 50 ms'}`).join(', ')} (target 100 ms)`);
console.log(`input: bench/generate.py --seed 3 0.33 (${ten.length} bytes, ${tenLines} lines)`);
console.log(`a step drawn:         ${ms(median(stepping.steps))} median, ${ms(worst(stepping.steps))} worst of ${stepping.steps.length}; ` +
  `key to frame ${ms(median(stepping.frames))} median (a frame is 16.7 ms); the jumps to the last and the first step ${stepping.jumps.map(ms).join(' and ')}`);
process.exit(broken ? 1 : 0);
