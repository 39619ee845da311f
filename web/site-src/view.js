// The page side of the HTML view (ui/web/web_view.cpp): builds every form's window from its
// description, applies the program's changes, and sends the user's actions to the program.
// Program-made changes set element properties, which raise no events, so nothing comes back.
'use strict';

const pugView = (() => {
  const Input = { type: 1, choose: 2, click: 3, menu: 4, close: 5, ret: 6 };
  const margin = 8;
  const desk = document.getElementById('desk');
  const forms = [];
  let mainForm = null;
  let activeForm = null;
  let busy = 0;          // calls into the program in flight
  let modalDepth = 0;    // dialogs open
  let zTop = 100;
  let openMenu = null;   // {form, top, dropdown}
  let scale = 1;
  let designs = [];      // every form's description, for placing the main window
  const storagePrefix = 'pugnet-calculator:file:';
  const timings = { start: performance.now(), started: null, inputs: [] };
  const downloads = [];

  // ---- texts ----------------------------------------------------------------------------
  function mnemonic(caption) {
    // "A&pply" -> "A<u>p</u>ply"; "&&" is one ampersand.
    const frag = document.createDocumentFragment();
    let text = '';
    let key = null;
    for (let i = 0; i < caption.length; ++i) {
      const ch = caption[i];
      if (ch === '&' && i + 1 < caption.length) {
        if (caption[i + 1] === '&') { text += '&'; ++i; continue; }
        frag.append(text);
        text = '';
        const u = document.createElement('u');
        u.textContent = caption[i + 1];
        frag.append(u);
        if (key === null) key = caption[i + 1].toLowerCase();
        ++i;
        continue;
      }
      if (ch !== '&') text += ch;
    }
    frag.append(text);
    return { frag, key };
  }

  function plainCaption(caption) {
    return caption.replace(/&(&?)/g, (m, amp) => amp);
  }

  function messageText(text) {
    return text.replace(/\r\n?/g, '\n');
  }

  // The layouts were drawn for 8-point Windows fonts: a point is 1.25 pixels here, as in the
  // Qt view, and a condensed face keeps captions inside their designed widths.
  function fontCss(el, f) {
    const families = [];
    if (f.family) families.push('"' + f.family + '"');
    if (f.family === 'MS Sans Serif') families.push('"Microsoft Sans Serif"');
    families.push('"DejaVu Sans Condensed"', 'Tahoma', '"DejaVu Sans"', 'Arial', 'sans-serif');
    el.style.fontFamily = families.join(', ');
    el.style.fontSize = Math.max(1, Math.round(f.size * 1.25)) + 'px';
    el.style.fontWeight = f.bold ? 'bold' : 'normal';
    el.style.fontStyle = f.italic ? 'italic' : 'normal';
  }

  // ---- calls into the program -----------------------------------------------------------
  function send(kind, form, control, value, text) {
    if (busy || modalDepth) return null;
    busy++;
    const t0 = performance.now();
    let result;
    try {
      result = Module.ccall('pugweb_input', null, ['number', 'number', 'number', 'number', 'string'],
        [kind, form, control, value, text || ''], { async: true });
    } catch (e) {
      busy--;
      failed(String(e && e.stack || e));
      return null;
    }
    const done = Promise.resolve(result).then(() => {
      busy--;
      timings.inputs.push(performance.now() - t0);
      if (timings.inputs.length > 1000) timings.inputs.shift();
    }, (e) => { busy--; failed(String(e && e.stack || e)); });
    pending = done;
    return done;
  }
  let pending = Promise.resolve();

  function activate(form) {
    if (activeForm === form) { raise(form); return; }
    activeForm = form;
    for (const f of forms) f.el.classList.toggle('pw-inactive', f !== form);
    raise(form);
    if (!busy && !modalDepth) Module.ccall('pugweb_activate', null, ['number'], [form.id]);
  }

  function raise(form) {
    if (form.desc.stayOnTop) form.el.style.zIndex = String(++zTop);
  }

  // ---- building -------------------------------------------------------------------------
  function build(desc) {
    document.title = desc.title;
    designs = desc.forms;
    for (const fd of desc.forms) forms.push(buildForm(fd));
    document.addEventListener('keydown', onShortcut, true);
    document.addEventListener('pointerdown', (e) => {
      if (openMenu && !openMenu.form.el.querySelector('.pw-menubar').contains(e.target) &&
          !(openMenu.dropdown && openMenu.dropdown.contains(e.target))) closeMenu();
    }, true);
    window.addEventListener('resize', fit);
  }

  function buildForm(fd) {
    const form = { id: fd.id, desc: fd, controls: [], menuItems: [], placed: false, state: {} };
    const el = document.createElement('div');
    el.className = 'pw-window';
    el.dataset.form = fd.name;
    el.hidden = true;
    if (fd.main) { el.classList.add('pw-main'); mainForm = form; }
    el.style.zIndex = fd.stayOnTop ? String(++zTop) : '1';
    const title = document.createElement('div');
    title.className = 'pw-title';
    const caption = document.createElement('span');
    title.append(caption);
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
    // Keyboard order: the controls in the order of their tab numbers come first in the page.
    const ordered = fd.controls.filter((c) => c.tab >= 0).sort((a, b) => a.tab - b.tab);
    const rest = fd.controls.filter((c) => c.tab < 0);
    for (const cd of fd.controls) form.controls[cd.id] = null;
    for (const cd of ordered.concat(rest)) {
      const control = buildControl(form, cd);
      form.controls[cd.id] = control;
      client.append(control.el);
    }
    for (const c of form.controls) applyControl(form, c, c.desc.state);
    el.addEventListener('pointerdown', () => activate(form), true);
    el.addEventListener('focusin', () => activate(form));
    el.addEventListener('keydown', (e) => onFormKey(form, e));
    desk.append(el);
    applyForm(form, fd.state);
    return form;
  }

  function makeMovable(form, handle) {
    handle.addEventListener('pointerdown', (e) => {
      if (e.button !== 0 || e.target.closest('.pw-close')) return;
      e.preventDefault();
      const startX = e.clientX, startY = e.clientY;
      const left = parseFloat(form.el.style.left) || 0, top = parseFloat(form.el.style.top) || 0;
      handle.setPointerCapture(e.pointerId);
      const move = (ev) => {
        const maxLeft = desk.clientWidth / scale - 40;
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

  function buildControl(form, cd) {
    const control = { desc: cd, state: {} };
    let el;
    switch (cd.kind) {
      case 'edit':
        el = document.createElement('input');
        el.type = 'text';
        el.className = 'pw-c pw-edit';
        el.spellcheck = false;
        el.autocomplete = 'off';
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
    return control;
  }

  function buildMenuBar(form, items) {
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
        if (openMenu && openMenu.top === entry) { closeMenu(); return; }
        openTop(form, entry);
      });
      top.addEventListener('pointerenter', () => {
        if (openMenu && openMenu.form === form && openMenu.top !== entry) openTop(form, entry);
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

  // ---- menus ----------------------------------------------------------------------------
  function openTop(form, entry) {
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
    const d = desk.getBoundingClientRect();
    dropdown.style.left = (r.left - d.left) / scale + 'px';
    dropdown.style.top = (r.bottom - d.top) / scale + 'px';
    dropdown.style.zIndex = String(zTop + 1000);
    fontCss(dropdown, form.desc.font);
    dropdown.style.fontSize = '12px';
    desk.append(dropdown);
    openMenu = { form, top: entry, dropdown };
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

  function closeMenu() {
    if (!openMenu) return;
    openMenu.top.el.classList.remove('pw-open');
    if (openMenu.dropdown) openMenu.dropdown.remove();
    openMenu = null;
  }

  // Arrow keys move in an open menu and between the menus, Return chooses.
  function menuKey(e) {
    const { form, top, dropdown } = openMenu;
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

  function shortcutOf(e) {
    const parts = [];
    if (e.ctrlKey || e.metaKey) parts.push('Ctrl');
    if (e.altKey) parts.push('Alt');
    if (e.shiftKey) parts.push('Shift');
    let key = e.key.length === 1 ? e.key.toUpperCase() : e.key;
    parts.push(key);
    return parts.join('+');
  }

  function reachable(form, item) {
    // An item is chosen only when it and every menu above it are shown and enabled.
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

  function onShortcut(e) {
    if (busy || modalDepth) return;
    if (e.key === 'Escape' && openMenu) { closeMenu(); e.preventDefault(); return; }
    if (openMenu && menuKey(e)) { e.preventDefault(); e.stopPropagation(); return; }
    const form = activeForm || mainForm;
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

  function onFormKey(form, e) {
    if (busy || modalDepth) return;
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

  function usable(c) {
    return c.state.visible && c.state.enabled;
  }

  // ---- the program's changes ------------------------------------------------------------
  function update(changes) {
    for (const ch of changes) {
      const form = forms[ch.form];
      if ('control' in ch) applyControl(form, form.controls[ch.control], ch.state);
      else if ('menu' in ch) applyMenu(form.menuItems[ch.menu], ch.state);
      else applyForm(form, ch.state);
    }
    if (openMenu) {
      // An open menu shows its items as they are now.
      const { form, top } = openMenu;
      closeMenu();
      if (top.state.visible && top.state.enabled) openTop(form, top);
    }
  }

  function applyForm(form, s) {
    const was = form.state;
    form.state = s;
    form.caption.textContent = s.caption;
    form.el.style.opacity = s.opacity >= 255 ? '' : String(s.opacity / 255);
    form.el.hidden = !s.visible;
    if (s.visible && !form.placed) place(form);
    if (s.visible && s.active) {
      activeForm = form;
      for (const f of forms) f.el.classList.toggle('pw-inactive', f !== form);
      raise(form);
    }
    if (!s.visible && was.visible && activeForm === form) {
      activeForm = mainForm;
      if (mainForm) mainForm.el.classList.remove('pw-inactive');
    }
    if (form === mainForm && s.visible) fit();
  }

  function place(form) {
    form.placed = true;
    const fd = form.desc;
    if (fd.main) {
      placeMain();
      return;
    }
    const w = form.el.offsetWidth, h = form.el.offsetHeight;
    const viewW = document.documentElement.clientWidth / scale;
    const viewH = document.documentElement.clientHeight / scale;
    let x, y;
    if (fd.center) {
      x = (viewW - w) / 2;
      y = (viewH - h) / 2 + (window.scrollY / scale);
    } else if (mainForm) {
      // Designed positions are screen positions: kept relative to the main window's.
      const main = mainForm.desc;
      x = (parseFloat(mainForm.el.style.left) || margin) + fd.left - main.left;
      y = (parseFloat(mainForm.el.style.top) || margin) + fd.top - main.top;
    } else {
      x = fd.left;
      y = fd.top;
    }
    x = Math.min(Math.max(x, 0), Math.max(0, viewW - w));
    y = Math.max(y, 0);
    form.el.style.left = Math.round(x) + 'px';
    form.el.style.top = Math.round(y) + 'px';
  }

  // Where the screen is wide enough, the main window keeps its designed distance from the tool
  // windows designed to its left (the Decision Capture), as on the desktop.
  function placeMain() {
    const main = mainForm.desc;
    let x = margin;
    if (scale >= 1) {
      const lefts = designs.filter((d) => !d.main && !d.center).map((d) => d.left);
      const room = document.documentElement.clientWidth - mainForm.el.offsetWidth - margin;
      if (lefts.length) x = Math.max(margin, Math.min(main.left - Math.min(...lefts) + margin, room));
    }
    mainForm.el.style.left = Math.round(x) + 'px';
    mainForm.el.style.top = margin + 'px';
  }

  // The main window is scaled down to fit a narrower screen (a phone held sideways).
  function fit() {
    if (!mainForm) return;
    // The layout viewport: on a phone the visual one grows when the page is zoomed out.
    const viewW = document.documentElement.clientWidth, viewH = document.documentElement.clientHeight;
    const width = mainForm.el.offsetWidth + 2 * margin;
    const s = Math.min(1, viewW / width);
    if (Math.abs(s - scale) < 0.001 && desk.style.transform) { placeMain(); return; }
    scale = s;
    placeMain();
    desk.style.transform = s < 1 ? 'scale(' + s + ')' : 'none';
    desk.style.width = (viewW / s) + 'px';
    desk.style.height = (Math.max(viewH, mainForm.el.offsetHeight * s + 2 * margin) / s) + 'px';
  }

  function applyMenu(entry, s) {
    entry.state = s;
    if (entry.el) {
      entry.el.hidden = !s.visible;
      entry.el.style.display = s.visible ? '' : 'none';
      entry.el.classList.toggle('pw-disabled', !s.enabled);
    }
  }

  function applyControl(form, c, s) {
    const cd = c.desc, el = c.el;
    const was = c.state;
    c.state = s;
    el.hidden = !s.visible;
    if (s.tip) el.title = s.tip; else el.removeAttribute('title');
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

  function picture(formId, controlId, rgb, width, height) {
    const c = forms[formId].controls[controlId];
    const canvas = c.el;
    canvas.width = width;
    canvas.height = height;
    if (!c.desc.stretch) {
      canvas.style.width = width + 'px';
      canvas.style.height = height + 'px';
    }
    if (!rgb || !width || !height) return;
    const ctx = canvas.getContext('2d');
    const image = ctx.createImageData(width, height);
    const out = image.data;
    for (let i = 0, j = 0; i < rgb.length; i += 3, j += 4) {
      out[j] = rgb[i];
      out[j + 1] = rgb[i + 1];
      out[j + 2] = rgb[i + 2];
      out[j + 3] = 255;
    }
    ctx.putImageData(image, 0, 0);
  }

  // ---- chart ----------------------------------------------------------------------------
  function niceStep(range, ticks) {
    const raw = range / ticks;
    const p = Math.pow(10, Math.floor(Math.log10(raw)));
    const f = raw / p;
    return (f <= 1 ? 1 : f <= 2 ? 2 : f <= 5 ? 5 : 10) * p;
  }

  function drawChart(c, series) {
    const cd = c.desc;
    const W = cd.w - 2, H = cd.h - 2;
    const ns = 'http://www.w3.org/2000/svg';
    const svg = document.createElementNS(ns, 'svg');
    svg.setAttribute('width', W);
    svg.setAttribute('height', H);
    svg.setAttribute('viewBox', '0 0 ' + W + ' ' + H);
    const add = (name, attrs, text) => {
      const e = document.createElementNS(ns, name);
      for (const k in attrs) e.setAttribute(k, attrs[k]);
      if (text !== undefined) e.textContent = text;
      svg.append(e);
      return e;
    };
    const fontPx = Math.round(cd.font.size * 1.25);
    const left = 34 + (cd.yTitle ? 12 : 0), right = 8, top = 8 + (series.length ? fontPx + 6 : 0);
    const bottom = 20 + (cd.xTitle ? 12 : 0);
    const pw = Math.max(10, W - left - right), ph = Math.max(10, H - top - bottom);
    let n = 0, lo = Infinity, hi = -Infinity;
    for (const s of series) {
      n = Math.max(n, s.values.length);
      for (const v of s.values) if (v !== null) { lo = Math.min(lo, v); hi = Math.max(hi, v); }
    }
    if (!isFinite(lo)) { lo = 0; hi = 1; }
    if (hi === lo) { hi += 1; lo -= lo === 0 ? 0 : 1; }
    const step = niceStep(hi - lo, 4);
    lo = Math.floor(lo / step) * step;
    hi = Math.ceil(hi / step) * step;
    const nx = Math.max(n, 2);
    const X = (i) => left + (nx === 1 ? pw / 2 : (i - 1) * pw / (nx - 1));
    const Y = (v) => top + ph - (v - lo) * ph / (hi - lo);
    add('rect', { x: left, y: top, width: pw, height: ph, fill: '#fff', stroke: '#999' });
    for (let v = lo; v <= hi + step / 2; v += step) {
      const y = Y(v);
      add('line', { x1: left, x2: left + pw, y1: y, y2: y, stroke: '#e4e4e4' });
      add('text', { x: left - 3, y: y + 3, 'text-anchor': 'end', 'font-size': fontPx - 1 },
        String(Math.round(v / step) * step === 0 ? 0 : +(v).toPrecision(6)));
    }
    const xStep = Math.max(1, Math.ceil(nx / 12));
    for (let i = 1; i <= nx; i += xStep) {
      add('text', { x: X(i), y: top + ph + 12, 'text-anchor': 'middle', 'font-size': fontPx - 1 }, String(i));
    }
    if (cd.xTitle) add('text', { x: left + pw / 2, y: H - 3, 'text-anchor': 'middle', 'font-size': fontPx }, cd.xTitle);
    if (cd.yTitle) {
      add('text', { x: 10, y: top + ph / 2, 'text-anchor': 'middle', 'font-size': fontPx,
        transform: 'rotate(-90 10 ' + (top + ph / 2) + ')' }, cd.yTitle);
    }
    let lx = left;
    for (const s of series) {
      const pts = [];
      s.values.forEach((v, i) => { if (v !== null) pts.push(X(i + 1).toFixed(1) + ',' + Y(v).toFixed(1)); });
      const line = add('polyline', { points: pts.join(' '), fill: 'none', stroke: s.color, 'stroke-width': 1.5 });
      if (s.dashed) line.setAttribute('stroke-dasharray', '5 3');
      if (pts.length === 1) {
        const [px, py] = pts[0].split(',');
        add('circle', { cx: px, cy: py, r: 2.5, fill: s.color });
      }
      const key = add('line', { x1: lx, x2: lx + 16, y1: 8 + fontPx / 2, y2: 8 + fontPx / 2, stroke: s.color, 'stroke-width': 2 });
      if (s.dashed) key.setAttribute('stroke-dasharray', '4 2');
      const label = add('text', { x: lx + 20, y: 8 + fontPx - 1, 'font-size': fontPx }, s.name);
      lx += 28 + s.name.length * fontPx * 0.55;
      void label;
    }
    c.el.replaceChildren(svg);
    fontCss(svg, cd.font);
  }

  // ---- dialogs --------------------------------------------------------------------------
  function modal(caption, build) {
    return new Promise((resolve) => {
      closeMenu();
      // Focus goes back where it was once the dialog is answered, as on the desktop.
      const before = modalDepth === 0 ? document.activeElement : null;
      modalDepth++;
      desk.inert = true;
      const back = document.createElement('div');
      back.className = 'pw-modal-back';
      const box = document.createElement('div');
      box.className = 'pw-dialog';
      box.setAttribute('role', 'dialog');
      box.setAttribute('aria-modal', 'true');
      const title = document.createElement('div');
      title.className = 'pw-title';
      const t = document.createElement('span');
      t.textContent = caption;
      title.append(t);
      const body = document.createElement('div');
      body.className = 'pw-dialog-body';
      const buttons = document.createElement('div');
      buttons.className = 'pw-dialog-buttons';
      box.append(title, body, buttons);
      back.append(box);
      document.body.append(back);
      const finish = (value) => {
        back.remove();
        if (--modalDepth === 0) desk.inert = false;
        if (before && before !== document.body && document.contains(before)) before.focus({ preventScroll: true });
        resolve(value);
      };
      // A button answers `value` (or what the function gives), or runs `handler` instead.
      const button = (text, value, handler) => {
        const b = document.createElement('button');
        b.type = 'button';
        b.textContent = text;
        b.addEventListener('click', handler ||
          (() => finish(typeof value === 'function' ? value() : value)));
        buttons.append(b);
        return b;
      };
      const onKey = build({ body, button, finish, box });
      box.addEventListener('keydown', (e) => {
        e.stopPropagation();
        if (e.key === 'Tab') {
          // Focus stays inside the dialog.
          const f = [...box.querySelectorAll('button, input, select')].filter((x) => !x.disabled);
          const i = f.indexOf(document.activeElement);
          const n = f[(i + (e.shiftKey ? f.length - 1 : 1)) % f.length];
          if (n) n.focus();
          e.preventDefault();
          return;
        }
        if (onKey) onKey(e);
      });
    });
  }

  function message(caption, text) {
    return modal(caption, ({ body, button, finish }) => {
      body.textContent = messageText(text);
      button('OK', undefined).focus();
      return (e) => { if (e.key === 'Escape' || e.key === 'Enter') { e.preventDefault(); finish(undefined); } };
    });
  }

  function question(caption, text) {
    return modal(caption, ({ body, button, finish }) => {
      body.textContent = messageText(text);
      button('Yes', true);
      // No is the default.
      button('No', false).focus();
      return (e) => { if (e.key === 'Escape') { e.preventDefault(); finish(false); } };
    });
  }

  function inputBox(caption, prompt, initial) {
    return modal(caption, ({ body, button, finish }) => {
      body.textContent = prompt;
      const input = document.createElement('input');
      input.type = 'text';
      input.value = initial;
      body.append(input);
      button('OK', () => input.value);
      button('Cancel', null);
      setTimeout(() => { input.focus(); input.select(); }, 0);
      return (e) => {
        if (e.key === 'Enter') { e.preventDefault(); finish(input.value); }
        if (e.key === 'Escape') { e.preventDefault(); finish(null); }
      };
    });
  }

  // "Fighter (*.ftr)|*.ftr|All Files (*.*)|*.*" -> [{name, patterns}]
  function parseFilter(filter) {
    const parts = filter.split('|');
    const out = [];
    for (let i = 0; i + 1 < parts.length; i += 2) {
      out.push({ name: parts[i].trim(), patterns: parts[i + 1].split(/[; ]+/).filter(Boolean) });
    }
    return out;
  }

  function fileDialog(o) {
    return o.mode === 'save' ? saveDialog(o) : openDialog(o);
  }

  function openDialog(o) {
    const filters = parseFilter(o.filter);
    return modal(o.title, ({ body, button, finish }) => {
      body.textContent = 'Choose a file from your device.';
      const input = document.createElement('input');
      input.type = 'file';
      input.className = 'pw-file-choose';
      const first = filters[0];
      if (first && !first.patterns.includes('*.*') && !first.patterns.includes('*')) {
        input.accept = first.patterns.map((p) => p.replace(/^\*/, '')).join(',');
      }
      if (filters.length) {
        const types = document.createElement('div');
        types.style.marginTop = '6px';
        types.style.color = '#555';
        types.textContent = filters.map((f) => f.name).join('; ');
        body.append(types);
      }
      body.append(document.createElement('br'), input);
      input.addEventListener('change', async () => {
        const file = input.files && input.files[0];
        if (!file) return;
        const bytes = new Uint8Array(await file.arrayBuffer());
        const name = file.name.replace(/[\/\\]/g, '_') || 'file';
        const path = o.folder + '/' + name;
        o.fs.writeFile(path, bytes);
        finish(path);
      });
      button('Cancel', null).focus();
      return (e) => { if (e.key === 'Escape') { e.preventDefault(); finish(null); } };
    });
  }

  function exists(fs, path) {
    try { fs.stat(path); return true; } catch (e) { return false; }
  }

  function saveDialog(o) {
    const filters = parseFilter(o.filter);
    return modal(o.title, ({ body, button, finish }) => {
      body.append('File name:');
      const input = document.createElement('input');
      input.type = 'text';
      body.append(input);
      let select = null;
      if (filters.length) {
        body.append(document.createElement('br'), 'Save as type:');
        select = document.createElement('select');
        for (const f of filters) select.add(new Option(f.name));
        body.append(select);
      }
      const note = document.createElement('div');
      note.style.marginTop = '6px';
      note.style.color = '#555';
      note.textContent = 'The file is saved to your downloads.';
      body.append(note);
      let asking = false;
      const accept = async () => {
        if (asking) return;
        let name = input.value.trim().replace(/[\/\\]/g, '_');
        if (!name) { input.focus(); return; }
        if (o.defaultExt && !/\.[^.]*$/.test(name)) name += '.' + o.defaultExt;
        const path = o.folder + '/' + name;
        asking = true;
        // As the desktop's dialog: it asks before replacing a file and before creating one,
        // and stays open for another name on No.
        if (o.overwritePrompt && exists(o.fs, path) &&
            !(await question(o.title, name + ' already exists.\nDo you want to replace it?'))) {
          asking = false; input.focus(); return;
        }
        if (o.createPrompt && !exists(o.fs, path) &&
            !(await question(o.title, name + '\nThis file does not exist.\nDo you want to create it?'))) {
          asking = false; input.focus(); return;
        }
        asking = false;
        finish(path);
      };
      button('Save', undefined, accept);
      button('Cancel', null);
      setTimeout(() => input.focus(), 0);
      return (e) => {
        if (e.key === 'Enter' && !asking) { e.preventDefault(); accept(); }
        if (e.key === 'Escape' && !asking) { e.preventDefault(); finish(null); }
      };
    });
  }

  // ---- pictures -------------------------------------------------------------------------
  async function decodePicture(bytes, mime, maxPixels) {
    let bitmap;
    try {
      bitmap = await createImageBitmap(new Blob([bytes], { type: mime }),
        { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    } catch (e) {
      return { status: 1 };
    }
    const width = bitmap.width, height = bitmap.height;
    if (width <= 0 || height <= 0) return { status: 1 };
    if (width > maxPixels / height) { bitmap.close(); return { status: 2, width, height }; }
    try {
      const canvas = document.createElement('canvas');
      canvas.width = width;
      canvas.height = height;
      const ctx = canvas.getContext('2d', { willReadFrequently: true });
      ctx.drawImage(bitmap, 0, 0);
      bitmap.close();
      const rgba = ctx.getImageData(0, 0, width, height).data;
      const rgb = new Uint8Array(width * height * 3);
      for (let i = 0, j = 0; j < rgba.length; i += 3, j += 4) {
        rgb[i] = rgba[j];
        rgb[i + 1] = rgba[j + 1];
        rgb[i + 2] = rgba[j + 2];
      }
      return { status: 0, width, height, rgb };
    } catch (e) {
      return { status: 3, width, height };
    }
  }

  // ---- storage and downloads ------------------------------------------------------------
  function toBase64(bytes) {
    let s = '';
    for (let i = 0; i < bytes.length; i += 0x8000) {
      s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(s);
  }

  function fromBase64(text) {
    const s = atob(text);
    const out = new Uint8Array(s.length);
    for (let i = 0; i < s.length; ++i) out[i] = s.charCodeAt(i);
    return out;
  }

  function restoreKept(fs) {
    const paths = [];
    try {
      const store = window.localStorage;
      for (let i = 0; i < store.length; ++i) {
        const key = store.key(i);
        if (!key || !key.startsWith(storagePrefix)) continue;
        const path = key.slice(storagePrefix.length);
        try {
          const parts = path.split('/').filter(Boolean);
          let dir = '';
          for (const p of parts.slice(0, -1)) {
            dir += '/' + p;
            if (!exists(fs, dir)) fs.mkdir(dir);
          }
          fs.writeFile(path, fromBase64(store.getItem(key)));
          paths.push(path);
        } catch (e) {
          console.warn('pugnet: cannot restore ' + path + ': ' + e);
        }
      }
    } catch (e) {
      console.warn('pugnet: no browser storage: ' + e);
    }
    return paths;
  }

  function keep(path, bytes) {
    let store;
    try {
      store = window.localStorage;
      if (!store) return 2;
    } catch (e) {
      return 2;
    }
    try {
      store.setItem(storagePrefix + path, toBase64(bytes));
      return 0;
    } catch (e) {
      return e && (e.name === 'QuotaExceededError' || e.code === 22) ? 1 : 2;
    }
  }

  function forget(path) {
    try { window.localStorage.removeItem(storagePrefix + path); } catch (e) { /* none kept */ }
  }

  function download(name, bytes) {
    downloads.push({ name, size: bytes.length });
    const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  // The Bout window's Copy. The asynchronous clipboard needs a secure page (https or
  // localhost); elsewhere a selected text area and the copy command do the same.
  const copied = [];
  function copyText(text) {
    copied.push(text);
    if (navigator.clipboard && window.isSecureContext) {
      navigator.clipboard.writeText(text).catch(() => copyBySelection(text));
    } else {
      copyBySelection(text);
    }
  }
  function copyBySelection(text) {
    const area = document.createElement('textarea');
    area.value = text;
    area.style.position = 'fixed';
    area.style.opacity = '0';
    document.body.append(area);
    area.select();
    try { document.execCommand('copy'); } catch (e) { /* no clipboard here */ }
    area.remove();
  }

  // ---- life -----------------------------------------------------------------------------
  function started() {
    timings.started = performance.now();
    const loading = document.getElementById('loading');
    if (loading) loading.remove();
    if (mainForm) {
      const first = mainForm.controls.filter((c) => c && c.focusable && usable(c))
        .sort((a, b) => a.desc.tab - b.desc.tab)[0];
      if (first) first.focus.focus({ preventScroll: true });
    }
  }

  function failed(what) {
    console.error('pugnet: ' + what);
    let loading = document.getElementById('loading');
    if (!loading) {
      loading = document.createElement('div');
      loading.id = 'loading';
      document.body.append(loading);
    }
    loading.className = 'failed';
    loading.textContent = 'The calculator stopped: ' + what;
  }

  function terminated() {
    const d = document.createElement('div');
    d.className = 'pw-ended';
    d.textContent = 'The calculator has ended. Reload the page to start it again.';
    document.body.append(d);
  }

  return {
    build, update, picture, started, failed, terminated,
    message, question, inputBox, fileDialog, decodePicture,
    restoreKept, keep, forget, download, copyText,
    // For tests and measurements.
    timings, downloads, copied,
    idle: () => pending,
    isBusy: () => busy > 0 || modalDepth > 0,
    form: (name) => forms.find((f) => f.desc.name === name),
  };
})();
