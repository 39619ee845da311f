// axe-core on every window, menu and dialog of the page at desktop width: no violation but the
// contrast of the program's own designed colours, each pair listed here and in the README.
import { checkWindows } from './axe.mjs';

// [text, ground]: the colours the windows were designed with, kept as the desktop shows them.
export const designedColours = [
  ['#ff0000', '#ffffff'],  // red figures and notes in white fields (Stun/Chin, Damage, the Round Scout's notes)
];

export default async function ({ test, expect }) {
  await test('axe-core: every window, menu and dialog at desktop width, no violation but the designed colours', async (open) => {
    const calc = await open({ width: 1280, height: 860 });
    const found = [];
    const check = async (state) => {
      for (const line of await checkWindows(calc, { allowedContrast: designedColours })) found.push(`${state}: ${line}`);
    };
    const dismiss = async () => {
      while ((await calc.settle()) === 'dialog') {
        const d = await calc.dialog();
        await calc.answer(d.buttons[d.buttons.length - 1]);
      }
    };
    await check('main window');
    // Every top menu's list, open.
    const tops = await calc.page.evaluate(() => [...document.querySelectorAll('.pw-menubar > .pw-top[data-items]')].map((t) => t.dataset.menu));
    for (const top of tops) {
      await calc.page.evaluate((name) => document.querySelector(`.pw-menubar > .pw-top[data-menu="${name}"]`)
        .dispatchEvent(new PointerEvent('pointerdown', { bubbles: true })), top);
      await check(`menu ${top}`);
      await calc.page.keyboard.press('Escape');
    }
    // Every window the menus open, all of them shown together.
    for (const item of ['DecisionCapture1', 'Bout1', 'RoundScout1', 'Advisor1', 'KPScouter1', 'About1']) {
      expect(await calc.menu(item), `${item} shown`);
      await calc.settle();
      await check(item);
    }
    // The dialogs: a message box, a question, an input box, the open and the save dialogs.
    await calc.type('frmmain', 'txtkp1', '1.');
    expect((await calc.settle()) === 'dialog', 'a message box');
    await check('message box');
    await dismiss();
    await calc.type('frmmain', 'txtkp1', '0');
    await calc.settle();
    const question = calc.page.evaluate(() => pugView.question('Save', 'Replace?'));
    await calc.page.waitForSelector('.pw-dialog');
    await check('question');
    await calc.page.keyboard.press('Escape');
    await question;
    const input = calc.page.evaluate(() => pugView.inputBox('Archive', 'Name of the fighter:', 'Joe'));
    await calc.page.waitForSelector('.pw-dialog input[type=text]');
    await check('input box');
    await calc.page.keyboard.press('Escape');
    await input;
    for (const item of ['Load1', 'Save1', 'Load3']) {
      await calc.menu(item);
      expect((await calc.settle()) === 'dialog', `${item} dialog`);
      await check(`${item} dialog`);
      await dismiss();
    }
    expect(!found.length, found.join('\n'));
  });
}
