// The page on a phone: every window in its phone layout at a finger's size, with text a phone
// does not zoom into and nothing wider than the screen, upright and sideways; the keyboard's
// order and the screen's agree; the results strip in view while typing; the sign key; saving
// through the share sheet where the browser offers one.
import path from 'node:path';
import { CalcPage } from './calc_page.mjs';

export const phoneUpright = { width: 390, height: 844, isMobile: true, hasTouch: true };
export const phoneSideways = { width: 844, height: 390, isMobile: true, hasTouch: true };

// The windows the menus open, with their commands.
const windows = [['Bout1', 'frmbout'], ['RoundScout1', 'frmround'], ['Advisor1', 'frmadvisor'],
  ['KPScouter1', 'frmkpscout'], ['DecisionCapture1', 'frmdecision'], ['About1', 'frmabout']];

// Runs in the page: what is wrong with `selector`'s elements on a phone. A touched control
// smaller than 44 x 44 pixels, an editable field's text under 16 pixels, a result's or a table
// cell's under 14, anything beyond the screen's edges (but inside a box that scrolls).
function phoneFaults(selector) {
  const faults = [];
  const shown = (el) => el.getClientRects().length > 0 && getComputedStyle(el).visibility !== 'hidden';
  const name = (el) => (el.closest('[data-control]') || el).dataset.control || el.dataset.menu ||
    el.className || el.tagName;
  const px = (el) => parseFloat(getComputedStyle(el).fontSize);
  const touched = 'input:not([readonly]):not([type=checkbox]):not([type=radio]), select, button, ' +
    '.pw-c.pw-check, .pw-c.pw-radio, .pw-top, .pw-entry:not(.pw-submenu), .pw-subitem';
  for (const root of document.querySelectorAll(selector)) {
    if (!shown(root)) continue;
    for (const el of root.querySelectorAll(touched)) {
      if (!shown(el)) continue;
      const r = el.getBoundingClientRect();
      if (r.width < 43.5 || r.height < 43.5) faults.push(`${name(el)}: ${r.width.toFixed(1)} x ${r.height.toFixed(1)}`);
    }
    for (const el of root.querySelectorAll('input:not([readonly]):not([type=checkbox]):not([type=radio]), select')) {
      if (shown(el) && px(el) < 16) faults.push(`${name(el)}: editable text ${px(el)} px`);
    }
    for (const el of root.querySelectorAll('input[readonly], td, th')) {
      if (shown(el) && px(el) < 14) faults.push(`${name(el)}: text ${px(el)} px`);
    }
    const form = root.dataset.form && pugView.form(root.dataset.form);
    for (const c of form ? form.controls : []) {
      if (c && c.desc.result && shown(c.el) && px(c.el) < 14) faults.push(`${c.desc.name}: result text ${px(c.el)} px`);
    }
    const width = document.documentElement.clientWidth;
    for (const el of [root, ...root.querySelectorAll('*')]) {
      // A table scrolls inside its box: only the box must fit.
      const table = el.closest('.pw-table');
      if (!shown(el) || (table && table !== el)) continue;
      const r = el.getBoundingClientRect();
      if (r.width && (r.left < -0.5 || r.right > width + 0.5)) faults.push(`${name(el)}: from ${r.left.toFixed(1)} to ${r.right.toFixed(1)} on a screen ${width} wide`);
    }
  }
  if (document.scrollingElement.scrollWidth > document.documentElement.clientWidth) {
    faults.push(`the page scrolls sideways: ${document.scrollingElement.scrollWidth} wide`);
  }
  return [...new Set(faults)];
}

async function faultsOf(calc, selector) {
  return calc.page.evaluate(phoneFaults, selector);
}

