// The keys of the menus and windows: the shortcuts, Alt and an access key, F10 or Alt alone,
// the arrows, Home, End, Enter and Escape in the bar and its lists; also the keys a window
// handles itself (Tab within it, Return for its default button, Alt and a button's letter).
import { Input, state, send, ready, usable, keyboardOrder } from './state.js';
import { parseMnemonic } from './texts.js';
import { choose, closeMenu, closeSubs, entriesOf, itemOf, keyboardHome, markMenuShown, openSub, openTop, shownTops } from './menus.js';

// The menu bar taken by the keyboard (F10, Alt alone): its first menu has the focus, no list
// is open.
export function focusBar(form, entry) {
  const back = state.openMenu ? state.openMenu.back : keyboardHome();
  closeMenu(false);
  const tops = shownTops(form);
  entry = entry || tops[0];
  if (!entry) return;
  state.openMenu = { form, top: entry, dropdown: null, back };
  markMenuShown();
  entry.el.classList.add('pw-focus');
  entry.el.focus({ preventScroll: true });
}

export function focusEntry(box, i) {
  const entries = entriesOf(box);
  for (const x of box.querySelectorAll(':scope > .pw-entry')) x.classList.remove('pw-focus');
  const e = entries[i];
  if (!e) { box.focus({ preventScroll: true }); return; }
  e.classList.add('pw-focus');
  itemOf(e).focus({ preventScroll: true });
}

// The list the keyboard is in: the deepest open submenu that holds the focus, else the open
// top's list.
function currentList(dropdown) {
  const a = document.activeElement;
  const inList = a && a.closest && a.closest('.pw-dropdown');
  return inList && dropdown.contains(inList) ? inList : dropdown;
}

// The entry with access key `key` in `box`, if one.
function entryByKey(form, box, key) {
  return entriesOf(box).find((row) => {
    const entry = form.menuItems.find((m) => m && m.el === row);
    return entry && parseMnemonic(entry.desc.caption).key === key;
  });
}

// Keys while the menu bar has the keyboard; true when the key was the menu's.
function menuKey(e) {
  const open = state.openMenu;
  const { form, top, dropdown } = open;
  const tops = shownTops(form);
  const step = (d) => tops[(tops.indexOf(top) + d + tops.length) % tops.length];
  // Moving along the bar with a list open opens the next list; a command or a disabled menu
  // is only highlighted, never run.
  const goTo = (t) => {
    if (t.desc.items.length && t.state.enabled) openTop(form, t, 'first');
    else focusBar(form, t);
  };
  if (!dropdown) {
    // The bar has the focus, no list is open.
    switch (e.key) {
      case 'ArrowLeft': focusBar(form, step(-1)); return true;
      case 'ArrowRight': focusBar(form, step(1)); return true;
      case 'Home': focusBar(form, tops[0]); return true;
      case 'End': focusBar(form, tops[tops.length - 1]); return true;
      case 'ArrowDown': case 'ArrowUp':
        if (top.desc.items.length) openTop(form, top, 'first');
        return true;
      case 'Enter': case ' ':
        if (top.state.enabled) openTop(form, top, 'first');
        return true;
      case 'Escape': case 'F10': closeMenu(); return true;
      case 'Tab': closeMenu(); return true;
      default: {
        if (e.key.length !== 1 || e.ctrlKey || e.metaKey) return false;
        const t = tops.find((m) => m.key === e.key.toLowerCase());
        if (t) openTop(form, t, 'first');
        return true;
      }
    }
  }
  const list = currentList(dropdown);
  const entries = entriesOf(list);
  const at = entries.findIndex((r) => itemOf(r) === document.activeElement);
  const row = entries[at];
  const entryOf = (el) => form.menuItems.find((m) => m && m.el === el);
  const enter = (r) => {
    const entry = entryOf(r);
    if (!entry) return;
    if (entry.desc.items.length) {
      const sub = openSub(form, list, r, entry.desc, entry);
      if (sub) focusEntry(sub, 0);
    } else {
      choose(form, entry.desc);
    }
  };
  switch (e.key) {
    case 'ArrowDown': focusEntry(list, at < 0 ? 0 : (at + 1) % entries.length); return true;
    case 'ArrowUp': focusEntry(list, at <= 0 ? entries.length - 1 : at - 1); return true;
    case 'Home': focusEntry(list, 0); return true;
    case 'End': focusEntry(list, entries.length - 1); return true;
    case 'Enter': case ' ':
      if (row) enter(row);
      return true;
    case 'ArrowRight':
      if (row && row.classList.contains('pw-submenu')) { enter(row); return true; }
      goTo(step(1));
      return true;
    case 'ArrowLeft':
      if (list !== dropdown) { backToRow(list); return true; }
      goTo(step(-1));
      return true;
    case 'Escape':
      // A submenu closes to its row; a list to its menu in the bar.
      if (list !== dropdown) backToRow(list);
      else focusBar(form, top);
      return true;
    case 'Tab': case 'F10': closeMenu(); return true;
    default: {
      if (e.key.length !== 1 || e.ctrlKey || e.metaKey || e.altKey) return false;
      const r = entryByKey(form, list, e.key.toLowerCase());
      if (r) { focusEntry(list, entries.indexOf(r)); enter(r); }
      return true;
    }
  }
}

