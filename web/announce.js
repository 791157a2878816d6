// What the page says to assistive technology about a run: the outcome of
// each run, once, in a live region of its own (the visible status also
// shows "running…", which is never spoken). While the user types, each
// pause runs the source; an outcome is spoken only once the typing has
// stopped for `quiet` ms, and one that a new keystroke overtakes is dropped,
// as a newer run's outcome will follow.
export function createAnnouncer(region, { quiet = 1200 } = {}) {
  let lastKey = -Infinity;
  let timer = 0;

  // The same words again are still a change of the region's text (a no-break
  // space added or taken away), so that each run is spoken.
  function say(text) {
    region.textContent = region.textContent === text ? `${text}\u00a0` : text;
  }

  return {
    // a keystroke in the editor
    typed() {
      lastKey = performance.now();
      clearTimeout(timer);
      timer = 0;
    },
    // the outcome of a run
    ran(text) {
      clearTimeout(timer);
      const wait = lastKey + quiet - performance.now();
      if (wait <= 0) { timer = 0; say(text); return; }
      timer = setTimeout(() => { timer = 0; say(text); }, wait);
    },
  };
}
