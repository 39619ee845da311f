import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';

const site = new URL('../../../web/site-src/', import.meta.url);

// A module missing from the list still works, but is fetched only once its importer has been,
// which delays the program's start.
test('the page preloads every module', () => {
  const html = fs.readFileSync(new URL('index.html', site), 'utf8');
  const listed = [...html.matchAll(/<link rel="modulepreload" href="js\/([^"]+)">/g)].map((m) => m[1]);
  const modules = fs.readdirSync(new URL('js/', site)).filter((f) => f.endsWith('.js') && f !== 'main.js');
  assert.deepEqual(listed.sort(), modules.sort());
  assert.match(html, /<script type="module" src="js\/main.js"><\/script>/);
});
