// axe-core's report on every window and dialog of the page, at desktop width and phone size.
//
//   node tests/web/a11y_report.mjs SITE_DIR [--json FILE] [--allow FG/BG,...]
//
// Opens the page, then in turn: each top menu's list, every window the menus open, the message
// box, the open and save dialogs, a yes/no question and an input box.
// Prints, per viewport, each state's violations not seen in an earlier state (a dialog's and a
// menu's every time), then the color-contrast pairs with their counts. `--allow` leaves those pairs out (as checkWindows'
// allowedContrast does); `--json` writes every state's full result. Exits 0 whatever it finds:
// it is a report, not a test.
import fs from 'node:fs';
import path from 'node:path';
import { serve, launch } from './lib.mjs';
import { CalcPage } from './calc_page.mjs';
import { runAxe, axeVersion } from './axe.mjs';

const args = process.argv.slice(2);
const site = args[0];
if (!site || !fs.existsSync(path.join(site, 'index.html'))) {
  console.error('usage: node tests/web/a11y_report.mjs SITE_DIR [--json FILE] [--allow FG/BG,...]');
  process.exit(2);
}
const option = (name) => { const i = args.indexOf(name); return i > 0 ? args[i + 1] : undefined; };
const allowedContrast = (option('--allow') || '').split(',').filter(Boolean).map((p) => p.split('/'));

// The phone adds axe's target-size rule (off by default), as Lighthouse's mobile run does.
const viewports = {
  desktop: { viewport: { width: 1280, height: 860 }, enable: [] },
  phone: { viewport: { width: 390, height: 844, isMobile: true, hasTouch: true }, enable: ['target-size'] },
};

const server = await serve(site);
const { browser, close } = await launch();
const states = [];  // {viewport, state, violations}
const errors = {};  // viewport -> the page's errors

// The names of the page's menus, as the DOM has them: tops with a list, and the entries.
async function menuTree(calc) {
  const tops = await calc.page.evaluate(() => [...document.querySelectorAll('.pw-menubar > .pw-top')]
    .map((t) => ({ name: t.dataset.menu, caption: t.textContent, list: t.hasAttribute('data-items') })));
  for (const top of tops.filter((t) => t.list)) {
    top.entries = await calc.page.evaluate((name) => {
      const t = document.querySelector(`.pw-menubar > .pw-top[data-menu="${name}"]`);
      t.dispatchEvent(new PointerEvent('pointerdown', { bubbles: true }));
      const entries = [...document.querySelectorAll('.pw-dropdown .pw-entry[data-menu]')]
        .filter((e) => !e.hidden && !e.classList.contains('pw-disabled')).map((e) => e.dataset.menu);
      t.dispatchEvent(new PointerEvent('pointerdown', { bubbles: true }));
      return entries;
    }, top.name);
  }
  return tops;
}

const shownForms = (calc) => calc.page.evaluate(() =>
  [...document.querySelectorAll('.pw-window')].filter((w) => !w.hidden).map((w) => w.dataset.form));

async function record(viewport, state, calc) {
  const violations = await runAxe(calc.page, { allowedContrast, enable: viewports[viewport].enable });
  states.push({ viewport, state, violations });
}

// Answers every open dialog with its last button (Cancel, No or OK) until the page is idle.
async function dismiss(calc) {
  while ((await calc.settle()) === 'dialog') {
    const d = await calc.dialog();
    await calc.answer(d.buttons[d.buttons.length - 1]);
  }
}

