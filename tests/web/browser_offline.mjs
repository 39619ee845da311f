// The page as an installable app that works offline: the web app manifest and its icons, the
// service worker's cache of the whole site (the calculator, the player's settings, Recent Files
// and window positions without a network), and a new build offered and taken over on request.
import fs from 'node:fs';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { serve, tinyBitmap } from './lib.mjs';
import { CalcPage } from './calc_page.mjs';
import { runAxe, describe } from './axe.mjs';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The build's worker: its cache version and the files it keeps.
function workerOf(text) {
  const version = /const version = '([0-9a-f]+)';/.exec(text);
  const list = /const files = \[([\s\S]*?)\];/.exec(text);
  if (!version || !list) throw new Error('sw.js: no version or file list');
  return { version: version[1], files: [...list[1].matchAll(/'([^']+)'/g)].map((m) => m[1]) };
}

// Waits until a service worker controls the page, that is, until the whole site is in its cache.
const controlled = (calc) => calc.page.waitForFunction(() => !!navigator.serviceWorker.controller, { timeout: 60000 });

const cacheNames = (calc) => calc.page.evaluate(() => caches.keys());

// Every shown box of the main window's controls, and the offer's, in the page's pixels.
const boxesOf = (calc) => calc.page.evaluate(() => {
  const box = (el) => { const r = el.getBoundingClientRect(); return { x: r.left, y: r.top, w: r.width, h: r.height }; };
  const bar = document.querySelector('.pw-update');
  return {
    bar: bar && box(bar),
    fields: [...document.querySelectorAll('.pw-window[data-form="frmmain"] [data-control]')]
      .filter((el) => !el.hidden && el.getClientRects().length && !el.classList.contains('pw-image') && !el.classList.contains('pw-bevel'))
      .map((el) => ({ name: el.dataset.control, ...box(el) })),
  };
});
const overlap = (a, b) => a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;

export default async function ({ test, expect, shots, work, root, server, browser }) {
  const worker = workerOf(await (await fetch(server.url + 'sw.js')).text());

  // A copy of the site as served, in a folder of its own that a test may change or remove.
  const copySite = async (dir) => {
    for (const file of [...worker.files, 'sw.js']) {
      const r = await fetch(server.url + file);
      if (!r.ok) throw new Error(`${file}: HTTP ${r.status}`);
      fs.mkdirSync(path.dirname(path.join(dir, file)), { recursive: true });
      fs.writeFileSync(path.join(dir, file), Buffer.from(await r.arrayBuffer()));
    }
    return dir;
  };

  // A page of its own on `url`, closed and checked for errors after `fn`.
  const withPage = async (url, fn) => {
    const calc = await CalcPage.open(browser, url);
    try {
      await fn(calc);
      expect(!calc.errors.length, 'page errors: ' + calc.errors.join('; '));
    } finally {
      await calc.close().catch(() => {});
    }
  };

  // The manifest, its icons and the browser's verdict, for a page on `server`.
  const checkInstallable = async (calc, server) => {
    await controlled(calc);
    const cdp = await calc.page.createCDPSession();
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    expect(!installabilityErrors.length, 'installability errors: ' + JSON.stringify(installabilityErrors));
    const app = await cdp.send('Page.getAppManifest');
    expect(app.url === server.url + 'manifest.webmanifest' && !app.errors.length, 'manifest: ' + JSON.stringify([app.url, app.errors]));

    const r = await fetch(server.url + 'manifest.webmanifest');
    expect(r.headers.get('content-type') === 'application/manifest+json', 'served as ' + r.headers.get('content-type'));
    const m = await r.json();
    expect(m.name === 'Pugnet Calculator' && m.short_name && m.short_name.length <= 12 && m.description,
      'names: ' + JSON.stringify([m.name, m.short_name, m.description]));
    // Relative: the site works from any folder of a server.
    expect(m.start_url === './' && m.scope === './' && m.display === 'standalone', 'start, scope, display: ' + JSON.stringify(m));
    const page = await calc.page.evaluate(() => ({
      background: getComputedStyle(document.body).backgroundColor,
      theme: document.querySelector('meta[name="theme-color"]').content,
      apple: document.querySelector('link[rel="apple-touch-icon"]').href,
    }));
    const rgb = (hex) => `rgb(${[1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16)).join(', ')})`;
    expect(rgb(m.background_color) === page.background && m.theme_color === page.theme && rgb(m.theme_color) === page.background,
      `colours ${m.background_color} ${m.theme_color} vs the page's ${page.background} and ${page.theme}`);

    // Each icon at its stated size; a maskable one whose logo lies in the central 80 % circle on
    // a solid background; the apple-touch-icon solid too (the system rounds its corners).
    const icons = [...m.icons.map((i) => ({ ...i, src: new URL(i.src, app.url).href })),
      { src: page.apple, sizes: '180x180', purpose: 'apple', type: 'image/png' }];
    const got = await calc.page.evaluate((icons) => Promise.all(icons.map(async (icon) => {
      const res = await fetch(icon.src);
      const bitmap = await createImageBitmap(await res.blob());
      const n = bitmap.width;
      const g = new OffscreenCanvas(n, bitmap.height).getContext('2d');
      g.drawImage(bitmap, 0, 0);
      const d = g.getImageData(0, 0, n, bitmap.height).data;
      let transparent = 0, outsideOdd = 0;
      const safe = 0.4 * n;
      for (let y = 0; y < bitmap.height; ++y) {
        for (let x = 0; x < n; ++x) {
          const i = 4 * (y * n + x);
          if (d[i + 3] < 255) ++transparent;
          if ((x + 0.5 - n / 2) ** 2 + (y + 0.5 - n / 2) ** 2 > safe * safe &&
              [0, 1, 2, 3].some((k) => Math.abs(d[i + k] - d[k]) > 2)) ++outsideOdd;
        }
      }
      return { ...icon, served: res.headers.get('content-type'), size: `${bitmap.width}x${bitmap.height}`, transparent, outsideOdd };
    })), icons);
    for (const i of got) {
      expect(i.size === i.sizes && i.served === i.type, `${i.src}: ${i.size} ${i.served}, stated ${i.sizes} ${i.type}`);
      if (i.purpose !== 'any') expect(!i.transparent && !i.outsideOdd, `${i.src}: solid and inside the safe zone: ${JSON.stringify(i)}`);
    }
    const has = (purpose, size) => got.some((i) => i.purpose === purpose && i.sizes === size);
    expect(has('any', '192x192') && has('any', '512x512') && has('maskable', '512x512'), 'icons: ' + got.map((i) => `${i.purpose} ${i.sizes}`));
    // The first visit is no update.
    expect(!(await calc.page.$('.pw-update')), 'no offer on the first visit');
  };

  await test('installable: the manifest, its icons, no installability errors once the worker controls the page', async () => {
    // The browser installs nothing from a private context (as the tests' others are): the
    // default one, on a copy of the site at an origin of its own.
    const site = await serve(await copySite(path.join(work, 'installable')));
    const page = await browser.defaultBrowserContext().newPage();
    try {
      await page.setViewport({ width: 1280, height: 860 });
      const calc = new CalcPage(page.browserContext(), page);
      calc.url = site.url;
      await calc.load();
      await checkInstallable(calc, site);
      expect(!calc.errors.length, 'page errors: ' + calc.errors.join('; '));
    } finally {
      await page.evaluate(async () => (await navigator.serviceWorker.getRegistration())?.unregister()).catch(() => {});
      await page.close();
      site.close();
    }
  });

  await test('offline: the worker keeps every file the page fetches, in one cache named by the build', async () => {
    // A copy of its own: this page's worker must not be the one other tests' pages share.
    const dir = await copySite(path.join(work, 'offline-files'));
    const site = await serve(dir);
    try {
      const fetched = new Set();
      await withPage(site.url, async (calc) => {
        await controlled(calc);
        const names = await cacheNames(calc);
        expect(names.length === 1 && names[0] === `pugnet-calculator:${site.url}:${worker.version}`, 'caches: ' + names);
        const kept = await calc.page.evaluate(async (name) =>
          (await (await caches.open(name)).keys()).map((r) => new URL(r.url).pathname.slice(1)), names[0]);
        expect(JSON.stringify(kept.sort()) === JSON.stringify([...worker.files].sort()), 'kept: ' + kept);
        // A fresh start, as a first visit fetches it.
        const fresh = await browser.createBrowserContext();
        try {
          const page = await fresh.newPage();
          page.on('request', (r) => { if (r.url().startsWith(site.url)) fetched.add(new URL(r.url()).pathname.slice(1)); });
          await page.goto(site.url);
          await page.waitForFunction(() => typeof pugView !== 'undefined' && pugView.timings.started, { timeout: 30000 });
        } finally {
          await fresh.close();
        }
      });
      const missing = [...fetched].filter((f) => f !== '' && f !== 'sw.js' && !worker.files.includes(f));
      expect(fetched.size > 10 && !missing.length, `fetched but not kept: ${missing} (of ${[...fetched]})`);
    } finally {
      site.close();
    }
  });

  await test('offline: with no network and no server the page starts, computes and keeps the player\'s settings, Recent Files and window places', async () => {
    const dir = await copySite(path.join(work, 'offline-site'));
    const downloads = path.join(work, 'offline-downloads');
    fs.mkdirSync(downloads, { recursive: true });
    // A bitmap of 3 x 2 pixels, to tell the default picture from the built-in one.
    const tiny = path.join(downloads, 'tiny.bmp');
    fs.writeFileSync(tiny, tinyBitmap());
    const site = await serve(dir);
    let closed = false;
    try {
      await withPage(site.url, async (calc) => {
        await controlled(calc);
        // What the player leaves behind: a default picture, a fighter file in Recent Files, a
        // moved tool window.
        const cdp = await calc.page.createCDPSession();
        await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads, browserContextId: calc.context.id });
        await calc.type('frmmain', 'txtstr1', '17');
        await calc.settle();
        await calc.menu('Save1');
        expect((await calc.settle()) === 'dialog', 'a save dialog');
        await calc.answer('Save', 'joe');
        expect((await calc.settle()) === 'idle', 'saved');
        const joe = path.join(downloads, 'joe.ftr');
        for (let i = 0; i < 200 && !fs.existsSync(joe); ++i) await sleep(25);
        await calc.menu('Load1');
        expect((await calc.settle()) === 'dialog', 'an open dialog');
        await calc.chooseFile(joe);
        expect((await calc.settle()) === 'idle', 'loaded: ' + JSON.stringify(await calc.dialog()));
        await calc.menu('Load3');
        await calc.settle();
        await calc.chooseFile(tiny);
        expect((await calc.settle()) === 'idle', 'picture loaded');
        await calc.menu('SetAsDefault1');
        expect((await calc.settle()) === 'idle', 'set as default');
        await calc.menu('DecisionCapture1');
        await calc.settle();
        const title = await (await calc.page.$('.pw-window[data-form="frmdecision"] .pw-title')).boundingBox();
        await calc.page.mouse.move(title.x + 40, title.y + 10);
        await calc.page.mouse.down();
        await calc.page.mouse.move(title.x + 140, title.y + 90, { steps: 4 });
        await calc.page.mouse.up();
        const place = () => calc.page.evaluate(() => {
          const r = pugView.form('frmdecision').el.getBoundingClientRect();
          return { x: Math.round(r.left), y: Math.round(r.top) };
        });
        const moved = await place();
        // What the page computes online, to be computed the same offline.
        const edit = async () => {
          await calc.type('frmmain', 'txtstr1', '16');
          await calc.type('frmmain', 'txtkp2', '4');
          await calc.settle();
          return [await calc.dump('frmmain'), await calc.dump('frmdecision')];
        };
        const online = await edit();
        expect(online[0].controls.txtenddam1.text === '7.8', 'computes online: ' + online[0].controls.txtenddam1.text);

        // No network, and no server to reach either: the folder is gone and so is the listener.
        await cdp.send('Network.enable');
        await cdp.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
        site.close();
        closed = true;
        fs.rmSync(dir, { recursive: true, force: true });
        const served = [];
        calc.page.on('response', (r) => {
          if (r.url().startsWith(site.url)) served.push([new URL(r.url()).pathname, r.status(), r.fromServiceWorker()]);
        });
        const failed = [];
        calc.page.on('requestfailed', (r) => failed.push(r.url()));
        await calc.load();
        expect(!failed.length, 'failed requests: ' + failed);
        expect(served.length > 10 && served.every(([, status, cached]) => status === 200 && cached),
          'every file from the worker: ' + JSON.stringify(served.filter(([, s, c]) => s !== 200 || !c)));

        const m = await calc.dump('frmmain');
        expect(m.controls.Image1.picture && m.controls.Image1.picture.width === 3 && m.menu.RemoveAsDefault1.enabled,
          'the default picture: ' + JSON.stringify([m.controls.Image1.picture, m.menu.RemoveAsDefault1]));
        const recent = Object.entries(m.menu).filter(([n]) => /^Recent\d+$/.test(n)).map(([, i]) => i.caption);
        expect(JSON.stringify(recent) === JSON.stringify(['&1 joe.ftr (Fighter A)']), 'Recent Files: ' + recent);
        await calc.menu('DecisionCapture1');
        await calc.settle();
        const again = await place();
        expect(again.x === moved.x && again.y === moved.y, `the window's place: ${JSON.stringify([moved, again])}`);
        const offline = await edit();
        const diffs = [];
        for (const [i, want] of online.entries()) {
          for (const [name, c] of Object.entries(want.controls)) {
            const got = offline[i].controls[name];
            if (JSON.stringify(c) !== JSON.stringify(got)) diffs.push(`${want.form}.${name}: online ${JSON.stringify(c)}, offline ${JSON.stringify(got)}`);
          }
        }
        expect(!diffs.length, 'offline differs:\n' + diffs.slice(0, 8).join('\n'));
        // Recent Files opens from the storage: STR back to joe's 17.
        await calc.menu('Recent1');
        expect((await calc.settle()) === 'idle', 'reopened offline: ' + JSON.stringify(await calc.dialog()));
        expect((await calc.dump('frmmain')).controls.txtstr1.text === '17', 'joe.ftr reopened');
        await calc.page.screenshot({ path: path.join(shots, 'offline.png') });
      });
    } finally {
      if (!closed) site.close();
    }
  });

  await test('update: a new build is offered, the old page goes on, Reload brings the new one and drops the old cache', async () => {
    // The server's folder holds build A, then build B: A's copy with a marked page and the
    // worker the build's own step writes for it.
    const live = await copySite(path.join(work, 'update-site'));
    const site = await serve(live);
    try {
      await withPage(site.url, async (calc) => {
        await controlled(calc);
        expect(!(await calc.page.$('.pw-update')), 'no offer on the first visit');
        const index = path.join(live, 'index.html');
        fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<head>', '<head>\n<meta name="pug-build" content="B">'));
        execFileSync(process.env.PUG_CMAKE || 'cmake', [`-DSITE=${live}`, `-DFILES=${worker.files.join(',')}`,
          `-DTEMPLATE=${path.join(root, 'web/site-src/sw.js.in')}`, `-DOUTPUT=${path.join(live, 'sw.js')}`,
          '-P', path.join(root, 'web/site_hash.cmake')]);
        const b = workerOf(fs.readFileSync(path.join(live, 'sw.js'), 'utf8'));
        expect(b.version !== worker.version && JSON.stringify(b.files) === JSON.stringify(worker.files),
          `build B's worker: ${b.version} after ${worker.version}`);
        const marker = () => calc.page.evaluate(() => document.querySelector('meta[name="pug-build"]')?.content ?? 'A');

        // The next visit: still build A, and the offer.
        await calc.load();
        await calc.page.waitForSelector('.pw-update', { timeout: 60000 });
        await calc.page.waitForFunction(() => document.querySelector('.pw-update [role="status"]').textContent !== '');
        const bar = await calc.page.evaluate(() => {
          const el = document.querySelector('.pw-update');
          return { text: el.querySelector('[role="status"]').textContent,
            buttons: [...el.querySelectorAll('button')].map((x) => x.textContent), focused: el.contains(document.activeElement) };
        });
        expect(bar.text === 'A new version is ready.' && bar.buttons.join() === 'Reload,Not now' && !bar.focused,
          'the offer, without the focus: ' + JSON.stringify(bar));
        expect((await marker()) === 'A', 'the page is still build A');
        await calc.page.screenshot({ path: path.join(shots, 'update-offer.png') });
        const axe = describe(await runAxe(calc.page, { context: { include: [['.pw-update']] } }));
        expect(!axe.length, 'axe on the offer:\n' + axe.join('\n'));
        // The page goes on while the offer stands.
        await calc.type('frmmain', 'txtstr1', '16');
        await calc.settle();
        expect((await calc.dump('frmmain')).controls.txtenddam1.text === '7.8', 'still computes');

        // On a phone the offer sits at the bottom edge, clear of the main window's fields.
        const phone = await calc.context.newPage();
        await phone.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
        await phone.goto(site.url);
        await phone.waitForSelector('.pw-update', { timeout: 60000 });
        await phone.screenshot({ path: path.join(shots, 'update-offer-phone.png') });
        let onPhone = await boxesOf({ page: phone });
        expect(onPhone.bar.y + onPhone.bar.h <= 844 && onPhone.bar.y > 844 - 64, 'a small bar at the bottom edge: ' + JSON.stringify(onPhone.bar));
        // The page scrolls its last fields clear of it.
        await phone.evaluate(() => window.scrollTo(0, document.scrollingElement.scrollHeight));
        onPhone = await boxesOf({ page: phone });
        const covered = onPhone.fields.filter((f) => overlap(f, onPhone.bar)).map((f) => f.name);
        expect(onPhone.fields.length > 20 && !covered.length, 'on a phone, scrolled to the end: ' + JSON.stringify({ bar: onPhone.bar, covered }));
        await phone.close();

        // By the keyboard: F6 from the main window reaches the offer; Enter on Reload.
        await calc.page.focus(calc.selector('frmmain', 'txtstr1'));
        await calc.page.keyboard.press('F6');
        const focused = await calc.page.evaluate(() => document.activeElement.textContent);
        expect(focused === 'Reload', 'F6 reaches Reload: ' + focused);
        await Promise.all([calc.page.waitForNavigation({ timeout: 60000 }), calc.page.keyboard.press('Enter')]);
        await calc.page.waitForFunction(() => typeof pugView !== 'undefined' && pugView.timings.started, { timeout: 30000 });
        await calc.settle();
        expect((await marker()) === 'B', 'build B after Reload');
        const names = await cacheNames(calc);
        expect(names.length === 1 && names[0].endsWith(':' + b.version), 'the old cache is gone: ' + names);
        expect(!(await calc.page.$('.pw-update')), 'no offer once the new build runs');
        await calc.type('frmmain', 'txtstr1', '16');
        await calc.settle();
        expect((await calc.dump('frmmain')).controls.txtenddam1.text === '7.8', 'build B computes');
      });
    } finally {
      site.close();
    }
  });

  await test('update: Not now puts the offer away and gives the focus back to the window', async () => {
    const live = await copySite(path.join(work, 'update-later'));
    const site = await serve(live);
    try {
      await withPage(site.url, async (calc) => {
        await controlled(calc);
        // Any change to the worker makes a new build.
        const sw = path.join(live, 'sw.js');
        fs.writeFileSync(sw, fs.readFileSync(sw, 'utf8').replace(worker.version, 'b'.repeat(worker.version.length)));
        await calc.load();
        await calc.page.waitForSelector('.pw-update', { timeout: 60000 });
        await calc.page.focus(calc.selector('frmmain', 'txtstr1'));
        await calc.page.keyboard.down('Shift');
        await calc.page.keyboard.press('F6');
        await calc.page.keyboard.up('Shift');
        await calc.page.keyboard.press('Tab');
        const later = await calc.page.evaluate(() => document.activeElement.textContent);
        expect(later === 'Not now', 'Shift+F6, then Tab: ' + later);
        await calc.page.keyboard.press('Enter');
        const after = await calc.page.evaluate(() => [!!document.querySelector('.pw-update'), document.activeElement.dataset.control]);
        expect(!after[0] && after[1] === 'txtstr1', 'put away, focus back: ' + after);
        // The new build still waits: offered again on the next visit.
        await calc.load();
        await calc.page.waitForSelector('.pw-update', { timeout: 60000 });
      });
    } finally {
      site.close();
    }
  });
}
