// The calculator's page in headless Chromium, driven as a user drives it.
//
//   node tests/web/browser_test.mjs SITE_DIR [--shots DIR]
//
// Serves SITE_DIR (build-web/site) from 127.0.0.1, replays the driver scripts of tests/cli and
// tests/web/scripts on the page, at a desktop's width and in the phone layout, and compares
// every dump with the native pugcalc's expected output (the same digits), then tests what only
// a browser has: the menu bar and its shortcut, movable tool windows, the page's dialogs, Save
// as a download of the 72-byte record and Load through a file input, pictures decoded by the
// browser, the browser's storage across a reload, the phone layout. Prints timings (start-up, one edit with the Tactic
// Advisor open) and exits 0 when every test passes, 1 otherwise.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';
import { serve, launch } from './lib.mjs';
import { CalcPage, replay, compareOutput } from './calc_page.mjs';
import { phoneUpright } from './browser_phone.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const args = process.argv.slice(2);
const site = args[0];
if (!site || !fs.existsSync(path.join(site, 'index.html'))) {
  console.error('usage: node tests/web/browser_test.mjs SITE_DIR [--shots DIR] [--only NAME]');
  process.exit(2);
}
const option = (name) => { const i = args.indexOf(name); return i > 0 ? args[i + 1] : undefined; };
const shots = option('--shots') || fs.mkdtempSync(path.join(os.tmpdir(), 'pugnet-shots-'));
const only = option('--only');
fs.mkdirSync(shots, { recursive: true });
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'pugnet-web-'));

let passed = 0, failed = 0;
const figures = {};
const server = await serve(site);
const { browser, close } = await launch();

async function test(name, fn) {
  if (only && !name.includes(only)) return;
  let calc = null;
  const open = async (viewport) => { calc = await CalcPage.open(browser, server.url, viewport); return calc; };
  try {
    await fn(open);
    if (calc && calc.errors.length) throw new Error('page errors: ' + calc.errors.join('; '));
    passed++;
    console.log(`ok   ${name}`);
  } catch (e) {
    failed++;
    console.log(`FAIL ${name}\n     ${String(e && e.message || e).split('\n').join('\n     ')}`);
  } finally {
    if (calc) await calc.close().catch(() => {});
  }
}

function expect(cond, what) { if (!cond) throw new Error(what); }
function expectNoDiffs(diffs) {
  if (diffs.length) throw new Error(diffs.slice(0, 8).join('\n') + (diffs.length > 8 ? `\n(${diffs.length} differences)` : ''));
}
const median = (v) => { const s = [...v].sort((a, b) => a - b); return s.length ? s[Math.floor(s.length / 2)] : NaN; };

// ---- The driver scripts, replayed on the page --------------------------------------------
// Scripts that need files answered in dialogs, script errors or hidden menu items are tested
// below by hand instead.
const cliScripts = ['main_driver_commands', 'main_range_and_bad_input', 'main_rounds_swap',
  'main_rules_stoppage', 'main_transparency', 'main_bout_notices', 'advisor_endurance',
  'advisor_refresh', 'analysis_menu', 'scout_kp', 'scout_round', 'scout_round_edges',
  'bout_play_out_ko', 'bout_play_out_tko', 'bout_play_out_decision', 'bout_play_out_refused',
  'main_input_marks'];
const scripts = cliScripts.map((s) => path.join(root, 'tests/cli', s))
  .concat(fs.readdirSync(path.join(here, 'scripts')).filter((f) => f.endsWith('.pug'))
    .map((f) => path.join(here, 'scripts', f.replace(/\.pug$/, ''))));
// The same on a phone held upright, in the phone layout.
for (const [where, viewport] of [['', undefined], [' (phone layout)', phoneUpright]]) {
  for (const stem of scripts) {
    await test(`script ${path.relative(root, stem)}.pug${where}: the same texts as pugcalc`, async (open) => {
      const calc = await open(viewport);
      const got = await replay(calc, fs.readFileSync(stem + '.pug', 'utf8'));
      expectNoDiffs(compareOutput(fs.readFileSync(stem + '.expected', 'utf8'), got));
    });
  }
}

