// The stepper's jumps by meaning: from a step to the next or the previous
// expression, trace line, diagnostic or source line, and through the steps
// of one source line; and what changed at a step. Steps are 1-based (step n
// is event n - 1 of the run); every function returns a step, or 0 when
// there is none that way.
import { traceEvent } from './sentences.js';

// The trace lines that are diagnostics (sentences.js traceEvent).
const diagnosticKinds = new Set(['diagnostic', 'fatal', 'too-long', 'unread']);

// Whether event i is what the jump of that name looks for.
const targets = {
  // the first step of an expression
  expression: (run, i) => run.kind(i) === 'step' && run.expressionAt(i)?.start === i,
  trace: (run, i) => run.kind(i) === 'trace',
  diagnostic: (run, i) => run.kind(i) === 'trace' && diagnosticKinds.has(traceEvent(run, i).kind),
};

// The step of the next (direction 1) or previous (-1) event of the kind
// `name` from step `step`; a source line's jump goes to the first event of
// the next or the previous line that has events.
export function jump(run, step, name, direction) {
  if (!run || run.count === 0) return 0;
  const from = step - 1;
  if (name === 'line') {
    const line = from >= 0 ? run.eventLine(from) : 0;
    if (direction > 0) {
      for (let i = Math.max(0, from + 1); i < run.count; i++) if (run.eventLine(i) > line) return i + 1;
      return 0;
    }
    // back: the start of the line before this one
    let i = from;
    while (i >= 0 && run.eventLine(i) >= line) i--;
    if (i < 0) return 0;
    const before = run.eventLine(i);
    while (i > 0 && run.eventLine(i - 1) === before) i--;
    return i + 1;
  }
  const test = targets[name];
  for (let i = from + direction; i >= 0 && i < run.count; i += direction) if (test(run, i)) return i + 1;
  return 0;
}

// The steps whose event is on source line `line` (a token's: where it
// begins), in order.
export function stepsOfLine(run, line) {
  const found = [];
  if (!run) return found;
  for (let i = 0; i < run.count; i++) if (run.line(i) === line) found.push(i + 1);
  return found;
}

// The next step of source line `line` after `step`, round to its first.
export function nextOnLine(run, step, line, direction = 1) {
  const steps = stepsOfLine(run, line);
  if (steps.length === 0) return 0;
  if (direction > 0) return steps.find((s) => s > step) ?? steps[0];
  return [...steps].reverse().find((s) => s < step) ?? steps[steps.length - 1];
}

// What step `step` adds to what the panes show: { kind, text } with kind
// "entry" (a token shifted onto the stack), "operand" (a reduction), "symbol",
// "scope", "trace", "token" or "read"; null at step 0.
export function changeAt(run, step) {
  const i = step - 1;
  if (!run || i < 0 || i >= run.count) return null;
  const kind = run.kind(i);
  if (kind === 'step') {
    const e = run.entry(i);
    if (e.action === 'shift') return { kind: 'entry', text: `a stack entry, ${e.input}` };
    if (e.action === 'reduce') return { kind: 'operand', text: 'an operand, the handle reduced' };
    return { kind: 'done', text: 'the expression is complete' };
  }
  if (kind === 'token') return { kind: 'token', text: `a token, ${run.entry(i).text}` };
  if (kind === 'read') return { kind: 'read', text: `a read of line ${run.entry(i).line}` };
  if (kind === 'trace') {
    const t = traceEvent(run, i);
    if (t.kind === 'added') return { kind: 'symbol', text: `a symbol, ${t.name} at ${t.offset}`, name: t.name };
    if (t.kind === 'scope-begin' || t.kind === 'scope-end') return { kind: 'scope', text: `a trace line, scope level ${t.level}` };
    return { kind: 'trace', text: 'a trace line' };
  }
  return { kind, text: `a ${kind} line` };
}
