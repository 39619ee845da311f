// Where the windows go: the main window at the top left of the desk, scaled down to fit a
// narrow screen; tool windows as movable panels at their designed places.
import { state, margin } from './state.js';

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
  y = Math.max(y, 0);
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
  const main = state.mainForm && {
    left: parseFloat(state.mainForm.el.style.left), top: parseFloat(state.mainForm.el.style.top),
    desc: state.mainForm.desc,
  };
  const at = openingPlace(form.desc, form.el.offsetWidth, form.el.offsetHeight, view, main);
  form.el.style.left = at.left + 'px';
  form.el.style.top = at.top + 'px';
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
  // The layout viewport: on a phone the visual one grows when the page is zoomed out.
  const viewW = document.documentElement.clientWidth, viewH = document.documentElement.clientHeight;
  const width = main.el.offsetWidth + 2 * margin;
  const s = Math.min(1, viewW / width);
  if (Math.abs(s - state.scale) < 0.001 && desk.style.transform) { placeMain(); return; }
  state.scale = s;
  placeMain();
  desk.style.transform = s < 1 ? 'scale(' + s + ')' : 'none';
  desk.style.width = (viewW / s) + 'px';
  desk.style.height = (Math.max(viewH, main.el.offsetHeight * s + 2 * margin) / s) + 'px';
}

// A tool window moves with its title bar, and stays within reach on the desk.
export function makeMovable(form, handle) {
  handle.addEventListener('pointerdown', (e) => {
    if (e.button !== 0 || e.target.closest('.pw-close')) return;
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
      handle.removeEventListener('pointermove', move);
      handle.removeEventListener('pointerup', up);
      handle.removeEventListener('pointercancel', up);
    };
    handle.addEventListener('pointermove', move);
    handle.addEventListener('pointerup', up);
    handle.addEventListener('pointercancel', up);
  });
}
