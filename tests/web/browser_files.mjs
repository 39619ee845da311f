// The page's files, menus and dialogs as on the desktop: File > Recent Files across a reload and
// a full storage, files dropped onto the main window, Enter in every kind of dialog, the menus'
// roles and keys for a screen reader and the keyboard alone.
import fs from 'node:fs';
import path from 'node:path';
import { CalcPage } from './calc_page.mjs';
import { runAxe, describe } from './axe.mjs';
import { tinyBitmap } from './lib.mjs';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export default async function ({ test, expect, work, root, server, browser }) {
  const dir = path.join(work, 'files');
  fs.mkdirSync(dir, { recursive: true });

  // A fighter file (Strength 17) and a bout plan (Professional rules, Fighter B's KP 4), both
  // saved by the page itself in a context of their own, and a bitmap of 3 x 2 pixels.
  let made = null;
  const fixtures = async () => {
    if (made) return made;
    const calc = await CalcPage.open(browser, server.url);
    try {
      const cdp = await calc.page.createCDPSession();
      await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir, browserContextId: calc.context.id });
      const save = async (item, name, file) => {
        await calc.menu(item);
        expect((await calc.settle()) === 'dialog', `${item}: a save dialog`);
        await calc.answer('Save', name);
        expect((await calc.settle()) === 'idle', `${item}: saved`);
        const at = path.join(dir, file);
        for (let i = 0; i < 200 && !fs.existsSync(at); ++i) await sleep(25);
        expect(fs.existsSync(at), `${file} downloaded`);
        return at;
      };
      await calc.type('frmmain', 'txtstr1', '17');
      await calc.settle();
      const fighter = await save('Save1', 'joe', 'joe.ftr');
      await calc.menu('Professional1');
      await calc.type('frmmain', 'txtkp2', '4');
      await calc.settle();
      const plan = await save('SaveBout1', 'plan', 'plan.pugbout');
      const picture = path.join(dir, 'tiny.bmp');
      fs.writeFileSync(picture, tinyBitmap());
      made = { fighter, plan, picture };
      return made;
    } finally {
      await calc.close();
    }
  };

  // A copy of the fighter file under another name.
  const fighterAs = async (name) => {
    const at = path.join(dir, name);
    fs.copyFileSync((await fixtures()).fighter, at);
    return at;
  };

  const recentMenu = async (calc) => Object.entries((await calc.dump('frmmain')).menu)
    .filter(([name]) => /^Recent\d+$/.test(name)).map(([, m]) => m.caption);

  const load = async (calc, item, file) => {
    await calc.menu(item);
    expect((await calc.settle()) === 'dialog', `${item}: an open dialog`);
    await calc.chooseFile(file);
    expect((await calc.settle()) === 'idle', `${item} ${path.basename(file)}: ` + JSON.stringify(await calc.dialog()));
  };

  const text = async (calc, control) => (await calc.dump('frmmain')).controls[control].text;

  // ---- Recent Files ---------------------------------------------------------------------------
  await test('Recent Files: loaded files listed newest first, reopened, kept across a reload', async (open) => {
    const { fighter, plan } = await fixtures();
    const calc = await open();
    let m = (await calc.dump('frmmain')).menu;
    expect(!m.RecentFiles1.enabled, 'an empty list is disabled');
    await load(calc, 'Load1', fighter);
    expect(JSON.stringify(await recentMenu(calc)) === JSON.stringify(['&1 joe.ftr (Fighter A)']), 'listed: ' + await recentMenu(calc));
    // The entry as shown, its number the access key.
    const shown = await calc.page.evaluate(() => {
      document.querySelector('.pw-menubar [data-menu="File1"]').dispatchEvent(new PointerEvent('pointerdown', { bubbles: true }));
      const row = document.querySelector('.pw-dropdown [data-menu="RecentFiles1"]');
      row.dispatchEvent(new PointerEvent('pointerenter'));
      const entry = row.querySelector('.pw-dropdown [data-menu="Recent1"]');
      return { text: entry.querySelector('.pw-caption').textContent, key: entry.querySelector('u').textContent };
    });
    expect(shown.text === '1 joe.ftr (Fighter A)' && shown.key === '1', 'shown: ' + JSON.stringify(shown));
    // The open submenu passes axe too (its row is named by its caption alone).
    const axe = describe(await runAxe(calc.page, { context: { include: [['.pw-window[data-form="frmmain"] .pw-menubar']] } }));
    expect(!axe.length, 'axe on Recent Files:\n' + axe.join('\n'));
    await calc.page.keyboard.press('Escape');
    await calc.page.keyboard.press('Escape');
    await calc.page.keyboard.press('Escape');
    expect(!(await calc.page.$('.pw-dropdown')), 'closed by Escape');
    // Chosen, it loads the file into its side again.
    await calc.type('frmmain', 'txtstr1', '10');
    await calc.settle();
    expect(await calc.menu('Recent1'), 'Recent1 shown');
    expect((await calc.settle()) === 'idle', 'reopened without a dialog');
    expect((await text(calc, 'txtstr1')) === '17', 'Strength back: ' + await text(calc, 'txtstr1'));
    // A bout plan comes first.
    await load(calc, 'OpenBout1', plan);
    expect(JSON.stringify(await recentMenu(calc)) === JSON.stringify(['&1 plan.pugbout (Bout Plan)', '&2 joe.ftr (Fighter A)']),
      'two entries: ' + await recentMenu(calc));
    // After a reload the list and the files' bytes are back: no file is asked for.
    await calc.load();
    expect((await recentMenu(calc)).length === 2, 'kept: ' + await recentMenu(calc));
    await calc.type('frmmain', 'txtstr1', '10');
    await calc.settle();
    await calc.menu('Recent2');
    expect((await calc.settle()) === 'idle', 'reopened from the storage: ' + JSON.stringify(await calc.dialog()));
    expect((await text(calc, 'txtstr1')) === '17', 'Strength after the reload: ' + await text(calc, 'txtstr1'));
    // Reopened, joe.ftr came first: the plan is second now.
    await calc.menu('Recent2');
    expect((await calc.settle()) === 'idle', 'the plan reopened');
    m = (await calc.dump('frmmain')).menu;
    expect(m.Professional1.checked && (await text(calc, 'txtkp2')) === '4', 'the plan\'s rules and fields');
    // By the keyboard alone: File, Recent Files, its submenu, the second entry.
    await calc.type('frmmain', 'txtstr1', '10');
    await calc.settle();
    await calc.page.focus(calc.selector('frmmain', 'txtstr1'));
    await calc.page.keyboard.down('Alt');
    await calc.page.keyboard.press('f');
    await calc.page.keyboard.up('Alt');
    await calc.page.keyboard.press('End');
    await calc.page.keyboard.press('ArrowRight');
    const focused = await calc.page.evaluate(() => document.activeElement.dataset.menu);
    expect(focused === 'Recent1', 'the submenu opened on its first entry: ' + focused);
    await calc.page.keyboard.press('ArrowDown');
    await calc.page.keyboard.press('Enter');
    expect((await calc.settle()) === 'idle', 'chosen by the keyboard');
    expect((await text(calc, 'txtstr1')) === '17', 'Strength by the keyboard: ' + await text(calc, 'txtstr1'));
    const back = await calc.page.evaluate(() => document.activeElement.dataset.control);
    expect(back === 'txtstr1', 'focus back in the field: ' + back);
  });

  await test('a rebuilt menu keeps the open list and its focused entry', async (open) => {
    const calc = await open();
    await calc.page.focus(calc.selector('frmmain', 'txtstr1'));
    await calc.page.keyboard.press('F10');
    await calc.page.keyboard.press('ArrowDown');
    await calc.page.keyboard.press('ArrowDown');
    const before = await calc.page.evaluate(() => document.activeElement.dataset.menu);
    expect(before === 'Load1', 'on Load Fighter A: ' + before);
    // The same menu with every id moved, as the program sends a rebuilt one.
    const after = await calc.page.evaluate(() => {
      const f = pugView.form('frmmain');
      const shift = (items) => items.map((i) => ({ ...i, id: i.id + 100, items: shift(i.items) }));
      pugView.update([{ form: f.id, menuTree: shift(f.desc.menu) }]);
      const top = document.querySelector('.pw-menubar [data-menu="File1"]');
      return { focused: document.activeElement.dataset.menu, lists: document.querySelectorAll('.pw-dropdown').length,
        expanded: top.getAttribute('aria-expanded'), ids: f.menuItems.filter(Boolean).length, first: f.menuItems.findIndex(Boolean) };
    });
    expect(after.focused === 'Load1' && after.lists === 1 && after.expanded === 'true', 'still open: ' + JSON.stringify(after));
    expect(after.first === 100, 'the new ids: ' + JSON.stringify(after));
    await calc.page.keyboard.press('Escape');
    await calc.page.keyboard.press('Escape');
    const focus = await calc.page.evaluate(() => [document.activeElement.dataset.control, document.querySelectorAll('.pw-dropdown').length]);
    expect(focus[0] === 'txtstr1' && focus[1] === 0, 'closed, focus back: ' + focus);
  });

  await test('a full storage gives up the oldest recent files\' bytes and says so once', async (open) => {
    const files = [];
    for (const n of ['a', 'b', 'c', 'd']) files.push(await fighterAs(n + '.ftr'));
    const calc = await open();
    // Room for three of the program's files: recent.dat and two fighter files.
    await calc.page.evaluate(() => {
      const prefix = 'pugnet-calculator:file:';
      const set = Storage.prototype.setItem;
      Storage.prototype.setItem = function (key, value) {
        const kept = Object.keys(this).filter((k) => k.startsWith(prefix));
        if (key.startsWith(prefix) && !kept.includes(key) && kept.length >= 3) throw new DOMException('full', 'QuotaExceededError');
        return set.call(this, key, value);
      };
    });
    await load(calc, 'Load1', files[0]);
    await load(calc, 'Load2', files[1]);
    await calc.menu('Load1');
    await calc.settle();
    await calc.chooseFile(files[2]);
    expect((await calc.settle()) === 'dialog', 'reported');
    const d = await calc.dialog();
    expect(d.text === 'The browser\'s storage is full: "a.ftr" is no longer kept. Recent Files opens only what the storage keeps.',
      'text: ' + d.text);
    await calc.answer('OK');
    expect((await calc.settle()) === 'idle', 'goes on');
    await load(calc, 'Load2', files[3]);
    const kept = await calc.page.evaluate(() => Object.keys(localStorage).filter((k) => k.includes('/files/')).map((k) => k.split('/').pop()).sort());
    expect(JSON.stringify(kept) === '["c.ftr","d.ftr"]', 'kept: ' + kept);
    expect((await recentMenu(calc)).length === 4, 'all four listed');
    // After a reload an entry whose bytes were given up is no file any more; a kept one opens.
    await calc.load();
    await calc.menu('Recent4');
    expect((await calc.settle()) === 'dialog', 'a.ftr is gone');
    expect((await calc.dialog()).text === '"a.ftr" no longer exists and has been removed from Recent Files.', 'text: ' + (await calc.dialog()).text);
    await calc.answer('OK');
    await calc.settle();
    await calc.type('frmmain', 'txtstr1', '10');
    await calc.settle();
    await calc.menu('Recent2');
    expect((await calc.settle()) === 'idle', 'c.ftr opens');
    expect((await text(calc, 'txtstr1')) === '17', 'c.ftr loaded into A');
  });

  // ---- Drops ----------------------------------------------------------------------------------
  // Drops `file` at (fx, fy), fractions of the form's client area (or of the page without a
  // form), as the browser does: dragover, then drop. Says whether each was cancelled (the page
  // took the drag, the browser opens nothing) and where it fell.
  const drop = (calc, form, fx, fy, file) => calc.page.evaluate((form, fx, fy, name, b64) => {
    let x, y;
    if (form) {
      const r = pugView.form(form).client.getBoundingClientRect();
      x = r.left + fx * r.width;
      y = r.top + fy * r.height;
    } else {
      // A corner of the page that no window covers.
      [x, y] = [[2, 2], [2, innerHeight - 2], [innerWidth - 2, 2], [innerWidth - 2, innerHeight - 2]]
        .find(([px, py]) => !document.elementFromPoint(px, py).closest('.pw-window'));
    }
    const target = document.elementFromPoint(x, y);
    const dt = new DataTransfer();
    dt.items.add(new File([Uint8Array.from(atob(b64), (c) => c.charCodeAt(0))], name));
    const ev = (type) => new DragEvent(type, { dataTransfer: dt, clientX: x, clientY: y, bubbles: true, cancelable: true });
    const over = !target.dispatchEvent(ev('dragover'));
    // The window shown as taking the file while it is dragged over (a made-up drag has no
    // drop effect to read).
    const marked = [...document.querySelectorAll('.pw-drop-target')].map((w) => w.dataset.form);
    const dropped = !target.dispatchEvent(ev('drop'));
    if (document.querySelector('.pw-drop-target')) throw new Error('still marked after the drop');
    const w = target.closest('.pw-window');
    return { over, marked: marked.join(), dropped, on: w ? w.dataset.form : target.id || target.tagName };
  }, form, fx, fy, path.basename(file), fs.readFileSync(file).toString('base64'));

  await test('drops: a fighter file onto either half, a bout plan and a picture onto the main window', async (open) => {
    const { fighter, plan, picture } = await fixtures();
    const calc = await open();
    let r = await drop(calc, 'frmmain', 0.25, 0.5, fighter);
    expect(r.over && r.dropped && r.marked === 'frmmain' && r.on === 'frmmain', 'taken: ' + JSON.stringify(r));
    expect((await calc.settle()) === 'idle', 'loaded: ' + JSON.stringify(await calc.dialog()));
    expect((await text(calc, 'txtstr1')) === '17' && (await text(calc, 'txtstr2')) !== '17', 'left half: Fighter A');
    r = await drop(calc, 'frmmain', 0.75, 0.5, fighter);
    await calc.settle();
    expect((await text(calc, 'txtstr2')) === '17', 'right half: Fighter B ' + await text(calc, 'txtstr2'));
    r = await drop(calc, 'frmmain', 0.5, 0.9, picture);
    expect((await calc.settle()) === 'idle', 'picture: ' + JSON.stringify(await calc.dialog()));
    const pic = (await calc.dump('frmmain')).controls.Image1.picture;
    expect(pic.width === 3 && pic.height === 2, 'the dropped picture: ' + JSON.stringify(pic));
    r = await drop(calc, 'frmmain', 0.5, 0.5, plan);
    expect((await calc.settle()) === 'idle', 'plan: ' + JSON.stringify(await calc.dialog()));
    expect((await calc.dump('frmmain')).menu.Professional1.checked && (await text(calc, 'txtkp2')) === '4', 'the plan opened');
    // A dropped file is the user's: nothing to download.
    expect((await calc.page.evaluate(() => pugView.downloads.length)) === 0, 'no download');
  });

  await test('phone: the system file picker takes a fighter, a plan and a picture; a fighter or a plan from any file, any picture', async (open) => {
    const { fighter, plan, picture } = await fixtures();
    const calc = await open({ width: 390, height: 844, isMobile: true, hasTouch: true });
    const accepted = async (item) => {
      await calc.menu(item);
      expect((await calc.settle()) === 'dialog', `${item}: an open dialog`);
      const accept = await calc.page.$eval('.pw-dialog input[type=file]', (el) => el.accept);
      await calc.answer('Cancel');
      await calc.settle();
      return accept;
    };
    expect(await accepted('Load1') === '' && await accepted('OpenBout1') === '', 'fighter and plan: any file');
    expect(await accepted('Load3') === 'image/*', 'any picture');
    await load(calc, 'Load1', fighter);
    expect(await text(calc, 'txtstr1') === '17', 'the fighter loaded');
    await load(calc, 'OpenBout1', plan);
    expect(await text(calc, 'txtkp2') === '4', 'the plan opened');
    await load(calc, 'Load3', picture);
    const pic = (await calc.dump('frmmain')).controls.Image1.picture;
    expect(pic.width === 3 && pic.height === 2, 'the picture loaded: ' + JSON.stringify(pic));
  });

  await test('drops: a window that takes no files, and the page around the windows, take nothing', async (open) => {
    const { fighter } = await fixtures();
    const calc = await open();
    await calc.menu('DecisionCapture1');
    await calc.settle();
    const href = await calc.page.evaluate(() => location.href);
    const before = await calc.dump('frmmain');
    for (const form of ['frmdecision', null]) {
      const r = await drop(calc, form, 0.5, 0.5, fighter);
      expect(r.over && r.dropped && r.marked === '', `refused on ${r.on}: ` + JSON.stringify(r));
      expect(form ? r.on === form : !r.on.startsWith('frm'), 'where: ' + r.on);
      expect((await calc.settle()) === 'idle', 'nothing asked');
    }
    const after = await calc.dump('frmmain');
    expect(JSON.stringify(after.controls) === JSON.stringify(before.controls), 'nothing changed');
    expect((await calc.page.evaluate(() => location.href)) === href, 'the page stays');
  });

  // ---- Dialogs --------------------------------------------------------------------------------
  // The dialog's name, description and labels as a screen reader gets them, and axe's findings
  // inside it.
  const dialogA11y = async (calc) => {
    const names = await calc.page.evaluate(() => {
      const d = [...document.querySelectorAll('.pw-dialog')].pop();
      const byId = (ids) => (ids || '').split(' ').map((id) => document.getElementById(id)?.textContent || '').join(' ');
      return {
        name: byId(d.getAttribute('aria-labelledby')),
        description: byId(d.getAttribute('aria-describedby')),
        labels: [...d.querySelectorAll('input, select')].map((x) => (x.labels && x.labels[0] ? x.labels[0].textContent : null)),
      };
    });
    const axe = describe(await runAxe(calc.page, { context: { include: [['.pw-modal-back']] } }));
    return { ...names, axe };
  };

  await test('dialogs: Enter answers the default or the focused button once; names, labels, axe', async (open) => {
    const calc = await open();
    const ask = (fn) => calc.page.evaluate(fn);
    const shown = () => calc.page.waitForSelector('.pw-dialog');
    // The message box: OK.
    let answer = ask(() => pugView.message('Title', 'Something happened.').then(() => 'ok'));
    await shown();
    let a = await dialogA11y(calc);
    expect(a.name === 'Title' && a.description === 'Something happened.' && !a.axe.length, 'message box: ' + JSON.stringify(a));
    await calc.page.keyboard.press('Enter');
    expect((await answer) === 'ok' && !(await calc.dialog()), 'Enter: OK');
    // Yes/No: No by default, the focused button once the user has moved.
    answer = ask(() => pugView.question('Replace', 'Replace it?'));
    await shown();
    a = await dialogA11y(calc);
    expect(a.name === 'Replace' && a.description === 'Replace it?' && !a.axe.length, 'question: ' + JSON.stringify(a));
    await calc.page.keyboard.press('Enter');
    expect((await answer) === false, 'Enter: No');
    answer = ask(() => pugView.question('Replace', 'Replace it?'));
    await shown();
    await calc.page.keyboard.down('Shift');
    await calc.page.keyboard.press('Tab');
    await calc.page.keyboard.up('Shift');
    await calc.page.keyboard.press('Enter');
    expect((await answer) === true, 'Enter on Yes: Yes');
    // The input box: OK with the text; Enter on Cancel cancels.
    answer = ask(() => pugView.inputBox('Fighter Name', 'Enter Fighter Names:', 'Joe'));
    await shown();
    a = await dialogA11y(calc);
    expect(a.name === 'Fighter Name' && a.description === 'Enter Fighter Names:' &&
      a.labels[0] === 'Enter Fighter Names:' && !a.axe.length, 'input box: ' + JSON.stringify(a));
    await calc.page.keyboard.press('End');
    await calc.page.keyboard.type('y');
    await calc.page.keyboard.press('Enter');
    expect((await answer) === 'Joey', 'Enter: OK');
    answer = ask(() => pugView.inputBox('Fighter Name', 'Enter Fighter Names:', 'Joe'));
    await shown();
    await sleep(10);
    await calc.page.keyboard.press('Tab');
    await calc.page.keyboard.press('Tab');
    await calc.page.keyboard.press('Enter');
    expect((await answer) === null, 'Enter on Cancel');

    // The save dialog: a name and a type, nothing more; Enter saves once, from the field or the
    // type list; Enter on Cancel cancels.
    await calc.menu('Save1');
    expect((await calc.settle()) === 'dialog', 'a save dialog');
    await sleep(10);
    a = await dialogA11y(calc);
    expect(a.name === (await calc.dialog()).title, 'save dialog name: ' + a.name);
    expect(JSON.stringify(a.labels) === '["File name:","Save as type:"]' && a.description.length > 0 && !a.axe.length,
      'save dialog: ' + JSON.stringify(a));
    await calc.page.keyboard.type('joe');
    await calc.page.keyboard.press('Enter');
    expect((await calc.settle()) === 'idle', 'saved by Enter: ' + JSON.stringify(await calc.dialog()));
    await calc.menu('Save1');
    await calc.settle();
    await sleep(10);
    await calc.page.keyboard.type('joe2');
    await calc.page.keyboard.press('Tab');
    await calc.page.keyboard.press('Enter');
    expect((await calc.settle()) === 'idle', 'saved by Enter in the type list: ' + JSON.stringify(await calc.dialog()));
    await calc.menu('Save1');
    await calc.settle();
    await sleep(10);
    await calc.page.keyboard.type('joe3');
    await calc.page.keyboard.press('Tab');
    await calc.page.keyboard.press('Tab');
    await calc.page.keyboard.press('Tab');
    await calc.page.keyboard.press('Enter');
    expect((await calc.settle()) === 'idle', 'cancelled by Enter on Cancel');
    const saved = await calc.page.evaluate(() => pugView.downloads.map((d) => d.name));
    expect(JSON.stringify(saved) === '["joe.ftr","joe2.ftr"]', 'one download per save: ' + saved);

    // The open dialog: its file field labelled; Enter on the focused Cancel cancels.
    await calc.menu('Load1');
    expect((await calc.settle()) === 'dialog', 'an open dialog');
    a = await dialogA11y(calc);
    expect(a.labels.length === 1 && a.labels[0] && a.description.startsWith('Choose a file') && !a.axe.length,
      'open dialog: ' + JSON.stringify(a));
    await calc.page.keyboard.press('Enter');
    expect((await calc.settle()) === 'idle', 'Enter: Cancel');
    // Escape cancels as before.
    await calc.menu('Load1');
    await calc.settle();
    await calc.page.keyboard.press('Escape');
    expect((await calc.settle()) === 'idle', 'Escape: Cancel');
  });

  // ---- Menus ----------------------------------------------------------------------------------
  await test('menus: roles and states for a screen reader; F10, Alt and the arrows; axe on every open menu', async (open) => {
    const calc = await open();
    const roles = await calc.page.evaluate(() => {
      const bar = document.querySelector('.pw-window[data-form="frmmain"] .pw-menubar');
      const file = bar.querySelector('[data-menu="File1"]');
      return { bar: bar.getAttribute('role'), top: file.getAttribute('role'), popup: file.getAttribute('aria-haspopup'),
        expanded: file.getAttribute('aria-expanded'), command: bar.querySelector('[data-menu="About1"]').getAttribute('aria-haspopup') };
    });
    expect(roles.bar === 'menubar' && roles.top === 'menuitem' && roles.popup === 'menu' && roles.expanded === 'false',
      'the bar: ' + JSON.stringify(roles));
    // F10 takes the bar; the arrows go between its menus and into a list; Escape goes back.
    await calc.page.focus(calc.selector('frmmain', 'txtstr1'));
    await calc.page.keyboard.press('F10');
    let focus = await calc.page.evaluate(() => document.activeElement.dataset.menu);
    expect(focus === 'File1', 'F10: ' + focus);
    await calc.page.keyboard.press('ArrowRight');
    await calc.page.keyboard.press('Enter');
    const list = await calc.page.evaluate(() => {
      const top = document.querySelector('.pw-menubar [data-menu="Background1"]');
      const box = document.getElementById(top.getAttribute('aria-controls'));
      return { expanded: top.getAttribute('aria-expanded'), role: box && box.getAttribute('role'),
        focused: document.activeElement.dataset.menu };
    });
    expect(list.expanded === 'true' && list.role === 'menu' && list.focused === 'Load3', 'Background open: ' + JSON.stringify(list));
    // On along the bar: a command's menu is highlighted, not run.
    await calc.page.keyboard.press('ArrowRight');
    const command = await calc.page.evaluate(() => [document.activeElement.dataset.menu, document.querySelectorAll('.pw-dropdown').length]);
    expect(command[0] === 'DecisionCapture1' && command[1] === 0, 'on Decision Capture: ' + command);
    expect(!(await calc.dump('frmdecision')).visible, 'not opened by the arrow');
    await calc.page.keyboard.press('ArrowLeft');
    await calc.page.keyboard.press('ArrowDown');
    await calc.page.keyboard.press('Escape');
    focus = await calc.page.evaluate(() => [document.activeElement.dataset.menu, document.querySelectorAll('.pw-dropdown').length]);
    expect(focus[0] === 'Background1' && focus[1] === 0, 'Escape closes the list: ' + focus);
    await calc.page.keyboard.press('Escape');
    focus = await calc.page.evaluate(() => document.activeElement.dataset.control);
    expect(focus === 'txtstr1', 'Escape leaves the bar: ' + focus);
    // Alt alone takes the bar too; a letter opens its menu; Enter chooses.
    await calc.page.keyboard.press('Alt');
    focus = await calc.page.evaluate(() => document.activeElement.dataset.menu);
    expect(focus === 'File1', 'Alt: ' + focus);
    await calc.page.keyboard.press('r');
    await calc.page.keyboard.press('ArrowDown');
    await calc.page.keyboard.press('Enter');
    await calc.settle();
    expect((await calc.dump('frmmain')).menu.Professional1.checked, 'Professional chosen by the keyboard');
    // A checked item is a checked check item; once checked, unchecked is said too; a disabled
    // item says so.
    const items = await calc.page.evaluate(() => {
      document.querySelector('.pw-menubar [data-menu="Rules1"]').dispatchEvent(new PointerEvent('pointerdown', { bubbles: true }));
      const at = (name) => document.querySelector(`.pw-dropdown [data-menu="${name}"]`);
      const out = {};
      for (const n of ['Standard1', 'Professional1', 'Amateur1']) out[n] = [at(n).getAttribute('role'), at(n).getAttribute('aria-checked')];
      document.querySelector('.pw-menubar [data-menu="File1"]').dispatchEvent(new PointerEvent('pointerdown', { bubbles: true }));
      out.recent = at('RecentFiles1').getAttribute('aria-disabled');
      out.save = at('Save1').getAttribute('aria-disabled');
      return out;
    });
    expect(JSON.stringify(items.Professional1) === '["menuitemcheckbox","true"]' &&
      JSON.stringify(items.Standard1) === '["menuitemcheckbox","false"]' && items.Amateur1[0] === 'menuitem',
      'check items: ' + JSON.stringify(items));
    expect(items.recent === 'true' && items.save === null, 'disabled: ' + JSON.stringify(items));
    // axe finds nothing in the menu bar or any open list (the disabled Recent Files included).
    const tops = await calc.page.evaluate(() => [...document.querySelectorAll('.pw-menubar > .pw-top[data-items]')].map((t) => t.dataset.menu));
    const found = [];
    for (const top of tops) {
      await calc.page.evaluate((name) => {
        const open = document.querySelector('.pw-dropdown');
        const t = document.querySelector(`.pw-menubar > .pw-top[data-menu="${name}"]`);
        if (!open || !t.classList.contains('pw-open')) t.dispatchEvent(new PointerEvent('pointerdown', { bubbles: true }));
      }, top);
      const lines = describe(await runAxe(calc.page, { context: { include: [['.pw-window[data-form="frmmain"] .pw-menubar']] } }));
      found.push(...lines.map((l) => `${top}: ${l}`));
    }
    expect(!found.length, 'axe:\n' + found.join('\n'));
  });
}
