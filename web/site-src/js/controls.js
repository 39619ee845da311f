// A form's controls: the element each kind is shown as, and the program's state applied to it.
import { Input, send } from './state.js';
import { mnemonic, fontCss } from './texts.js';
import { drawChart } from './chart.js';
import { describeControl, markUnusable } from './help.js';

export function buildControl(form, cd) {
  const control = { desc: cd, state: {} };
  let el;
  switch (cd.kind) {
    case 'edit':
      el = document.createElement('input');
      el.type = 'text';
      el.className = 'pw-c pw-edit';
      el.spellcheck = false;
      el.autocomplete = 'off';
      // Every field typed into takes a number: a phone shows its number pad.
      el.inputMode = 'decimal';
      // Limits typing only: a longer text the program sets is kept, as on the desktop.
      if (cd.maxLength > 0) el.maxLength = cd.maxLength;
      el.style.textAlign = cd.align;
      el.addEventListener('input', (e) => {
        if (e.isComposing) return;
        if (!send(Input.type, form.id, cd.id, 0, el.value)) el.value = control.state.text;
      });
      el.addEventListener('compositionend', () => send(Input.type, form.id, cd.id, 0, el.value));
      break;
    case 'list':
      el = document.createElement('select');
      el.className = 'pw-c pw-list';
      for (const item of cd.items) el.add(new Option(item));
      el.addEventListener('change', () => {
        if (!send(Input.choose, form.id, cd.id, el.selectedIndex, '')) el.selectedIndex = control.state.index;
      });
      break;
    case 'check':
    case 'radio': {
      el = document.createElement('label');
      el.className = 'pw-c pw-' + cd.kind;
      const box = document.createElement('input');
      box.type = cd.kind === 'check' ? 'checkbox' : 'radio';
      const text = document.createElement('span');
      text.textContent = cd.caption;
      el.append(box, text);
      el.style.background = form.desc.color;
      box.addEventListener('click', () => {
        if (!send(Input.click, form.id, cd.id, 0, '')) box.checked = control.state.checked;
      });
      control.box = box;
      control.focusTarget = box;
      break;
    }
    case 'button':
      el = document.createElement('button');
      el.type = 'button';
      el.className = 'pw-c pw-button' + (cd.isDefault ? ' pw-default' : '');
      el.addEventListener('click', () => send(Input.click, form.id, cd.id, 0, ''));
      break;
    case 'label':
      el = document.createElement('div');
      el.className = 'pw-c pw-label' + (cd.autoSize ? '' : ' pw-fixed');
      el.style.textAlign = cd.align;
      if (!cd.transparent) el.style.background = form.desc.color;
      break;
    case 'listbox':
      el = document.createElement('select');
      el.className = 'pw-c pw-listbox';
      el.size = Math.max(2, Math.floor(cd.h / 14));
      el.addEventListener('change', () => {
        if (el.selectedIndex >= 0 && !send(Input.choose, form.id, cd.id, el.selectedIndex, ''))
          el.selectedIndex = control.state.index;
      });
      break;
    case 'memo':
      el = document.createElement('textarea');
      el.className = 'pw-c pw-memo';
      el.readOnly = true;
      el.spellcheck = false;
      el.style.overflowY = cd.scroll ? 'scroll' : 'hidden';
      el.style.textAlign = cd.align;
      break;
    case 'image':
      el = document.createElement('canvas');
      el.className = 'pw-c pw-image';
      el.width = 0;
      el.height = 0;
      break;
    case 'bevel':
      el = document.createElement('div');
      el.className = 'pw-c pw-bevel';
      break;
    case 'table': {
      el = document.createElement('div');
      el.className = 'pw-c pw-table';
      const table = document.createElement('table');
      const head = table.createTHead().insertRow();
      for (const c of cd.columns) {
        const th = document.createElement('th');
        th.textContent = c;
        head.append(th);
      }
      control.body = table.createTBody();
      el.append(table);
      break;
    }
    case 'chart':
      el = document.createElement('div');
      el.className = 'pw-c pw-chart';
      break;
    default:
      el = document.createElement('div');
      el.className = 'pw-c';
  }
  el.dataset.control = cd.name;
  el.style.left = cd.x + 'px';
  el.style.top = cd.y + 'px';
  if (!(cd.kind === 'label' && cd.autoSize)) {
    el.style.width = cd.w + 'px';
    el.style.height = cd.h + 'px';
  }
  fontCss(el, cd.font);
  // Pictures, labels and bevels lie beneath every control that takes input.
  const flat = cd.kind === 'image' || cd.kind === 'label' || cd.kind === 'bevel';
  el.style.zIndex = flat ? '1' : '2';
  const focus = control.focusTarget || el;
  const focusable = !flat && cd.kind !== 'chart';
  if (focusable && cd.tab < 0) focus.tabIndex = -1;
  control.focusable = focusable && cd.tab >= 0;
  control.el = el;
  control.focus = focus;
  describeControl(form, control);
  return control;
}

