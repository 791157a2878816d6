// The playground's speed on the benchmark's 1 MB program:
//   node bench.mjs PAGE MIREL [RUNS]
// PAGE is the built HTML file, MIREL a native mirel to compare with. Prints
// the median time of window.mirel.run against the native program's (wall
// time of the whole process, as bench/run measures it), and the time from a
// paste of the whole program into the editor to its trace on the screen.
import { readFileSync, openSync, closeSync, mkdtempSync, rmSync } from 'node:fs';
import { join, resolve, dirname, delimiter } from 'node:path';
import { existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { spawnSync } from 'node:child_process';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

const [pagePath, mirel, runsArg] = process.argv.slice(2);
if (!pagePath || !mirel) {
  console.error('usage: node bench.mjs PAGE MIREL [RUNS]');
  process.exit(2);
}
const runs = Number(runsArg || 15);
const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };

const scratch = mkdtempSync(join(tmpdir(), 'mirel-web-bench-'));
const input = join(scratch, 'seed7-1mb.c');
const made = spawnSync('python3', [join(root, 'bench/generate.py'), '--seed', '7', '1', input], { stdio: 'inherit' });
if (made.status !== 0) process.exit(1);
const source = readFileSync(input, 'latin1');
const expected = spawnSync(mirel, [input], { maxBuffer: 1 << 28 }).stdout.toString('latin1');

const nativeTimes = [];
const sink = openSync('/dev/null', 'w');
for (let i = 0; i < runs + 2; i++) {
  const t0 = process.hrtime.bigint();
  spawnSync(mirel, [input], { stdio: ['ignore', sink, 'inherit'] });
  if (i >= 2) nativeTimes.push(Number(process.hrtime.bigint() - t0) / 1e6);
}
closeSync(sink);

const chromiumPath = (process.env.PATH || '').split(delimiter).map((d) => join(d, 'chromium')).find(existsSync);
const browser = await chromium.launch({
  executablePath: chromiumPath,
  chromiumSandbox: typeof process.getuid === 'function' && process.getuid() !== 0,
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'],
});
const page = await browser.newPage({ viewport: { width: 1600, height: 1000 } });
await page.goto(pathToFileURL(resolve(pagePath)).href);
await page.waitForFunction(() => Number(document.body.dataset.runs || 0) > 0);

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
if (browserRun.out !== expected) {
  console.error('the page and the native program disagree on the output');
  process.exitCode = 1;
}

// A paste of the whole program, timed to the first frame that shows its trace.
const pasteTimes = [];
for (let i = 0; i < Math.min(runs, 7); i++) {
  await page.click('#editor .cm-content');
  await page.keyboard.press('Control+A');
  await page.keyboard.press('Delete');
  await page.waitForFunction(() => document.querySelector('#trace-status').textContent.includes(' 1 line '));
  await page.waitForTimeout(300);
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
const lastRow = await page.$$eval('#trace-pane .trace-row', (rows) => rows.length);
await browser.close();
rmSync(scratch, { recursive: true, force: true });

const nativeMs = median(nativeTimes), pageMs = median(browserRun.times);
console.log(`input: bench/generate.py --seed 7 1 (${source.length} bytes, ${expected.split('\n').length - 1} trace lines)`);
console.log(`native mirel:        ${nativeMs.toFixed(1)} ms (median of ${nativeTimes.length}, whole process)`);
console.log(`window.mirel.run:    ${pageMs.toFixed(1)} ms (median of ${browserRun.times.length}, in the worker and back)`);
console.log(`browser / native:    ${(pageMs / nativeMs).toFixed(2)}`);
console.log(`paste to trace shown: ${median(pasteTimes).toFixed(0)} ms median, ${Math.max(...pasteTimes).toFixed(0)} ms worst of ${pasteTimes.length} (target 500 ms; ${lastRow} rows drawn)`);
