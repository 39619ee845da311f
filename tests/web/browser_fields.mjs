// The page's fields as the desktop shows them: the captions over a custom picture, the marks of
// an unusable input and the faded results, a name and a description for every field a screen
// reader meets, and What's This.
import path from 'node:path';

const strHelp = 'Strength: how hard the fighter hits. A whole number, 1 or more. The tooltip shows how much ' +
  "this round's style and rules change it.";

export default async function ({ test, expect, shots, root }) {
  await test('Show Captions draws the desktop\'s captions over a loaded picture, and hides them again', async (open) => {
    const calc = await open();
    const layer = () => calc.page.evaluate(() => {
      const f = pugView.form('frmmain');
      const svg = f.el.querySelector('.pw-captions');
      const client = f.el.querySelector('.pw-client').getBoundingClientRect();
      const texts = svg ? [...svg.querySelectorAll('text')] : [];
      return {
        shown: !!svg && getComputedStyle(svg).display !== 'none',
        texts: texts.map((t) => t.textContent),
        inside: texts.every((t) => {
          const r = t.getBoundingClientRect();
          return r.width > 0 && r.left >= client.left - 1 && r.right <= client.right + 1 &&
            r.top >= client.top - 1 && r.bottom <= client.bottom + 1;
        }),
        // Captions lie beneath the inputs: a click on a field reaches the field.
        onTop: (() => {
          const el = f.controls.find((c) => c && c.desc.name === 'txtstr1').el;
          const r = el.getBoundingClientRect();
          return document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2) === el;
        })(),
      };
    });
    let l = await layer();
    expect(!l.shown, 'no captions over the built-in picture');
    await calc.menu('Load3');
    await calc.settle();
    await calc.chooseFile(path.join(root, 'resources/background.jpg'));
    expect((await calc.settle()) === 'idle', 'picture loaded');
    expect((await calc.dump('frmmain')).menu.ShowCaptions1.checked, 'Show Captions ticked');
    l = await layer();
    // The same list the desktop draws, from the same source: the form's description.
    const want = await calc.page.evaluate(() => pugView.form('frmmain').desc.captions.map((c) => c.text));
    expect(l.shown && want.length > 10 && JSON.stringify(l.texts) === JSON.stringify(want), 'captions: ' + JSON.stringify(l.texts));
    expect(['STR', 'SPD', 'Endurance'].some((t) => l.texts.includes(t)), 'field captions: ' + l.texts.slice(0, 8));
    expect(l.inside, 'every caption inside the window');
    expect(l.onTop, 'the field, not a caption, takes the click');
    await calc.screenshotForm('frmmain', path.join(shots, 'captions.png'));
    await calc.menu('ShowCaptions1');
    await calc.settle();
    l = await layer();
    expect(!l.shown && !(await calc.dump('frmmain')).menu.ShowCaptions1.checked, 'captions hidden');
  });

  await test('an unusable input is framed with its reason; the results fade until it is usable', async (open) => {
    const calc = await open();
    const look = () => calc.page.evaluate(() => {
      const f = pugView.form('frmmain');
      const el = (n) => f.controls.find((c) => c && c.desc.name === n).el;
      const str = el('txtstr1');
      const cs = getComputedStyle(str);
      return {
        border: cs.borderTopWidth + ' ' + cs.borderTopColor, title: str.title,
        invalid: str.getAttribute('aria-invalid'),
        described: (str.getAttribute('aria-describedby') || '').split(' ').map((id) => document.getElementById(id).textContent).join(' | '),
        result: getComputedStyle(el('txtenddam1')).opacity, input: getComputedStyle(el('txtspd1')).opacity,
      };
    });
    await calc.typeKeys('frmmain', 'txtstr1', 'ab');
    await calc.settle();
    let l = await look();
    const d = await calc.dump('frmmain');
    expect(d.stale && d.controls.txtstr1.unusable, 'stale with a reason: ' + JSON.stringify(d.controls.txtstr1));
    expect(l.border === '2px rgb(211, 47, 47)', 'red frame: ' + l.border);
    expect(l.title === d.controls.txtstr1.unusable && !/^0\.00$/.test(l.title), 'the reason as tooltip: ' + l.title);
    expect(l.invalid === 'true' && l.described.includes(l.title), 'a screen reader hears the reason: ' + l.described);
    expect(l.result === '0.4' && l.input === '1', `results faded, inputs not: ${l.result} ${l.input}`);
    await calc.screenshotForm('frmmain', path.join(shots, 'unusable.png'));
    // Endurance of 0: a number, but no round.
    await calc.type('frmmain', 'txtstr1', '16');
    await calc.type('frmmain', 'txtend1', '0');
    await calc.settle();
    const e = (await calc.dump('frmmain')).controls.txtend1;
    expect(e.unusable && /0|above/i.test(e.unusable), 'endurance 0 marked: ' + JSON.stringify(e));
    await calc.type('frmmain', 'txtend1', '100');
    await calc.settle();
    l = await look();
    const after = await calc.dump('frmmain');
    expect(!after.stale && !after.controls.txtend1.unusable && !after.controls.txtstr1.unusable, 'usable again');
    expect(l.result === '1' && l.invalid === null && l.title !== d.controls.txtstr1.unusable, 'mark and fading gone: ' + JSON.stringify(l));
  });

  await test('every field a screen reader meets has its help name and description, in every window', async (open) => {
    const calc = await open();
    for (const item of ['DecisionCapture1', 'Bout1', 'RoundScout1', 'Advisor1', 'KPScouter1', 'About1']) {
      await calc.menu(item);
      await calc.settle();
    }
    const cdp = await calc.page.createCDPSession();
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    const roles = new Set(['textbox', 'combobox', 'checkbox', 'radio', 'button', 'listbox']);
    const unnamed = nodes.filter((n) => !n.ignored && roles.has(n.role && n.role.value) &&
      !(n.name && n.name.value && n.name.value.trim() && !/^\d+([.,]\d+)?$/.test(n.name.value.trim())));
    expect(!unnamed.length, 'fields without a name: ' + unnamed.slice(0, 10).map((n) => `${n.role.value} "${n.name && n.name.value}"`).join(', '));
    const fields = await calc.page.evaluate(() => {
      const out = [];
      for (const f of ['frmmain', 'frmdecision', 'frmround', 'frmkpscout', 'frmadvisor']) {
        for (const c of pugView.form(f).controls) {
          if (!c || !['edit', 'list', 'check', 'radio', 'memo'].includes(c.desc.kind)) continue;
          const el = c.focus || c.el;
          const described = (el.getAttribute('aria-describedby') || '').split(' ').filter(Boolean)
            .map((id) => document.getElementById(id).textContent).join(' ').trim();
          out.push({ form: f, name: c.desc.name, label: el.getAttribute('aria-label') || el.textContent, help: c.desc.helpName, described });
        }
      }
      return out;
    });
    const missing = fields.filter((x) => !x.help || x.label !== x.help && x.label.trim() === '' || !x.described);
    expect(!missing.length, 'without help: ' + missing.slice(0, 10).map((x) => `${x.form}.${x.name}`).join(', '));
    const str = fields.find((x) => x.name === 'txtstr1');
    expect(str.label === 'Fighter A STR' && str.described === strHelp, 'STR: ' + JSON.stringify(str));
  });

  await test("What's This: Shift+F1 on a field, and the title bar's ? by touch, show the desktop's help text", async (open) => {
    const calc = await open({ width: 1280, height: 860, hasTouch: true });
    const bubble = () => calc.page.evaluate(() => {
      const b = document.querySelector('.pw-whatsthis');
      return b && { name: b.querySelector('strong').textContent, text: b.querySelector('div').textContent };
    });
    await calc.page.focus(calc.selector('frmmain', 'txtstr1'));
    await calc.page.keyboard.down('Shift');
    await calc.page.keyboard.press('F1');
    await calc.page.keyboard.up('Shift');
    let b = await bubble();
    expect(b && b.name === 'Fighter A STR' && b.text === strHelp, 'Shift+F1: ' + JSON.stringify(b));
    await calc.page.screenshot({ path: path.join(shots, 'whats-this.png') });
    await calc.page.keyboard.press('Escape');
    expect(!(await bubble()), 'Escape closes it');
    // By touch: the ?, then the field; the tap on Apply shows its help and applies nothing.
    const round = (await calc.dump('frmdecision')).controls.txtround.text;
    await calc.page.tap('.pw-window[data-form="frmmain"] .pw-help');
    await calc.page.tap(calc.selector('frmmain', 'Button1'));
    await calc.settle();
    b = await bubble();
    expect(b && b.text.length > 0, 'help of the tapped button: ' + JSON.stringify(b));
    expect((await calc.dump('frmdecision')).controls.txtround.text === round, 'the tap did not apply the round');
    // The next tap acts as usual and closes the bubble.
    await calc.page.tap(calc.selector('frmmain', 'txtspd1'));
    expect(!(await bubble()), 'closed by the next tap');
  });
}