// ---- Start-up -------------------------------------------------------------------------------
await test('start-up: the main window, usable, with its start texts', async (open) => {
  const t0 = Date.now();
  const calc = await open();
  figures.startupMs = Math.round(await calc.startMs());
  figures.startupWallMs = Date.now() - t0;
  const d = await calc.dump('frmmain');
  expect(d.visible && d.caption.startsWith("Varnel's Pugnet Calculator"), 'caption: ' + d.caption);
  expect(d.controls.txtenddam1.text === '6.9' && d.controls.txtaftrnd1.text === '95.0', 'round texts');
  expect(d.controls.lbldecision.text === 'Round is a 10-10 tie', 'decision: ' + d.controls.lbldecision.text);
  expect(d.controls.Image1.picture && d.controls.Image1.picture.width > 0, 'the built-in picture is shown');
  const focused = await calc.page.evaluate(() => document.activeElement.dataset.control);
  expect(focused === 'txtstr1', 'focus starts in the first field of the keyboard order: ' + focused);
  await calc.page.screenshot({ path: path.join(shots, 'page.png') });
  await calc.screenshotForm('frmmain', path.join(shots, 'frmmain.png'));
});

// ---- Typing ---------------------------------------------------------------------------------
await test('typing key by key recalculates on every key; Tab follows the keyboard order', async (open) => {
  const calc = await open();
  await calc.typeKeys('frmmain', 'txtstr1', '16');
  await calc.settle();
  let d = await calc.dump('frmmain');
  expect(d.controls.txtstr1.text === '16', 'typed text: ' + d.controls.txtstr1.text);
  expect(d.controls.txtenddam1.text === '7.8' && d.controls.txttotal1.text === '72',
    `recalculated: ${d.controls.txtenddam1.text} ${d.controls.txttotal1.text}`);
  // The typed length: two characters.
  await calc.typeKeys('frmmain', 'txtstr1', '123');
  await calc.settle();
  d = await calc.dump('frmmain');
  expect(d.controls.txtstr1.text === '12', 'cut to the typed length: ' + d.controls.txtstr1.text);
  await calc.page.keyboard.press('Tab');
  const next = await calc.page.evaluate(() => document.activeElement.dataset.control);
  expect(next === 'txtspd1', 'Tab goes to SPD: ' + next);
  // Return in an edit clicks the default button, Apply: the scorecard's round goes on.
  await calc.page.keyboard.press('Enter');
  await calc.settle();
  const round = (await calc.dump('frmdecision')).controls.txtround.text;
  expect(round === '2', 'Return applied the round: ' + round);
});

await test('a bad text shows the conversion message in a modal box; the page goes on', async (open) => {
  const calc = await open();
  await calc.type('frmmain', 'txtkp1', '1.');
  expect((await calc.settle()) === 'dialog', 'a message box');
  const box = await calc.dialog();
  expect(box.title.startsWith("Varnel's Pugnet Calculator"), 'title: ' + box.title);
  expect(box.text === "'1.' is not a valid integer value", 'text: ' + box.text);
  const inert = await calc.page.evaluate(() => document.getElementById('desk').inert);
  expect(inert, 'the windows take no input while the box is open');
  await calc.page.screenshot({ path: path.join(shots, 'message-box.png') });
  await calc.page.keyboard.press('Enter');
  expect((await calc.settle()) === 'idle', 'closed by Enter');
  const focus = await calc.page.evaluate(() => document.activeElement.dataset.control);
  expect(focus === 'txtkp1', 'focus back in the field: ' + focus);
  await calc.type('frmmain', 'txtkp1', '0');
  await calc.type('frmmain', 'txtstr1', '16');
  await calc.settle();
  expect((await calc.dump('frmmain')).controls.txtenddam1.text === '7.8', 'recalculates again');
});

