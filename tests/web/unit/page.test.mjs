import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';

const site = new URL('../../../web/site-src/', import.meta.url);

// A module missing from the list still works, but is fetched only once its importer has been,
// which delays the program's start.
test('the page preloads every module', () => {
  const html = fs.readFileSync(new URL('index.html', site), 'utf8');
  const listed = [...html.matchAll(/<link rel="modulepreload" href="js\/([^"]+)">/g)].map((m) => m[1]);
  // start.js sets up Module before the program loads and advisor_worker.js is a worker's:
  // classic scripts, no modules.
  const modules = fs.readdirSync(new URL('js/', site))
    .filter((f) => f.endsWith('.js') && !['main.js', 'start.js', 'advisor_worker.js'].includes(f));
  assert.deepEqual(listed.sort(), modules.sort());
  assert.match(html, /<script type="module" src="js\/main.js"><\/script>/);
});

// The Content Security Policy allows no inline script: every script of the page is a file.
test('the page has no inline script and allows only its own', () => {
  const html = fs.readFileSync(new URL('index.html', site), 'utf8');
  for (const m of html.matchAll(/<script([^>]*)>([\s\S]*?)<\/script>/g)) {
    assert.match(m[1], /\ssrc="/, 'a script without src');
    assert.equal(m[2].trim(), '');
  }
  const csp = html.match(/<meta http-equiv="Content-Security-Policy" content="([^"]+)">/);
  assert.ok(csp, 'no Content-Security-Policy');
  assert.match(csp[1], /script-src 'self' 'wasm-unsafe-eval';/);
  assert.doesNotMatch(csp[1], /'unsafe-inline'|'unsafe-eval'|\*/);
});
