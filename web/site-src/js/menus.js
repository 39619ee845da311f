// Menus: the menu bar, its dropdowns and submenus, opened and closed. The menus carry the ARIA
// roles of a desktop menu bar, so that a screen reader announces them as one; the keys that
// reach them are in menu_keys.js.
import { Input, state, send } from './state.js';
import { mnemonic, fontCss } from './texts.js';
import { focusBar, focusEntry } from './menu_keys.js';

let nextId = 0;
const uid = (what) => `pw-${what}-${++nextId}`;

// The title bar's menu button, shown on a phone in place of the bar: it shows the bar's menus
// as a list, or hides them.
export function menuButton(form) {
  const b = document.createElement('button');
  b.type = 'button';
  b.className = 'pw-menu-button';
  b.textContent = '\u2630';
  b.setAttribute('aria-label', 'Menu');
  b.setAttribute('aria-haspopup', 'menu');
  b.setAttribute('aria-expanded', 'false');
  b.addEventListener('click', () => {
    if (state.openMenu && state.openMenu.form === form) closeMenu();
    else focusBar(form);
  });
  form.menuButton = b;
  return b;
}

// Marks the window whose menus are open or have the keyboard: a phone shows its bar then (and
// puts away what lies over the screen's foot).
export function markMenuShown() {
  document.body.classList.toggle('pw-menus-open', !!state.openMenu);
  for (const f of state.forms) {
    const on = !!state.openMenu && state.openMenu.form === f;
    f.el.classList.toggle('pw-menu-shown', on);
    if (f.menuButton) f.menuButton.setAttribute('aria-expanded', String(on));
  }
}

export function buildMenuBar(form, items) {
  const bar = document.createElement('div');
  bar.className = 'pw-menubar';
  bar.setAttribute('role', 'menubar');
  for (const item of items) {
    const top = document.createElement('div');
    top.className = 'pw-top';
    top.id = uid('menu');
    top.setAttribute('role', 'menuitem');
    top.tabIndex = -1;
    const m = mnemonic(item.caption);
    top.append(m.frag);
    top.dataset.menu = item.name;
    if (item.items.length) {
      top.dataset.items = String(item.items.length);
      top.setAttribute('aria-haspopup', 'menu');
      top.setAttribute('aria-expanded', 'false');
    }
    const entry = { desc: item, el: top, top: true, key: m.key, state: {} };
    form.menuItems[item.id] = entry;
    const toggle = () => {
      const open = state.openMenu;
      if (open && open.top === entry && open.dropdown) { closeMenu(); return; }
      openTop(form, entry);
    };
    // A mouse opens a menu as it is pressed; a finger once it is lifted, or the click that
    // follows would choose the entry the list has just put under it.
    const byFinger = (e) => e.pointerType === 'touch' || e.pointerType === 'pen';
    top.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      if (!byFinger(e)) toggle();
    });
    top.addEventListener('click', (e) => { if (byFinger(e)) toggle(); });
    top.addEventListener('pointerenter', (e) => {
      if (byFinger(e)) return;
      const open = state.openMenu;
      if (open && open.form === form && open.dropdown && open.top !== entry) openTop(form, entry);
    });
    bar.append(top);
    registerItems(form, item.items);
    applyMenu(entry, item.state);
  }
  return bar;
}

function registerItems(form, items) {
  for (const item of items) {
    form.menuItems[item.id] = { desc: item, el: null, top: false, state: item.state };
    registerItems(form, item.items);
  }
}

// The program rebuilt the form's menu (items added or removed, with new ids): a new bar in
// place of the old one. An open menu is reopened by the caller.
export function rebuildMenu(form, items) {
  if (state.openMenu && state.openMenu.form === form) closeMenu(false);
  form.desc.menu = items;
  form.menuItems = [];
  const bar = buildMenuBar(form, items);
  const old = form.el.querySelector('.pw-menubar');
  if (old) old.replaceWith(bar);
  else if (items.length) form.client.before(bar);
}

export function applyMenu(entry, s) {
  entry.state = s;
  if (entry.el) {
    entry.el.hidden = !s.visible;
    entry.el.style.display = s.visible ? '' : 'none';
    entry.el.classList.toggle('pw-disabled', !s.enabled);
    // A list's rows are made anew whenever it opens; a top says its state itself.
    if (entry.top && s.enabled) entry.el.removeAttribute('aria-disabled');
    else if (entry.top) entry.el.setAttribute('aria-disabled', 'true');
  }
}

// What the user sees of a menu as the program has it now: its shown tops, and the shown,
// enabled entries of a list.
export const shownTops = (form) => form.menuItems.filter((m) => m && m.top && m.state.visible);
export const entriesOf = (box) => [...box.querySelectorAll(':scope > .pw-entry:not(.pw-disabled)')];

