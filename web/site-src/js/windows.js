// Where the windows go: the main window at the top left of the desk, scaled down to fit a
// narrow screen; tool windows as movable panels where the player last put them, else beside the
// main window where the page has room, else at their designed places. Also the keys that move
// between windows and close a tool window.
import { Input, state, margin, send, ready, keyboardOrder, formOf } from './state.js';
import { keptPosition, keepPosition, besideMain, onPage } from './positions.js';
import { isPhone, touchScreen } from './phone.js';

// Where a window first opens, in desk pixels: centred in the view, or where it was designed
// relative to the main window's design, kept inside the view. `view` is {width, height, top}
// (top: how far the page is scrolled); `main` is {left, top, desc} or null.
export function openingPlace(fd, width, height, view, main) {
  let x, y;
  if (fd.center) {
    x = (view.width - width) / 2;
    y = (view.height - height) / 2 + view.top;
  } else if (main) {
    // Designed positions are screen positions: kept relative to the main window's.
    x = (main.left || margin) + fd.left - main.desc.left;
    y = (main.top || margin) + fd.top - main.desc.top;
  } else {
    x = fd.left;
    y = fd.top;
  }
  x = Math.min(Math.max(x, 0), Math.max(0, view.width - width));
  y = Math.max(Math.min(y, view.top + view.height - height), 0);
  return { left: Math.round(x), top: Math.round(y) };
}

// Where the screen is wide enough (`room`: the width left of the main window's right edge), the
// main window keeps its designed distance from the tool windows designed to its left (the
// Decision Capture), as on the desktop.
export function mainLeft(main, designs, scale, room) {
  if (scale < 1) return margin;
  const lefts = designs.filter((d) => !d.main && !d.center).map((d) => d.left);
  if (!lefts.length) return margin;
  return Math.max(margin, Math.min(main.left - Math.min(...lefts) + margin, room));
}

export function place(form) {
  // A phone's sheets have no places; a window shown there is placed once on a wider screen.
  if (isPhone()) return;
  form.placed = true;
  if (form.desc.main) {
    placeMain();
    return;
  }
  const scale = state.scale;
  const view = {
    width: document.documentElement.clientWidth / scale,
    height: document.documentElement.clientHeight / scale,
    top: window.scrollY / scale,
  };
  const width = form.el.offsetWidth, height = form.el.offsetHeight;
  const at = form.desc.center ? null : toolPlace(form, width, height, view);
  const main = state.mainForm && {
    left: parseFloat(state.mainForm.el.style.left), top: parseFloat(state.mainForm.el.style.top),
    desc: state.mainForm.desc,
  };
  const { left, top } = at || openingPlace(form.desc, width, height, view, main);
  form.el.style.left = left + 'px';
  form.el.style.top = top + 'px';
}

// A tool window's place: where the player last put it while its title bar is reachable on this
// page, else beside the main window clear of the other tool windows shown; null for neither.
function toolPlace(form, width, height, view) {
  const size = { w: width, h: height };
  const page = { w: view.width, h: view.height };
  const kept = keptPosition(form.desc.name);
  if (kept && onPage(kept, size, page)) return { left: kept.x, top: kept.y };
  const main = state.mainForm;
  if (!main || main.el.hidden || !main.placed) return null;
  const taken = state.forms.filter((f) => f !== form && f !== main && !f.el.hidden && f.placed).map(box);
  const at = besideMain(box(main), size, page, taken, margin);
  return at && { left: at.x, top: at.y };
}

function box(form) {
  const el = form.el;
  return { x: parseFloat(el.style.left) || 0, y: parseFloat(el.style.top) || 0, w: el.offsetWidth, h: el.offsetHeight };
}

function placeMain() {
  const main = state.mainForm;
  const room = document.documentElement.clientWidth - main.el.offsetWidth - margin;
  main.el.style.left = Math.round(mainLeft(main.desc, state.designs, state.scale, room)) + 'px';
  main.el.style.top = margin + 'px';
}