await test('the input box and the question: Enter, Escape and the buttons answer as on the desktop', async (open) => {
  const calc = await open();
  const ask = (fn) => calc.page.evaluate(fn);
  // The input box: OK gives the text, Cancel and Escape give no answer (the platform then
  // gives back the starting text).
  let answer = ask(() => pugView.inputBox('Archive', 'Name of the fighter:', 'Joe'));
  await calc.page.waitForSelector('.pw-dialog input[type=text]');
  await calc.page.screenshot({ path: path.join(shots, 'input-box.png') });
  // The starting text is selected, as in Qt's input dialog: End keeps it.
  await calc.page.keyboard.press('End');
  await calc.page.keyboard.type('y Louis');
  await calc.page.keyboard.press('Enter');
  expect((await answer) === 'Joey Louis', 'typed answer: ' + (await answer));
  answer = ask(() => pugView.inputBox('Archive', 'Name:', 'Joe'));
  await calc.page.waitForSelector('.pw-dialog input[type=text]');
  await calc.page.keyboard.press('Escape');
  expect((await answer) === null, 'Escape cancels');
  // The question: No is the default (Enter), Escape is No, Yes must be chosen.
  answer = ask(() => pugView.question('Save', 'joe.ftr already exists.\nDo you want to replace it?'));
  await calc.page.waitForSelector('.pw-dialog');
  await calc.page.screenshot({ path: path.join(shots, 'question.png') });
  await calc.page.keyboard.press('Enter');
  expect((await answer) === false, 'Enter answers No');
  answer = ask(() => pugView.question('Save', 'Replace?'));
  await calc.page.waitForSelector('.pw-dialog');
  await calc.page.keyboard.press('Escape');
  expect((await answer) === false, 'Escape answers No');
  answer = ask(() => pugView.question('Save', 'Replace?'));
  await calc.page.waitForSelector('.pw-dialog');
  await calc.answer('Yes');
  expect((await answer) === true, 'Yes');
});

