// The stepper explained, in headless Chromium: each step's sentence, the
// deciding rows of the f and g table in view, the jumps by meaning, predict
// mode (questions, answers by keys, the score, the link, the kinds asked,
// axe-core with a question open), and window.mirel.questions against the
// timeline of every golden source and example.
//
//   node test/stepper.mjs PAGE ROOT [--only SCENARIO]
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { createRequire } from 'node:module';
import { createSuite, launchBrowser, newContext, fileUrlOf, until, waitFor, ready, settled, runsOf, nextFrame,
  sourcesOfCases }
  from './harness.mjs';

const suite = createSuite(process.argv.slice(2));
const { check, eventually, scenario } = suite;
const [pagePath, root] = suite.positional;
if (!pagePath || !root) {
  console.error('usage: node test/stepper.mjs PAGE ROOT [--only SCENARIO]');
  process.exit(2);
}
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

const browser = await launchBrowser();
const pageErrors = [];
const contexts = [];

// A page of its own at the laptop's size, on a fresh profile (so the
// settings and scores of one scenario are not another's).
async function open({ hash = '', width = 1366, height = 657 } = {}) {
  const context = await newContext(browser, { viewport: { width, height } });
  contexts.push(context);
  const page = await context.newPage();
  page.on('pageerror', (error) => pageErrors.push(String(error)));
  await page.goto(fileUrlOf(pagePath) + hash);
  await ready(page);
  return page;
}

async function openSource(page, src, name) {
  const before = await runsOf(page);
  await page.setInputFiles('#open', { name, mimeType: 'text/plain', buffer: Buffer.from(src, 'latin1') });
  await settled(page, before);
}

async function pickExample(page, value) {
  const before = await runsOf(page);
  await page.selectOption('#examples', value);
  await settled(page, before);
}

const stepOf = (page) => page.evaluate(() => Number(document.body.dataset.step || 0));
const questionOf = (page) => page.evaluate(() => Number(document.body.dataset.question || 0));
async function atStep(page, n) {
  const at = await until(() => stepOf(page), (s) => s === n);
  await nextFrame(page);
  return at;
}
async function key(page, name, times = 1) {
  await page.focus('#stepper-pane');
  for (let i = 0; i < times; i++) await page.keyboard.press(name);
}
const said = (page) => page.$eval('#stepper-pane .stepper-said', (e) => e.textContent);


// The field each kind of event is asked about, read from the event's text
// here with patterns of this test's own: [kind, answer] or null.
function askedOf(e) {
  const t = e.text;
  let m;
  if (e.kind === 'step') return ['action', /(shift|reduce|done)$/.exec(t)[1]];
  if (e.kind === 'token') return ['token', /^ {2}token \d+ \d+ (.*) "(?:[^"\\]|\\.)*"$/.exec(t)[1]];
  if (e.kind === 'call') return ['routine', /^ {2}call \d+ \d+ (\S+) /.exec(t)[1]];
  if (e.kind === 'tree') return ['tree', /^ {2}tree \d+ (.*)$/.exec(t)[1]];
  if (e.kind !== 'trace') return null;
  if ((m = /^Line \d+: {2}added \S+ onto symbol table at offset (-?\d+)\.$/.exec(t))) return ['offset', m[1]];
  if ((m = /^Line \d+: {2}(?:beginning|end) of scope \(level (\d+)\)\.$/.exec(t))) return ['level', m[1]];
  return null;
}

