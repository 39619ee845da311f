// The program's dialogs as modal boxes over the page: messages, questions, a line of input, and
// the open and save dialogs on Emscripten's file system.
import { state } from './state.js';
import { messageText } from './texts.js';
import { closeMenu } from './menus.js';
import { sharesFiles } from './files.js';
import { touchScreen } from './phone.js';

let nextId = 0;
const uid = (what) => `pw-dialog-${what}-${++nextId}`;

// Which button Enter presses in a dialog, as on the desktop: the button that has the focus,
// else the dialog's default button (null for none).
export function enterTarget(focused, defaultButton) {
  return focused && focused.tagName === 'BUTTON' ? focused : defaultButton || null;
}

// A modal box titled `caption`; build({body, button, finish, box, describe}) fills it and
// returns {escape, defaultButton}: what Escape answers (no key `escape`: Escape does nothing),
// and the button Enter presses when no button has the focus. `describe(el)` names the element
// that says what the dialog asks. Resolves to what finish is given.
function modal(caption, build) {
  return new Promise((resolve) => {
    closeMenu();
    // Focus goes back where it was once the dialog is answered, as on the desktop.
    const before = state.modalDepth === 0 ? document.activeElement : null;
    state.modalDepth++;
    state.desk.inert = true;
    const back = document.createElement('div');
    back.className = 'pw-modal-back';
    const box = document.createElement('div');
    box.className = 'pw-dialog';
    box.setAttribute('role', 'dialog');
    box.setAttribute('aria-modal', 'true');
    const title = document.createElement('div');
    title.className = 'pw-title';
    const t = document.createElement('span');
    t.id = uid('title');
    t.textContent = caption;
    title.append(t);
    box.setAttribute('aria-labelledby', t.id);
    const body = document.createElement('div');
    body.className = 'pw-dialog-body';
    const buttons = document.createElement('div');
    buttons.className = 'pw-dialog-buttons';
    box.append(title, body, buttons);
    back.append(box);
    document.body.append(back);
    let done = false;
    const finish = (value) => {
      if (done) return;
      done = true;
      back.remove();
      if (--state.modalDepth === 0) state.desk.inert = false;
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
    const describe = (el) => {
      el.id = el.id || uid('text');
      box.setAttribute('aria-describedby', el.id);
    };
    const keys = build({ body, button, finish, box, describe }) || {};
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
      if (e.key === 'Escape' && 'escape' in keys) {
        e.preventDefault();
        finish(keys.escape);
        return;
      }
      if (e.key === 'Enter' && !e.altKey && !e.ctrlKey && !e.metaKey) {
        // A file input opens its chooser on Enter, as the user means.
        if (e.target.type === 'file') return;
        // The key's own action (a focused button's click) is replaced by this one press; a
        // held key presses nothing more.
        e.preventDefault();
        if (e.repeat) return;
        const b = enterTarget(document.activeElement, keys.defaultButton);
        if (b) b.click();
      }
    });
  });
}

export function message(caption, text) {
  return modal(caption, ({ body, button, describe }) => {
    body.textContent = messageText(text);
    describe(body);
    const ok = button('OK', undefined);
    ok.focus();
    return { escape: undefined, defaultButton: ok };
  });
}

// Resolves to true for Yes.
export function question(caption, text) {
  return modal(caption, ({ body, button, describe }) => {
    body.textContent = messageText(text);
    describe(body);
    button('Yes', true);
    // No is the default.
    const no = button('No', false);
    no.focus();
    return { escape: false, defaultButton: no };
  });
}

// Resolves to the text, or null on Cancel.
export function inputBox(caption, prompt, initial) {
  return modal(caption, ({ body, button, describe }) => {
    const input = document.createElement('input');
    input.type = 'text';
    input.autocomplete = 'off';
    const label = labelled(body, prompt, input);
    describe(label);
    const ok = button('OK', () => input.value);
    button('Cancel', null);
    setTimeout(() => { input.focus(); input.select(); }, 0);
    input.value = initial;
    return { escape: null, defaultButton: ok };
  });
}

// A control in a dialog's body with its label ("File name:" and its field).
function labelled(body, text, control) {
  control.id = uid('field');
  const label = document.createElement('label');
  label.htmlFor = control.id;
  label.textContent = text;
  body.append(label, control);
  return label;
}