// ---- Menus and windows ----------------------------------------------------------------------
await test('every menu command opens its window; Ctrl+R through the menu; windows move and close', async (open) => {
  const calc = await open();
  const windows = { DecisionCapture1: 'frmdecision', Bout1: 'frmbout', RoundScout1: 'frmround',
    Advisor1: 'frmadvisor', KPScouter1: 'frmkpscout', About1: 'frmabout' };
  for (const [item, form] of Object.entries(windows)) {
    expect(await calc.menu(item), `${item} shown`);
    await calc.settle();
    const d = await calc.dump(form);
    expect(d.visible, `${form} opened by ${item}`);
    await calc.screenshotForm(form, path.join(shots, `${form}.png`));
    await calc.closeForm(form);
    await calc.settle();
    expect(!(await calc.dump(form)).visible, `${form} closed`);
  }
  // A shortcut of the menu, also from inside an edit.
  await calc.page.focus(calc.selector('frmmain', 'txtstr1'));
  await calc.page.keyboard.down('Control');
  await calc.page.keyboard.press('r');
  await calc.page.keyboard.up('Control');
  await calc.settle();
  expect((await calc.dump('frmround')).visible, 'Ctrl+R opens the Round Scouter');
  // Tool windows stay in front of the main window and can be dragged by their title.
  const z = await calc.page.evaluate(() => [pugView.form('frmmain').el.style.zIndex, pugView.form('frmround').el.style.zIndex].map(Number));
  expect(z[1] > z[0], 'the tool window is in front');
  const title = await calc.page.$('.pw-window[data-form="frmround"] .pw-title');
  const box = await title.boundingBox();
  await calc.page.mouse.move(box.x + 60, box.y + 10);
  await calc.page.mouse.down();
  await calc.page.mouse.move(box.x + 160, box.y + 70, { steps: 4 });
  await calc.page.mouse.up();
  const moved = await title.boundingBox();
  expect(Math.abs(moved.x - box.x - 100) < 2 && Math.abs(moved.y - box.y - 60) < 2, `moved: ${JSON.stringify(moved)}`);
  // Clicking the main window leaves the stay-on-top window in front.
  await calc.page.click(calc.selector('frmmain', 'txtspd1'));
  const z2 = await calc.page.evaluate(() => [pugView.form('frmmain').el.style.zIndex, pugView.form('frmround').el.style.zIndex].map(Number));
  expect(z2[1] > z2[0], 'stays on top');
  // Rules: a check mark moves; the item shows it.
  expect(await calc.menu('Professional1'), 'Professional shown');
  await calc.settle();
  const m = (await calc.dump('frmmain')).menu;
  expect(m.Professional1.checked && !m.Standard1.checked, 'check mark moved');
  // The keyboard: Alt+S opens Scouters, the arrows move, Return chooses.
  await calc.page.keyboard.down('Alt');
  await calc.page.keyboard.press('s');
  await calc.page.keyboard.up('Alt');
  await calc.page.keyboard.press('ArrowDown');
  await calc.page.keyboard.press('ArrowDown');
  await calc.page.keyboard.press('ArrowDown');
  await calc.page.keyboard.press('Enter');
  await calc.settle();
  expect((await calc.dump('frmkpscout')).visible, 'KP Scouter chosen by the keyboard');
  // The archive commands are hidden in the menu.
  expect(!(await calc.menu('NewFighterArchive1')), 'hidden item not shown');
  await calc.page.evaluate(() => document.querySelector('.pw-menubar [data-menu="File1"]').dispatchEvent(new PointerEvent('pointerdown', { bubbles: true })));
  await calc.page.screenshot({ path: path.join(shots, 'menu-file.png') });
});

await test('Transparency makes the main window and the tool windows translucent', async (open) => {
  const calc = await open();
  await calc.menu('DecisionCapture1');
  await calc.settle();
  await calc.menu('Transparency1');
  await calc.settle();
  const o = await calc.page.evaluate(() => ['frmmain', 'frmdecision'].map((n) => getComputedStyle(pugView.form(n).el).opacity));
  expect(Math.abs(Number(o[0]) - 120 / 255) < 0.01, 'main window opacity ' + o[0]);
  expect(Number(o[1]) < 1, 'decision capture opacity ' + o[1]);
  expect((await calc.dump('frmmain')).menu.Transparency1.checked, 'checked item');
  await calc.page.screenshot({ path: path.join(shots, 'transparency.png') });
  await calc.menu('Transparency1');
  await calc.settle();
  expect((await calc.page.evaluate(() => getComputedStyle(pugView.form('frmmain').el).opacity)) === '1', 'opaque again');
});