scenario('questions of every golden source and example against its timeline', async () => {
  const page = await open();
  const files = sourcesOfCases(root);
  const faults = [];
  const kindsSeen = new Set();
  let asked = 0;
  for (const file of files) {
    const bytes = [...readFileSync(file)];
    const { events, questions } = await page.evaluate(async (b) => {
      const input = new Uint8Array(b);
      return { events: await window.mirel.timeline(input), questions: await window.mirel.questions(input) };
    }, bytes);
    const want = events.flatMap((e, i) => { const a = askedOf(e); return a ? [[i, ...a]] : []; });
    const got = questions.map((q) => [q.step, q.kind, q.answer]);
    const name = file.slice(root.length + 1);
    if (JSON.stringify(got) !== JSON.stringify(want)) {
      const k = got.findIndex((g, i) => JSON.stringify(g) !== JSON.stringify(want[i]));
      faults.push(`${name}: question ${k} is ${JSON.stringify(got[k])}, the timeline asks ${JSON.stringify(want[k])}`);
    }
    for (const q of questions) {
      kindsSeen.add(q.kind);
      if (!q.choices.includes(q.answer) || q.choices.length < 2 || q.choices.length > 4 || new Set(q.choices).size !== q.choices.length)
        faults.push(`${name}: step ${q.step} offers ${JSON.stringify(q.choices)} for ${q.answer}`);
      if (typeof q.why !== 'string' || q.why.length < 20) faults.push(`${name}: step ${q.step} has no sentence`);
    }
    asked += questions.length;
  }
  check(`one question for each step, token, call, symbol added, scope line and tree line of ${files.length} sources, each answer its event's field among its choices`,
    faults.length === 0 && files.length > 50 && asked > 10000, faults.slice(0, 6).join('\n'));
  check('every kind of question is asked somewhere', ['action', 'token', 'routine', 'offset', 'level', 'tree'].every((k) => kindsSeen.has(k)),
    [...kindsSeen].join(', '));
});

// Every step of every example, through the page's own Forward button: each
// has a sentence, and an expression step's names its action. Of an
// example longer than twice `walked` steps (the limits' lessons run to
// thousands), the first and the last `walked` are walked.
const walked = 100;
scenario('every step of every example has its sentence', async () => {
  const page = await open();
  const names = readdirSync(join(root, 'examples')).filter((f) => f.endsWith('.c')).sort();
  const faults = [];
  let steps = 0;
  // from step `from`, Forward `count` times or to the end: each step's sentence
  const walk = (from, count) => page.evaluate(([from, count]) => {
    const forward = document.querySelector('#stepper-pane .stepper-forward');
    const box = document.querySelector('#stepper-pane .stepper-goto');
    box.value = String(from);
    box.dispatchEvent(new Event('change'));
    const out = [];
    for (let k = 0; k < count; k++) {
      const step = Number(document.body.dataset.step);
      out.push([step, document.querySelector('#stepper-pane .stepper-said').textContent]);
      forward.click();
      if (Number(document.body.dataset.step) === step) break;
    }
    return out;
  }, [from, count]);
  for (const name of names) {
    await pickExample(page, name);
    const events = await page.evaluate((b) => window.mirel.timeline(new Uint8Array(b)), [...readFileSync(join(root, 'examples', name))]);
    await key(page, 'Home');
    await atStep(page, 1);
    const found = events.length <= 2 * walked ? await walk(1, events.length)
      : [...await walk(1, walked), ...await walk(events.length - walked + 1, walked)];
    const want = events.length <= 2 * walked ? events.length : 2 * walked;
    steps += found.length;
    if (found.length !== want) faults.push(`${name}: ${found.length} steps walked, want ${want}`);
    for (const [step, text] of found) {
      const e = events[step - 1];
      const action = e?.kind === 'step' ? / (shift|reduce|done)$/.exec(e.text)[1] : null;
      if (text.length < 20 || (action && !text.includes(`: ${action}`))) faults.push(`${name} step ${step}: ${JSON.stringify(text)}`);
    }
  }
  check(`every step walked of ${names.length} examples has its sentence`, faults.length === 0 && steps > 1000, faults.slice(0, 6).join('\n'));
});