// Opens `entry`'s list (or runs it, for a top without items). `focus`: 'first' puts the focus
// on the first entry, 'menu' on the list itself, none leaves it where it is (a pointer).
export function openTop(form, entry, focus) {
  if (!entry.state.enabled && focus) { focusBar(form, entry); return; }
  const back = state.openMenu ? state.openMenu.back : keyboardHome();
  closeMenu(false);
  if (!entry.state.enabled) return;
  if (!entry.desc.items.length) {
    // A top-level item without items is a command itself.
    restoreFocus(back);
    send(Input.menu, form.id, -1, entry.desc.id, '');
    return;
  }
  entry.el.classList.add('pw-open');
  entry.el.setAttribute('aria-expanded', 'true');
  const dropdown = buildDropdown(form, entry.desc.items);
  dropdown.setAttribute('aria-labelledby', entry.el.id);
  entry.el.setAttribute('aria-controls', dropdown.id);
  fontCss(dropdown, form.desc.font);
  dropdown.style.fontSize = '12px';
  showBelow(dropdown, entry.el);
  state.openMenu = { form, top: entry, dropdown, back };
  markMenuShown();
  if (focus === 'first') focusEntry(dropdown, 0);
  else if (focus === 'menu') dropdown.focus({ preventScroll: true });
}

// The list goes on the page's top layer when the browser has one (a popover): above every
// window, as a desktop menu, while it stays inside its window's menu bar for assistive
// technology. Otherwise it goes on the desk, above the windows.
function showBelow(dropdown, anchor) {
  const r = anchor.getBoundingClientRect();
  const bar = anchor.parentElement;
  if (typeof dropdown.showPopover === 'function') {
    dropdown.popover = 'manual';
    dropdown.classList.add('pw-popover');
    dropdown.style.left = r.left + 'px';
    dropdown.style.top = r.bottom + 'px';
    if (state.scale !== 1) dropdown.style.transform = `scale(${state.scale})`;
    bar.append(dropdown);
    dropdown.showPopover();
    return;
  }
  const d = state.desk.getBoundingClientRect();
  dropdown.style.left = (r.left - d.left) / state.scale + 'px';
  dropdown.style.top = (r.bottom - d.top) / state.scale + 'px';
  dropdown.style.zIndex = String(state.zTop + 1000);
  state.desk.append(dropdown);
}

// Shortcuts as ARIA writes them: "Ctrl+Shift+S" -> "Control+Shift+S".
export function ariaShortcut(shortcut) {
  return shortcut.split('+').map((k) => (k === 'Ctrl' ? 'Control' : k)).join('+');
}

function buildDropdown(form, items) {
  const box = document.createElement('div');
  box.className = 'pw-dropdown';
  box.id = uid('list');
  box.setAttribute('role', 'menu');
  box.tabIndex = -1;
  for (const item of items) {
    const entry = form.menuItems[item.id];
    if (!entry.state.visible) continue;
    if (item.separator) {
      const sep = document.createElement('div');
      sep.className = 'pw-separator';
      sep.setAttribute('role', 'separator');
      box.append(sep);
      continue;
    }
    const row = document.createElement('div');
    row.className = 'pw-entry' + (entry.state.enabled ? '' : ' pw-disabled') +
      (item.items.length ? ' pw-submenu' : '');
    row.dataset.menu = item.name;
    entry.el = row;
    // A row with a submenu holds its item and, once open, the submenu beside it: not inside the
    // item, whose name would take in the submenu's entries.
    const it = item.items.length ? document.createElement('div') : row;
    if (it !== row) {
      it.className = 'pw-subitem';
      it.dataset.menu = item.name;
      row.setAttribute('role', 'none');
      row.append(it);
    }
    it.tabIndex = -1;
    // An item once checked is a check item from then on: unchecked is said too.
    form.checkable = form.checkable || new Set();
    if (entry.state.checked) form.checkable.add(item.name);
    if (form.checkable.has(item.name) && !item.items.length) {
      it.setAttribute('role', 'menuitemcheckbox');
      it.setAttribute('aria-checked', String(!!entry.state.checked));
    } else {
      it.setAttribute('role', 'menuitem');
    }
    if (!entry.state.enabled) it.setAttribute('aria-disabled', 'true');
    // The caption names the item; the check mark and the shortcut are said as states.
    const check = document.createElement('span');
    check.className = 'pw-check';
    check.setAttribute('aria-hidden', 'true');
    check.textContent = entry.state.checked ? '\u2713' : '';
    const caption = document.createElement('span');
    caption.className = 'pw-caption';
    caption.id = uid('item');
    caption.append(mnemonic(item.caption).frag);
    const shortcut = document.createElement('span');
    shortcut.className = 'pw-shortcut';
    shortcut.setAttribute('aria-hidden', 'true');
    shortcut.textContent = item.shortcut;
    if (item.shortcut) it.setAttribute('aria-keyshortcuts', ariaShortcut(item.shortcut));
    it.append(check, caption, shortcut);
    if (item.items.length) {
      it.setAttribute('aria-haspopup', 'menu');
      it.setAttribute('aria-expanded', 'false');
      row.addEventListener('pointerenter', () => openSub(form, box, row, item, entry));
    } else {
      row.addEventListener('click', (e) => {
        e.stopPropagation();
        if (!entry.state.enabled) return;
        choose(form, item);
      });
    }
    // The pointer moves the keyboard's place too: one entry is marked, not two.
    row.addEventListener('pointerenter', () => {
      if (focusInMenus() && entry.state.enabled) focusEntry(box, entriesOf(box).indexOf(row));
    });
    box.append(row);
  }
  return box;
}

