// Bout links: the browser's raw deflate for the program, the page's own address, the share
// sheet or the clipboard, and the link the page was opened with.
import { copyText } from './files.js';
import { call } from './state.js';
import { touchScreen } from './phone.js';

// The links handed to a share sheet, for tests.
export const sharedLinks = [];

export async function deflateRaw(bytes) {
  const stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate-raw'));
  return new Uint8Array(await new Response(stream).arrayBuffer());
}

// {status: 0, bytes}; status 1 damaged, 2 cut short, 3 more than `limit` bytes.
export async function inflateRaw(bytes, limit) {
  const reader = new Blob([bytes]).stream()
    .pipeThrough(new DecompressionStream('deflate-raw')).getReader();
  const parts = [];
  let total = 0;
  try {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      total += value.length;
      if (total > limit) {
        reader.cancel().catch(() => {});
        return { status: 3 };
      }
      parts.push(value);
    }
  } catch (e) {
    return { status: /truncated/i.test(String(e && e.message)) ? 2 : 1 };
  }
  const out = new Uint8Array(total);
  let at = 0;
  for (const part of parts) {
    out.set(part, at);
    at += part.length;
  }
  return { status: 0, bytes: out };
}

export function pageAddress() {
  return location.href.split('#')[0];
}

// A link to send: on a touch screen whose browser shares, the share sheet (messenger, mail);
// else, or where the browser refuses, the clipboard. 0 copied, 1 sent, 2 the sheet was closed.
export async function shareLink(title, url) {
  if (typeof navigator.share === 'function' && touchScreen()) {
    sharedLinks.push(url);
    try {
      await navigator.share({ title, url });
      return 1;
    } catch (e) {
      if (e && e.name === 'AbortError') return 2;
    }
  }
  copyText(url);
  return 0;
}

// The page was opened with a bout link: the program opens its bout once started, and the
// address loses the fragment, so that a reload starts as usual.
export function openStartLink() {
  const link = location.hash;
  if (!link.startsWith('#bout=')) return;
  history.replaceState(null, '', pageAddress());
  call('pugweb_open_link', ['string'], [link]);
}