// ---- Files ----------------------------------------------------------------------------------
await test('Save downloads the 72-byte fighter file; Load reads it back', async (open) => {
  const calc = await open();
  const downloads = path.join(work, 'downloads');
  fs.mkdirSync(downloads, { recursive: true });
  const cdp = await calc.page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads, browserContextId: calc.context.id });
  await calc.type('frmmain', 'txtstr1', '17');
  await calc.type('frmmain', 'txtagg1', '8');
  await calc.settle();
  await calc.menu('Save1');
  expect((await calc.settle()) === 'dialog', 'a save dialog');
  let d = await calc.dialog();
  expect(d.input && d.buttons.includes('Save'), 'save dialog: ' + JSON.stringify(d));
  await calc.page.screenshot({ path: path.join(shots, 'save-dialog.png') });
  // A download replaces and creates nothing: the page asks nothing.
  await calc.answer('Save', 'joe');
  expect((await calc.settle()) === 'idle', 'saved: ' + JSON.stringify(await calc.dialog()));
  const list = await calc.page.evaluate(() => pugView.downloads);
  expect(list.length === 1 && list[0].name === 'joe.ftr' && list[0].size === 72, 'download: ' + JSON.stringify(list));
  const file = path.join(downloads, 'joe.ftr');
  for (let i = 0; i < 100 && !fs.existsSync(file); ++i) await new Promise((r) => setTimeout(r, 50));
  expect(fs.existsSync(file) && fs.statSync(file).size === 72, 'joe.ftr on disk, 72 bytes');
  // Saved again under the same name, then under another extension (the program makes it
  // joe.ftr): no question either time, a download of the same 72 bytes each time.
  for (const name of ['joe', 'joe.txt']) {
    await calc.menu('Save1');
    await calc.settle();
    await calc.answer('Save', name);
    expect((await calc.settle()) === 'idle', `saved as ${name} without a question: ` + JSON.stringify(await calc.dialog()));
  }
  const again = await calc.page.evaluate(() => pugView.downloads);
  expect(again.length === 3 && again.every((d) => d.name === 'joe.ftr' && d.size === 72), 'later downloads: ' + JSON.stringify(again));
  // Changed, then loaded back.
  await calc.type('frmmain', 'txtstr1', '10');
  await calc.settle();
  await calc.menu('Load1');
  expect((await calc.settle()) === 'dialog', 'an open dialog');
  d = await calc.dialog();
  expect(d.file, 'a file input');
  await calc.page.screenshot({ path: path.join(shots, 'open-dialog.png') });
  await calc.chooseFile(file);
  expect((await calc.settle()) === 'idle', 'loaded: ' + JSON.stringify(await calc.dialog()));
  const m = (await calc.dump('frmmain')).controls;
  expect(m.txtstr1.text === '17', 'STR back: ' + m.txtstr1.text);
  // Loading is no download.
  expect((await calc.page.evaluate(() => pugView.downloads.length)) === 3, 'no download on load');
  // Not a fighter file: the desktop's refusal.
  const bad = path.join(work, 'bad.ftr');
  fs.writeFileSync(bad, Buffer.alloc(10));
  await calc.menu('Load2');
  await calc.settle();
  await calc.chooseFile(bad);
  expect((await calc.settle()) === 'dialog', 'a message for a file of 10 bytes');
  d = await calc.dialog();
  expect(d.text.length > 0, 'message: ' + d.text);
  figures.badFighterMessage = d.text;
  await calc.answer('OK');
  await calc.settle();
});

