// The page's windows as the desktop's: the last one opened or clicked in front, tool windows
// placed beside the main window and kept where the player moves them, the keyboard between
// windows, and every window a named landmark.
import path from 'node:path';
import { runAxe, describe } from './axe.mjs';

// Every shown window's box in page pixels, its z-index and title bar.
function boxes(calc) {
  return calc.page.evaluate(() => Object.fromEntries([...document.querySelectorAll('.pw-window')]
    .filter((el) => !el.hidden).map((el) => {
      const r = el.getBoundingClientRect();
      return [el.dataset.form, { x: Math.round(r.left), y: Math.round(r.top), w: Math.round(r.width),
        h: Math.round(r.height), z: Number(el.style.zIndex) }];
    })));
}

const overlap = (a, b) => a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;

async function openAll(calc, items) {
  for (const item of items) {
    if (!(await calc.menu(item))) throw new Error(`${item} not shown`);
    await calc.settle();
  }
}

// The element at the centre of `selector`, as a click there would reach it.
function hitAt(calc, selector) {
  return calc.page.$eval(selector, (el) => {
    const r = el.getBoundingClientRect();
    const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
    return hit === el || el.contains(hit);
  });
}

async function dragTitle(calc, form, dx, dy) {
  const title = await calc.page.$(`.pw-window[data-form="${form}"] .pw-title`);
  const box = await title.boundingBox();
  await calc.page.mouse.move(box.x + 40, box.y + 10);
  await calc.page.mouse.down();
  await calc.page.mouse.move(box.x + 40 + dx, box.y + 10 + dy, { steps: 4 });
  await calc.page.mouse.up();
}

const focused = (calc) => calc.page.evaluate(() => {
  const el = document.activeElement;
  const w = el && el.closest('.pw-window');
  return { form: w ? w.dataset.form : null, control: el.closest('[data-control]')?.dataset.control ?? (el.classList.contains('pw-close') ? 'close' : null) };
});

