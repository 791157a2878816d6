// The share link: the source's bytes, compressed (deflate) and written in
// base64url into the URL's fragment, which never leaves the browser.
const prefix = '#src=';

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

export async function linkFor(bytes) {
  const packed = await pipe(bytes, new CompressionStream('deflate-raw'));
  return location.href.replace(/#.*$/, '') + prefix + toBase64url(packed);
}

// The source bytes in the current URL's fragment, or null.
export async function sourceFromLink(hash = location.hash) {
  if (!hash.startsWith(prefix)) return null;
  return pipe(fromBase64url(hash.slice(prefix.length).split('&')[0]), new DecompressionStream('deflate-raw'));
}

// The parameters after the source in the fragment: step=N opens the run at
// step N, panes=a,b the page as an embed of those panes alone.
export function linkParams(hash = location.hash) {
  const at = hash.indexOf('&');
  return new URLSearchParams(at < 0 ? '' : hash.slice(at + 1));
}

export function createSharePane(root, { currentBytes, currentStep = () => 0 }) {
  const button = root.querySelector('#share');
  const field = root.querySelector('#share-link');
  button.addEventListener('click', async () => {
    const step = currentStep();
    const link = (await linkFor(currentBytes())) + (step > 0 ? `&step=${step}` : '');
    field.value = link;
    field.hidden = false;
    field.focus();
    field.select();
    try { history.replaceState(null, '', link); } catch { /* a page opened from disk may not rewrite its URL */ }
    try { await navigator.clipboard.writeText(link); button.textContent = 'Link copied'; } catch { button.textContent = 'Link below'; }
    setTimeout(() => { button.textContent = 'Share'; }, 2000);
  });
}
