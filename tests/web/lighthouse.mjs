// Lighthouse on the calculator's page, served compressed as a real server would send it.
//
//   node tests/web/lighthouse.mjs SITE_DIR [--desktop] [--json FILE]
//
// Serves SITE_DIR (build-web/site) from 127.0.0.1 with brotli, runs Lighthouse (tests/web/
// lighthouse/, its own package folder for its size) in Debian's headless Chromium with the
// mobile preset (--desktop: the desktop one), and prints the four category scores, the
// performance metrics, the failing audits of the other categories and, for accessibility, each
// failing audit with its elements. A report for a person, not a test: exit 0 whatever the scores.
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import { pathToFileURL } from 'node:url';
import { serve, launch } from './lib.mjs';

const args = process.argv.slice(2);
const site = args[0];
if (!site || !fs.existsSync(path.join(site, 'index.html'))) {
  console.error('usage: node tests/web/lighthouse.mjs SITE_DIR [--desktop] [--json FILE]');
  process.exit(2);
}
const option = (name) => { const i = args.indexOf(name); return i > 0 ? args[i + 1] : undefined; };

const packages = createRequire(new URL('./lighthouse/package.json', import.meta.url));
let lighthouseMain;
try {
  lighthouseMain = packages.resolve('lighthouse');
} catch {
  console.error('Lighthouse is not installed in tests/web/lighthouse: run sh scripts/install-deps.sh --tests');
  process.exit(2);
}
const { default: lighthouse } = await import(pathToFileURL(lighthouseMain));
const lighthouseVersion = packages('lighthouse/package.json').version;
// The default configuration is the mobile preset (a phone's screen, simulated slow 4G and CPU).
const config = args.includes('--desktop')
  ? (await import(pathToFileURL(path.join(path.dirname(lighthouseMain), 'config/desktop-config.js')))).default
  : undefined;

const server = await serve(site, { compress: true });
const { browser, close } = await launch();
let lhr;
try {
  const port = Number(new URL(browser.wsEndpoint()).port);
  const result = await lighthouse(server.url, { port, output: 'json', logLevel: 'error' }, config);
  lhr = result.lhr;
} finally {
  await close();
  server.close();
}

const score = (s) => (s === null || s === undefined ? '-' : Math.round(s * 100));
const failing = (category) => category.auditRefs.map((ref) => lhr.audits[ref.id])
  .filter((a) => a.score !== null && a.score < 1 &&
    !['notApplicable', 'manual', 'informative'].includes(a.scoreDisplayMode));

console.log(`Lighthouse ${lhr.lighthouseVersion} (${lighthouseVersion} installed), ` +
  `${lhr.configSettings.formFactor}, ${lhr.environment.hostUserAgent.match(/(HeadlessChrome|Chrome)\/[\d.]+/)?.[0]}`);
if (lhr.runtimeError) console.log(`runtime error: ${lhr.runtimeError.code} ${lhr.runtimeError.message}`);
for (const w of lhr.runWarnings) console.log(`warning: ${w}`);
console.log('');
for (const id of ['performance', 'accessibility', 'best-practices', 'seo']) {
  const c = lhr.categories[id];
  console.log(`${c.title.padEnd(16)} ${score(c.score)}`);
}

console.log('\nperformance metrics');
for (const id of ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time',
  'cumulative-layout-shift', 'speed-index', 'interactive']) {
  const a = lhr.audits[id];
  if (a) console.log(`  ${a.title.padEnd(26)} ${String(a.displayValue || '-').padEnd(10)} score ${score(a.score)}`);
}

for (const id of ['performance', 'best-practices', 'seo']) {
  const audits = failing(lhr.categories[id]);
  if (!audits.length) continue;
  console.log(`\n${lhr.categories[id].title}: failing audits`);
  for (const a of audits) console.log(`  ${a.id}: ${a.title}${a.displayValue ? ` (${a.displayValue})` : ''}`);
}

const a11y = failing(lhr.categories.accessibility);
console.log(`\nAccessibility: ${a11y.length ? 'failing audits' : 'no failing audit'}`);
for (const a of a11y) {
  const items = (a.details && a.details.items) || [];
  console.log(`  ${a.id} (${items.length}): ${a.title}`);
  for (const item of items) {
    const node = item.node || {};
    // The page's control name where the element has one, else Lighthouse's selector.
    const control = /data-control="([^"]*)"/.exec(node.snippet || '');
    const label = (node.nodeLabel || '').replace(/\s+/g, ' ').trim();
    const shownLabel = label && label !== node.selector ? `  "${label.length > 40 ? label.slice(0, 37) + '...' : label}"` : '';
    // The first reason after "Fix any/all of the following:".
    const why = (node.explanation || '').split('\n').map((l) => l.trim()).filter(Boolean)[1] || '';
    console.log(`    ${control ? control[1] : node.selector || '?'}${shownLabel}${why ? `  ${why}` : ''}`);
  }
}

const json = option('--json');
if (json) fs.writeFileSync(json, JSON.stringify(lhr, null, 1));
