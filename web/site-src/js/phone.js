// The phone layout: on a narrow screen (or a phone held sideways) each window shows its controls
// in cards, one column of them in the window's keyboard order (phone_layouts.js), the main
// window's round results in a strip that stays in view while the player types; tool windows
// and dialogs become sheets over the whole screen. The controls are the same elements, moved
// into the cards and back, so the program's changes, names and help reach them as before.
import { Input, state, send } from './state.js';
import { phoneLayouts } from './phone_layouts.js';
import { drawChart } from './chart.js';

// Phones in portrait (and narrow browser windows), and phones held sideways.
export const phoneQuery = '(max-width: 660px), (pointer: coarse) and (max-height: 500px)';

// A screen worked by a finger (a phone, a tablet), whatever the layout.
export function touchScreen() {
  return window.matchMedia('(pointer: coarse)').matches;
}

export function isPhone() {
  return document.body.classList.contains('pw-phone');
}

// Whether the page starts in the phone layout: then the windows are built without the
// desktop's placing, which a phone would only lay out to throw away.
export function startPhone() {
  document.body.classList.toggle('pw-phone', window.matchMedia(phoneQuery).matches);
}

// Follows the screen: `changed` runs after every switch (the desk's scale and places).
export function installPhone(changed) {
  const media = window.matchMedia(phoneQuery);
  let current = null;
  const apply = () => {
    const on = media.matches;
    if (on === current) return;
    current = on;
    document.body.classList.toggle('pw-phone', on);
    for (const form of state.forms) {
      if (on) arrange(form);
      else restore(form);
    }
    // After the first frame: the width it reads needs a layout, which start-up has not made yet.
    requestAnimationFrame(() => sizeCharts(current));
    changed(on);
  };
  media.addEventListener('change', apply);
  apply();
  window.addEventListener('resize', () => { if (current) sizeCharts(true); });
}

// A chart drawn at the width a phone gives it, not scaled from its design: its text keeps its
// size. A hidden window's chart is drawn when the window shows (drawResized).
function sizeCharts(on) {
  const w = Math.round(Math.min(Math.max(document.documentElement.clientWidth - 38, 280), 720));
  for (const form of state.forms) {
    for (const c of form.controls) {
      if (!c || c.desc.kind !== 'chart') continue;
      const size = on ? { w, h: Math.round(Math.min(w * 0.7, 360)) } : null;
      if (JSON.stringify(size) === JSON.stringify(c.phoneSize || null)) continue;
      c.phoneSize = size;
      c.resized = true;
    }
    if (!form.el.hidden) drawResized(form);
  }
}

// Draws the charts of `form` whose size changed while it was hidden.
export function drawResized(form) {
  for (const c of form.controls) {
    if (!c || !c.resized) continue;
    c.resized = false;
    if (c.state.series) drawChart(c, c.state.series);
  }
}

// Moves a window's controls into its cards (a window whose controls are not built yet is
// arranged once they are).
export function arrange(form) {
  const layout = phoneLayouts[form.desc.name];
  if (!layout || !form.filled) return;
  if (!form.phone) {
    form.designOrder = [...form.client.children];
    form.phone = buildSheet(form, layout);
    form.el.append(form.phone.body);
  }
  for (const [control, slot] of form.phone.slots) slot.append(control.el);
  form.arranged = true;
  form.el.classList.add('pw-arranged');
}

// Back to the designed window: every control where it was built, in its keyboard order.
function restore(form) {
  if (!form.arranged) return;
  form.client.append(...form.designOrder);
  form.arranged = false;
  form.el.classList.remove('pw-arranged');
}

const byName = (form, name) => form.controls.find((c) => c && c.desc.name === name);

// The caption the desktop writes beside a field over the main window's picture, if any.
function fieldCaption(form, cd) {
  const caps = form.desc.captions || [];
  const c = caps.find((x) => x.x === cd.x && x.y === cd.y && x.w === cd.w && x.h === cd.h);
  return c ? c.text : '';
}

// A cell's visible label: the field's caption, else its help name without the fighter, which
// the card's title gives.
function labelText(form, cd) {
  return fieldCaption(form, cd) || cd.helpName.replace(/^Fighter [AB]:? /, '');
}

