// What the page's parts share: the forms as built, which one is active, the menu that is open,
// the desk's scale; and the calls into the program.
import { failed } from './life.js';

// The kinds of input the program takes (ui/web/web_view.h).
export const Input = { type: 1, choose: 2, click: 3, menu: 4, close: 5, ret: 6 };

// The room kept around the main window, in pixels.
export const margin = 8;

export const state = {
  desk: null,          // the #desk element, set when the view is made
  forms: [],           // by form id: {id, desc, el, caption, client, controls, menuItems, state}
  designs: [],         // every form's description, for placing the main window
  mainForm: null,
  activeForm: null,
  busy: 0,             // calls into the program in flight
  modalDepth: 0,       // dialogs open
  zTop: 100,           // the highest z-index given to a window that stays on top
  stack: [],           // the windows raised so far, from the back to the front
  openMenu: null,      // {form, top, dropdown}
  scale: 1,            // the desk's scale, below 1 on a narrow screen
  pending: Promise.resolve(),  // the last call into the program
  files: null,         // {fs, folder}: the program's file system and its folder for the user's files
  unfilled: [],        // windows whose controls are still to be built
};

export const timings = {
  start: performance.now(), started: null, inputs: [],
  advisorWorker: [], advisorSettled: null,  // a search's time in its worker; the last settling
};

// The program is waiting for the user (nothing in flight, no dialog open).
export function ready() {
  return !state.busy && !state.modalDepth;
}

// Sends the user's action to the program; null when it cannot take one now, else a promise
// of its end.
export function send(kind, form, control, value, text) {
  return call('pugweb_input', ['number', 'number', 'number', 'number', 'string'],
    [kind, form, control, value, text || '']);
}

// Calls the program's exported function `name`, which may wait for a dialog, as one action.
export function call(name, types, args) {
  if (!ready()) return null;
  state.busy++;
  const t0 = performance.now();
  let result;
  try {
    result = Module.ccall(name, null, types, args, { async: true });
  } catch (e) {
    state.busy--;
    failed(String(e && e.stack || e));
    return null;
  }
  const done = Promise.resolve(result).then(() => {
    state.busy--;
    timings.inputs.push(performance.now() - t0);
    if (timings.inputs.length > 1000) timings.inputs.shift();
  }, (e) => { state.busy--; failed(String(e && e.stack || e)); });
  state.pending = done;
  return done;
}

// The user brought `form` forward: the others look inactive and the program is told. `focused`
// is the element that took the focus, to be given it back when the window is returned to.
export function activate(form, focused) {
  // The menu bar is left with Escape: F6 comes back to the field, not to a menu.
  if (focused && !focused.closest('.pw-menubar')) form.lastFocus = focused;
  if (state.activeForm === form) { raise(form); return; }
  state.activeForm = form;
  for (const f of state.forms) f.el.classList.toggle('pw-inactive', f !== form);
  raise(form);
  if (ready()) Module.ccall('pugweb_activate', null, ['number'], [form.id]);
}

// Brings `form` to the front: in front of every other window of its kind, the windows that stay
// on top (the tool windows) in front of those that do not.
export function raise(form) {
  const stack = state.stack;
  const at = stack.indexOf(form);
  if (at === stack.length - 1 && at >= 0) return;
  if (at >= 0) stack.splice(at, 1);
  stack.push(form);
  let normal = 1, top = 100;
  for (const f of stack) f.el.style.zIndex = String(f.desc.stayOnTop ? ++top : normal++);
  state.zTop = Math.max(state.zTop, top);
}

export function usable(c) {
  return c.state.visible && c.state.enabled;
}

// The controls the keyboard reaches in a window now, in its keyboard order.
export function keyboardOrder(form) {
  return form.controls.filter((c) => c && c.focusable && usable(c))
    .sort((a, b) => a.desc.tab - b.desc.tab);
}

// The form whose window holds an element, or null.
export function formOf(el) {
  const w = el instanceof Element ? el.closest('.pw-window') : null;
  return w ? state.forms.find((f) => f.el === w) || null : null;
}