// a = b + c * d; at the laptop's size: at every step the sentence is on the
// screen, and at every expression step it names f and g and the action,
// and the two rows of the table that decide it are in the table's view.
scenario('the sentence and the deciding rows at every step of a = b + c * d at 1366x657', async () => {
  const page = await open();
  const source = 'f()\n{\nint a, b, c, d;\na = b + c * d;\n}\n';
  await openSource(page, source, 'abcd.c');
  const events = await page.evaluate((s) => window.mirel.timeline(s), source);
  await key(page, 'Home');
  const faults = [];
  for (let n = 1; n <= events.length; n++) {
    await atStep(page, n);
    const state = await page.evaluate(() => {
      const inside = (el, frame) => {
        const a = el.getBoundingClientRect(), b = frame ? frame.getBoundingClientRect() : { top: 0, bottom: innerHeight };
        return a.height > 0 && a.top >= b.top - 0.5 && a.bottom <= b.bottom + 0.5;
      };
      const box = document.querySelector('#steps-pane .fg-box');
      // the cells: a row kept at the box's foot is drawn by its cells
      const cells = [...document.querySelectorAll('#steps-pane .fg tr.decides-f td:last-child, #steps-pane .fg tr.decides-g td:last-child')];
      const sentence = document.querySelector('#stepper-pane .stepper-said');
      return { said: sentence.textContent, shown: inside(sentence), rows: cells.length, rowsShown: cells.every((c) => inside(c, box)),
        definition: inside(document.querySelector('#steps-pane .fg-definition')) };
    });
    const e = events[n - 1];
    if (!state.shown || state.said.length < 20) faults.push(`step ${n}: sentence ${JSON.stringify(state.said)} shown ${state.shown}`);
    if (e.kind === 'step') {
      const [, f, g, action] = /f (-?\d+) g (-?\d+) (\w+)$/.exec(e.text);
      const names = action === 'done' ? state.said.includes(`is 0: done`) : state.said.includes(`= ${f}`) && state.said.includes(`= ${g}`) && state.said.includes(`: ${action} `);
      if (!names) faults.push(`step ${n}: ${JSON.stringify(state.said)} for ${e.text}`);
      if (state.rows === 0 || !state.rowsShown || !state.definition) faults.push(`step ${n}: deciding rows ${state.rows} in view ${state.rowsShown}, definition ${state.definition}`);
    }
    await page.keyboard.press('ArrowRight');
  }
  check('every step has its sentence on screen; every expression step names f, g and its action with its rows in view',
    faults.length === 0 && events.length > 40, faults.slice(0, 6).join('\n'));
  // the sentence of the reduction of c * d, with its handle marked and the stack after beside it
  const at = events.findIndex((e) => e.text === '  expr 4 $ E = E + E * E | ";" f 72 g 0 reduce') + 1;
  await page.fill('#stepper-pane .stepper-goto', String(at));
  await page.press('#stepper-pane .stepper-goto', 'Enter');
  await atStep(page, at);
  const reduce = await page.evaluate(() => ({
    said: document.querySelector('#stepper-pane .stepper-said').textContent,
    handle: [...document.querySelectorAll('#steps-pane .stack > .stack-entry.handle, #steps-pane .stack > .stack-mark.handle')].map((e) => e.textContent),
    after: [...document.querySelectorAll('#steps-pane .stack-after-entry, #steps-pane .stack-after-mark')].map((e) => e.textContent).join(' '),
  }));
  check('a reduction names its handle, marks it on the stack and draws the stack after it',
    reduce.said.startsWith('f(*) = 72 is above g(;) = 0: reduce c * d to one operand') && reduce.handle.join(' ') === 'E * E' && reduce.after === '$ E = E + E',
    JSON.stringify(reduce));
});