// While one input is unusable the results no longer follow the inputs: they are shown faded,
// with their colours and enabled state kept.
export function showStale(form, on) {
  form.el.classList.toggle('pw-stale-results', on);
  for (const c of form.controls) if (c && c.desc.result) c.el.classList.toggle('pw-stale', on);
}

export function applyControl(form, c, s) {
  const cd = c.desc, el = c.el;
  const was = c.state;
  c.state = s;
  el.hidden = !s.visible;
  if (c.cell) c.cell.hidden = !s.visible;
  markUnusable(c, s.unusable, s.tip);
  el.style.color = s.color;
  switch (cd.kind) {
    case 'edit':
      el.disabled = !s.enabled;
      el.readOnly = s.readOnly;
      if (el.value !== s.text) el.value = s.text;
      break;
    case 'list':
      el.disabled = !s.enabled;
      if (el.selectedIndex !== s.index) el.selectedIndex = s.index;
      break;
    case 'check':
    case 'radio':
      c.box.disabled = !s.enabled;
      c.box.checked = s.checked;
      el.classList.toggle('pw-disabled', !s.enabled);
      break;
    case 'button': {
      el.disabled = !s.enabled;
      if (was.caption !== s.caption) {
        const m = mnemonic(s.caption);
        el.replaceChildren(m.frag);
        c.key = m.key;
      }
      break;
    }
    case 'label':
      if (el.textContent !== s.caption) el.textContent = s.caption;
      break;
    case 'listbox': {
      el.disabled = !s.enabled;
      const same = was.items && was.items.length === s.items.length &&
        was.items.every((t, i) => t === s.items[i]);
      if (!same) {
        el.replaceChildren(...s.items.map((t) => new Option(t)));
      }
      if (el.selectedIndex !== s.index) el.selectedIndex = s.index;
      break;
    }
    case 'memo': {
      el.disabled = !s.enabled;
      const text = s.lines.join('\n');
      if (el.value !== text) {
        const before = was.lines ? was.lines.length : 0;
        const scroll = el.scrollTop;
        el.value = text;
        // An added line is scrolled into view, as a log is read from its end.
        el.scrollTop = s.lines.length > before ? el.scrollHeight : scroll;
      }
      break;
    }
    case 'table': {
      const body = c.body;
      const rows = s.rows;
      while (body.rows.length > rows.length) body.deleteRow(-1);
      rows.forEach((row, i) => {
        const tr = i < body.rows.length ? body.rows[i] : body.insertRow();
        while (tr.cells.length > row.length) tr.deleteCell(-1);
        row.forEach((cell, k) => {
          const td = k < tr.cells.length ? tr.cells[k] : tr.insertCell();
          if (td.textContent !== cell) td.textContent = cell;
        });
      });
      break;
    }
    case 'chart':
      drawChart(c, s.series);
      break;
    default:
      break;
  }
}
