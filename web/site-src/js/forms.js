// The forms' windows: built from the program's description, changed as the program says.
// Program-made changes set element properties, which raise no events, so nothing comes back.
import { Input, state, send, activate, raise, formOf } from './state.js';
import { fontCss } from './texts.js';
import { buildControl, applyControl, showStale } from './controls.js';
import { buildCaptionLayer, showCaptionLayer } from './captions.js';
import { helpButton, installHelp } from './help.js';
import { buildMenuBar, menuButton, applyMenu, rebuildMenu, menuMemo, reopenMenu, closeMenu } from './menus.js';
import { onShortcut, onFormKey } from './menu_keys.js';
import { makeMovable, place, fit, onWindowKey, focusWindow, frontWindow } from './windows.js';
import { rgbToRgba } from './pixels.js';
import { startPhone, installPhone, drawResized, isPhone, arrange } from './phone.js';

export function build(desc) {
  document.title = desc.title;
  startPhone();
  state.designs = desc.forms;
  for (const fd of desc.forms) state.forms.push(buildForm(fd));
  document.addEventListener('keydown', onShortcut, true);
  document.addEventListener('pointerdown', (e) => {
    const open = state.openMenu;
    if (open && !open.form.el.querySelector('.pw-menubar').contains(e.target) &&
        !e.target.closest('.pw-menu-button') &&
        !(open.dropdown && open.dropdown.contains(e.target))) closeMenu();
  }, true);
  document.addEventListener('keydown', onWindowKey);
  window.addEventListener('resize', fit);
  installHelp(state.desk, controlOf, () => state.scale);
  installPhone((phone) => {
    fit();
    // Back on a wide screen the tool windows shown find their places again, and the pictures
    // the phone did not show are painted.
    if (phone) return;
    for (const f of state.forms) {
      if (!f.desc.main && !f.el.hidden) place(f);
      paintKept(f);
    }
  });
}

// The control an element belongs to, if any.
function controlOf(el) {
  const form = formOf(el);
  const c = form && el.closest('[data-control]');
  return c ? form.controls.find((x) => x && x.el === c) || null : null;
}

function buildForm(fd) {
  const form = { id: fd.id, desc: fd, controls: [], menuItems: [], placed: false, state: {} };
  const el = document.createElement('div');
  el.className = 'pw-window';
  el.dataset.form = fd.name;
  el.hidden = true;
  if (fd.main) { el.classList.add('pw-main'); state.mainForm = form; }
  el.style.zIndex = fd.stayOnTop ? String(++state.zTop) : '1';
  const title = document.createElement('div');
  title.className = 'pw-title';
  const caption = document.createElement('span');
  // Each window is a landmark named by its title; the main window's title is the page's heading.
  caption.id = 'pw-caption-' + fd.name;
  caption.setAttribute('role', 'heading');
  caption.setAttribute('aria-level', fd.main ? '1' : '2');
  el.setAttribute('role', 'region');
  el.setAttribute('aria-labelledby', caption.id);
  // On a phone the menu bar folds into a button of the title bar.
  if (fd.menu.length) title.append(menuButton(form));
  title.append(caption);
  title.append(helpButton());
  if (fd.closable && !fd.main) {
    const close = document.createElement('button');
    close.className = 'pw-close';
    close.type = 'button';
    close.title = 'Close';
    close.tabIndex = -1;
    close.textContent = '\u2715';
    close.addEventListener('click', () => send(Input.close, form.id, -1, 0, ''));
    title.append(close);
  }
  el.append(title);
  form.el = el;
  form.caption = caption;
  if (!fd.main) makeMovable(form, title);
  if (fd.menu.length) el.append(buildMenuBar(form, fd.menu));
  const client = document.createElement('div');
  client.className = 'pw-client';
  client.style.width = fd.width + 'px';
  client.style.height = fd.height + 'px';
  client.style.background = fd.color;
  fontCss(client, fd.font);
  el.append(client);
  form.client = client;
  el.addEventListener('pointerdown', () => activate(form), true);
  el.addEventListener('focusin', (e) => activate(form, e.target));
  el.addEventListener('keydown', (e) => onFormKey(form, e));
  state.desk.append(el);
  // A tool window not shown at start gets its controls once start-up is over (or when the
  // program first changes it): the main window comes first.
  if (fd.main || fd.state.visible) fill(form);
  else state.unfilled.push(form);
  applyForm(form, fd.state);
  return form;
}