export default async function ({ test, expect, shots, figures }) {
  await test('windows: the window opened or clicked last is in front, and clicks reach it', async (open) => {
    // At this width the Bout panel and the Decision Capture overlap.
    const calc = await open({ width: 1280, height: 860 });
    await openAll(calc, ['Bout1', 'DecisionCapture1']);
    let b = await boxes(calc);
    expect(overlap(b.frmbout, b.frmdecision), 'the two overlap: ' + JSON.stringify(b));
    expect(b.frmdecision.z > b.frmbout.z && b.frmbout.z > b.frmmain.z, 'opened last, in front: ' + JSON.stringify(b));
    const clear = calc.selector('frmdecision', 'btnclear');
    expect(await hitAt(calc, clear), 'a click on Clear reaches Clear');
    // A click on the Bout panel (its title) brings it forward; the Decision Capture's Clear is
    // then under it.
    await calc.page.mouse.click(b.frmbout.x + b.frmbout.w - 200, b.frmbout.y + 10);
    b = await boxes(calc);
    expect(b.frmbout.z > b.frmdecision.z, 'clicked, in front: ' + JSON.stringify(b));
    expect(!(await hitAt(calc, clear)), 'the Bout panel covers Clear now');
    // Focus brings a window forward too; the main window clicked stays behind the tool windows.
    await calc.page.focus(clear);
    b = await boxes(calc);
    expect(b.frmdecision.z > b.frmbout.z, 'focused, in front: ' + JSON.stringify(b));
    await calc.page.mouse.click(b.frmmain.x + b.frmmain.w - 10, b.frmmain.y + b.frmmain.h - 10);
    b = await boxes(calc);
    expect(b.frmmain.z < b.frmbout.z && b.frmmain.z < b.frmdecision.z, 'main window behind: ' + JSON.stringify(b));
    // Closed and opened again: in front again, where it was.
    const before = b.frmbout;
    await calc.closeForm('frmbout');
    await calc.settle();
    await openAll(calc, ['Bout1']);
    b = await boxes(calc);
    expect(b.frmbout.z > b.frmdecision.z && b.frmbout.x === before.x && b.frmbout.y === before.y, 'reopened: ' + JSON.stringify(b));
  });

  await test('windows: tool windows open beside the main window where the page has room', async (open) => {
    const places = {};
    for (const viewport of [{ width: 1600, height: 900 }, { width: 1280, height: 860 }]) {
      const calc = await open(viewport);
      await openAll(calc, ['DecisionCapture1', 'Advisor1', 'Bout1']);
      const b = await boxes(calc);
      await calc.page.screenshot({ path: path.join(shots, `windows-${viewport.width}.png`) });
      places[viewport.width] = b;
      const where = JSON.stringify(b);
      // The Decision Capture and the advisor fit beside or below the main window at both widths,
      // clear of each other; the Bout panel is wider than any room left and opens at its
      // designed place.
      for (const form of ['frmdecision', 'frmadvisor']) {
        expect(!overlap(b[form], b.frmmain), `${form} covers the main window at ${viewport.width}: ${where}`);
        expect(b[form].x >= 0 && b[form].x + b[form].w <= viewport.width && b[form].y + b[form].h <= viewport.height,
          `${form} inside the page at ${viewport.width}: ${where}`);
      }
      expect(!overlap(b.frmdecision, b.frmadvisor), 'tool windows clear of each other: ' + where);
      if (viewport.width === 1600) {
        expect(b.frmdecision.x === b.frmmain.x + b.frmmain.w + 8 && b.frmdecision.y === b.frmmain.y, 'right of the main window: ' + where);
      } else {
        expect(b.frmdecision.x + b.frmdecision.w + 8 === b.frmmain.x, 'left of the main window: ' + where);
      }
      await calc.close();
    }
    figures.windowPlaces = Object.fromEntries(Object.entries(places).map(([w, b]) =>
      [w, Object.fromEntries(Object.entries(b).map(([f, r]) => [f, [r.x, r.y, r.w, r.h]]))]));
  });

  await test('windows: on a phone held sideways tool windows open as sheets over the screen, the last opened in front', async (open) => {
    const viewport = { width: 568, height: 320, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
    const calc = await open(viewport);
    await openAll(calc, ['DecisionCapture1', 'Advisor1', 'About1']);
    const titles = await calc.page.evaluate(() => Object.fromEntries(['frmdecision', 'frmadvisor', 'frmabout'].map((n) => {
      const r = pugView.form(n).el.querySelector('.pw-title').getBoundingClientRect();
      const w = pugView.form(n).el.getBoundingClientRect();
      return [n, { left: r.left, right: r.right, top: r.top, bottom: r.bottom, centre: (w.left + w.right) / 2 }];
    })));
    for (const [form, t] of Object.entries(titles)) {
      expect(t.top >= 0 && t.bottom <= viewport.height && t.left < viewport.width - 20 && t.right > 20,
        `${form}'s title bar on the screen: ${JSON.stringify(t)}`);
    }
    expect(Object.values(titles).every((t) => t.left === 0 && t.right === viewport.width), 'as wide as the screen: ' + JSON.stringify(titles));
    expect(await hitAt(calc, '.pw-window[data-form="frmabout"] .pw-close'), 'About, the last opened, in front');
    await calc.page.screenshot({ path: path.join(shots, 'windows-phone.png') });
  });

  await test('windows: a moved tool window opens there again, also after a reload, while reachable', async (open) => {
    const calc = await open({ width: 1280, height: 860 });
    await openAll(calc, ['DecisionCapture1']);
    const first = (await boxes(calc)).frmdecision;
    await dragTitle(calc, 'frmdecision', 300, 250);
    const moved = (await boxes(calc)).frmdecision;
    expect(moved.x === first.x + 300 && moved.y === first.y + 250, `moved: ${JSON.stringify([first, moved])}`);
    await calc.load();
    await openAll(calc, ['DecisionCapture1']);
    let b = await boxes(calc);
    expect(b.frmdecision.x === moved.x && b.frmdecision.y === moved.y, 'kept across a reload: ' + JSON.stringify(b.frmdecision));
    // Kept on a wider screen, beyond this one's right edge: opens beside the main window instead.
    await calc.page.evaluate(() => localStorage.setItem('pugnet-calculator:window:frmdecision', '{"x":1500,"y":40}'));
    await calc.load();
    await openAll(calc, ['DecisionCapture1']);
    b = await boxes(calc);
    expect(b.frmdecision.x === first.x && b.frmdecision.y === first.y, 'off the page: beside the main window: ' + JSON.stringify(b.frmdecision));
    // A full storage loses the place and nothing else.
    await calc.page.evaluate(() => {
      Storage.prototype.setItem = function () { throw new DOMException('full', 'QuotaExceededError'); };
    });
    await dragTitle(calc, 'frmdecision', 100, 100);
    b = await boxes(calc);
    expect(b.frmdecision.x === first.x + 100, 'moves with a full storage: ' + JSON.stringify(b.frmdecision));
    expect((await calc.settle()) === 'idle', 'no message');
  });

  await test('windows: F6 and Shift+F6 go round the windows, Escape closes a tool window', async (open) => {
    const calc = await open({ width: 1600, height: 900 });
    await openAll(calc, ['DecisionCapture1', 'Advisor1']);
    await calc.page.focus(calc.selector('frmmain', 'txtspd1'));
    await calc.page.keyboard.press('F6');
    let f = await focused(calc);
    expect(f.form === 'frmdecision' && f.control === 'memdecision', 'F6: the first of its keyboard order: ' + JSON.stringify(f));
    // Tab still goes round within the window.
    await calc.page.keyboard.press('Tab');
    f = await focused(calc);
    expect(f.form === 'frmdecision' && f.control === 'btnclear', 'Tab within the window: ' + JSON.stringify(f));
    // A window without fields: its close button.
    await calc.page.keyboard.press('F6');
    f = await focused(calc);
    expect(f.form === 'frmadvisor' && f.control === 'close', 'F6 to the advisor: ' + JSON.stringify(f));
    let b = await boxes(calc);
    expect(b.frmadvisor.z > b.frmdecision.z, 'in front once reached: ' + JSON.stringify(b));
    await calc.page.keyboard.press('F6');
    f = await focused(calc);
    expect(f.form === 'frmmain' && f.control === 'txtspd1', 'round to the main window, where the focus was: ' + JSON.stringify(f));
    await calc.page.keyboard.down('Shift');
    await calc.page.keyboard.press('F6');
    await calc.page.keyboard.press('F6');
    await calc.page.keyboard.up('Shift');
    f = await focused(calc);
    expect(f.form === 'frmdecision' && f.control === 'btnclear', 'Shift+F6 back, where the focus was: ' + JSON.stringify(f));
    // Escape closes the tool window; the focus goes to the window then in front.
    await calc.page.keyboard.press('Escape');
    await calc.settle();
    expect(!(await calc.dump('frmdecision')).visible, 'closed by Escape');
    await calc.page.waitForFunction(() => document.activeElement.closest('.pw-window'));
    f = await focused(calc);
    expect(f.form === 'frmadvisor', 'focus in the window in front: ' + JSON.stringify(f));
    // Escape in the main window closes nothing; Alt and a letter still opens its menu.
    await calc.page.keyboard.press('F6');
    await calc.page.keyboard.press('Escape');
    await calc.settle();
    expect((await calc.dump('frmmain')).visible, 'the main window stays');
    await calc.page.keyboard.down('Alt');
    await calc.page.keyboard.press('s');
    await calc.page.keyboard.up('Alt');
    expect(await calc.page.evaluate(() => !!document.querySelector('.pw-dropdown')), 'Alt+S opens the Scouters menu');
    // Escape closes the menu, not the window behind it.
    await calc.page.keyboard.press('Escape');
    expect(await calc.page.evaluate(() => !document.querySelector('.pw-dropdown')), 'menu closed');
    expect((await calc.dump('frmadvisor')).visible, 'the advisor stays');
  });

  await test('windows: every shown window is a named landmark, the page has one heading 1', async (open) => {
    const calc = await open({ width: 1280, height: 860 });
    await openAll(calc, ['DecisionCapture1', 'Bout1', 'Advisor1', 'RoundScout1', 'KPScouter1']);
    const names = await calc.page.evaluate(() => [...document.querySelectorAll('.pw-window')].filter((el) => !el.hidden)
      .map((el) => [el.getAttribute('role'), document.getElementById(el.getAttribute('aria-labelledby'))?.textContent]));
    expect(names.every(([role, name]) => role === 'region' && name), 'named regions: ' + JSON.stringify(names));
    const rules = ['region', 'landmark-one-main', 'page-has-heading-one', 'color-contrast'];
    const check = async (what) => {
      // Of color-contrast, the title bars' colours: active and inactive.
      const lines = describe(await runAxe(calc.page)).filter((l) => rules.includes(l.split(' ')[0]) &&
        (!l.startsWith('color-contrast') || / on #(b9c1cc|2f5f9e) /.test(l)));
      expect(!lines.length, `${what}:\n` + lines.join('\n'));
    };
    await check('windows open, the main window inactive');
    // An open menu's list lies inside the landmark too.
    await calc.page.evaluate(() => document.querySelector('.pw-menubar [data-menu="File1"]')
      .dispatchEvent(new PointerEvent('pointerdown', { bubbles: true })));
    await check('the File menu open');
  });
}
