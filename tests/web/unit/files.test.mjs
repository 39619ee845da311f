import { test } from 'node:test';
import assert from 'node:assert/strict';
import { toBase64, fromBase64, keepIn, restoreFrom } from '../../../web/site-src/js/files.js';
import { rgbToRgba, rgbaToRgb } from '../../../web/site-src/js/pixels.js';

test('base64 round trip: every byte value, past one chunk', () => {
  const sizes = [0, 1, 2, 3, 255, 0x8000, 0x8000 * 2 + 7];
  for (const n of sizes) {
    const bytes = Uint8Array.from({ length: n }, (_, i) => (i * 7 + (i >> 8)) & 255);
    const text = toBase64(bytes);
    assert.equal(text, Buffer.from(bytes).toString('base64'), `${n} bytes`);
    assert.deepEqual(fromBase64(text), bytes, `${n} bytes`);
  }
});

// A Storage over a Map, with room for `room` characters.
function memoryStore(room = Infinity) {
  const map = new Map();
  return {
    get length() { return map.size; },
    key: (i) => [...map.keys()][i] ?? null,
    getItem: (k) => map.get(k) ?? null,
    setItem(k, v) {
      let used = String(v).length;
      for (const [key, value] of map) if (key !== k) used += value.length;
      if (used > room) throw new DOMException('full', 'QuotaExceededError');
      map.set(k, String(v));
    },
    removeItem: (k) => map.delete(k),
  };
}

// Emscripten's FS calls the restore uses, over a Map of paths.
function memoryFs() {
  const files = new Map(), dirs = new Set(['/']);
  return {
    files, dirs,
    stat(p) { if (!files.has(p) && !dirs.has(p)) throw new Error('ENOENT'); return {}; },
    mkdir(p) { if (dirs.has(p)) throw new Error('EEXIST'); dirs.add(p); },
    writeFile(p, bytes) {
      if (!dirs.has(p.slice(0, p.lastIndexOf('/')) || '/')) throw new Error('ENOENT ' + p);
      files.set(p, Uint8Array.from(bytes));
    },
  };
}

test('kept files come back with their folders', () => {
  const store = memoryStore();
  const ftr = Uint8Array.from({ length: 72 }, (_, i) => i * 3);
  assert.equal(keepIn(store, '/home/web_user/pugnet/joe.ftr', ftr), 0);
  assert.equal(keepIn(store, '/home/web_user/pugnet/settings.ini', new Uint8Array([65, 10])), 0);
  store.setItem('another-site-key', 'x');
  const fs = memoryFs();
  fs.dirs.add('/home');
  const paths = restoreFrom(store, fs);
  assert.deepEqual(paths.sort(), ['/home/web_user/pugnet/joe.ftr', '/home/web_user/pugnet/settings.ini']);
  assert.deepEqual(fs.files.get('/home/web_user/pugnet/joe.ftr'), ftr);
  assert.ok(fs.dirs.has('/home/web_user/pugnet'));
});

test('a damaged entry is left out, the others restored', () => {
  const store = memoryStore();
  keepIn(store, '/a/good.ftr', new Uint8Array([1, 2, 3]));
  store.setItem('pugnet-calculator:file:/a/bad.ftr', '%%% not base64');
  const fs = memoryFs();
  const warn = console.warn;
  console.warn = () => {};
  try {
    assert.deepEqual(restoreFrom(store, fs), ['/a/good.ftr']);
  } finally {
    console.warn = warn;
  }
  assert.ok(!fs.files.has('/a/bad.ftr'));
});

test('keeping reports a full storage apart from no storage', () => {
  assert.equal(keepIn(memoryStore(10), '/a/big', new Uint8Array(100)), 1);
  assert.equal(keepIn(null, '/a/x', new Uint8Array(1)), 2);
  const broken = { setItem() { throw new DOMException('denied', 'SecurityError'); } };
  assert.equal(keepIn(broken, '/a/x', new Uint8Array(1)), 2);
});

test('pixels between RGB and opaque RGBA', () => {
  const rgb = Uint8Array.from([1, 2, 3, 250, 251, 252]);
  const rgba = rgbToRgba(rgb, new Uint8ClampedArray(8));
  assert.deepEqual([...rgba], [1, 2, 3, 255, 250, 251, 252, 255]);
  rgba[3] = 0;
  assert.deepEqual(rgbaToRgb(rgba), rgb);
});