function buildSheet(form, layout) {
  const slots = [];
  const body = document.createElement('div');
  body.className = 'pw-sheet';
  const place = (control, into) => {
    const slot = into || document.createElement('div');
    slot.classList.add('pw-slot');
    slots.push([control, slot]);
    return slot;
  };
  if (layout.strip) body.append(buildStrip(form, layout.strip, place));
  for (const card of layout.cards) body.append(buildCard(form, card, place));
  return { body, slots };
}

// The round's figures a keystroke changes, kept in view at the top of the screen.
function buildStrip(form, items, place) {
  const strip = document.createElement('div');
  strip.className = 'pw-strip';
  for (const [label, name] of items) {
    const cell = document.createElement('div');
    cell.className = 'pw-strip-cell' + (label ? '' : ' pw-strip-wide');
    if (label) cell.append(captionSpan(label));
    cell.append(place(byName(form, name)));
    strip.append(cell);
  }
  return strip;
}

function captionSpan(text) {
  const span = document.createElement('span');
  span.className = 'pw-cell-label';
  span.setAttribute('aria-hidden', 'true');
  span.textContent = text;
  return span;
}

function buildCard(form, card, place) {
  const section = document.createElement('section');
  section.className = 'pw-card';
  if (card.title) {
    const title = document.createElement('h2');
    title.className = 'pw-card-title';
    const label = byName(form, card.title);
    if (label) title.append(place(label, document.createElement('span')));
    else title.textContent = card.title;
    section.append(title);
  }
  if (card.table) section.append(buildTable(form, card, place));
  const grid = document.createElement('div');
  grid.className = 'pw-cells';
  for (const item of card.cells || []) grid.append(buildCell(form, item, place));
  section.append(grid);
  return section;
}

// Rows of results, a column per fighter.
function buildTable(form, card, place) {
  const table = document.createElement('div');
  table.className = 'pw-results';
  for (const head of card.table) table.append(captionSpan(head));
  for (const [label, ...names] of card.rows) {
    table.append(captionSpan(label));
    for (const name of names) table.append(place(byName(form, name)));
  }
  return table;
}

function buildCell(form, item, place) {
  const cell = document.createElement('div');
  cell.className = 'pw-cell';
  if (item.head) {
    cell.classList.add('pw-wide', 'pw-head');
    const label = byName(form, item.head);
    if (label) cell.append(place(label));
    else cell.textContent = item.head;
    return cell;
  }
  const [names, ...options] = Array.isArray(item) ? item : [item];
  for (const o of options) cell.classList.add('pw-' + o);
  const [labelName, fieldName] = names.includes(':') ? names.split(':') : [null, names];
  const field = byName(form, fieldName);
  const kind = field.desc.kind;
  if (labelName) cell.append(place(byName(form, labelName)));
  else if (kind === 'edit' || kind === 'list') cell.append(captionSpan(labelText(form, field.desc)));
  const slot = place(field);
  // The cell goes with its field when the program hides it.
  field.cell = cell;
  cell.hidden = !!field.el.hidden;
  if (options.includes('minus')) {
    const row = document.createElement('div');
    row.className = 'pw-signed';
    row.append(slot, signKey(form, field));
    cell.append(row);
  } else {
    cell.append(slot);
  }
  return cell;
}

// A key that puts a minus sign before the number or takes it away: a phone's number pad may
// have none. It keeps the focus, and the pad, in the field.
function signKey(form, control) {
  const key = document.createElement('button');
  key.type = 'button';
  key.className = 'pw-sign';
  key.textContent = '\u00b1';
  key.tabIndex = -1;
  key.setAttribute('aria-label', 'Minus sign for ' + control.desc.helpName);
  key.addEventListener('pointerdown', (e) => e.preventDefault());
  key.addEventListener('click', () => {
    const el = control.el;
    if (el.disabled || el.readOnly) return;
    const text = el.value.startsWith('-') ? el.value.slice(1) : '-' + el.value;
    el.value = text;
    if (!send(Input.type, form.id, control.desc.id, 0, text)) el.value = control.state.text;
  });
  return key;
}
