// The calculator's page driven as a user drives it: typing, choosing, clicking, the menu, the
// page's dialogs, drops; and the windows read back from the DOM in the shape of a pugcalc dump.
import fs from 'node:fs';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export class CalcPage {
  constructor(context, page) {
    this.context = context;
    this.page = page;
    this.errors = [];
    page.on('pageerror', (e) => this.errors.push(e.message));
    page.on('console', (m) => { if (m.type() === 'error') this.errors.push(m.text()); });
  }

  // A fresh browser context (its own storage) with the page loaded and started; `prepare`
  // (page) runs before the page is loaded.
  static async open(browser, url, viewport = { width: 1280, height: 860 }, prepare = null) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(viewport);
    if (prepare) await prepare(page);
    const calc = new CalcPage(context, page);
    calc.url = url;
    await calc.load();
    return calc;
  }

  async load() {
    await this.page.goto(this.url);
    await this.page.waitForFunction(
      () => typeof pugView !== 'undefined' && (pugView.timings.started || document.querySelector('.pw-dialog')),
      { timeout: 30000 });
    await this.settle();
  }

  async close() { await this.context.close(); }

  // Milliseconds from the start of navigation to a usable main window.
  async startMs() { return this.page.evaluate(() => pugView.timings.started); }

  // Waits until the program is idle or shows a dialog; says which. Polls inside the page, so
  // that a wait costs one round trip. Everything the program does for an action, the Tactic
  // Advisor's refresh included, runs inside that action's call, so idle means settled.
  async settle(timeout = 20000) {
    return (await this.settleAndRead(null, null, timeout)).state;
  }

  // The same, and an edit's text once idle (null for none or while a dialog shows).
  async settleAndRead(form, control, timeout = 20000) {
    const s = await this.page.evaluate(async (timeout, sel) => {
      const end = performance.now() + timeout;
      for (;;) {
        if (document.querySelector('.pw-dialog')) return { state: 'dialog', text: null };
        if (!pugView.isBusy()) return { state: 'idle', text: sel ? document.querySelector(sel).value : null };
        if (performance.now() > end) return { state: 'busy' };
        await new Promise((r) => setTimeout(r, 2));
      }
    }, timeout, form ? this.selector(form, control) : null);
    if (s.state === 'busy') throw new Error('the page stays busy');
    return s;
  }

  // The topmost dialog; `types` are a save dialog's file types; `under` is the kind of the one
  // beneath it, if any ('save' for a save dialog, whose own questions come on top of it).
  async dialog() {
    return this.page.evaluate(() => {
      const all = [...document.querySelectorAll('.pw-dialog')];
      const d = all[all.length - 1];
      if (!d) return null;
      const body = d.querySelector('.pw-dialog-body');
      const buttonsOf = (x) => [...x.querySelectorAll('.pw-dialog-buttons button')].map((b) => b.textContent);
      const below = all[all.length - 2];
      return {
        title: d.querySelector('.pw-title span').textContent,
        text: body.firstChild && body.firstChild.nodeType === 3 ? body.firstChild.textContent : body.textContent,
        buttons: buttonsOf(d),
        file: !!d.querySelector('input[type=file]'),
        input: !!d.querySelector('input[type=text]'),
        types: [...d.querySelectorAll('select option')].map((o) => o.textContent),
        depth: all.length,
        under: below ? (buttonsOf(below).includes('Save') ? 'save' : 'other') : null,
      };
    });
  }

  // Clicks a button of the topmost dialog, after typing `text` into its text field if given.
  async answer(button, text) {
    await this.page.evaluate((button, text) => {
      const d = [...document.querySelectorAll('.pw-dialog')].pop();
      if (text !== undefined) d.querySelector('input[type=text]').value = text;
      [...d.querySelectorAll('.pw-dialog-buttons button')].find((b) => b.textContent === button).click();
    }, button, text);
    await sleep(0);
  }

  // Chooses a file in the topmost dialog's file input; returns once the dialog has taken it.
  async chooseFile(path) {
    const dialog = await this.page.evaluateHandle(() => [...document.querySelectorAll('.pw-dialog')].pop());
    const input = await dialog.$('input[type=file]');
    await input.uploadFile(path);
    await this.page.waitForFunction((d) => !d.isConnected, { timeout: 10000 }, dialog);
    await dialog.dispose();
  }

  selector(form, control) {
    return `.pw-window[data-form="${form}"] [data-control="${control}"]`;
  }

  // The user replaces an edit's whole text in one change (the page cuts it to the typed length).
  async type(form, control, text) {
    const sel = this.selector(form, control);
    await this.page.$eval(sel, (el) => { el.focus(); el.select(); });
    if (text === '') await this.page.keyboard.press('Delete');
    else await this.page.keyboard.sendCharacter(text);
  }

  // The same with single key strokes, each a change of its own.
  async typeKeys(form, control, text) {
    const sel = this.selector(form, control);
    await this.page.$eval(sel, (el) => { el.focus(); el.select(); });
    await this.page.keyboard.type(text);
  }

  async choose(form, control, index) {
    await this.page.$eval(this.selector(form, control), (el, index) => {
      el.selectedIndex = index;
      el.dispatchEvent(new Event('change', { bubbles: true }));
    }, index);
  }

  async click(form, control) {
    await this.page.$eval(this.selector(form, control), (el) => {
      (el.querySelector('input') || el).click();
    });
  }

  // Chooses a menu item through the menu bar, as the user would: the top menu, any submenu on
  // the way (pointed at), the item; false when it is not shown.
  async menu(name) {
    return this.page.evaluate((name) => {
      for (const top of document.querySelectorAll('.pw-menubar > .pw-top')) {
        if (top.dataset.menu === name) {
          top.dispatchEvent(new PointerEvent('pointerdown', { bubbles: true }));
          return true;
        }
      }
      // Finds the item in a dropdown, opening its submenus in turn.
      const within = (box) => {
        const entry = box.querySelector(`:scope > .pw-entry[data-menu="${name}"]`);
        if (entry) { entry.click(); return true; }
        for (const row of box.querySelectorAll(':scope > .pw-entry.pw-submenu:not(.pw-disabled)')) {
          row.dispatchEvent(new PointerEvent('pointerenter'));
          const sub = row.querySelector(':scope > .pw-dropdown');
          if (sub && within(sub)) return true;
        }
        return false;
      };
      // Opens each top menu in turn until the item shows.
      for (const top of document.querySelectorAll('.pw-menubar > .pw-top[data-items]')) {
        top.dispatchEvent(new PointerEvent('pointerdown', { bubbles: true }));
        const box = [...document.querySelectorAll('.pw-dropdown')].pop();
        if (box && within(box)) return true;
        top.dispatchEvent(new PointerEvent('pointerdown', { bubbles: true }));
      }
      return false;
    }, name);
  }

  // Drops the local file `file` (under the name `name`) onto the form at client position x, y,
  // as a file dragged from the desktop; returns once the page has handed it to the program.
  async drop(form, file, name, x, y) {
    const bytes = fs.readFileSync(file).toString('base64');
    await this.page.evaluate(async (form, name, bytes, x, y) => {
      const f = pugView.form(form);
      const data = new DataTransfer();
      data.items.add(new File([Uint8Array.from(atob(bytes), (c) => c.charCodeAt(0))], name));
      // The designed client area, or on a phone the window's cards, which stand for it.
      const phone = document.body.classList.contains('pw-phone');
      const r = (phone ? f.el : f.client).getBoundingClientRect();
      const sx = phone ? r.width / f.desc.width : r.width / f.client.offsetWidth;
      const sy = phone ? r.height / f.desc.height : sx;
      const before = pugView.idle();
      (phone ? f.el : f.client).dispatchEvent(new DragEvent('drop', {
        bubbles: true, cancelable: true, dataTransfer: data,
        clientX: r.left + (x + 0.5) * sx, clientY: r.top + (y + 0.5) * sy,
      }));
      // The page reads the file first, then calls the program.
      const end = performance.now() + 5000;
      while (pugView.idle() === before && !document.querySelector('.pw-dialog') && performance.now() < end) {
        await new Promise((r) => setTimeout(r, 2));
      }
    }, form, name, bytes, x, y);
  }

  async closeForm(form) {
    await this.page.$eval(`.pw-window[data-form="${form}"] .pw-close`, (el) => el.click());
  }

  // The form's state from the DOM, keyed as pugcalc's dump.
  async dump(form) {
    return this.page.evaluate(dumpForm, form);
  }

  // Every shown window's dump, in the page's order of windows, in one round trip.
  async dumpVisible() {
    return this.page.evaluate((source) => {
      const dump = new Function(`return (${source})`)();
      return [...document.querySelectorAll('.pw-window[data-form]')].filter((el) => !el.hidden)
        .map((el) => dump(el.dataset.form));
    }, dumpForm.toString());
  }

  async screenshotForm(form, path) {
    const el = await this.page.$(`.pw-window[data-form="${form}"]`);
    await el.screenshot({ path });
  }
}