for (const [vpName, { viewport }] of Object.entries(viewports)) {
  const calc = await CalcPage.open(browser, server.url, viewport);
  await record(vpName, 'main window', calc);
  const tops = await menuTree(calc);

  // Each top menu's list, open.
  for (const top of tops.filter((t) => t.list)) {
    await calc.page.evaluate((name) => document.querySelector(`.pw-menubar > .pw-top[data-menu="${name}"]`)
      .dispatchEvent(new PointerEvent('pointerdown', { bubbles: true })), top.name);
    await record(vpName, `menu ${top.caption} open`, calc);
    await calc.page.keyboard.press('Escape');
    await calc.page.evaluate(() => document.body.dispatchEvent(new PointerEvent('pointerdown', { bubbles: true })));
  }

  // Every window a menu item opens, alone beside the main window.
  const items = tops.flatMap((t) => (t.list ? t.entries : [t.name]));
  const windowItems = [];
  for (const item of items) {
    if (/^(Save|Load|OpenBout|Analyse|PlayOutBout|Swap|Transparency|SetAsDefault|RemoveAsDefault|ShowCaptions)/.test(item)) continue;
    const before = await shownForms(calc);
    await calc.menu(item);
    const status = await calc.settle();
    const opened = (await shownForms(calc)).filter((f) => !before.includes(f));
    if (status === 'dialog') { await record(vpName, `dialog after ${item}`, calc); await dismiss(calc); }
    for (const form of opened) {
      windowItems.push(item);
      await record(vpName, `window ${form} (${item})`, calc);
      await calc.closeForm(form);
      await calc.settle();
    }
  }

  // The dialogs.
  const dialogs = [
    ['message box (Analyse Fighter A)', 'Analysefighter11'],
    ['open dialog (Load Fighter A)', 'Load1'],
    ['open dialog, picture (Background > Load)', 'Load3'],
    ['save dialog (Save Fighter A)', 'Save1'],
  ];
  for (const [state, item] of dialogs) {
    await calc.menu(item);
    if ((await calc.settle()) !== 'dialog') { console.log(`${vpName}: ${item} shows no dialog`); continue; }
    await record(vpName, state, calc);
    await dismiss(calc);
  }
  // A yes/no question and an input box, shown as the program shows them (the page's own save
  // asks nothing; the archive's input box is off the menus).
  for (const [state, show] of [
    ['yes/no question', () => { pugView.question('Save Fighter A', 'a.ftr already exists.\nDo you want to replace it?'); }],
    ['input box', () => { pugView.inputBox('Fighter Name', 'Enter Fighter Names:', ''); }],
  ]) {
    await calc.page.evaluate(show);
    await calc.settle();
    await record(vpName, state, calc);
    await dismiss(calc);
  }
  errors[vpName] = calc.errors;
  await calc.close();
}
await close();
server.close();

// ---- the report -------------------------------------------------------------------------
console.log(`axe-core ${axeVersion}` + (allowedContrast.length ? `, allowed: ${allowedContrast.map((p) => p.join(' on ')).join(', ')}` : ''));
for (const vpName of Object.keys(viewports)) {
  const { viewport: v, enable } = viewports[vpName];
  console.log(`\n==== ${vpName} ${v.width}x${v.height}${v.isMobile ? ' mobile touch' : ''}` +
    (enable.length ? ` (also ${enable.join(', ')})` : ''));
  for (const e of errors[vpName]) console.log(`page error: ${e.split('\n')[0]}`);
  const seen = new Set();
  const pairs = new Map();
  for (const s of states.filter((x) => x.viewport === vpName)) {
    const fresh = [];
    for (const viol of s.violations) {
      // A dialog's or menu's elements are its own: shown again with every dialog and menu.
      const nodes = viol.nodes.filter((n) => {
        const key = `${viol.rule}|${n.target}|${n.fg}|${n.bg}` +
          (n.where === 'dialog' || n.where === 'menu' ? `|${s.state}` : '');
        if (seen.has(key)) return false;
        seen.add(key);
        return true;
      });
      if (nodes.length) fresh.push({ ...viol, nodes });
      for (const n of nodes.filter((x) => x.fg)) {
        const key = `${n.fg} on ${n.bg}`;
        const p = pairs.get(key) || { ratio: n.ratio, needed: n.needed, count: 0, where: new Set() };
        p.count++;
        p.where.add(n.where);
        pairs.set(key, p);
      }
    }
    const total = s.violations.reduce((sum, x) => sum + x.nodes.length, 0);
    console.log(`\n-- ${s.state}: ${total} element(s) failing${fresh.length || !total ? '' : ', none new'}`);
    for (const viol of fresh) {
      console.log(`   ${viol.rule} (${viol.impact}) x${viol.nodes.length}: ${viol.help}`);
      // Controls by window (and colour pair); elements without a control one by one.
      const groups = new Map();
      for (const n of viol.nodes.filter((x) => x.control)) {
        const key = n.where + (n.fg ? ` ${n.fg} on ${n.bg} ${n.ratio}:1 < ${n.needed}` : '');
        groups.set(key, [...(groups.get(key) || []), n.control]);
      }
      for (const [key, controls] of groups) console.log(`      ${key}: ${controls.join(', ')}`);
      for (const n of viol.nodes.filter((x) => !x.control)) {
        const colours = n.fg ? `  ${n.fg} on ${n.bg} ${n.ratio}:1 < ${n.needed}` : '';
        console.log(`      ${n.where} ${n.target}${colours}\n         ${n.html}`);
      }
    }
  }
  if (pairs.size) {
    console.log(`\n-- color-contrast pairs (${vpName})`);
    for (const [key, p] of pairs) {
      console.log(`   ${key}  ${p.ratio}:1 (needs ${p.needed})  x${p.count}  in ${[...p.where].join(', ')}`);
    }
  }
}
const json = option('--json');
if (json) fs.writeFileSync(json, JSON.stringify(states, null, 1));