await test('pictures: loaded and decoded by the browser; a damaged one refused; the default kept across a reload', async (open) => {
  const calc = await open();
  const jpg = path.join(root, 'resources/background.jpg');
  const half = path.join(work, 'half.jpg');
  const bytes = fs.readFileSync(jpg);
  fs.writeFileSync(half, bytes.subarray(0, bytes.length >> 1));
  // A small bitmap of 3 x 2 pixels.
  const bmp = Buffer.alloc(54 + 2 * 12);
  bmp.write('BM', 0); bmp.writeUInt32LE(bmp.length, 2); bmp.writeUInt32LE(54, 10);
  bmp.writeUInt32LE(40, 14); bmp.writeInt32LE(3, 18); bmp.writeInt32LE(2, 22);
  bmp.writeUInt16LE(1, 26); bmp.writeUInt16LE(24, 28);
  for (let i = 54; i < bmp.length; ++i) bmp[i] = (i * 37) & 0xFF;
  const small = path.join(work, 'small.bmp');
  fs.writeFileSync(small, bmp);

  await calc.menu('Load3');
  await calc.settle();
  await calc.chooseFile(half);
  expect((await calc.settle()) === 'dialog', 'a message for the damaged picture');
  let d = await calc.dialog();
  // The file as the player chose it, not the page's folder for it.
  expect(d.text === 'Cannot load picture "half.jpg". Premature end of JPEG file', 'text: ' + d.text);
  await calc.answer('OK');
  await calc.settle();
  expect((await calc.dump('frmmain')).controls.Image1.picture.width === 618, 'the built-in picture stays');

  await calc.menu('Load3');
  await calc.settle();
  await calc.chooseFile(small);
  expect((await calc.settle()) === 'idle', 'loaded: ' + JSON.stringify(await calc.dialog()));
  let pic = (await calc.dump('frmmain')).controls.Image1.picture;
  expect(pic.width === 3 && pic.height === 2, 'bitmap decoded: ' + JSON.stringify(pic));
  const pixel = await calc.page.evaluate(() => [...pugView.form('frmmain').controls[0].el.getContext('2d').getImageData(0, 1, 1, 1).data]);
  // Bitmap rows run bottom up, each pixel blue, green, red: the picture's row 1 is the file's first.
  const row0 = 54;
  expect(pixel[0] === bmp[row0 + 2] && pixel[1] === bmp[row0 + 1] && pixel[2] === bmp[row0], `pixel ${pixel} vs file`);
  await calc.menu('SetAsDefault1');
  expect((await calc.settle()) === 'idle', 'set as default');
  const stored = await calc.page.evaluate(() => Object.keys(localStorage));
  expect(stored.some((k) => k.endsWith('/pugnet/settings.dat')) && stored.some((k) => k.endsWith('/files/small.bmp')), 'kept: ' + stored);

  await calc.load();
  pic = (await calc.dump('frmmain')).controls.Image1.picture;
  expect(pic.width === 3 && pic.height === 2, 'default picture after a reload: ' + JSON.stringify(pic));
  await calc.menu('RemoveAsDefault1');
  await calc.settle();
  const after = await calc.page.evaluate(() => Object.keys(localStorage));
  expect(!after.some((k) => k.endsWith('/files/small.bmp')), 'picture forgotten: ' + after);
  await calc.load();
  pic = (await calc.dump('frmmain')).controls.Image1.picture;
  expect(pic.width === 618, 'built-in picture after removing the default');
});

await test('a full browser storage is reported and the page goes on', async (open) => {
  const calc = await open();
  await calc.page.evaluate(() => {
    Storage.prototype.setItem = function () { throw new DOMException('full', 'QuotaExceededError'); };
  });
  await calc.menu('Load3');
  await calc.settle();
  await calc.chooseFile(path.join(root, 'resources/background.jpg'));
  await calc.settle();
  await calc.menu('SetAsDefault1');
  expect((await calc.settle()) === 'dialog', 'reported');
  const d = await calc.dialog();
  expect(/storage is full/.test(d.text), 'text: ' + d.text);
  await calc.answer('OK');
  expect((await calc.settle()) === 'idle', 'goes on');
  await calc.type('frmmain', 'txtstr1', '16');
  await calc.settle();
  expect((await calc.dump('frmmain')).controls.txtenddam1.text === '7.8', 'still calculates');
});