// The element of a row that takes the focus: its item.
export const itemOf = (row) => row.querySelector(':scope > .pw-subitem') || row;

// A submenu beside its row; the row's earlier sibling's submenu closes.
export function openSub(form, box, row, item, entry) {
  closeSubs(box);
  if (!entry.state.enabled) return null;
  const sub = buildDropdown(form, item.items);
  const it = itemOf(row);
  sub.setAttribute('aria-labelledby', it.querySelector('.pw-caption').id);
  sub.style.left = '100%';
  sub.style.top = '-3px';
  row.append(sub);
  it.setAttribute('aria-expanded', 'true');
  it.setAttribute('aria-controls', sub.id);
  return sub;
}

export function closeSubs(box) {
  for (const s of box.querySelectorAll(':scope > .pw-entry > .pw-dropdown')) {
    const it = itemOf(s.parentElement);
    it.setAttribute('aria-expanded', 'false');
    it.removeAttribute('aria-controls');
    s.remove();
  }
}

export function choose(form, item) {
  closeMenu();
  send(Input.menu, form.id, -1, item.id, '');
}

// Where the focus goes back to once the menus are left: the control that had it.
export function keyboardHome() {
  const a = document.activeElement;
  return a && a !== document.body && !a.closest('.pw-menubar, .pw-dropdown') ? a : null;
}

// Whether the keyboard is in the menus.
function focusInMenus() {
  const a = document.activeElement;
  return !!(a && a.closest && a.closest('.pw-menubar, .pw-dropdown'));
}

function restoreFocus(back, inMenus = focusInMenus()) {
  if (inMenus && back && document.contains(back)) back.focus({ preventScroll: true });
}

// Closes the open menu; `refocus` gives the focus back to the control that had it.
export function closeMenu(refocus = true) {
  const open = state.openMenu;
  if (!open) return;
  const inMenus = focusInMenus();
  open.top.el.classList.remove('pw-open', 'pw-focus');
  if (open.top.top && open.top.desc.items.length) open.top.el.setAttribute('aria-expanded', 'false');
  open.top.el.removeAttribute('aria-controls');
  if (open.dropdown) {
    if (open.dropdown.classList.contains('pw-popover')) {
      try { open.dropdown.hidePopover(); } catch (e) { /* already hidden */ }
    }
    open.dropdown.remove();
  }
  state.openMenu = null;
  markMenuShown();
  if (refocus) restoreFocus(open.back, inMenus);
}

// What an update must keep of the open menu: which list, which entry has the focus.
export function menuMemo() {
  const open = state.openMenu;
  if (!open) return null;
  const a = document.activeElement;
  const inMenu = focusInMenus();
  const row = inMenu && open.dropdown && open.dropdown.contains(a) ? a.closest('.pw-entry') : null;
  return { form: open.form, top: open.top.desc.name, list: !!open.dropdown, inMenu,
    focused: row && row.parentElement === open.dropdown ? row.dataset.menu : null, back: open.back };
}

// Opens the menu again as `memo` kept it, with the items as they are now.
export function reopenMenu(memo) {
  if (!memo) return;
  closeMenu(false);
  const top = shownTops(memo.form).find((t) => t.desc.name === memo.top);
  if (top && top.state.enabled && !memo.list) {
    focusBar(memo.form, top);
  } else if (top && top.state.enabled && top.desc.items.length) {
    openTop(memo.form, top, memo.inMenu ? 'menu' : undefined);
    const list = state.openMenu.dropdown;
    const i = entriesOf(list).findIndex((r) => r.dataset.menu === memo.focused);
    if (i >= 0) focusEntry(list, i);
  }
  if (state.openMenu) state.openMenu.back = memo.back;
  else if (memo.inMenu && memo.back && document.contains(memo.back)) memo.back.focus({ preventScroll: true });
}
