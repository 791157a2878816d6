// The source's bytes as the editor's text and back, one to one, so that an
// edit changes only the bytes it touches. A run of bytes that is valid UTF-8
// is its characters (a BOM included); every other byte b (a byte of 128 or
// more that starts no valid sequence, or one of a sequence cut short) is the
// private-use character U+F700 + b, from U+F780 to U+F7FF. A valid sequence
// that spells a character of that range is escaped byte by byte as well, so
// every text made from bytes turns back into exactly those bytes. NUL, CR
// and the other bytes below 128 are their own characters (the editor ends a
// line at LF alone, so a CR LF pair keeps its CR).
const escapeBase = 0xf700;
const firstEscape = escapeBase + 0x80, lastEscape = escapeBase + 0xff;
// A character that stands for one byte (the editor shows it as the byte's escape).
export const escaped = /[\uf780-\uf7ff]/;
const escapes = new RegExp(escaped.source + '+', 'g');
// The byte a character of code point code stands for, or -1 for a character
// that is itself.
export const escapedByte = (code) => (code >= firstEscape && code <= lastEscape ? code - escapeBase : -1);
const strict = new TextDecoder('utf-8', { fatal: true, ignoreBOM: true });
const encoder = new TextEncoder();

// The length of the valid UTF-8 sequence at i, 0 for none.
function sequenceAt(bytes, i) {
  const b = bytes[i], n = bytes.length;
  const cont = (k, lo = 0x80, hi = 0xbf) => i + k < n && bytes[i + k] >= lo && bytes[i + k] <= hi;
  if (b < 0x80) return 1;
  if (b >= 0xc2 && b <= 0xdf) return cont(1) ? 2 : 0;
  if (b >= 0xe0 && b <= 0xef) {
    const lo = b === 0xe0 ? 0xa0 : 0x80, hi = b === 0xed ? 0x9f : 0xbf;
    return cont(1, lo, hi) && cont(2) ? 3 : 0;
  }
  if (b >= 0xf0 && b <= 0xf4) {
    const lo = b === 0xf0 ? 0x90 : 0x80, hi = b === 0xf4 ? 0x8f : 0xbf;
    return cont(1, lo, hi) && cont(2) && cont(3) ? 4 : 0;
  }
  return 0;
}

function decodeEscaping(bytes) {
  const pieces = [];
  let units = [];
  const flush = () => { pieces.push(String.fromCharCode.apply(null, units)); units = []; };
  for (let i = 0; i < bytes.length;) {
    const b = bytes[i];
    const n = sequenceAt(bytes, i);
    let cp = -1;
    if (n === 1) cp = b;
    else if (n === 2) cp = ((b & 0x1f) << 6) | (bytes[i + 1] & 0x3f);
    else if (n === 3) cp = ((b & 0x0f) << 12) | ((bytes[i + 1] & 0x3f) << 6) | (bytes[i + 2] & 0x3f);
    else if (n === 4) cp = ((b & 0x07) << 18) | ((bytes[i + 1] & 0x3f) << 12) | ((bytes[i + 2] & 0x3f) << 6) | (bytes[i + 3] & 0x3f);
    if (cp < 0 || escapedByte(cp) >= 0) {
      for (let k = 0; k < Math.max(n, 1); k++) units.push(escapeBase + bytes[i + k]);
      i += Math.max(n, 1);
    } else {
      if (cp >= 0x10000) units.push(0xd800 + ((cp - 0x10000) >> 10), 0xdc00 + ((cp - 0x10000) & 0x3ff));
      else units.push(cp);
      i += n;
    }
    if (units.length >= 8192) flush();
  }
  flush();
  return pieces.join('');
}

export function textOf(bytes) {
  try {
    const text = strict.decode(bytes);
    if (!escaped.test(text)) return text;
  } catch { /* not valid UTF-8: escaped byte by byte below */ }
  return decodeEscaping(bytes);
}

export function bytesOf(text) {
  if (!escaped.test(text)) return encoder.encode(text);
  const out = new Uint8Array(text.length * 3);
  let at = 0, from = 0;
  for (const m of text.matchAll(escapes)) {
    at += encoder.encodeInto(text.slice(from, m.index), out.subarray(at)).written;
    for (let k = 0; k < m[0].length; k++) out[at++] = m[0].charCodeAt(k) - escapeBase;
    from = m.index + m[0].length;
  }
  at += encoder.encodeInto(text.slice(from), out.subarray(at)).written;
  return out.slice(0, at);
}