// The jumps by their buttons and by their keys land where the timeline says.
scenario('jumps by meaning, by mouse and keys', async () => {
  const page = await open();
  const source = 'int g;\n~\nf(a)\n{\nint x;\nx = a + 1;\nx = -x;\n}\n';
  await openSource(page, source, 'jumps.c');
  const events = await page.evaluate((s) => window.mirel.timeline(s), source);
  const after = (n, test) => { for (let i = n; i < events.length; i++) if (test(events[i], i)) return i + 1; return 0; };
  const before = (n, test) => { for (let i = n - 2; i >= 0; i--) if (test(events[i], i)) return i + 1; return 0; };
  const isTrace = (e) => e.kind === 'trace';
  const isDiagnostic = (e) => e.kind === 'trace' && e.text.startsWith('?SYNTAX ERROR');
  // an expression starts at a step whose previous step, if any, was done
  const isExpression = (e, i) => e.kind === 'step' && !events.slice(0, i).filter((x) => x.kind === 'step').slice(-1).some((x) => !x.text.endsWith(' done'));
  const lineOf = (n) => events[n - 1].line;
  await key(page, 'Home');
  const cases = [
    ['next diagnostic (D)', () => key(page, 'd'), (n) => after(n, isDiagnostic)],
    ['next expression (E)', () => key(page, 'e'), (n) => after(n, isExpression)],
    ['next expression (button)', () => page.click('.stepper-jump[data-jump="expression"][data-direction="1"]'), (n) => after(n, isExpression)],
    ['previous expression (Shift+E)', () => key(page, 'Shift+E'), (n) => before(n, isExpression)],
    ['next trace line (T)', () => key(page, 't'), (n) => after(n, isTrace)],
    ['previous diagnostic (Shift+D)', () => key(page, 'Shift+D'), (n) => before(n, isDiagnostic)],
    ['previous trace line (button)', () => page.click('.stepper-jump[data-jump="trace"][data-direction="-1"]'), (n) => before(n, isTrace)],
    ['next source line (L)', () => key(page, 'l'), (n) => after(n, (e) => e.line > lineOf(n))],
    ['next source line (button)', () => page.click('.stepper-jump[data-jump="line"][data-direction="1"]'), (n) => after(n, (e) => e.line > lineOf(n))],
  ];
  for (const [name, act, target] of cases) {
    const from = await stepOf(page);
    const want = target(from);
    await act();
    const got = await atStep(page, want);
    check(name, want > 0 && got === want, `from ${from}: at ${got}, want ${want}`);
  }
  // the steps of the cursor's line: the cursor on line 6, C goes through them in order
  await page.click('#editor .cm-line:nth-child(6)');
  await key(page, 'Home');
  const onLine = events.map((e, i) => (e.line === 6 ? i + 1 : 0)).filter(Boolean);
  const visited = [];
  for (let k = 0; k < 3; k++) { await key(page, 'c'); visited.push(await atStep(page, onLine[k])); }
  check('C goes through the steps of the cursor\'s line', visited.join() === onLine.slice(0, 3).join(), `${visited} of ${onLine}`);
  // a step's number typed in the box (G focuses it)
  await key(page, 'g');
  await page.keyboard.type('12');
  await page.keyboard.press('Enter');
  check('a typed step number goes to that step', await atStep(page, 12) === 12);
  const changed = await page.$eval('#stepper-pane .stepper-changed', (e) => e.textContent);
  check('the stepper says what the step changed', /^· new: a /.test(changed), changed);
  check('the page\'s help lists the jump keys', await page.$eval('#stepper-pane .stepper-help', (e) =>
    ['E, T, D and L', 'Shift', 'C goes', 'G types', '1 to 4'].every((w) => e.textContent.includes(w))));
});