// ---- Narrow screens ---------------------------------------------------------------------------
await test('a small phone held sideways takes the phone layout: nothing wider than the screen, computes', async (open) => {
  const calc = await open({ width: 568, height: 320, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
  const shown = await calc.page.evaluate(() => ({
    phone: document.body.classList.contains('pw-phone'),
    width: pugView.form('frmmain').el.getBoundingClientRect().width,
    scroll: document.scrollingElement.scrollWidth,
  }));
  expect(shown.phone && shown.width <= 568 && shown.scroll <= 568, 'fits: ' + JSON.stringify(shown));
  await calc.page.screenshot({ path: path.join(shots, 'phone-landscape.png') });
  await calc.page.tap(calc.selector('frmmain', 'txtstr1'));
  await calc.type('frmmain', 'txtstr1', '16');
  await calc.settle();
  expect((await calc.dump('frmmain')).controls.txtenddam1.text === '7.8', 'recalculates');
});

// ---- The kinds no window uses yet --------------------------------------------------------------
await test('renderer: a Table and a Chart from a form description (the view without the program)', async () => {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport({ width: 700, height: 420 });
    await page.goto(server.url + 'style.css');
    await page.setContent(`<!DOCTYPE html><html><head><link rel="stylesheet" href="${server.url}style.css"></head>
      <body><div id="desk"></div><script type="module" src="${server.url}js/view.js"></script></body></html>`);
    await page.waitForFunction(() => typeof pugView !== 'undefined');
    const font = { family: 'MS Sans Serif', size: 8, bold: false, italic: false };
    const state = (extra) => ({ visible: true, enabled: true, tip: '', color: '#000000', ...extra });
    const form = {
      id: 0, name: 'frmtest', main: true, width: 600, height: 330, left: 0, top: 0, center: false,
      color: '#ffffff', dialog: false, closable: true, stayOnTop: false, font, menu: [],
      state: { caption: 'Rounds', visible: true, active: true, opacity: 255 },
      controls: [
        { id: 0, name: 'tblrounds', kind: 'table', x: 8, y: 8, w: 280, h: 120, tab: -1, font,
          columns: ['Round', 'Score', 'Decision'], state: state({ rows: [['1', '10-9', 'A'], ['2', '9-10', 'B']] }) },
        { id: 1, name: 'chtend', kind: 'chart', x: 8, y: 136, w: 580, h: 186, tab: -1, font,
          xTitle: 'Round', yTitle: 'Endurance', state: state({ series: [
            { name: 'Fighter A', color: '#ff0000', dashed: false, values: [100, 93.5, 88.25, 80] },
            { name: 'Fighter B', color: '#0000ff', dashed: true, values: [100, 95, 91.5, 86] }] }) },
      ],
    };
    await page.evaluate((form) => pugView.build({ title: 'test', forms: [form] }), form);
    await page.evaluate(() => pugView.update([{ form: 0, control: 0, state: { visible: true, enabled: true, tip: '', color: '#000000',
      rows: [['1', '10-9', 'A'], ['2', '9-10', 'B'], ['3', '10-10', 'tie']] } }]));
    const got = await page.evaluate(() => ({
      rows: [...document.querySelectorAll('[data-control="tblrounds"] tbody tr')].map((r) => [...r.cells].map((c) => c.textContent)),
      heads: [...document.querySelectorAll('[data-control="tblrounds"] th')].map((c) => c.textContent),
      lines: [...document.querySelectorAll('[data-control="chtend"] polyline')].map((l) => [l.getAttribute('stroke'), l.getAttribute('points').split(' ').length, l.getAttribute('stroke-dasharray')]),
      texts: [...document.querySelectorAll('[data-control="chtend"] text')].map((t) => t.textContent),
    }));
    expect(JSON.stringify(got.heads) === '["Round","Score","Decision"]', 'headings ' + got.heads);
    expect(got.rows.length === 3 && got.rows[2].join() === '3,10-10,tie', 'rows ' + JSON.stringify(got.rows));
    expect(got.lines.length === 2 && got.lines[0][0] === '#ff0000' && got.lines[0][1] === 4 && got.lines[1][2], 'lines ' + JSON.stringify(got.lines));
    expect(got.texts.includes('Fighter A') && got.texts.includes('Endurance') && got.texts.includes('Round'), 'legend and titles');
    await page.screenshot({ path: path.join(shots, 'table-chart.png') });
  } finally {
    await context.close();
  }
});

// ---- What each part of the page adds (browser_*.mjs beside this file) -------------------------
const context = { test, expect, expectNoDiffs, shots, work, root, server, browser, figures };
for (const file of fs.readdirSync(here).filter((f) => /^browser_.+\.mjs$/.test(f) && f !== 'browser_test.mjs').sort()) {
  await (await import(path.join(here, file))).default(context);
}

// ---- Speed ----------------------------------------------------------------------------------
// Per edit with the Tactic Advisor open: the main thread's time (the edit's action and the
// actions that show the workers' answers) and the time from the key to the advisor's lines
// settled. Throttling through the DevTools protocol slows only the page's main thread, so
// there a worker's search counts four times its measured time (the critical path: the longer
// side with two workers, both sides with one).
const p90 = (v) => { const s = [...v].sort((a, b) => a - b); return s.length ? s[Math.min(s.length - 1, Math.floor(s.length * 0.9))] : NaN; };
async function advisorEdits(calc, count, slowdown) {
  const edits = await calc.page.evaluate(async (count) => {
    const el = pugView.form('frmmain').controls.find((c) => c.desc.name === 'txtstr1').el;
    const t = pugView.timings;
    const out = [];
    for (let i = 0; i < count; ++i) {
      t.inputs.length = 0;
      t.advisorWorker.length = 0;
      el.value = String(10 + (i % 10));
      const t0 = performance.now();
      el.dispatchEvent(new Event('input'));
      while (pugView.isBusy()) await new Promise((r) => setTimeout(r, 1));
      out.push({ main: t.inputs.reduce((a, b) => a + b, 0), settled: t.advisorSettled - t0,
        worker: [...t.advisorWorker], workers: pugView.advisorWorkers() });
    }
    return out;
  }, count);
  const settled = edits.map((e) => {
    const away = e.workers >= 2 ? Math.max(0, ...e.worker) : e.worker.reduce((a, b) => a + b, 0);
    return e.settled + (slowdown - 1) * away;
  });
  return { mainP90: p90(edits.map((e) => e.main)), settledMedian: median(settled),
    workerMedian: median(edits.map((e) => Math.max(0, ...e.worker))) };
}

await test('speed: edits with the Tactic Advisor open, at full speed and with the CPU slowed 4x', async (open) => {
  const calc = await open();
  await calc.menu('Advisor1');
  await calc.settle();
  await calc.screenshotForm('frmadvisor', path.join(shots, 'frmadvisor-open.png'));
  await advisorEdits(calc, 20, 1);  // the workers' code optimised first
  const full = await advisorEdits(calc, 60, 1);
  const cdp = await calc.page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  const slowed = await advisorEdits(calc, 40, 4);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  const f = (x) => +x.toFixed(2);
  figures.advisorMainP90Ms = f(full.mainP90);
  figures.advisorSettledMedianMs = f(full.settledMedian);
  figures.advisorWorkerMedianMs = f(full.workerMedian);
  figures.advisorMainP90Ms4x = f(slowed.mainP90);
  figures.advisorSettledMedianMs4x = f(slowed.settledMedian);
  const closed = await calc.page.evaluate(async () => {
    pugView.form('frmadvisor').el.querySelector('.pw-close').click();
    await pugView.idle();
    const el = pugView.form('frmmain').controls.find((c) => c.desc.name === 'txtstr1').el;
    const out = [];
    for (let i = 0; i < 60; ++i) {
      el.value = String(10 + (i % 10));
      const t0 = performance.now();
      el.dispatchEvent(new Event('input'));
      await pugView.idle();
      out.push(performance.now() - t0);
    }
    return out;
  });
  figures.editAdvisorClosedMedianMs = +median(closed).toFixed(2);
});

await close();
server.close();
fs.rmSync(work, { recursive: true, force: true });
const gz = (f) => zlib.gzipSync(fs.readFileSync(path.join(site, f)), { level: 9 }).length;
const pageJs = fs.readdirSync(path.join(site, 'js')).filter((f) => f.endsWith('.js'));
figures.gzipBytes = { js: gz('pugcalc_web.js'), wasm: gz('pugcalc_web.wasm'),
  pageJs: pageJs.reduce((n, f) => n + gz(path.join('js', f)), 0), css: gz('style.css') };
console.log('figures: ' + JSON.stringify(figures));
console.log(`screenshots: ${shots}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
