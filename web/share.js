// The share link: the program, and beside it any other state of the page, in
// the URL's fragment (which never leaves the browser):
//
//   #src=PROGRAM&key=value&key=value
//
// The fragment is pairs key=value joined by "&", in any order. A key counts
// once (a second one is ignored); a part without "=" is a key with an empty
// value. A key or a value is percent-encoded where it holds "%", "&", "=",
// "#", a blank or a character outside printable ASCII. Keys a page does not
// know are kept as they are, so a link made by a newer page still opens its
// program in an older one.
//   src  the source's bytes, compressed (deflate in the zlib format, whose
//        checksum finds a damaged link) and written in base64url without
//        padding. Links made before the checksum hold raw deflate, and are
//        read as that when the zlib format fails. A link whose src cannot
//        be read either way is broken: the page says so and loads nothing
//        in its place.
//   step  the step of the run the stepper opens at (Share writes it while
//         the stepper is on a step).
//   predict "1": predict mode on (main.js), for an exercise link.
//   ask   the kinds of question predict mode asks, joined by "," (practice.js).
//   panes an embed: the names of the panes to show, joined by ","
//         (editor, trace, tokens, steps, symbols; the stepper is always shown).
// Other modules read and set their own keys with linkValue and
// setLinkValues; a change of the program (keep) leaves them as they are.
//
// A page opened from disk has a file path for its address, which means
// nothing on another computer: its Share offers the fragment alone, which
// opens the program in any copy of the page, served or opened locally.

// Longer links are cut or refused by mail, chat and some browsers: Share
// warns before it copies one, and the address bar does not follow a source
// whose fragment would be longer.
export const linkLimit = 64 * 1024;
// A source this large is not compressed to find out (deflate seldom packs C
// source 32 times), so an edit of a very large file costs nothing here.
const keptLimit = 32 * linkLimit;

