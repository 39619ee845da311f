// Menus: the menu bar, its dropdowns and submenus, and the keys that reach them (shortcuts,
// Alt and an access key, the arrows in an open menu); also the keys a window handles itself.
import { Input, state, send, ready, usable } from './state.js';
import { mnemonic, fontCss } from './texts.js';

export function buildMenuBar(form, items) {
  const bar = document.createElement('div');
  bar.className = 'pw-menubar';
  for (const item of items) {
    const top = document.createElement('div');
    top.className = 'pw-top';
    const m = mnemonic(item.caption);
    top.append(m.frag);
    top.dataset.menu = item.name;
    if (item.items.length) top.dataset.items = String(item.items.length);
    const entry = { desc: item, el: top, top: true, key: m.key, state: {} };
    form.menuItems[item.id] = entry;
    top.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      if (state.openMenu && state.openMenu.top === entry) { closeMenu(); return; }
      openTop(form, entry);
    });
    top.addEventListener('pointerenter', () => {
      const open = state.openMenu;
      if (open && open.form === form && open.top !== entry) openTop(form, entry);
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

export function applyMenu(entry, s) {
  entry.state = s;
  if (entry.el) {
    entry.el.hidden = !s.visible;
    entry.el.style.display = s.visible ? '' : 'none';
    entry.el.classList.toggle('pw-disabled', !s.enabled);
  }
}

export function openTop(form, entry) {
  closeMenu();
  if (!entry.state.enabled) return;
  if (!entry.desc.items.length) {
    // A top-level item without items is a command itself.
    send(Input.menu, form.id, -1, entry.desc.id, '');
    return;
  }
  entry.el.classList.add('pw-open');
  const dropdown = buildDropdown(form, entry.desc.items);
  const r = entry.el.getBoundingClientRect();
  const d = state.desk.getBoundingClientRect();
  dropdown.style.left = (r.left - d.left) / state.scale + 'px';
  dropdown.style.top = (r.bottom - d.top) / state.scale + 'px';
  dropdown.style.zIndex = String(state.zTop + 1000);
  fontCss(dropdown, form.desc.font);
  dropdown.style.fontSize = '12px';
  state.desk.append(dropdown);
  state.openMenu = { form, top: entry, dropdown };
}

function buildDropdown(form, items) {
  const box = document.createElement('div');
  box.className = 'pw-dropdown';
  for (const item of items) {
    const entry = form.menuItems[item.id];
    if (!entry.state.visible) continue;
    if (item.separator) {
      const sep = document.createElement('div');
      sep.className = 'pw-separator';
      box.append(sep);
      continue;
    }
    const row = document.createElement('div');
    row.className = 'pw-entry' + (entry.state.enabled ? '' : ' pw-disabled') +
      (item.items.length ? ' pw-submenu' : '');
    row.dataset.menu = item.name;
    const check = document.createElement('span');
    check.className = 'pw-check';
    check.textContent = entry.state.checked ? '\u2713' : '';
    const caption = document.createElement('span');
    caption.className = 'pw-caption';
    caption.append(mnemonic(item.caption).frag);
    const shortcut = document.createElement('span');
    shortcut.className = 'pw-shortcut';
    shortcut.textContent = item.shortcut;
    row.append(check, caption, shortcut);
    if (item.items.length) {
      row.addEventListener('pointerenter', () => {
        for (const s of box.querySelectorAll(':scope > .pw-entry > .pw-dropdown')) s.remove();
        if (!entry.state.enabled) return;
        const sub = buildDropdown(form, item.items);
        sub.style.left = '100%';
        sub.style.top = '-3px';
        row.append(sub);
      });
    } else {
      row.addEventListener('click', (e) => {
        e.stopPropagation();
        if (!entry.state.enabled) return;
        closeMenu();
        send(Input.menu, form.id, -1, item.id, '');
      });
    }
    box.append(row);
  }
  return box;
}

export function closeMenu() {
  const open = state.openMenu;
  if (!open) return;
  open.top.el.classList.remove('pw-open');
  if (open.dropdown) open.dropdown.remove();
  state.openMenu = null;
}

// Arrow keys move in an open menu and between the menus, Return chooses.
function menuKey(e) {
  const { form, top, dropdown } = state.openMenu;
  const entries = [...dropdown.querySelectorAll(':scope > .pw-entry:not(.pw-disabled)')];
  const at = entries.findIndex((x) => x.classList.contains('pw-focus'));
  const mark = (i) => {
    for (const x of entries) x.classList.remove('pw-focus');
    if (entries[i]) entries[i].classList.add('pw-focus');
  };
  switch (e.key) {
    case 'ArrowDown': mark(at < 0 ? 0 : (at + 1) % entries.length); return true;
    case 'ArrowUp': mark(at <= 0 ? entries.length - 1 : at - 1); return true;
    case 'Enter': if (at >= 0) entries[at].click(); return true;
    case 'ArrowLeft':
    case 'ArrowRight': {
      const tops = form.menuItems.filter((m) => m && m.top && m.state.visible && m.desc.items.length);
      const i = tops.indexOf(top);
      const next = tops[(i + (e.key === 'ArrowRight' ? 1 : tops.length - 1)) % tops.length];
      openTop(form, next);
      return true;
    }
    default: return false;
  }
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

// The page's keys, before any control sees them: the menus of the active window.
export function onShortcut(e) {
  if (!ready()) return;
  if (e.key === 'Escape' && state.openMenu) { closeMenu(); e.preventDefault(); return; }
  if (state.openMenu && menuKey(e)) { e.preventDefault(); e.stopPropagation(); return; }
  const form = state.activeForm || state.mainForm;
  if (!form || !form.desc.menu.length) return;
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
        openTop(form, entry);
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
    const order = form.controls.filter((c) => c && c.focusable && usable(c))
      .sort((a, b) => a.desc.tab - b.desc.tab);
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
