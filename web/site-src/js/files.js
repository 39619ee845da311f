// Files between the program and the browser: the program's files kept in the browser's storage
// (base64 under one key each), downloads and shares, the clipboard, and pictures the browser
// decodes.
import { rgbaToRgb } from './pixels.js';
import { touchScreen } from './phone.js';

const storagePrefix = 'pugnet-calculator:file:';

// What was downloaded, shared and copied, for tests and measurements.
export const downloads = [];
export const shares = [];
export const copied = [];

export function toBase64(bytes) {
  let s = '';
  for (let i = 0; i < bytes.length; i += 0x8000) {
    s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  }
  return btoa(s);
}

export function fromBase64(text) {
  const s = atob(text);
  const out = new Uint8Array(s.length);
  for (let i = 0; i < s.length; ++i) out[i] = s.charCodeAt(i);
  return out;
}

// Whether `path` is in Emscripten's file system `fs`.
export function exists(fs, path) {
  try { fs.stat(path); return true; } catch (e) { return false; }
}

// Writes the files kept in the browser into `fs` (with their folders); returns their paths.
export function restoreKept(fs) {
  let store;
  try {
    store = window.localStorage;
  } catch (e) {
    console.warn('pugnet: no browser storage: ' + e);
    return [];
  }
  return restoreFrom(store, fs);
}

// restoreKept from `store` (a Storage): an entry that cannot be written is left out.
export function restoreFrom(store, fs) {
  const paths = [];
  try {
    for (let i = 0; i < store.length; ++i) {
      const key = store.key(i);
      if (!key || !key.startsWith(storagePrefix)) continue;
      const path = key.slice(storagePrefix.length);
      try {
        const parts = path.split('/').filter(Boolean);
        let dir = '';
        for (const p of parts.slice(0, -1)) {
          dir += '/' + p;
          if (!exists(fs, dir)) fs.mkdir(dir);
        }
        fs.writeFile(path, fromBase64(store.getItem(key)));
        paths.push(path);
      } catch (e) {
        console.warn('pugnet: cannot restore ' + path + ': ' + e);
      }
    }
  } catch (e) {
    console.warn('pugnet: no browser storage: ' + e);
  }
  return paths;
}

// Keeps the file's bytes in the browser: 0 kept, 1 the storage is full, 2 no storage.
export function keep(path, bytes) {
  let store;
  try {
    store = window.localStorage;
  } catch (e) {
    return 2;
  }
  return keepIn(store, path, bytes);
}

export function keepIn(store, path, bytes) {
  if (!store) return 2;
  try {
    store.setItem(storagePrefix + path, toBase64(bytes));
    return 0;
  } catch (e) {
    return e && (e.name === 'QuotaExceededError' || e.code === 22) ? 1 : 2;
  }
}

export function forget(path) {
  try { window.localStorage.removeItem(storagePrefix + path); } catch (e) { /* none kept */ }
}

// A saved file. On a touch screen whose browser shares files it goes to the share sheet (a
// messenger, mail, the phone's files); a sheet the player closes saves nothing, as a cancelled
// save dialog. Elsewhere, or when the browser refuses to share it, it is a download.
export function download(name, bytes) {
  const file = shareable(name, bytes);
  if (!file) {
    saveAsDownload(name, bytes);
    return;
  }
  shares.push({ name, size: bytes.length });
  navigator.share({ files: [file], title: name }).catch((e) => {
    if (!e || e.name !== 'AbortError') saveAsDownload(name, bytes);
  });
}

// The types a phone's share targets know a file by; the rest goes as plain bytes.
const shareTypes = { csv: 'text/csv', txt: 'text/plain', json: 'application/json', pugbout: 'application/json' };

// Whether saved files may go to a share sheet here.
export function sharesFiles() {
  return typeof navigator.share === 'function' && typeof navigator.canShare === 'function' &&
    touchScreen();
}

function shareable(name, bytes) {
  if (!sharesFiles()) return null;
  const ext = name.includes('.') ? name.slice(name.lastIndexOf('.') + 1).toLowerCase() : '';
  const file = new File([bytes], name, { type: shareTypes[ext] || 'application/octet-stream' });
  try {
    return navigator.canShare({ files: [file] }) ? file : null;
  } catch (e) {
    return null;
  }
}

function saveAsDownload(name, bytes) {
  downloads.push({ name, size: bytes.length });
  const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

// The Bout window's Copy. The asynchronous clipboard needs a secure page (https or
// localhost); elsewhere a selected text area and the copy command do the same.
export function copyText(text) {
  copied.push(text);
  if (navigator.clipboard && window.isSecureContext) {
    navigator.clipboard.writeText(text).catch(() => copyBySelection(text));
  } else {
    copyBySelection(text);
  }
}

function copyBySelection(text) {
  const area = document.createElement('textarea');
  area.value = text;
  area.style.position = 'fixed';
  area.style.opacity = '0';
  document.body.append(area);
  area.select();
  try { document.execCommand('copy'); } catch (e) { /* no clipboard here */ }
  area.remove();
}

// A picture file's pixels: {status: 0, width, height, rgb}; status 1 not a picture the browser
// reads, 2 more than maxPixels (with its size), 3 no memory for its pixels.
export async function decodePicture(bytes, mime, maxPixels) {
  let bitmap;
  try {
    bitmap = await createImageBitmap(new Blob([bytes], { type: mime }),
      { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
  } catch (e) {
    return { status: 1 };
  }
  const width = bitmap.width, height = bitmap.height;
  if (width <= 0 || height <= 0) return { status: 1 };
  if (width > maxPixels / height) { bitmap.close(); return { status: 2, width, height }; }
  try {
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    const ctx = canvas.getContext('2d', { willReadFrequently: true });
    ctx.drawImage(bitmap, 0, 0);
    bitmap.close();
    return { status: 0, width, height, rgb: rgbaToRgb(ctx.getImageData(0, 0, width, height).data) };
  } catch (e) {
    return { status: 3, width, height };
  }
}
