// A seeded random walk of user actions over every window, on the page and in the native pugcalc.
//
//   node tests/web/walk.mjs SITE_DIR [--seed N] [--actions N] [--native PATH] [--plant]
//                          [--phone] [--keep DIR] [--replay SCRIPT] [--verbose]
//
// Each step looks at the page as it is now (the windows shown, the controls shown and enabled,
// the menu items a user can reach) and picks an action with a seeded PRNG: typing into an edit
// key by key (numbers, signs, decimal points, letters, an empty field), choosing a list item,
// clicking a check box, radio button or button, Return in an edit (the default button), a menu
// item, closing a tool window, dropping a file onto a window that takes files. Dialogs are answered as they come: message boxes, yes/no
// questions, input boxes, save dialogs (a name from a small set) and open dialogs (a test
// fixture or a file the walk saved, through the page's file input). Every few actions and at
// the end, every window shown is dumped and the messages read. Each action is recorded as
// pugcalc script lines (a `type` line per key, the `answer` lines before the action whose
// dialogs they answer), the script is run by the native pugcalc, and its output is compared
// with what the page showed.
//
// Left out, as no user can do them in both: the File menu's archive commands (hidden in the
// menu; the Archive window opens only through them), closing the main window (it ends the
// program and the script). Nothing the page offers is left out.
//
// On a difference: the seed, the action, the first differences, and the script up to there
// (walk-failed.pug) in DIR (--keep, else a temporary folder that is then kept) with the
// fixtures beside it, to rerun there with `pugcalc walk-failed.pug`; exit 1. --replay SCRIPT
// runs such a script on both sides again instead of a walk. --plant makes the page diverge once
// (it misses the last key of one typed text), which the walk must report. --phone walks the
// page in its phone layout. Exit 2 on an error
// of the walk or the page, 77 when there is no native pugcalc.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { spawnSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { serve, launch } from './lib.mjs';
import { CalcPage, Replayer, compareOutput } from './calc_page.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const valued = ['--seed', '--actions', '--native', '--keep', '--replay'];
const site = args.find((a, i) => !a.startsWith('--') && !valued.includes(args[i - 1]));
if (!site || !fs.existsSync(path.join(site, 'index.html'))) {
  console.error('usage: node tests/web/walk.mjs SITE_DIR [--seed N] [--actions N] [--native PATH] [--plant] [--phone] [--keep DIR] [--replay SCRIPT]');
  process.exit(2);
}
const seed = Number(option('--seed', '20261216'));
const actions = Number(option('--actions', '2000'));
const plant = args.includes('--plant');
// --phone: the page in its phone layout, a phone's screen held upright, touch.
const phone = args.includes('--phone');
const phoneViewport = { width: 390, height: 844, isMobile: true, hasTouch: true };
const replayScript = option('--replay');
const native = path.resolve(option('--native', process.env.PUG_NATIVE_PUGCALC || path.join(root, 'build/ci/pugcalc')));
if (!native || !fs.existsSync(native)) {
  console.log(`walk: skipped: no native pugcalc (${native || 'none given'}); pass --native PATH`);
  process.exit(77);
}

// ---- Files ------------------------------------------------------------------------------------
// The test fixtures a user may open: fighter files, archives, bout plans, settings and recent
// lists, pictures, damaged ones among them. The native pugcalc runs in WORK and finds them in
// WORK/files (its script names them files/NAME); the page gets them through its file input.
const fixtureDirs = [
  ...fs.readdirSync(path.join(root, 'tests/cli')).filter((d) => d.endsWith('.files')).map((d) => path.join(root, 'tests/cli', d)),
  ...fs.readdirSync(path.join(root, 'fuzz/corpus')).map((d) => path.join(root, 'fuzz/corpus', d)),
];
const fixtures = new Map();
for (const dir of fixtureDirs) {
  for (const name of fs.readdirSync(dir).sort()) {
    if (!fixtures.has(name) && fs.statSync(path.join(dir, name)).isFile()) fixtures.set(name, path.join(dir, name));
  }
}
fixtures.set('background.jpg', path.join(root, 'resources/background.jpg'));

