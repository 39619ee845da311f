// axe-core on the calculator's page: the rules run on the page as it stands (the shown windows,
// an open menu or dialog; hidden windows are left out by axe itself), the violations returned in
// a compact form that names the window and control of every element.
import fs from 'node:fs';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

export const axeVersion = require('axe-core/package.json').version;

// Lower-case '#rrggbb' for either spelling of a pair's colours.
const hex = (c) => String(c).trim().toLowerCase();

// Runs axe-core in `page` (puppeteer) on `context` (a selector or axe context; the whole
// document by default). Returns [{rule, impact, help, nodes: [{target, where, control, html,
// fg, bg, ratio, needed}]}], one entry per failing rule; fg/bg/ratio/needed only for
// color-contrast. `where` is the form of the window (frmmain, ...), 'dialog', 'menu' (an open
// menu's list) or 'page'.
// `allowedContrast` lists [fg, bg] pairs ('#rrggbb') that color-contrast accepts: the designed
// colours of a layout; no other rule is affected. `enable` names rules axe leaves off by default
// (target-size for a touch screen).
export async function runAxe(page, { context = null, allowedContrast = [], enable = [] } = {}) {
  if (!(await page.evaluate(() => typeof window.axe === 'object'))) await page.evaluate(axeSource);
  const violations = await page.evaluate(async (context, enable) => {
    const rules = Object.fromEntries(enable.map((id) => [id, { enabled: true }]));
    const result = await window.axe.run(context || document, { resultTypes: ['violations'], rules });
    const element = (target) => {
      // A target is a list of selectors through shadow roots and frames; the page has neither.
      try { return document.querySelector(target[target.length - 1]); } catch { return null; }
    };
    return result.violations.map((v) => ({
      rule: v.id,
      impact: v.impact,
      help: v.help,
      nodes: v.nodes.map((n) => {
        const el = element(n.target);
        const form = el && el.closest('.pw-window');
        const control = el && el.closest('[data-control]');
        const out = {
          target: n.target.join(' >>> '),
          where: form ? form.dataset.form : !el ? 'page'
            : el.closest('.pw-dialog') ? 'dialog' : el.closest('.pw-dropdown') ? 'menu' : 'page',
          control: control ? control.dataset.control : null,
          html: n.html.length > 100 ? n.html.slice(0, 97) + '...' : n.html,
        };
        const data = v.id === 'color-contrast' && n.any[0] && n.any[0].data;
        if (data) {
          Object.assign(out, { fg: data.fgColor, bg: data.bgColor, ratio: data.contrastRatio,
            needed: data.expectedContrastRatio });
        }
        return out;
      }),
    }));
  }, context, enable);
  const allowed = new Set(allowedContrast.map(([fg, bg]) => `${hex(fg)}/${hex(bg)}`));
  return violations.map((v) => (v.rule !== 'color-contrast' ? v : {
    ...v, nodes: v.nodes.filter((n) => !allowed.has(`${hex(n.fg)}/${hex(n.bg)}`)),
  })).filter((v) => v.nodes.length);
}

// One line per element: "rule (impact) where control-or-selector [fg on bg ratio:1, needs n:1]".
export function describe(violations) {
  const lines = [];
  for (const v of violations) {
    for (const n of v.nodes) {
      const colours = n.fg ? ` ${n.fg} on ${n.bg} ${n.ratio}:1, needs ${n.needed}` : '';
      lines.push(`${v.rule} (${v.impact}) ${n.where} ${n.control || n.target}${colours}`);
    }
  }
  return lines;
}

// The check the browser test runs on a CalcPage as it stands: the violations as lines, none when
// the page passes. `allowedContrast` and `enable` as for runAxe.
export async function checkWindows(calc, { allowedContrast = [], enable = [] } = {}) {
  return describe(await runAxe(calc.page, { allowedContrast, enable }));
}