function backToRow(sub) {
  const row = sub.parentElement;
  const list = row.parentElement;
  closeSubs(list);
  focusEntry(list, entriesOf(list).indexOf(row));
}

// A key press as the menus write shortcuts: "Ctrl+Shift+S", "Ctrl+F5" (Cmd counts as Ctrl).
export function shortcutOf(e) {
  const parts = [];
  if (e.ctrlKey || e.metaKey) parts.push('Ctrl');
  if (e.altKey) parts.push('Alt');
  if (e.shiftKey) parts.push('Shift');
  parts.push(e.key.length === 1 ? e.key.toUpperCase() : e.key);
  return parts.join('+');
}

// An item is chosen only when it and every menu above it are shown and enabled.
export function reachable(form, item) {
  const path = [];
  const find = (items) => {
    for (const i of items) {
      path.push(i);
      if (i === item || find(i.items)) return true;
      path.pop();
    }
    return false;
  };
  find(form.desc.menu);
  return path.every((i) => form.menuItems[i.id].state.visible && form.menuItems[i.id].state.enabled);
}

// Alt pressed and released with no other key between takes the menu bar, as on the desktop.
let altAlone = false;

// The page-wide handlers for Alt alone: a click or leaving the page (Alt+Tab) in between is no
// Alt alone.
export function installMenuKeys() {
  document.addEventListener('keyup', onMenuKeyUp, true);
  document.addEventListener('pointerdown', () => { altAlone = false; }, true);
  window.addEventListener('blur', () => { altAlone = false; });
}

function onMenuKeyUp(e) {
  if (e.key !== 'Alt' || !altAlone) return;
  altAlone = false;
  if (!ready()) return;
  e.preventDefault();
  if (state.openMenu) { closeMenu(); return; }
  const form = state.activeForm || state.mainForm;
  if (form && form.desc.menu.length) focusBar(form);
}

// The page's keys, before any control sees them: the menus of the active window.
export function onShortcut(e) {
  altAlone = e.key === 'Alt' && !e.ctrlKey && !e.shiftKey && !e.metaKey && !e.repeat;
  if (!ready()) return;
  if (state.openMenu && !e.altKey && menuKey(e)) { e.preventDefault(); e.stopPropagation(); return; }
  const form = state.activeForm || state.mainForm;
  if (!form || !form.desc.menu.length) return;
  if (e.key === 'F10' && !e.ctrlKey && !e.altKey && !e.shiftKey && !e.metaKey) {
    e.preventDefault();
    e.stopPropagation();
    focusBar(form);
    return;
  }
  if (e.ctrlKey || e.metaKey) {
    // The menu's shortcuts win over the editing keys (Ctrl+A) and the browser's (Ctrl+R).
    const pressed = shortcutOf(e);
    for (const entry of form.menuItems) {
      if (!entry || !entry.desc.shortcut || entry.desc.shortcut !== pressed) continue;
      if (!reachable(form, entry.desc)) continue;
      e.preventDefault();
      e.stopPropagation();
      closeMenu();
      send(Input.menu, form.id, -1, entry.desc.id, '');
      return;
    }
  } else if (e.altKey && e.key.length === 1) {
    const key = e.key.toLowerCase();
    for (const entry of form.menuItems) {
      if (entry && entry.top && entry.key === key && entry.state.visible) {
        e.preventDefault();
        e.stopPropagation();
        openTop(form, entry, 'menu');
        return;
      }
    }
  }
}

// A window's own keys: Tab within its controls, Return for its default button, Alt and a
// button's access key.
export function onFormKey(form, e) {
  if (!ready()) return;
  if (e.key === 'Tab' && !e.ctrlKey && !e.altKey) {
    // The keyboard order goes round within the window, as in a desktop window.
    const order = keyboardOrder(form);
    if (!order.length) return;
    const at = order.findIndex((c) => c.focus === document.activeElement);
    const next = at < 0 ? 0 : (at + (e.shiftKey ? order.length - 1 : 1)) % order.length;
    order[next].focus.focus();
    if (order[next].desc.kind === 'edit') order[next].focus.select();
    e.preventDefault();
    return;
  }
  if (e.key === 'Enter' && !e.ctrlKey && !e.altKey && !e.shiftKey && !e.metaKey) {
    const t = e.target;
    if (t.tagName === 'BUTTON' || t.tagName === 'TEXTAREA' || t.tagName === 'SELECT') return;
    const def = form.controls.find((c) => c && c.desc.kind === 'button' && c.desc.isDefault);
    if (def && usable(def)) {
      e.preventDefault();
      send(Input.ret, form.id, -1, 0, '');
    }
    return;
  }
  if (e.altKey && !e.ctrlKey && e.key.length === 1) {
    // Alt and a button's underlined letter click it.
    const key = e.key.toLowerCase();
    const b = form.controls.find((c) => c && c.desc.kind === 'button' && c.key === key && usable(c));
    if (b) { e.preventDefault(); send(Input.click, form.id, b.desc.id, 0, ''); }
  }
}
