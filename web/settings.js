// The page's settings: the theme (light or dark) and the presenter setting
// (larger text, for a projector), set on the root element as data-theme and
// data-presenter for the stylesheet, and remembered in localStorage under
// "mirel.theme" ("light" or "dark") and "mirel.presenter" ("on" or "off").
// Storage may be missing or refuse (a page opened from disk in some browsers,
// private windows, a full quota): the settings then hold for this visit only.
const keys = { theme: 'mirel.theme', presenter: 'mirel.presenter' };

function recall(key) {
  try { return localStorage.getItem(key); } catch { return null; }
}

function remember(key, value) {
  try { localStorage.setItem(key, value); } catch { /* kept for this visit only */ }
}

// themeButton, presenterButton: the buttons that switch them.
export function createSettings(rootElement, { themeButton, presenterButton }) {
  function applyTheme(theme) {
    rootElement.dataset.theme = theme;
    themeButton.textContent = theme === 'dark' ? 'Light' : 'Dark';
  }
  function applyPresenter(on) {
    rootElement.dataset.presenter = on ? 'on' : 'off';
    presenterButton.setAttribute('aria-pressed', String(on));
  }

  const savedTheme = recall(keys.theme);
  applyTheme(savedTheme === 'dark' || savedTheme === 'light' ? savedTheme
    : matchMedia('(prefers-color-scheme: dark)').matches ? 'dark' : 'light');
  applyPresenter(recall(keys.presenter) === 'on');

  themeButton.addEventListener('click', () => {
    const theme = rootElement.dataset.theme === 'dark' ? 'light' : 'dark';
    applyTheme(theme);
    remember(keys.theme, theme);
  });
  presenterButton.addEventListener('click', () => {
    const on = rootElement.dataset.presenter !== 'on';
    applyPresenter(on);
    remember(keys.presenter, on ? 'on' : 'off');
  });
}