// Predict mode on road.c's first questions, answered all right, then all
// wrong, by keys: the event is shown after each answer, a wrong one says
// the right one, the score counts, and Back and Forward ask nothing again.
scenario('predict mode answered right and wrong by keys, with the score and Back', async () => {
  const page = await open();
  await pickExample(page, 'road.c');
  const road = readFileSync(join(root, 'examples/road.c'));
  const questions = await page.evaluate((b) => window.mirel.questions(new Uint8Array(b)), [...road]);
  const byStep = new Map(questions.map((q) => [q.step + 1, q]));
  await page.click('#stepper-pane .predict-toggle');
  await key(page, 'Home');
  let step = await atStep(page, 1);
  // the first step's own question is not asked: Home goes there directly
  const answerAll = async (right, count) => {
    const faults = [];
    for (let k = 0; k < count; k++) {
      // Forward until a question opens
      let n = step + 1;
      while (!byStep.has(n)) n++;
      while (step < n - 1) { await page.keyboard.press('ArrowRight'); step = await atStep(page, step + 1); }
      await page.keyboard.press('ArrowRight');
      const open = await until(() => questionOf(page), (q) => q === n);
      const shown = await page.$$eval('#stepper-pane .predict-choice', (b) => b.map((x) => x.textContent.replace(/^\d /, '')));
      const q = byStep.get(n);
      if (open !== n || (await stepOf(page)) !== n - 1 || JSON.stringify(shown) !== JSON.stringify(q.choices))
        faults.push(`step ${n}: question ${open} at step ${await stepOf(page)}, choices ${shown}`);
      const pick = right ? q.choices.indexOf(q.answer) : q.choices.findIndex((c) => c !== q.answer);
      await page.keyboard.press(String(pick + 1));
      step = await atStep(page, n);
      const feedback = await page.$eval('#stepper-pane .predict-feedback', (e) => e.textContent);
      const sentence = await said(page);
      const wantFeedback = right ? `Right: ${q.answer}.` : `Not ${q.choices[pick]}: it is ${q.answer}.`;
      if (step !== n || feedback !== wantFeedback || sentence !== q.why) faults.push(`step ${n}: at ${step}, ${feedback}, ${sentence}`);
    }
    return faults;
  };
  const rightFaults = await answerAll(true, 6);
  check('six questions answered right: each event shown after its answer, with its sentence', rightFaults.length === 0, rightFaults.join('\n'));
  const wrongFaults = await answerAll(false, 4);
  check('four answered wrong: the right answer and the sentence shown', wrongFaults.length === 0, wrongFaults.join('\n'));
  const score = await page.$eval('#stepper-pane .predict-score', (e) => e.textContent);
  check('the score counts 6 right of 10', score.startsWith('Score: 6 of 10 right'), score);
  // back over the answered questions and forward again: nothing is asked
  const at = step;
  await page.keyboard.press('ArrowLeft');
  await atStep(page, at - 1);
  await page.keyboard.press('ArrowRight');
  await atStep(page, at);
  check('Back and Forward over an answered question ask nothing again', (await questionOf(page)) === 0 && (await stepOf(page)) === at);
  const stored = await page.evaluate(() => JSON.parse(localStorage.getItem('mirel.score.road.c')));
  const total = Object.values(stored).reduce((s, k) => ({ right: s.right + k.right, asked: s.asked + k.asked }), { right: 0, asked: 0 });
  check('the score is kept for the example in local storage, by kind', total.right === 6 && total.asked === 10, JSON.stringify(stored));
  // Enter goes on to the next question
  await page.keyboard.press('Enter');
  await eventually('Enter goes on after an answer', () => Promise.all([stepOf(page), questionOf(page)]),
    ([s, q]) => q > at || s > at);
});