// Runs in the page: a form's state from the DOM, keyed as pugcalc's dump.
function dumpForm(name) {
  const f = pugView.form(name);
  const hex = (css) => {
    const m = /rgba?\((\d+),\s*(\d+),\s*(\d+)/.exec(css);
    return m ? '#' + [m[1], m[2], m[3]].map((v) => Number(v).toString(16).padStart(2, '0')).join('') : css;
  };
  const out = {
    form: name,
    caption: f.el.querySelector('.pw-title span').textContent,
    visible: !f.el.hidden,
    opacity: f.el.style.opacity === '' ? null : Math.round(Number(f.el.style.opacity) * 255),
    controls: {},
    menu: {},
  };
  if (f.el.classList.contains('pw-stale-results')) out.stale = true;
  for (const c of f.controls) {
    const el = c.el, kind = c.desc.kind;
    const o = { kind };
    switch (kind) {
      case 'edit': o.text = el.value; o.readonly = el.readOnly; o.enabled = !el.disabled; break;
      case 'list': o.index = el.selectedIndex; o.text = el.selectedIndex >= 0 ? el.options[el.selectedIndex].text : ''; o.enabled = !el.disabled; break;
      case 'check': case 'radio': o.text = el.querySelector('span').textContent; o.checked = c.box.checked; o.enabled = !c.box.disabled; break;
      case 'button': o.text = el.textContent; o.enabled = !el.disabled; break;
      case 'label': o.text = el.textContent; break;
      case 'listbox': o.lines = [...el.options].map((x) => x.text); o.index = el.selectedIndex; o.text = el.selectedIndex >= 0 ? el.options[el.selectedIndex].text : ''; o.enabled = !el.disabled; break;
      case 'memo': o.lines = el.value === '' ? [] : el.value.split('\n'); break;
      case 'image': o.picture = el.width > 0 ? { width: el.width, height: el.height } : null; break;
      case 'table':
        o.columns = [...el.querySelectorAll('thead th')].map((x) => x.textContent);
        o.rows = [...c.body.rows].map((r) => [...r.cells].map((x) => x.textContent));
        break;
      default: break;
    }
    // An unusable input's tooltip is the reason, in place of its hint.
    if (el.classList.contains('pw-unusable')) o.unusable = el.getAttribute('title');
    else if (el.hasAttribute('title')) o.tip = el.getAttribute('title');
    if (kind !== 'image' && kind !== 'bevel' && kind !== 'chart') o.color = hex(el.style.color);
    o.visible = !el.hidden;
    out.controls[c.desc.name] = o;
  }
  for (const m of f.menuItems) {
    if (m) out.menu[m.desc.name] = { caption: m.desc.caption, ...m.state };
  }
  return out;
}

// A caption as shown: "&&" is one ampersand, a single "&" marks the underlined letter.
export function shownCaption(caption) {
  return caption.replace(/&(&?)/g, (m, amp) => amp);
}

// The differences between a pugcalc dump (`want`) and the page's (`got`): every text, index,
// check mark, line, table heading and row, colour, enabled and visible flag, picture size and
// menu state; a hint where the page shows it as a tooltip; an unusable input's reason and the
// faded results.
export function compareDump(want, got) {
  const diffs = [];
  const eq = (a, b) => JSON.stringify(a) === JSON.stringify(b);
  const check = (what, a, b) => { if (!eq(a, b)) diffs.push(`${what}: want ${JSON.stringify(a)}, page ${JSON.stringify(b)}`); };
  check('caption', want.caption, got.caption);
  check('visible', want.visible, got.visible);
  if (want.visible) check('opacity', want.opacity, got.opacity);
  check('stale', !!want.stale, !!got.stale);
  for (const [name, w] of Object.entries(want.controls)) {
    const g = got.controls[name];
    if (!g) { diffs.push(`${name}: not on the page`); continue; }
    const captioned = ['button', 'label', 'check', 'radio'].includes(w.kind);
    for (const key of ['text', 'index', 'checked', 'lines', 'readonly', 'picture', 'columns', 'rows', 'color', 'visible']) {
      if (!(key in w)) continue;
      check(`${name}.${key}`, key === 'text' && captioned ? shownCaption(w[key]) : w[key], g[key]);
    }
    if ('enabled' in g) check(`${name}.enabled`, w.enabled, g.enabled);
    if ('tip' in g) check(`${name}.hint`, w.hint, g.tip);
    if ('unusable' in w || 'unusable' in g) check(`${name}.unusable`, w.unusable, g.unusable);
  }
  for (const [name, w] of Object.entries(want.menu || {})) {
    const g = got.menu[name];
    if (!g) { diffs.push(`menu ${name}: not on the page`); continue; }
    for (const key of ['caption', 'checked', 'enabled', 'visible']) check(`menu ${name}.${key}`, w[key], g[key]);
  }
  return diffs;
}

// pugcalc's argument rule: bare words or JSON string literals.
export function tokenize(line) {
  const tokens = [];
  let i = 0;
  while (i < line.length) {
    if (line[i] === ' ' || line[i] === '\t') { ++i; continue; }
    if (line[i] === '"') {
      let j = i + 1;
      while (j < line.length && line[j] !== '"') j += line[j] === '\\' ? 2 : 1;
      tokens.push(JSON.parse(line.slice(i, j + 1)));
      i = j + 1;
      continue;
    }
    let j = i;
    while (j < line.length && line[j] !== ' ' && line[j] !== '\t') ++j;
    tokens.push(line.slice(i, j));
    i = j;
  }
  return tokens;
}

// Runs a pugcalc script on the page line by line: each command as the user does it, each dialog
// answered as the queued answers say (a file answer through the page's file input, from the
// local file `files(PATH)` gives; without `files`, file dialogs are cancelled). A dialog with no
// answer queued asks `decide(dialog)` when given (it returns {kind, value} or null), so that a
// caller can choose answers as the dialogs come. Output lines are kept in `out`: dumps as the
// page's objects, messages and the clipboard as JSON.
export class Replayer {
  constructor(calc, { files, decide } = {}) {
    this.calc = calc;
    this.files = files;
    this.decide = decide;
    this.out = [];
    this.answers = [];
    this.messages = [];
    this.ended = false;
  }

  async dialogs() {
    const calc = this.calc;
    while ((await calc.settle()) === 'dialog') {
      const d = await calc.dialog();
      const next = () => (this.answers.length ? this.answers.shift() : this.decide ? this.decide(d) : null);
      if (d.buttons.includes('Yes') && d.under === 'save') {
        // The save dialog's own question (creating or replacing the file, where the platform's
        // dialog asks): the user goes on; the program's questions come after the dialog.
        await calc.answer('Yes');
      } else if (d.file) {
        const a = next();
        const local = a && (a.kind === 'open' || a.kind === 'picture') && this.files ? this.files(a.value) : null;
        if (local) await calc.chooseFile(local);
        else await calc.answer('Cancel');
      } else if (d.input && d.buttons.includes('Save')) {
        const a = next();
        // The user types a name; the page's dialog saves into its own folder.
        if (a && a.kind === 'save' && a.value) await calc.answer('Save', a.value.split('/').pop());
        else await calc.answer('Cancel');
      } else if (d.input) {
        const a = next();
        if (a && a.kind === 'input') await calc.answer('OK', a.value);
        else await calc.answer('Cancel');
      } else if (d.buttons.includes('Yes')) {
        this.messages.push({ caption: d.title, text: d.text });
        const a = next();
        await calc.answer(a && a.kind === 'yes' ? 'Yes' : 'No');
      } else {
        this.messages.push({ caption: d.title, text: d.text });
        await calc.answer('OK');
      }
    }
  }

  // Runs one script line; false once the main window has closed.
  async line(raw) {
    const calc = this.calc;
    const line = raw.replace(/\r$/, '');
    if (this.ended) return false;
    if (!line.trim() || line.trim().startsWith('#')) return true;
    const t = tokenize(line);
    const [form, control] = (t[1] || '').split('.');
    switch (t[0]) {
      case 'type': await calc.type(form, control, t[2]); break;
      case 'choose': await calc.choose(form, control, Number(t[2])); break;
      case 'click': await calc.click(form, control); break;
      case 'menu':
        if (!(await calc.menu(t[1]))) throw new Error(`menu item ${t[1]} is not shown`);
        break;
      case 'drop': {
        const local = this.files ? this.files(t[2]) : null;
        if (!local) throw new Error(`no file to drop for ${t[2]}`);
        await calc.drop(t[1], local, t[2].split('/').pop(), Number(t[3]), Number(t[4]));
        break;
      }
      case 'close':
        if (form === 'frmmain') { this.ended = true; return false; }
        await calc.closeForm(form);
        break;
      case 'answer': this.answers.push({ kind: t[1], value: t[2] }); return true;
      case 'dump': this.out.push(await calc.dump(t[1])); return true;
      case 'messages':
        this.out.push(JSON.stringify({ messages: this.messages }));
        this.messages = [];
        return true;
      case 'clipboard': {
        const copied = await calc.page.evaluate(() => pugView.copied);
        this.out.push(JSON.stringify({ clipboard: copied.length ? copied[copied.length - 1] : '' }));
        return true;
      }
      default: throw new Error(`unknown command ${t[0]}`);
    }
    await this.dialogs();
    return true;
  }
}

// Runs a whole script on the page (see Replayer); returns the output lines, stopping where the
// main window closes.
export async function replay(calc, script, options) {
  const r = new Replayer(calc, options);
  for (const raw of script.split('\n')) {
    if (!(await r.line(raw))) break;
  }
  return r.out;
}

// Every string inside a value passed through `fn` (file paths made comparable, for example).
export function mapStrings(value, fn) {
  if (typeof value === 'string') return fn(value);
  if (Array.isArray(value)) return value.map((v) => mapStrings(v, fn));
  if (value && typeof value === 'object') {
    return Object.fromEntries(Object.entries(value).map(([k, v]) => [k, mapStrings(v, fn)]));
  }
  return value;
}

// Compares replay output with a pugcalc .expected text; returns the differences, each starting
// "line N". `normalize`, when given, is applied to every string of both sides first.
export function compareOutput(expectedText, got, { normalize } = {}) {
  const want = expectedText.split('\n').filter((l) => l.length);
  const same = normalize ? (v) => mapStrings(v, normalize) : (v) => v;
  const diffs = [];
  for (let i = 0; i < Math.max(want.length, got.length); ++i) {
    if (i >= want.length) { diffs.push(`line ${i + 1}: the page has more output`); break; }
    if (i >= got.length) { diffs.push(`line ${i + 1}: the page has no output (${want[i].slice(0, 60)})`); break; }
    const w = same(JSON.parse(want[i]));
    const g = same(typeof got[i] === 'string' ? JSON.parse(got[i]) : got[i]);
    if (typeof got[i] === 'string' && 'clipboard' in w) {
      if (g.clipboard !== w.clipboard) diffs.push(`line ${i + 1}: clipboard differs`);
    } else if (typeof got[i] === 'string') {
      const norm = (m) => JSON.stringify(m.messages.map((x) => ({ caption: x.caption, text: x.text.replace(/\r\n?/g, '\n') })));
      if (norm(w) !== norm(g)) diffs.push(`line ${i + 1}: messages: want ${norm(w)}, page ${norm(g)}`);
    } else {
      for (const d of compareDump(w, g)) diffs.push(`line ${i + 1} (${w.form}): ${d}`);
    }
  }
  return diffs;
}
