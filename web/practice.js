// Predict mode's record: the kinds of question asked (a setting, remembered
// in localStorage under "mirel.predict.kinds" as a comma-separated list),
// the answers given in this run (by step, so that stepping back and forward
// again asks nothing twice), and the run's score, right out of asked by
// kind, kept per example under "mirel.score.NAME" as JSON, where the next
// visit finds it as the last score. Storage may be missing
// or refuse: the record then holds for this visit only.
import { questionKinds } from './questions.js';

const kindsKey = 'mirel.predict.kinds';
const scoreKey = (name) => `mirel.score.${name}`;

function recall(key) {
  try { return localStorage.getItem(key); } catch { return null; }
}
function remember(key, value) {
  try { localStorage.setItem(key, value); } catch { /* kept for this visit only */ }
}

// A list of kinds as a link or the storage writes it ("token,action"): the
// known ones, in questionKinds' order; null when none is known.
export function kindsOf(text) {
  if (typeof text !== 'string') return null;
  const named = new Set(text.split(',').map((k) => k.trim()));
  const kinds = questionKinds.filter((k) => named.has(k));
  return kinds.length ? kinds : null;
}

export function savedKinds() {
  return kindsOf(recall(kindsKey)) ?? questionKinds.slice();
}

export function saveKinds(kinds) {
  remember(kindsKey, kinds.join(','));
}

const emptyScore = () => Object.fromEntries(questionKinds.map((k) => [k, { right: 0, asked: 0 }]));

// The score kept for an example ('' for a source of one's own: not kept).
export function savedScore(name) {
  const score = emptyScore();
  if (!name) return score;
  try {
    const saved = JSON.parse(recall(scoreKey(name)) ?? '{}');
    for (const k of questionKinds) {
      const s = saved[k];
      if (s && Number.isInteger(s.right) && Number.isInteger(s.asked) && s.right >= 0 && s.right <= s.asked) score[k] = { right: s.right, asked: s.asked };
    }
  } catch { /* a damaged record starts again */ }
  return score;
}

// The record of one run of predict mode on the example `name`.
export function createPractice(name) {
  const answers = new Map();  // step -> { choice, right, question }
  const score = emptyScore();
  const last = savedScore(name);
  return {
    name,
    score,
    last,
    answerAt: (step) => answers.get(step) ?? null,
    // The answer `choice` to question q, the question of step `step`.
    answer(step, q, choice) {
      if (answers.has(step)) return answers.get(step);
      const given = { choice, right: choice === q.answer, question: q };
      answers.set(step, given);
      score[q.kind].asked++;
      if (given.right) score[q.kind].right++;
      if (name) remember(scoreKey(name), JSON.stringify(score));
      return given;
    },
    // A score in words: "7 of 9 right: action 5 of 6, token 2 of 3".
    summary(of = score) {
      let right = 0, asked = 0;
      const parts = [];
      for (const k of questionKinds) {
        const s = of[k];
        if (!s.asked) continue;
        right += s.right;
        asked += s.asked;
        parts.push(`${k} ${s.right} of ${s.asked}`);
      }
      return asked ? `${right} of ${asked} right: ${parts.join(', ')}` : 'no answers yet';
    },
  };
}