// Builds a window's controls, in its keyboard order first.
function fill(form) {
  const fd = form.desc;
  form.filled = true;
  const ordered = fd.controls.filter((c) => c.tab >= 0).sort((a, b) => a.tab - b.tab);
  const rest = fd.controls.filter((c) => c.tab < 0);
  for (const cd of fd.controls) form.controls[cd.id] = null;
  for (const cd of ordered.concat(rest)) {
    const control = buildControl(form, cd);
    form.controls[cd.id] = control;
    form.client.append(control.el);
  }
  for (const c of form.controls) applyControl(form, c, c.desc.state);
  if (isPhone()) arrange(form);
}

// `form` with its controls, built now if they were not yet.
function filled(form) {
  if (!form.filled) {
    state.unfilled.splice(state.unfilled.indexOf(form), 1);
    fill(form);
  }
  return form;
}

// The windows left to fill, one a task, once the main window is on the screen.
export function fillRest() {
  const next = state.unfilled[0];
  if (!next) return;
  filled(next);
  setTimeout(fillRest, 0);
}

// One batch of the program's changes: [{form, control|menu?, state}].
// A rebuilt menu ({form, menuTree}) comes first: the changes after it name its new items.
export function update(changes) {
  const open = menuMemo();
  for (const ch of changes) {
    const form = state.forms[ch.form];
    // A window whose controls are not built yet keeps their latest state for when they are.
    if (!form.filled && 'control' in ch) {
      form.desc.controls.find((cd) => cd.id === ch.control).state = ch.state;
      continue;
    }
    if (!form.filled && ('menu' in ch || 'menuTree' in ch || ch.state.visible)) filled(form);
    if ('menuTree' in ch) rebuildMenu(form, ch.menuTree);
    else if ('control' in ch) applyControl(form, form.controls[ch.control], ch.state);
    else if ('menu' in ch) applyMenu(form.menuItems[ch.menu], ch.state);
    else applyForm(form, ch.state);
  }
  // An open menu shows its items as they are now.
  reopenMenu(open);
}

function applyForm(form, s) {
  const was = form.state;
  form.state = s;
  form.caption.textContent = s.caption;
  form.el.style.opacity = s.opacity >= 255 ? '' : String(s.opacity / 255);
  // Focus in a window that closes goes to the window then in front, as on the desktop.
  const refocus = !s.visible && was.visible && form.el.contains(document.activeElement);
  form.el.hidden = !s.visible;
  // The captions are laid out the first time they show: most players never see them.
  if (s.captionsShown && !form.captionLayer && form.desc.captions && form.desc.captions.length) {
    form.captionLayer = buildCaptionLayer(form.desc.captions, form.desc.width, form.desc.height);
    form.client.append(form.captionLayer);
  }
  showCaptionLayer(form.captionLayer, s.captionsShown);
  if (s.stale !== was.stale) showStale(form, s.stale);
  if (s.visible && !form.placed) place(form);
  if (s.visible && !was.visible) {
    raise(form);
    drawResized(form);
  }
  if (s.visible && s.active) {
    state.activeForm = form;
    for (const f of state.forms) f.el.classList.toggle('pw-inactive', f !== form);
    raise(form);
  }
  if (!s.visible && was.visible && state.activeForm === form) {
    state.activeForm = state.mainForm;
    if (state.mainForm) state.mainForm.el.classList.remove('pw-inactive');
  }
  if (refocus) setTimeout(() => {
    const front = frontWindow();
    if (front && !front.el.contains(document.activeElement)) focusWindow(front);
  }, 0);
  if (form === state.mainForm && s.visible) fit();
}

// An image control's picture: `rgb` holds width * height RGB triples, or is null for none.
export function picture(formId, controlId, rgb, width, height) {
  const c = filled(state.forms[formId]).controls[controlId];
  const canvas = c.el;
  canvas.width = width;
  canvas.height = height;
  if (!c.desc.stretch) {
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
  }
  c.unpainted = null;
  if (!rgb || !width || !height) return;
  // A picture in a window laid out for a phone is not shown: it is painted once it is.
  if (state.forms[formId].arranged && !canvas.closest('.pw-sheet')) {
    c.unpainted = rgb.slice();
    return;
  }
  paint(canvas, rgb, width, height);
}

// Paints the pictures a phone's layout kept unpainted, now that `form` shows its design.
export function paintKept(form) {
  for (const c of form.controls) {
    if (!c || !c.unpainted) continue;
    paint(c.el, c.unpainted, c.el.width, c.el.height);
    c.unpainted = null;
  }
}

function paint(canvas, rgb, width, height) {
  const ctx = canvas.getContext('2d');
  const image = ctx.createImageData(width, height);
  rgbToRgba(rgb, image.data);
  ctx.putImageData(image, 0, 0);
}