// Parts of the fragment, decoded; a malformed escape stays as it was written.
function decodePart(text) {
  try { return decodeURIComponent(text); } catch { return text; }
}
const encodePart = (text) => text.replace(/[%&=#\s]|[^\x21-\x7e]/gu, encodeURIComponent);

// The fragment's keys and values, in their order.
export function parseFragment(hash = location.hash) {
  const values = new Map();
  for (const part of hash.replace(/^#/, '').split('&')) {
    if (!part) continue;
    const eq = part.indexOf('=');
    const key = decodePart(eq < 0 ? part : part.slice(0, eq));
    if (!values.has(key)) values.set(key, eq < 0 ? '' : decodePart(part.slice(eq + 1)));
  }
  return values;
}

// A fragment for the values, "" for none; src first, so that the program
// leads the link.
export function formatFragment(values) {
  const parts = [];
  const add = (key, value) => parts.push(`${encodePart(key)}=${encodePart(value)}`);
  if (values.has('src')) add('src', values.get('src'));
  for (const [key, value] of values) if (key !== 'src') add(key, value);
  return parts.length ? `#${parts.join('&')}` : '';
}

// This page's address without its fragment.
const pageAddress = () => location.href.replace(/#.*$/, '');

// The value of key in the fragment, or null.
export function linkValue(key, hash = location.hash) {
  return parseFragment(hash).get(key) ?? null;
}

// The fragment's keys and values other modules read (step, panes): a Map.
export function linkParams(hash = location.hash) {
  return parseFragment(hash);
}

// Sets keys of the current URL's fragment (a value of null removes its key)
// without a new history entry and without a hashchange.
export function setLinkValues(changes) {
  const values = parseFragment();
  for (const [key, value] of Object.entries(changes)) {
    if (value === null || value === undefined) values.delete(key);
    else values.set(key, String(value));
  }
  const fragment = formatFragment(values);
  try {
    history.replaceState(history.state, '', fragment || pageAddress());
  } catch { /* a browser may refuse to rewrite the address of a page opened from disk */ }
}

async function pipe(bytes, stream) {
  const out = new Response(new Blob([bytes]).stream().pipeThrough(stream));
  return new Uint8Array(await out.arrayBuffer());
}

function toBase64url(bytes) {
  let binary = '';
  for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function fromBase64url(text) {
  const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

// The src value for the bytes.
export async function packSource(bytes) {
  return toBase64url(await pipe(bytes, new CompressionStream('deflate')));
}

// The fragment for the bytes, with the current fragment's other keys and
// the changes given (a value of null removes its key).
export async function fragmentFor(bytes, changes = {}) {
  const values = parseFragment();
  values.set('src', await packSource(bytes));
  for (const [key, value] of Object.entries(changes)) {
    if (value === null || value === undefined) values.delete(key);
    else values.set(key, String(value));
  }
  return formatFragment(values);
}

// A link whose program cannot be read.
export class BrokenLink extends Error {}

// The source bytes of the fragment's src; null if it has none. Throws
// BrokenLink if it has one that cannot be read.
export async function sourceFromLink(hash = location.hash) {
  const src = linkValue('src', hash);
  if (src === null) return null;
  if (!/^[A-Za-z0-9_-]+$/.test(src)) throw new BrokenLink('its program holds characters that a link of this page never has');
  let packed;
  try { packed = fromBase64url(src); } catch { packed = null; }
  for (const format of ['deflate', 'deflate-raw']) {
    try { if (packed) return await pipe(packed, new DecompressionStream(format)); } catch { /* the next format */ }
  }
  throw new BrokenLink('its program is damaged or was cut short, perhaps when it was copied');
}

const kilobytes = (n) => `${Math.ceil(n / 1024)} KB`;

// The Share button, its field and its note. currentBytes: the source's bytes
// now; currentStep: the stepper's step, 0 when it is not stepping, which the
// link then carries as step=N.
export function createSharePane(root, { currentBytes, currentStep = () => 0 }) {
  const button = root.querySelector('#share');
  const field = root.querySelector('#share-link');
  const note = root.querySelector('#share-note');
  let kept = 0;  // counts keep calls: an older one's compression is dropped
  let stepTimer = 0;  // the address's step, written once the stepper rests

  function tell(text, { broken = false, copy = null } = {}) {
    note.replaceChildren(text);
    note.classList.toggle('broken', broken);
    if (copy) {
      const copyButton = document.createElement('button');
      copyButton.type = 'button';
      copyButton.textContent = 'Copy anyway';
      copyButton.addEventListener('click', () => copy(copyButton));
      note.append(' ', copyButton);
    }
    note.hidden = false;
  }

  function hide() {
    note.hidden = true;
    note.replaceChildren();
    field.hidden = true;
  }

  // The focus stays where it is, unless the text must be copied by hand.
  async function copyText(text, label) {
    try {
      await navigator.clipboard.writeText(text);
      label.textContent = 'Copied';
    } catch {
      label.textContent = 'Copy it from the field';
      field.focus();
      field.select();
    }
    setTimeout(() => { label.textContent = label === button ? 'Share' : 'Copy anyway'; }, 2000);
  }

  button.addEventListener('click', async () => {
    const step = currentStep();
    const fragment = await fragmentFor(currentBytes(), { step: step > 0 ? step : null });
    const local = location.protocol === 'file:';
    const text = local ? fragment : pageAddress() + fragment;
    field.value = text;
    field.hidden = false;
    const what = local ? 'fragment' : 'link';
    const parts = [];
    if (local) {
      parts.push('Opened from a file, this page has a path on this computer for its address. ' +
        'The fragment in the field opens the program in any copy of the page, served or opened locally: ' +
        'add it to the end of that copy\u2019s address.');
    }
    if (text.length > linkLimit) {
      parts.push(`This ${what} is ${kilobytes(text.length)}, longer than the ${kilobytes(linkLimit)} ` +
        'that mail, chat and some browsers take whole. It has not been copied; for a program this large, ' +
        'share the file itself.');
      tell(parts.join(' '), { copy: (label) => copyText(text, label) });
      return;
    }
    if (parts.length) tell(parts.join(' ')); else { note.hidden = true; note.replaceChildren(); }
    await copyText(text, button);
  });

  return {
    // The source on screen changed to bytes: the address follows it, so that
    // a reload shows it again, while its fragment stays within linkLimit.
    async keep(bytes) {
      const mine = ++kept;
      hide();
      const src = bytes.length > keptLimit ? '' : await packSource(bytes);
      if (mine !== kept) return;
      const values = parseFragment();
      values.set('src', src);
      setLinkValues({ src: src && formatFragment(values).length <= linkLimit ? src : null });
    },
    // The stepper is at step (0: not stepping). An address that holds the
    // program follows it, written once the stepper has rested a moment (a
    // replaced address, not a new history entry, and not one a step while
    // it plays), and a link on show in the field carries the step on screen.
    stepped(step) {
      const value = step > 0 ? String(step) : null;
      if (!field.hidden) {
        const at = field.value.indexOf('#');
        const values = parseFragment(field.value.slice(at));
        if (value) values.set('step', value); else values.delete('step');
        field.value = field.value.slice(0, at) + formatFragment(values);
      }
      clearTimeout(stepTimer);
      stepTimer = setTimeout(() => { if (linkValue('src') !== null) setLinkValues({ step: value }); }, 300);
    },
    // The link's program could not be read.
    broken(error) {
      tell(`This link is broken: ${error.message}. Nothing was loaded in its place.`, { broken: true });
    },
  };
}