const work = path.resolve(option('--keep') || fs.mkdtempSync(path.join(os.tmpdir(), 'pugnet-walk-')));
// A kept folder is emptied first (the native side's settings would carry over): only one the
// walk made, or a new one.
if (fs.existsSync(work) && fs.readdirSync(work).length && !fs.existsSync(path.join(work, 'walk.pug'))) {
  console.error(`walk: ${work} is not empty and holds no earlier walk; give a new folder to --keep`);
  process.exit(2);
}
for (const f of fs.existsSync(work) ? fs.readdirSync(work) : []) fs.rmSync(path.join(work, f), { recursive: true, force: true });
const filesDir = path.join(work, 'files');       // the native side's files
const downloads = path.join(work, 'downloads');  // the page's downloads as they arrive
const saved = path.join(work, 'saved');          // the page's saved files, by name
for (const d of [filesDir, downloads, saved]) fs.mkdirSync(d, { recursive: true });
fs.writeFileSync(path.join(work, 'walk.pug'), '');
for (const [name, from] of fixtures) fs.copyFileSync(from, path.join(filesDir, name));

// A script's file answer (files/NAME) as a local file for the page's file input: what the page
// saved under that name, else the fixture.
const localFile = (value) => {
  const name = value.replace(/^files\//, '');
  for (const p of [path.join(saved, name), fixtures.get(name)]) if (p && fs.existsSync(p)) return p;
  return null;
};

// The one place where file paths are made comparable: the page names a chosen file /files/NAME
// (or NAME), the native pugcalc files/NAME or WORK/files/NAME. Both become NAME.
const escaped = work.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
const pathPrefix = new RegExp(`(^|[\\s"'(\\[])(?:${escaped}/)?/?files/`, 'g');
const barePaths = (s) => s.replace(pathPrefix, '$1');

// ---- The seeded PRNG ------------------------------------------------------------------------
function mulberry32(a) {
  return () => {
    a |= 0; a = (a + 0x6D2B79F5) | 0;
    let t = Math.imul(a ^ (a >>> 15), 1 | a);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}
const rng = mulberry32(seed);
const int = (n) => Math.floor(rng() * n);
const pick = (list) => list[int(list.length)];
const chance = (p) => rng() < p;
function weighted(table) {
  const total = table.reduce((s, [w]) => s + w, 0);
  let r = rng() * total;
  for (const [w, v] of table) { if ((r -= w) < 0) return v; }
  return table[table.length - 1][1];
}

// A text to type: mostly numbers a field takes, often ones it refuses or cannot use.
function textToType() {
  return weighted([
    [40, () => String(int(31))],
    [10, () => String(int(25)) + '.' + String(int(10))],
    [8, () => String(int(121)) + (chance(0.5) ? '.' + int(10) : '')],
    [8, () => '-' + String(1 + int(12))],
    [6, () => String(pick([99, 150, 999, 1000000, 65536]))],
    [4, () => ''],
    [14, () => pick(['abc', '1.', '.', '-', '+', '1e2', '12x', ' 7', '1,5', '0.5.', '--3', 'x', '.5', '+4'])],
  ])();
}
// Names typed into save dialogs, given the extension of the dialog's first file type: a page's
// save is a download that replaces nothing, so only the desktop asks before replacing a file
// whose name the extension rule changed; with the extension typed, neither asks.
const saveNames = ['joe', 'champ', 'plan', 'second', 'walk', 'rounds2'];
const inputNames = ['Alpha', '', 'Joe Louis', 'Bravo678901234567890123456789012345678901234567890'];

// ---- The page's state -------------------------------------------------------------------------
// The windows shown, and in each what a user can use now; the main window's reachable menu
// items (shown and enabled, and every menu above them).
async function pageState(calc) {
  return calc.page.evaluate(() => {
    const out = [];
    for (const el of document.querySelectorAll('.pw-window[data-form]')) {
      if (el.hidden) continue;
      const f = pugView.form(el.dataset.form);
      const controls = [];
      for (const c of f.controls) {
        if (!c || c.el.hidden) continue;
        const e = c.el, kind = c.desc.kind, name = c.desc.name;
        if (kind === 'edit' && !e.disabled && !e.readOnly) controls.push({ kind, name, max: c.desc.maxLength || 0 });
        else if ((kind === 'list' || kind === 'listbox') && !e.disabled && e.options.length) controls.push({ kind, name, items: e.options.length, index: e.selectedIndex });
        else if ((kind === 'check' || kind === 'radio') && !c.box.disabled) controls.push({ kind, name });
        else if (kind === 'button' && !e.disabled) controls.push({ kind, name });
      }
      const menu = [];
      const walk = (items) => {
        for (const item of items) {
          const s = f.menuItems[item.id].state;
          if (!s.visible || !s.enabled || item.separator) continue;
          if (item.items.length) walk(item.items);
          else menu.push(item.name);
        }
      };
      walk(f.desc.menu);
      // Return in an edit clicks the default button, when it can be clicked.
      const def = f.controls.find((c) => c && c.desc.kind === 'button' && c.desc.isDefault);
      const returns = def && !def.el.hidden && !def.el.disabled ? def.desc.name : null;
      out.push({ name: f.desc.name, main: !!f.desc.main, closable: !!f.desc.closable, controls, menu, returns,
        drops: !!f.desc.drops, width: f.desc.width, height: f.desc.height });
    }
    return { forms: out, downloads: pugView.downloads.length };
  });
}

// ---- The walk on the page -----------------------------------------------------------------------
const script = [];        // the recorded pugcalc script: {line, action}
const outLines = [];      // for each output line: how many script lines lead to it
let action = 0;           // the action being run
let answersNow = [];      // answer lines chosen for the command being run
let fileKind = 'open';    // the kind of file dialog the action being run opens
let plantedAt = -1;
const spent = {};         // milliseconds by part of the walk, printed with --verbose
const timed = async (what, promise) => {
  const t0 = Date.now();
  try { return await promise; } finally { spent[what] = (spent[what] || 0) + Date.now() - t0; }
};
const record = (...lines) => { for (const line of lines) script.push({ line, action }); };

// What a user may open or drop: the fixtures and what the walk saved.
const fileNames = () => [...new Set([...fixtures.keys(), ...fs.readdirSync(saved)])].sort();

function decide(d) {
  const answer = (kind, value) => {
    answersNow.push(value === undefined ? `answer ${kind}` : `answer ${kind} ${JSON.stringify(value)}`);
    return { kind, value };
  };
  if (d.file) {
    if (chance(0.1)) { answer('cancel'); return null; }
    return answer(fileKind, 'files/' + pick(fileNames()));
  }
  if (d.input && d.buttons.includes('Save')) {
    if (chance(0.12)) { answer('cancel'); return null; }
    const ext = d.types && d.types.length ? /\*(\.\w+)/.exec(d.types[0]) : null;
    return answer('save', 'files/' + pick(saveNames) + (ext ? ext[1] : ''));
  }
  if (d.input) {
    if (chance(0.2)) { answer('cancel'); return null; }
    return answer('input', pick(inputNames));
  }
  if (d.buttons.includes('Yes')) return answer(chance(0.5) ? 'yes' : 'no');
  return null;
}

// The page's downloads (what the program saved) kept under their names, for the walk to open.
let downloadsSeen = 0;
async function collectDownloads(calc, count) {
  if (count <= downloadsSeen) return;
  const list = await calc.page.evaluate(() => pugView.downloads.map((d) => ({ name: d.name, size: d.size })));
  for (; downloadsSeen < list.length; ++downloadsSeen) {
    const { name, size } = list[downloadsSeen];
    const file = path.join(downloads, name);
    for (let i = 0; i < 250 && !(fs.existsSync(file) && fs.statSync(file).size === size); ++i) {
      await new Promise((r) => setTimeout(r, 20));
    }
    if (!fs.existsSync(file)) throw new Error(`the download ${name} did not arrive`);
    fs.renameSync(file, path.join(saved, name));
  }
}

// Runs one command on the page and records it, after the answers its dialogs were given.
async function run(replayer, line) {
  answersNow = [];
  const before = replayer.out.length;
  await replayer.line(line);
  record(...answersNow, line);
  for (let k = before; k < replayer.out.length; ++k) outLines.push(script.length);
}

// One edit typed key by key: the first key replaces the selected text, each key is a change of
// its own and a `type` line; a dialog (a refused text) ends the typing there.
async function typeKeys(calc, replayer, form, edit) {
  const typed = textToType();
  const keys = typed === '' ? ['Delete'] : [...typed];
  if (typed.length > 1 && chance(0.15)) keys.splice(1 + int(keys.length - 1), 0, 'Backspace');
  const sel = calc.selector(form, edit.name);
  let text = await timed('focus', calc.page.evaluate((sel) => {
    const el = document.querySelector(sel);
    el.focus();
    el.select();
    return el.value;
  }, sel));
  for (let k = 0; k < keys.length; ++k) {
    const key = keys[k];
    let after;
    if (k === 0) after = key.length === 1 ? key : '';
    else if (key === 'Backspace') after = text.slice(0, -1);
    else if (edit.max && text.length >= edit.max) continue;  // the edit takes no more
    else after = text + key;
    // The planted divergence: the page misses the last key of a text, once.
    const skip = plant && plantedAt < 0 && action >= Math.min(40, actions >> 2) && k > 0 &&
      k === keys.length - 1 && after !== text;
    if (skip) plantedAt = action;
    // A character goes in as the browser inserts a typed one (one input event, without the
    // key events around it, which only shortcuts use): one round trip instead of two.
    else await timed('keys', key.length === 1 ? calc.page.keyboard.sendCharacter(key) : calc.page.keyboard.press(key));
    const line = `type ${form}.${edit.name} ${JSON.stringify(after)}`;
    const s = await timed('keys', calc.settleAndRead(form, edit.name));
    if (s.state === 'dialog') {
      // A refused text: the user answers the box and stops typing.
      answersNow = [];
      await replayer.dialogs();
      record(...answersNow, line);
      break;
    }
    record(line);
    text = s.text;
  }
}

// Every window shown, dumped, and the messages since the last checkpoint.
async function checkpoint(calc, replayer) {
  for (const d of await calc.dumpVisible()) {
    record(`dump ${d.form}`);
    replayer.out.push(d);
    outLines.push(script.length);
  }
  await run(replayer, 'messages');
}

async function walkPage(calc) {
  const replayer = new Replayer(calc, { files: localFile, decide });
  let nextCheck = 1 + int(6);
  for (action = 0; action < actions; ++action) {
    const { forms, downloads: downloaded } = await timed('state', pageState(calc));
    await collectDownloads(calc, downloaded);
    const main = forms.find((f) => f.main);
    const all = forms.flatMap((f) => f.controls.map((c) => ({ form: f.name, c })));
    const of = (kinds) => all.filter((x) => kinds.includes(x.c.kind));
    const edits = of(['edit']), lists = of(['list', 'listbox']).filter((x) => x.c.items > 1);
    const clicks = of(['check', 'radio', 'button']);
    const closable = forms.filter((f) => !f.main && f.closable);
    const returns = edits.filter((x) => forms.find((f) => f.name === x.form).returns);
    const droppable = forms.filter((f) => f.drops);
    const kind = weighted([
      [edits.length ? 40 : 0, 'type'], [lists.length ? 12 : 0, 'choose'], [clicks.length ? 18 : 0, 'click'],
      [main && main.menu.length ? 18 : 0, 'menu'], [closable.length ? 4 : 0, 'close'],
      [returns.length ? 3 : 0, 'return'], [droppable.length ? 3 : 0, 'drop'],
    ]);
    fileKind = 'open';
    const t0 = Date.now();
    switch (kind) {
      case 'type': {
        const { form, c } = pick(edits);
        await typeKeys(calc, replayer, form, c);
        break;
      }
      case 'choose': {
        const { form, c } = pick(lists);
        let index = int(c.items - 1);
        if (index >= c.index) ++index;  // another item: the page has no change for the same one
        await run(replayer, `choose ${form}.${c.name} ${index}`);
        break;
      }
      case 'click': {
        const { form, c } = pick(clicks);
        await run(replayer, `click ${form}.${c.name}`);
        if (c.name === 'btncopy') await run(replayer, 'clipboard');
        break;
      }
      case 'menu': {
        const item = pick(main.menu);
        if (item === 'Load3') fileKind = 'picture';  // the background's picture dialog
        await run(replayer, `menu ${item}`);
        break;
      }
      case 'close':
        await run(replayer, `close ${pick(closable).name}`);
        break;
      case 'drop': {
        // A file dragged onto a window that takes files, anywhere in its client area.
        const f = pick(droppable);
        await run(replayer, `drop ${f.name} ${JSON.stringify('files/' + pick(fileNames()))} ${int(f.width)} ${int(f.height)}`);
        break;
      }
      case 'return': {
        const { form, c } = pick(returns);
        await calc.page.focus(calc.selector(form, c.name));
        await calc.page.keyboard.press('Enter');
        answersNow = [];
        const before = replayer.out.length;
        await replayer.dialogs();
        record(...answersNow, `click ${form}.${forms.find((f) => f.name === form).returns}`);
        for (let k = before; k < replayer.out.length; ++k) outLines.push(script.length);
        break;
      }
      default: break;
    }
    spent[kind] = (spent[kind] || 0) + Date.now() - t0;
    if (calc.errors.length) throw new Error(`page errors: ${calc.errors.join('; ')}`);
    if (action + 1 === actions || --nextCheck === 0 || plantedAt === action) {
      await timed('checkpoint', checkpoint(calc, replayer));
      nextCheck = 2 + int(6);
    }
  }
  return replayer.out;
}

// A script written by an earlier walk, run on the page again (--replay); an action is a line
// that is no answer, dump or messages.
async function replayPage(calc, text) {
  const replayer = new Replayer(calc, { files: localFile });
  for (const line of text.split('\n')) {
    if (!line.trim() || line.startsWith('#')) continue;
    await run(replayer, line);
    await collectDownloads(calc, await calc.page.evaluate(() => pugView.downloads.length));
    if (!/^(answer|dump|messages|clipboard)\b/.test(line)) ++action;
  }
  return replayer.out;
}

// ---- Both sides -----------------------------------------------------------------------------------
const what = (replayScript ? `the replay of ${replayScript}` : `seed ${seed}, ${actions} actions${plant ? ', planted' : ''}`) +
  (phone ? ', phone layout' : '');
const header = [`# The walk of ${what}: run in this folder as`, `#   ${native} walk.pug`];
const writeScript = (name, lines) => {
  const file = path.join(work, name);
  fs.writeFileSync(file, header.concat(lines.map((x) => x.line)).join('\n') + '\n');
  return file;
};
const server = await serve(site);
const { browser, close } = await launch();
let status = 0;
try {
  const t0 = Date.now();
  const calc = await CalcPage.open(browser, server.url, phone ? phoneViewport : undefined);
  const cdp = await calc.page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads, browserContextId: calc.context.id });
  const pageOut = replayScript ? await replayPage(calc, fs.readFileSync(replayScript, 'utf8')) : await walkPage(calc);
  await calc.close();
  const pageMs = Date.now() - t0;

  const scriptFile = writeScript('walk.pug', script);
  const t1 = Date.now();
  const ran = spawnSync(native, [scriptFile], { cwd: work, encoding: 'utf8', maxBuffer: 1 << 30 });
  const nativeMs = Date.now() - t1;
  const nativeOut = ran.stdout || '';
  const diffs = compareOutput(nativeOut, pageOut, { normalize: barePaths });
  // Where the first difference is: the script line of a script error, else the output line's.
  let end = script.length;
  if (ran.status !== 0) {
    const m = /line (\d+)/.exec(ran.stderr || '');
    end = m ? Math.max(1, Number(m[1]) - header.length) : script.length;
    diffs.unshift(`script line ${end}: pugcalc exited ${ran.status}: ${String(ran.stderr || ran.error || '').trim()}`);
  } else if (diffs.length) {
    const line = Number(/^line (\d+)/.exec(diffs[0])[1]);
    end = outLines[Math.min(line, outLines.length) - 1] ?? script.length;
  }
  console.log(`walk: ${what}: ${script.length} script lines, ${pageOut.length} output lines; ` +
    `page ${(pageMs / 1000).toFixed(1)} s, native ${(nativeMs / 1000).toFixed(1)} s`);
  if (args.includes('--verbose')) console.log('walk: milliseconds spent: ' + JSON.stringify(spent));
  if (diffs.length) {
    const at = script[end - 1] ? script[end - 1].action : action;
    const failed = writeScript('walk-failed.pug', script.slice(0, end));
    const planted = at === plantedAt ? ' (the planted divergence)' : '';
    console.log(`walk: the page and pugcalc differ: ${what}, first difference at action ${at}${planted}`);
    console.log(`walk: the script up to there: ${failed} (run it in ${work})`);
    for (const d of diffs.slice(0, 12)) console.log('  ' + d);
    if (diffs.length > 12) console.log(`  (${diffs.length} differences)`);
    status = 1;
  } else {
    console.log('walk: the page and pugcalc agree on every dump' + (plant ? ` (yet the page diverged at action ${plantedAt})` : ''));
  }
} catch (e) {
  console.log(`walk: error at ${what}, action ${action}: ${e && e.stack || e}`);
  console.log(`walk: the script so far: ${writeScript('walk-failed.pug', script)}`);
  status = 2;
} finally {
  await close();
  server.close();
}
if (status === 0 && !option('--keep')) fs.rmSync(work, { recursive: true, force: true });
process.exit(status);
