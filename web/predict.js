// The predict pane: predict mode's toggle, the question about the next step
// with its choices (by click, or keys 1 to 4), what the answer was worth,
// the run's score and the kinds of question asked. selection.predict:
// { on, kinds (those asked), allKinds, prompts, question (the open one or
// null), given (the answer to the step just shown: { choice, right,
// question }), score (words), last (words: the example's last score) }.
export function createPredictPane(root, { onToggle, onAnswer, onKinds }) {
  const toggle = root.querySelector('.predict-toggle');
  const score = root.querySelector('.predict-score');
  const kindList = root.querySelector('.predict-kind-list');
  const box = root.querySelector('.predict-question');
  const prompt = root.querySelector('.predict-prompt');
  const choices = root.querySelector('.predict-choices');
  const feedback = root.querySelector('.predict-feedback');
  let shownQuestion = null, kindsDrawn = '';

  toggle.addEventListener('click', () => onToggle(toggle.getAttribute('aria-pressed') !== 'true'));
  kindList.addEventListener('change', () => {
    onKinds([...kindList.querySelectorAll('input:checked')].map((box) => box.value));
  });
  choices.addEventListener('click', (e) => {
    const button = e.target.closest('button');
    if (button) onAnswer(button.dataset.choice);
  });

  function drawKinds(p) {
    const key = `${p.allKinds}|${p.kinds}`;
    if (key === kindsDrawn) return;
    kindsDrawn = key;
    const out = document.createDocumentFragment();
    for (const kind of p.allKinds) {
      const label = document.createElement('label');
      const box = document.createElement('input');
      box.type = 'checkbox';
      box.value = kind;
      box.checked = p.kinds.includes(kind);
      label.append(box, ` ${kind}`);
      label.title = p.prompts[kind];
      out.appendChild(label);
    }
    kindList.replaceChildren(out);
  }

  function drawQuestion(q, prompts) {
    shownQuestion = q;
    box.hidden = !q;
    if (!q) { choices.replaceChildren(); return; }
    prompt.textContent = `Step ${q.number ?? q.step + 1}: ${prompts[q.kind]}`;
    const out = document.createDocumentFragment();
    q.choices.forEach((choice, k) => {
      const button = document.createElement('button');
      button.type = 'button';
      button.dataset.choice = choice;
      button.className = 'predict-choice';
      const key = document.createElement('kbd');
      key.textContent = String(k + 1);
      button.append(key, ` ${choice}`);
      out.appendChild(button);
    });
    choices.replaceChildren(out);
  }

  return {
    show(selection) {
      const p = selection.predict;
      if (!p) return;
      toggle.setAttribute('aria-pressed', String(p.on));
      root.classList.toggle('on', p.on);
      drawKinds(p);
      if (p.question !== shownQuestion) drawQuestion(p.question, p.prompts);
      const last = p.last && p.last !== 'no answers yet' ? ` · last time ${p.last}` : '';
      score.textContent = p.on ? `Score: ${p.score}${last}` : '';
      const g = p.given;
      if (!p.on || !g) feedback.textContent = '';
      else if (g.right) feedback.textContent = `Right: ${g.question.answer}.`;
      else feedback.textContent = `Not ${g.choice}: it is ${g.question.answer}.`;
      feedback.className = `predict-feedback${g ? (g.right ? ' right' : ' wrong') : ''}`;
    },
    // The choice keys 1 to 4 pick: the choice's text, or null.
    choiceOfKey(key) {
      if (!shownQuestion) return null;
      const n = Number(key);
      return Number.isInteger(n) && n >= 1 && n <= shownQuestion.choices.length ? shownQuestion.choices[n - 1] : null;
    },
  };
}