// "Fighter (*.ftr)|*.ftr|All Files (*.*)|*.*" -> [{name, patterns}]
export function parseFilter(filter) {
  const parts = filter.split('|');
  const out = [];
  for (let i = 0; i + 1 < parts.length; i += 2) {
    out.push({ name: parts[i].trim(), patterns: parts[i + 1].split(/[; ]+/).filter(Boolean) });
  }
  return out;
}

// The file input's accept list for the first filter ("*.ftr" -> ".ftr"); '' for any file.
// A phone's picker knows files by their kind and greys out those of a kind it does not know (a
// fighter, a bout plan): with `touch` pictures are any picture (the photos too), other files
// any file.
export function acceptOf(filters, touch = false) {
  const first = filters[0];
  if (!first || first.patterns.includes('*.*') || first.patterns.includes('*')) return '';
  const exts = first.patterns.map((p) => p.replace(/^\*/, ''));
  if (!touch) return exts.join(',');
  return exts.every((e) => /^\.(bmp|png|jpe?g|gif)$/i.test(e)) ? 'image/*' : '';
}

// A file name as typed or chosen, made safe to put in the program's folder: no separators.
export function safeName(name) {
  const flat = name.replace(/[\/\\]/g, '_');
  // "." and ".." name folders, never a file.
  return /^\.+$/.test(flat) ? flat.replace(/\./g, '_') : flat;
}

// The save dialog's file name: trimmed, safe, with `defaultExt` when it has no extension;
// '' when nothing was typed.
export function saveName(typed, defaultExt) {
  let name = safeName(typed.trim());
  if (name && defaultExt && !/\.[^.]*$/.test(name)) name += '.' + defaultExt;
  return name;
}

// {mode: 'open'|'save'|'picture', title, filter, folder, defaultExt, fs}: resolves to the
// chosen file's path in `fs`, or null. A save is a download: its dialog asks for a name and a
// type, nothing more.
export function fileDialog(o) {
  return o.mode === 'save' ? saveDialog(o) : openDialog(o);
}

// The chosen file is copied into the program's folder.
function openDialog(o) {
  const filters = parseFilter(o.filter);
  return modal(o.title, ({ body, button, finish, describe }) => {
    const text = document.createElement('div');
    text.textContent = 'Choose a file from your device.';
    if (filters.length) {
      const types = document.createElement('div');
      types.className = 'pw-dialog-note';
      types.textContent = filters.map((f) => f.name).join('; ');
      text.append(types);
    }
    describe(text);
    body.append(text);
    const input = document.createElement('input');
    input.type = 'file';
    input.className = 'pw-file-choose';
    const accept = acceptOf(filters, touchScreen());
    if (accept) input.accept = accept;
    labelled(body, 'File:', input);
    input.addEventListener('change', async () => {
      const file = input.files && input.files[0];
      if (!file) return;
      const bytes = new Uint8Array(await file.arrayBuffer());
      const path = o.folder + '/' + (safeName(file.name) || 'file');
      o.fs.writeFile(path, bytes);
      finish(path);
    });
    button('Cancel', null).focus();
    // No default button: Enter answers only through the button that has the focus.
    return { escape: null, defaultButton: null };
  });
}

// A name for the file the program then writes and the page downloads.
function saveDialog(o) {
  const filters = parseFilter(o.filter);
  return modal(o.title, ({ body, button, finish, describe }) => {
    const input = document.createElement('input');
    input.type = 'text';
    input.autocomplete = 'off';
    labelled(body, 'File name:', input);
    if (filters.length) {
      const select = document.createElement('select');
      for (const f of filters) select.add(new Option(f.name));
      labelled(body, 'Save as type:', select);
    }
    const note = document.createElement('div');
    note.className = 'pw-dialog-note';
    note.textContent = sharesFiles()
      ? 'The file goes to your share sheet where it can, else to your downloads.'
      : 'The file is saved to your downloads.';
    describe(note);
    body.append(note);
    const save = button('Save', undefined, () => {
      const name = saveName(input.value, o.defaultExt);
      if (!name) { input.focus(); return; }
      finish(o.folder + '/' + name);
    });
    button('Cancel', null);
    setTimeout(() => input.focus(), 0);
    return { escape: null, defaultButton: save };
  });
}