export default async function ({ test, expect, shots, browser, server }) {
  const check = (faults, where) => expect(!faults.length, `${where}:\n  ${faults.slice(0, 12).join('\n  ')}`);

  for (const [label, viewport] of [['upright', phoneUpright], ['sideways', phoneSideways]]) {
    await test(`phone ${label} (${viewport.width}x${viewport.height}, touch): every window, menu and dialog at a finger's size, legible, within the screen`, async (open) => {
      const calc = await open(viewport);
      const page = calc.page;
      expect(await page.evaluate(() => document.body.classList.contains('pw-phone')), 'the phone layout is on');
      // Every control but a picture or a bevel has its place in a card.
      const left = await page.evaluate(() => [...document.querySelectorAll('.pw-window')].flatMap((w) =>
        pugView.form(w.dataset.form).controls.filter((c) => c && !['image', 'bevel'].includes(c.desc.kind) &&
          !c.el.closest('.pw-sheet')).map((c) => `${w.dataset.form}.${c.desc.name}`)));
      expect(!left.length, 'left out of the cards: ' + left.join(' '));
      check(await faultsOf(calc, '.pw-window.pw-main'), 'main window');
      await page.screenshot({ path: path.join(shots, `phone-${label}-main.png`) });
      // The menu: the button, the bar's menus as a list, each menu's entries.
      await page.tap('.pw-menu-button');
      check(await faultsOf(calc, '.pw-menubar'), 'menu list');
      await page.screenshot({ path: path.join(shots, `phone-${label}-menu.png`) });
      const tops = await page.$$eval('.pw-menubar > .pw-top[data-items]', (els) => els.map((e) => e.dataset.menu));
      for (const top of tops) {
        await page.tap(`.pw-top[data-menu="${top}"]`);
        expect(await page.$('.pw-dropdown'), `${top} opens by a tap`);
        check(await faultsOf(calc, '.pw-dropdown'), `${top}'s entries`);
        if (top === 'File1') await page.screenshot({ path: path.join(shots, `phone-${label}-file-menu.png`) });
        await page.tap('.pw-menu-button');
        await page.tap('.pw-menu-button');
      }
      await page.tap('.pw-menu-button');
      expect(!(await page.$('.pw-dropdown')) && !(await page.$('.pw-menu-shown')), 'the menu button closes the menus');
      // Every tool window as a sheet; its close button in reach, on the screen's first line.
      for (const [item, form] of windows) {
        expect(await calc.menu(item), `${item} shown`);
        await calc.settle();
        check(await faultsOf(calc, `.pw-window[data-form="${form}"]`), form);
        const close = await page.$eval(`.pw-window[data-form="${form}"] .pw-close`, (el) => el.getBoundingClientRect().toJSON());
        expect(close.top >= 0 && close.bottom <= 44.5 && close.right <= viewport.width, `${form}'s close button: ${JSON.stringify(close)}`);
        await page.screenshot({ path: path.join(shots, `phone-${label}-${form}.png`) });
        await page.tap(`.pw-window[data-form="${form}"] .pw-close`);
        await calc.settle();
        expect(await page.$eval(`.pw-window[data-form="${form}"]`, (el) => el.hidden), `${form} closes by a tap`);
      }
      // The archive window, which no menu of the page reaches, as it would show.
      await page.evaluate(() => { pugView.form('frmarchive').el.hidden = false; });
      check(await faultsOf(calc, '.pw-window[data-form="frmarchive"]'), 'frmarchive');
      await page.evaluate(() => { pugView.form('frmarchive').el.hidden = true; });
      // Dialogs: the save dialog (a field, a list, buttons), a message.
      expect(await calc.menu('Save1'), 'Save Fighter A');
      await calc.settle();
      check(await faultsOf(calc, '.pw-modal-back'), 'save dialog');
      await page.screenshot({ path: path.join(shots, `phone-${label}-save.png`) });
      await calc.answer('Cancel');
      await calc.settle();
    });
  }

  await test('phone 320 px wide: nothing wider than the screen, fields still a finger wide', async (open) => {
    const calc = await open({ width: 320, height: 640, isMobile: true, hasTouch: true });
    check(await faultsOf(calc, '.pw-window.pw-main'), 'main window at 320 px');
    expect(await calc.menu('RoundScout1'), 'Round Scout');
    await calc.settle();
    check(await faultsOf(calc, '.pw-window[data-form="frmround"]'), 'Round Scout at 320 px');
  });

  await test('phone: a narrow page takes the phone layout, a desktop-wide one its design, and back', async (open) => {
    const calc = await open({ width: 600, height: 800 });
    // The layout once the page has followed the screen (a media query's change comes with the
    // next frame).
    const layout = async (phone) => {
      await calc.page.waitForFunction((on) => document.body.classList.contains('pw-phone') === on, {}, phone);
      return calc.page.evaluate(() => {
        const form = pugView.form('frmmain');
        const str = form.controls.find((c) => c.desc.name === 'txtstr1');
        const picture = form.controls.find((c) => c.desc.name === 'Image1').el;
        return {
          str: [str.el.offsetLeft, str.el.offsetTop, str.el.offsetWidth, str.el.offsetHeight],
          design: [str.desc.x, str.desc.y],
          painted: picture.getContext('2d').getImageData(300, 200, 1, 1).data[3] === 255,
        };
      });
    };
    const narrow = await layout(true);
    expect(narrow.str[3] >= 44, 'phone: ' + JSON.stringify(narrow));
    await calc.type('frmmain', 'txtstr1', '16');
    await calc.settle();
    expect((await calc.dump('frmmain')).controls.txtenddam1.text === '7.8', 'computes in the phone layout');
    await calc.page.setViewport({ width: 1280, height: 860 });
    const wide = await layout(false);
    expect(wide.str[0] === wide.design[0] && wide.str[1] === wide.design[1] && wide.str[3] < 30,
      'the design: ' + JSON.stringify(wide));
    expect(wide.painted, 'the picture the phone did not show is painted');
    await calc.page.setViewport({ width: 600, height: 800 });
    expect((await layout(true)).str[3] >= 44, 'the phone layout again');
  });

  await test('phone: Tab and the screen agree; the results strip stays in view while typing', async (open) => {
    const calc = await open(phoneUpright);
    const order = await calc.page.evaluate(() => {
      const form = pugView.form('frmmain');
      return form.controls.filter((c) => c && c.focusable).sort((a, b) => a.desc.tab - b.desc.tab)
        .map((c) => { const r = c.focus.getBoundingClientRect(); return [c.desc.name, Math.round(r.top + scrollY), Math.round(r.left)]; });
    });
    for (let i = 1; i < order.length; ++i) {
      const [a, b] = [order[i - 1], order[i]];
      expect(b[1] > a[1] || (b[1] === a[1] && b[2] > a[2]), `${b[0]} after ${a[0]} on the screen: ${JSON.stringify([a, b])}`);
    }
    // Fighter B's endurance, far down the page: typed there, the strip shows the new figures.
    await calc.page.tap(calc.selector('frmmain', 'txtend2'));
    await calc.type('frmmain', 'txtend2', '40');
    await calc.settle();
    const seen = await calc.page.evaluate(() => {
      const strip = document.querySelector('.pw-strip').getBoundingClientRect();
      const field = document.querySelector('[data-form="frmmain"] [data-control="txtend2"]').getBoundingClientRect();
      const after = document.querySelector('.pw-strip [data-control="txtaftrnd2"]');
      return { strip: strip.toJSON(), field: field.toJSON(), after: after.value, scrolled: scrollY };
    });
    const { strip, field } = seen;
    expect(seen.scrolled > 300 && strip.top >= 44 - 0.5 && strip.bottom < field.top, 'strip above the field in view: ' + JSON.stringify(seen));
    expect(seen.after === (await calc.dump('frmmain')).controls.txtaftrnd2.text && seen.after !== '95.0', 'the strip shows the new figure: ' + seen.after);
    await calc.page.screenshot({ path: path.join(shots, 'phone-upright-typing.png') });
  });

  await test('phone: number fields open the number pad; the sign key types and removes a minus', async (open) => {
    const calc = await open(phoneUpright);
    const modes = await calc.page.evaluate(() => [...document.querySelectorAll('[data-form="frmmain"] input.pw-edit:not([readonly])')]
      .map((el) => el.inputMode));
    expect(modes.length === 26 && modes.every((m) => m === 'decimal'), 'decimal pads: ' + [...new Set(modes)]);
    const sign = '[data-form="frmmain"] .pw-cell:has([data-control="txthgt1"]) .pw-sign';
    await calc.page.tap(calc.selector('frmmain', 'txthgt1'));
    await calc.type('frmmain', 'txthgt1', '1');
    await calc.settle();
    await calc.page.tap(sign);
    await calc.settle();
    let d = await calc.dump('frmmain');
    expect(d.controls.txthgt1.text === '-1', 'minus: ' + d.controls.txthgt1.text);
    expect(await calc.page.evaluate(() => document.activeElement.dataset.control) === 'txthgt1', 'the field keeps the focus');
    const lowered = d.controls.txtenddam1.text;
    await calc.page.tap(sign);
    await calc.settle();
    d = await calc.dump('frmmain');
    expect(d.controls.txthgt1.text === '1' && d.controls.txtenddam1.text !== lowered, 'back: ' + d.controls.txthgt1.text);
  });

  await test('phone: Save goes to the share sheet where the browser shares files; refused, a download; closed, nothing', async () => {
    const calc = await CalcPage.open(browser, server.url, phoneUpright, (page) => page.evaluateOnNewDocument(() => {
      window.sharedFiles = [];
      Object.defineProperty(navigator, 'canShare', { configurable: true, value: (d) => !!(d && d.files && d.files.length) });
      Object.defineProperty(navigator, 'share', { configurable: true, value: async (d) => {
        const f = d.files[0];
        window.sharedFiles.push({ name: f.name, type: f.type, size: f.size, title: d.title });
        if (window.shareFails) throw new DOMException('no', window.shareFails);
      } });
    }));
    try {
      const save = async (name) => {
        expect(await calc.menu('Save1'), 'Save Fighter A');
        await calc.settle();
        const d = await calc.dialog();
        expect(/share sheet/.test(d.text), 'the dialog says where the file goes: ' + d.text);
        await calc.answer('Save', name);
        await calc.settle();
        await new Promise((r) => setTimeout(r, 100));
        return calc.page.evaluate(() => ({ shared: window.sharedFiles.slice(), downloads: pugView.downloads.map((x) => x.name) }));
      };
      let got = await save('joe');
      expect(got.shared.length === 1 && got.shared[0].name === 'joe.ftr' && got.shared[0].size === 72 && got.downloads.length === 0,
        'shared, no download: ' + JSON.stringify(got));
      await calc.page.evaluate(() => { window.shareFails = 'NotAllowedError'; });
      got = await save('ann');
      expect(got.shared.length === 2 && got.downloads.join() === 'ann.ftr', 'refused: a download: ' + JSON.stringify(got));
      await calc.page.evaluate(() => { window.shareFails = 'AbortError'; });
      got = await save('bob');
      expect(got.shared.length === 3 && got.downloads.join() === 'ann.ftr', 'closed: nothing saved: ' + JSON.stringify(got));
    } finally {
      await calc.close();
    }
  });
}