// The main window is scaled down to fit a narrower screen (a phone held sideways).
export function fit() {
  const main = state.mainForm;
  if (!main) return;
  const desk = state.desk;
  // A phone's windows are laid out for its width: nothing to scale.
  if (isPhone()) {
    state.scale = 1;
    desk.style.transform = desk.style.width = desk.style.height = '';
    document.body.classList.remove('pw-wide');
    return;
  }
  // The layout viewport: on a phone the visual one grows when the page is zoomed out.
  const viewW = document.documentElement.clientWidth, viewH = document.documentElement.clientHeight;
  const width = main.el.offsetWidth + 2 * margin;
  // A finger needs room: on a touch screen the fields keep their designed size (every small
  // one at least 24 pixels from the next) and the page scrolls sideways instead.
  const touch = touchScreen();
  const s = touch ? 1 : Math.min(1, viewW / width);
  if (Math.abs(s - state.scale) < 0.001 && desk.style.transform) { placeMain(); return; }
  state.scale = s;
  placeMain();
  desk.style.transform = s < 1 ? 'scale(' + s + ')' : 'none';
  desk.style.width = (Math.max(viewW, width * s) / s) + 'px';
  document.body.classList.toggle('pw-wide', width * s > viewW + 1);
  desk.style.height = (Math.max(viewH, main.el.offsetHeight * s + 2 * margin) / s) + 'px';
}

// A tool window moves with its title bar, and stays within reach on the desk.
export function makeMovable(form, handle) {
  handle.addEventListener('pointerdown', (e) => {
    if (e.button !== 0 || e.target.closest('.pw-close, .pw-help') || isPhone()) return;
    e.preventDefault();
    const startX = e.clientX, startY = e.clientY;
    const left = parseFloat(form.el.style.left) || 0, top = parseFloat(form.el.style.top) || 0;
    handle.setPointerCapture(e.pointerId);
    const move = (ev) => {
      const scale = state.scale;
      const maxLeft = state.desk.clientWidth / scale - 40;
      const x = Math.min(Math.max(left + (ev.clientX - startX) / scale, 40 - form.el.offsetWidth), maxLeft);
      const y = Math.max(top + (ev.clientY - startY) / scale, 0);
      form.el.style.left = x + 'px';
      form.el.style.top = y + 'px';
    };
    const up = () => {
      const x = parseFloat(form.el.style.left), y = parseFloat(form.el.style.top);
      // A centred window opens centred again: only the others keep their places.
      if ((x !== left || y !== top) && !form.desc.center) keepPosition(form.desc.name, x, y);
      handle.removeEventListener('pointermove', move);
      handle.removeEventListener('pointerup', up);
      handle.removeEventListener('pointercancel', up);
    };
    handle.addEventListener('pointermove', move);
    handle.addEventListener('pointerup', up);
    handle.addEventListener('pointercancel', up);
  });
}

// The shown windows in the order the keyboard goes round them: the main window first, then the
// tool windows as the program lists them.
function shownWindows() {
  return state.forms.filter((f) => !f.el.hidden);
}

// The frontmost shown window, if any.
export function frontWindow() {
  const shown = state.stack.filter((f) => !f.el.hidden);
  return shown[shown.length - 1] || null;
}

// Focus goes back where it last was in the window, else to its first control in its keyboard
// order, else to its close button, else to the window itself.
export function focusWindow(form) {
  const last = form.lastFocus;
  if (last && last !== form.el && form.el.contains(last) && !last.disabled && last.getClientRects().length) {
    last.focus();
    return;
  }
  const first = keyboardOrder(form)[0];
  if (first) {
    first.focus.focus();
    if (first.desc.kind === 'edit') first.focus.select();
    return;
  }
  const close = form.el.querySelector('.pw-close');
  if (close) { close.focus(); return; }
  form.el.tabIndex = -1;
  form.el.focus();
}

// F6 and Shift+F6 move to the next and previous shown window; Escape closes the tool window that
// has the focus. Keys a menu, a dialog or a control has used are left alone.
export function onWindowKey(e) {
  if (e.defaultPrevented || !ready() || state.openMenu || e.ctrlKey || e.altKey || e.metaKey) return;
  const form = formOf(e.target);
  if (e.key === 'F6') {
    const shown = shownWindows();
    if (!shown.length) return;
    e.preventDefault();
    const at = shown.indexOf(form || state.activeForm);
    const step = e.shiftKey ? shown.length - 1 : 1;
    focusWindow(shown[at < 0 ? 0 : (at + step) % shown.length]);
  } else if (e.key === 'Escape' && !e.shiftKey && form && !form.desc.main && form.desc.closable) {
    e.preventDefault();
    send(Input.close, form.id, -1, 0, '');
  }
}
