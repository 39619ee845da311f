// Bout links: Share Bout in one page and the link opened in a fresh one, the refusals, links
// between the page and the desktop's pugcalc, the share sheet on a phone, and the Content
// Security Policy against a planted inline script.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { execFileSync } from 'node:child_process';
import { CalcPage, Replayer, replay, compareOutput } from './calc_page.mjs';
import { phoneUpright } from './browser_phone.mjs';

const forms = ['frmmain', 'frmabout', 'frmdecision', 'frmround', 'frmadvisor', 'frmkpscout', 'frmarchive', 'frmbout'];
const dumps = forms.map((f) => `dump ${f}`).join('\n');
// Three rounds in Amateur rules with the weight advantage: every part of a plan is used.
const setup = `type frmmain.txtstr1 21
choose frmmain.cmbstyle1 3
type frmmain.txtagg1 9
click frmmain.chkweight
click frmmain.Button1
type frmmain.txtdef2 11
click frmmain.Button1
click frmmain.Button1
menu Amateur1
`;
const messagesOf = (line) => (typeof line === 'string' ? JSON.parse(line) : line).messages.map((m) => m.text);
// A script on a page just opened: the message boxes its start showed count as the script's.
async function replayOpened(calc, script) {
  const r = new Replayer(calc);
  await r.dialogs();
  for (const line of script.split('\n')) await r.line(line);
  return r.out;
}
const raw = (text) => zlib.deflateRawSync(Buffer.from(text)).toString('base64url');

