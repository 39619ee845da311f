// Lighthouse on the calculator's page, served compressed as a real server would send it.
//
//   node tests/web/lighthouse.mjs SITE_DIR [--desktop] [--json FILE]
//
// Serves SITE_DIR (build-web/site) from 127.0.0.1 with brotli, runs Lighthouse (tests/web/
// lighthouse/, its own package folder for its size) in Debian's headless Chromium with the
// mobile preset (--desktop: the desktop one), and prints the four category scores, the
// performance metrics, the failing audits of the other categories and, for accessibility, each
// failing audit with its elements; then the page's weight and its start to usable on a phone's
// screen with the CPU slowed 4x. A report for a person, not a test: exit 0 whatever the scores.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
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

// What a first visit downloads, as the page asked for it: each file compressed by the server.
const requests = ((lhr.audits['network-requests'].details || {}).items || []).filter((r) => r.url.startsWith('http://127.0.0.1'));
const transferred = requests.reduce((sum, r) => sum + (r.transferSize || 0), 0);
const gzipped = requests.reduce((sum, r) => {
  const file = path.join(site, decodeURIComponent(new URL(r.url).pathname) || 'index.html');
  const at = fs.existsSync(file) && fs.statSync(file).isFile() ? file : path.join(file, 'index.html');
  return sum + (fs.existsSync(at) ? zlib.gzipSync(fs.readFileSync(at), { level: 9 }).length : 0);
}, 0);
console.log(`\npage weight: ${requests.length} requests, ${(transferred / 1024).toFixed(0)} KiB as served (brotli), ` +
  `${(gzipped / 1024).toFixed(0)} KiB gzip'ed`);

// Start to usable on a phone's screen with the CPU slowed 4x (Lighthouse's mobile slowdown), the
// network not slowed: from navigation to the main window taking input. Median of five loads.
{
  const served = await serve(site, { compress: true });
  const { browser: b, close: closeBrowser } = await launch();
  const times = [];
  try {
    for (let i = 0; i < 5; ++i) {
      const context = await b.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true });
      const cdp = await page.createCDPSession();
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
      await page.goto(served.url);
      await page.waitForFunction(() => typeof pugView !== 'undefined' && pugView.timings.started, { timeout: 60000 });
      times.push(await page.evaluate(() => pugView.timings.started));
      await context.close();
    }
  } finally {
    await closeBrowser();
    served.close();
  }
  times.sort((x, y) => x - y);
  console.log(`start to usable, CPU slowed 4x: ${Math.round(times[2])} ms (median of 5: ${times.map(Math.round).join(', ')})`);
}

const json = option('--json');
if (json) fs.writeFileSync(json, JSON.stringify(lhr, null, 1));