// An exercise link: predict mode on from the start, with the kinds it names.
scenario('an exercise link with predict=1 and the kinds of question', async () => {
  const page = await open();
  await pickExample(page, 'minus.c#predict');
  const link = await page.evaluate(() => location.hash);
  check('the lesson\'s predict entry puts predict=1 and its kinds in the address', /&predict=1/.test(link) && /&ask=token/.test(link), link);
  const other = await open({ hash: link.replace(/^[^#]*/, '') });
  await eventually('the link opens in predict mode', () => other.$eval('#stepper-pane .predict-toggle', (b) => b.getAttribute('aria-pressed')), (v) => v === 'true');
  const minus = [...readFileSync(join(root, 'examples/minus.c'))];
  const questions = await other.evaluate((b) => window.mirel.questions(new Uint8Array(b)), minus);
  await key(other, 'Home');
  const firstToken = questions.find((q) => q.kind === 'token' && q.step > 0).step + 1;
  const firstOther = questions.find((q) => q.kind !== 'token' && q.step > 0).step + 1;
  // Forward until the first question: only tokens are asked
  let asked = 0;
  for (let n = 2; n <= firstToken; n++) {
    await other.keyboard.press('ArrowRight');
    asked = await until(() => questionOf(other), (q) => q === n || q === 0);
    if (asked) break;
    await atStep(other, n);
  }
  check('the first question is the first token\'s', asked === firstToken, `asked at ${asked}, want ${firstToken}`);
  const prompt = await other.$eval('#stepper-pane .predict-prompt', (e) => e.textContent);
  check('it asks which token', prompt === `Step ${firstToken}: Which token is this?`, prompt);
  check('a step of another kind comes later in the lesson', firstOther > 0);
  // the setting of kinds: only token checked
  const kinds = await other.$$eval('#stepper-pane .predict-kind-list input', (boxes) => boxes.filter((b) => b.checked).map((b) => b.value));
  check('the setting shows the kinds the link asks', kinds.join() === 'token', kinds.join());
});

// The setting of kinds: with action alone, stepping asks expression steps
// only, and the setting is remembered.
scenario('the setting of the kinds asked', async () => {
  const page = await open();
  const source = 'f()\n{\nint x;\nx = 1;\n}\n';
  await openSource(page, source, 'kinds.c');
  await page.click('#stepper-pane .predict-toggle');
  await page.click('#stepper-pane .predict-kinds summary');
  for (const kind of ['token', 'routine', 'offset', 'level', 'tree']) await page.uncheck(`#stepper-pane .predict-kind-list input[value="${kind}"]`);
  const events = await page.evaluate((s) => window.mirel.timeline(s), source);
  const firstStep = events.findIndex((e) => e.kind === 'step') + 1;
  await key(page, 'Home');
  let asked = 0;
  for (let n = 2; n <= firstStep && !asked; n++) {
    await page.keyboard.press('ArrowRight');
    asked = await until(() => questionOf(page), (q) => q === n || q === 0, { timeout: 2000 });
    if (!asked) await atStep(page, n);
  }
  check('with action alone the first question is the first expression step\'s', asked === firstStep, `${asked} want ${firstStep}`);
  const saved = await page.evaluate(() => localStorage.getItem('mirel.predict.kinds'));
  check('the kinds asked are remembered', saved === 'action', saved);
});

for (const theme of ['light', 'dark']) {
  scenario(`axe-core with a question open: ${theme} theme`, async () => {
    const page = await open();
    if (await page.evaluate(() => document.documentElement.dataset.theme) !== theme) await page.click('#theme');
    await pickExample(page, 'road.c');
    await page.click('#stepper-pane .predict-toggle');
    await page.click('#stepper-pane .predict-kinds summary');
    await key(page, 'Home');
    for (let n = 2; n < 40; n++) {
      await page.keyboard.press('ArrowRight');
      if (await until(() => questionOf(page), (q) => q === n || q === 0)) break;
    }
    // one answer wrong, so the feedback shows, then the next question open
    await page.keyboard.press('2');
    await page.keyboard.press('ArrowRight');
    await waitFor(page, () => document.body.dataset.question);
    await page.click('#stepper-pane .stepper-help summary');
    await nextFrame(page);
    await page.evaluate(axeSource);
    const violations = await page.evaluate(async () => (await window.axe.run(document, { resultTypes: ['violations'] })).violations
      .map((v) => `${v.id} (${v.impact}): ${v.nodes.slice(0, 3).map((n) => n.target.join(' ')).join('; ')}`));
    check('no violation', violations.length === 0, violations.join('\n'));
  });
}

const status = await suite.run({
  after: async () => { for (const c of contexts.splice(0)) await c.close(); },
  finish: async () => {
    check('no error in the page', pageErrors.length === 0, pageErrors.slice(0, 4).join('\n'));
    await browser.close();
  },
});
process.exit(status);