export default async function ({ test, expect, expectNoDiffs, work, server, browser }) {
  // pugcalc as the desktop runs it: the native one where the build names it, else under Node.
  const pugcalc = process.env.PUG_NATIVE_PUGCALC || process.env.PUG_PUGCALC;
  const runPugcalc = (name, script) => {
    const dir = path.join(work, 'links-' + name);
    fs.mkdirSync(dir, { recursive: true });
    fs.writeFileSync(path.join(dir, 'script.pug'), script);
    return execFileSync(pugcalc, ['script.pug'], { cwd: dir, encoding: 'utf8' }).split('\n').filter((l) => l);
  };

  let shared = null;  // {link, lines}: the link a page shared and that page's dumps
  const sharedLink = async () => {
    if (shared) return shared;
    const calc = await CalcPage.open(browser, server.url);
    try {
      const out = await replay(calc, setup + 'menu ShareBout1\nmessages\nclipboard\n' + dumps);
      expect(messagesOf(out[0])[0] === 'The link to this bout is on the clipboard.', 'confirmed: ' + messagesOf(out[0]));
      const link = JSON.parse(out[1]).clipboard;
      expect(link.startsWith(server.url + '#bout=1.'), 'a link to the page itself: ' + link.slice(0, 60));
      shared = { link, lines: out.slice(2) };
      return shared;
    } finally {
      await calc.close();
    }
  };

  await test('bout link: shared in one page, opened in a fresh one, every window the same', async () => {
    const { link, lines } = await sharedLink();
    const calc = await CalcPage.open(browser, link);
    try {
      const out = await replayOpened(calc, 'messages\n' + dumps);
      expect(!messagesOf(out[0]).length, 'no message: ' + messagesOf(out[0]));
      forms.forEach((form, i) => expect(JSON.stringify(out[i + 1]) === JSON.stringify(lines[i]), form + ' differs'));
      // The fragment is gone, so a reload starts as usual; a link is no file for Recent Files.
      expect(!(await calc.page.url()).includes('#'), 'fragment left: ' + (await calc.page.url()));
      expect(out[1].menu.RecentFiles1.enabled === false, 'Recent Files has an entry');
      expect(!calc.errors.length, 'page errors: ' + calc.errors.join('; '));
    } finally {
      await calc.close();
    }
  });

  await test('bout link: refused links each with their message, nothing changed or stored', async () => {
    const fresh = await CalcPage.open(browser, server.url);
    let start, stored;
    try {
      start = (await replay(fresh, 'dump frmmain'))[0];
      stored = await fresh.page.evaluate(() => Object.keys(localStorage).sort());
    } finally {
      await fresh.close();
    }
    const { link } = await sharedLink();
    const payload = link.split('#bout=1.')[1];
    const cases = [
      ['damaged', '#bout=1.' + payload.slice(0, 40) + '!!' + payload.slice(42), 'Cannot open the bout link: it is damaged.'],
      ['truncated', '#bout=1.' + payload.slice(0, Math.floor(payload.length / 8) * 4), 'Cannot open the bout link: it is cut short.'],
      ['newer', '#bout=2.' + payload, 'Cannot open the bout link: it was made by a newer version of the calculator (link version 2; this one reads up to 1).'],
      ['oversized', '#bout=1.' + raw(' '.repeat(1100 * 1024)), 'Cannot open the bout link: it unpacks to more than a bout plan (at most 1048576 bytes).'],
      ['not a plan', '#bout=1.' + raw('{"format":"pugnet-fighter","version":1}'), 'Cannot open the bout link: it is not a bout plan.'],
      ['script in it', '#bout=1.' + raw('<img src=x onerror="window.injected=1">'), 'Cannot open the bout link: it is not JSON text (error at byte 1).'],
    ];
    for (const [what, fragment, message] of cases) {
      const calc = await CalcPage.open(browser, server.url + fragment);
      try {
        const out = await replayOpened(calc, 'messages\ndump frmmain');
        const got = messagesOf(out[0]);
        expect(got.length === 1 && got[0] === message, `${what}: ${JSON.stringify(got)}`);
        expect(JSON.stringify(out[1]) === JSON.stringify(start), `${what}: the main window changed`);
        const now = await calc.page.evaluate(() => ({ keys: Object.keys(localStorage).sort(), injected: window.injected }));
        expect(JSON.stringify(now.keys) === JSON.stringify(stored), `${what}: storage ${JSON.stringify(now.keys)}`);
        expect(now.injected === undefined, `${what}: text from the link ran as HTML`);
      } finally {
        await calc.close();
      }
    }
  });

  await test('bout link: the desktop opens the page\'s link, the page opens the desktop\'s', async () => {
    if (!pugcalc) throw new Error('no pugcalc: set PUG_NATIVE_PUGCALC or PUG_PUGCALC');
    // Page to desktop.
    const { link, lines } = await sharedLink();
    const desktop = runPugcalc('open', `answer input ${JSON.stringify(link)}\nmenu OpenBoutLink1\nmessages\n${dumps}\n`);
    expect(desktop[0] === '{"messages":[]}', 'desktop: ' + desktop[0]);
    expectNoDiffs(compareOutput(desktop.slice(1).join('\n'), lines));
    // Desktop to page, with the address the desktop was given.
    const made = runPugcalc('share', setup + 'answer input https://pugnet.example/calc/\nmenu ShareBout1\nclipboard\n' + dumps + '\n');
    const desktopLink = JSON.parse(made[0]).clipboard;
    expect(desktopLink.startsWith('https://pugnet.example/calc/#bout=1.'), 'desktop link: ' + desktopLink.slice(0, 60));
    const calc = await CalcPage.open(browser, server.url + desktopLink.slice(desktopLink.indexOf('#')));
    try {
      const out = await replayOpened(calc, 'messages\n' + dumps);
      expect(!messagesOf(out[0]).length, 'no message: ' + messagesOf(out[0]));
      expectNoDiffs(compareOutput(made.slice(1).join('\n'), out.slice(1)));
    } finally {
      await calc.close();
    }
  });

  await test('bout link: on a phone the share sheet takes it; closed, nothing; refused, the clipboard', async () => {
    const calc = await CalcPage.open(browser, server.url, phoneUpright, (page) => page.evaluateOnNewDocument(() => {
      window.sheet = [];
      Object.defineProperty(navigator, 'share', { configurable: true, value: async (d) => {
        window.sheet.push({ title: d.title, url: d.url });
        if (window.shareFails) throw new DOMException('no', window.shareFails);
      } });
    }));
    try {
      const share = async (fails) => {
        await calc.page.evaluate((f) => { window.shareFails = f; }, fails);
        return replay(calc, 'menu ShareBout1\nmessages\nclipboard');
      };
      let out = await share(null);
      const sheet = await calc.page.evaluate(() => window.sheet);
      expect(sheet.length === 1 && sheet[0].url.startsWith(server.url + '#bout=1.'), 'sheet: ' + JSON.stringify(sheet).slice(0, 100));
      expect(!messagesOf(out[0]).length, 'sent: no message ' + messagesOf(out[0]));
      expect(JSON.parse(out[1]).clipboard === '', 'sent: nothing on the clipboard');
      out = await share('AbortError');
      expect(!messagesOf(out[0]).length && JSON.parse(out[1]).clipboard === '', 'closed: nothing');
      out = await share('NotAllowedError');
      expect(messagesOf(out[0])[0] === 'The link to this bout is on the clipboard.', 'refused: confirmed ' + messagesOf(out[0]));
      expect(JSON.parse(out[1]).clipboard === sheet[0].url, 'refused: the link on the clipboard');
    } finally {
      await calc.close();
    }
  });

  await test('content security policy: a planted inline script does not run, the page does', async () => {
    const index = (await (await fetch(server.url)).text())
      .replace('</body>', '<script>window.planted = true;</script></body>');
    const calc = await CalcPage.open(browser, server.url, undefined, async (page) => {
      await page.setRequestInterception(true);
      page.on('request', (r) => {
        if (r.url() === server.url) r.respond({ status: 200, contentType: 'text/html', body: index });
        else r.continue();
      });
    });
    try {
      const planted = await calc.page.evaluate(() => window.planted);
      expect(planted === undefined, 'the planted script ran');
      const d = await calc.dump('frmmain');
      expect(d.controls.lbldecision.text === 'Round is a 10-10 tie', 'the page computes: ' + d.controls.lbldecision.text);
      // The browser reports the refused script; that is the policy working, not a page error.
      calc.errors = calc.errors.filter((e) => !/Content Security Policy/.test(e));
    } finally {
      await calc.close();
    }
  });
}
