// What the browser tests share: a static server for the site, headless Chromium, and the page's
// windows read back from the DOM.
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm', '.png': 'image/png',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json',
};

// Serves `root` on 127.0.0.1 at a free port; resolves to {url, close}. With `compress` the text
// files and the WebAssembly go out as a real server should send them: brotli or gzip, whichever
// the request accepts (brotli first), each file compressed once at the highest level.
export function serve(root, { compress = false } = {}) {
  root = path.resolve(root);
  const packed = new Map();  // `${encoding}:${file}` -> {data, out}; redone when the file changed
  const encode = (file, data, encoding) => {
    const key = `${encoding}:${file}`;
    let entry = packed.get(key);
    if (!entry || !entry.data.equals(data)) {
      const out = encoding === 'br'
        ? zlib.brotliCompressSync(data, { params: {
          [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
          [zlib.constants.BROTLI_PARAM_SIZE_HINT]: data.length } })
        : zlib.gzipSync(data, { level: 9 });
      entry = { data, out };
      packed.set(key, entry);
    }
    return entry.out;
  };
  // The codings the request accepts, without those refused with q=0.
  const acceptedCodings = (header) => String(header || '').split(',').map((part) => {
    const [name, ...params] = part.split(';').map((x) => x.trim().toLowerCase());
    const q = params.find((p) => p.startsWith('q='));
    return q && Number(q.slice(2)) === 0 ? '' : name;
  }).filter(Boolean);
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://localhost');
    let file = path.normalize(path.join(root, decodeURIComponent(url.pathname)));
    if (!file.startsWith(root)) { res.writeHead(403); res.end(); return; }
    if (file.endsWith(path.sep)) file = path.join(file, 'index.html');
    fs.readFile(file, (err, data) => {
      if (err) { res.writeHead(404); res.end('not found'); return; }
      const type = types[path.extname(file)] || 'application/octet-stream';
      const headers = { 'Content-Type': type, 'Cache-Control': 'no-store' };
      // PNG is compressed already.
      if (compress && type !== 'image/png') {
        const accepted = acceptedCodings(req.headers['accept-encoding']);
        const encoding = ['br', 'gzip'].find((e) => accepted.includes(e));
        headers.Vary = 'Accept-Encoding';
        if (encoding) {
          headers['Content-Encoding'] = encoding;
          data = encode(file, data, encoding);
        }
        headers['Content-Length'] = data.length;
      }
      res.writeHead(200, headers);
      res.end(data);
    });
  });
  // Compressed before the first request, as a real server keeps its files ready: a page's
  // first visit must not wait for the compression.
  if (compress) {
    const walk = (dir) => fs.readdirSync(dir, { withFileTypes: true }).flatMap((e) =>
      e.isDirectory() ? walk(path.join(dir, e.name)) : [path.join(dir, e.name)]);
    for (const file of walk(root)) {
      if (types[path.extname(file)] === 'image/png') continue;
      const data = fs.readFileSync(file);
      for (const encoding of ['br', 'gzip']) encode(file, data, encoding);
    }
  }
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({ url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() });
    });
  });
}

// A 24-bit bitmap of 3 x 2 black pixels: a picture small enough to tell from any other.
export function tinyBitmap() {
  const bmp = Buffer.alloc(54 + 2 * 12);
  bmp.write('BM', 0); bmp.writeUInt32LE(bmp.length, 2); bmp.writeUInt32LE(54, 10);
  bmp.writeUInt32LE(40, 14); bmp.writeInt32LE(3, 18); bmp.writeInt32LE(2, 22);
  bmp.writeUInt16LE(1, 26); bmp.writeUInt16LE(24, 28);
  return bmp;
}

// Debian's Chromium, headless, with a fresh profile; nothing is downloaded.
export async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pugnet-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.PUG_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      `--user-data-dir=${profile}`],
  });
  const close = async () => {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}
