// The program's dialogs as modal boxes over the page: messages, questions, a line of input, and
// the open and save dialogs on Emscripten's file system.
import { state } from './state.js';
import { messageText } from './texts.js';
import { closeMenu } from './menus.js';
import { exists } from './files.js';

// A modal box titled `caption`; build({body, button, finish, box}) fills it and may return a
// key handler. Resolves to what finish is given.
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

export function message(caption, text) {
  return modal(caption, ({ body, button, finish }) => {
    body.textContent = messageText(text);
    button('OK', undefined).focus();
    return (e) => { if (e.key === 'Escape' || e.key === 'Enter') { e.preventDefault(); finish(undefined); } };
  });
}

// Resolves to true for Yes.
export function question(caption, text) {
  return modal(caption, ({ body, button, finish }) => {
    body.textContent = messageText(text);
    button('Yes', true);
    // No is the default.
    button('No', false).focus();
    return (e) => { if (e.key === 'Escape') { e.preventDefault(); finish(false); } };
  });
}

// Resolves to the text, or null on Cancel.
export function inputBox(caption, prompt, initial) {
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
export function parseFilter(filter) {
  const parts = filter.split('|');
  const out = [];
  for (let i = 0; i + 1 < parts.length; i += 2) {
    out.push({ name: parts[i].trim(), patterns: parts[i + 1].split(/[; ]+/).filter(Boolean) });
  }
  return out;
}

// The file input's accept list for the first filter ("*.ftr" -> ".ftr"); '' for any file.
export function acceptOf(filters) {
  const first = filters[0];
  if (!first || first.patterns.includes('*.*') || first.patterns.includes('*')) return '';
  return first.patterns.map((p) => p.replace(/^\*/, '')).join(',');
}

// A file name as typed or chosen, made safe to put in the program's folder: no separators.
export function safeName(name) {
  return name.replace(/[\/\\]/g, '_');
}

// The save dialog's file name: trimmed, safe, with `defaultExt` when it has no extension;
// '' when nothing was typed.
export function saveName(typed, defaultExt) {
  let name = safeName(typed.trim());
  if (name && defaultExt && !/\.[^.]*$/.test(name)) name += '.' + defaultExt;
  return name;
}

// {mode: 'open'|'save', title, filter, folder, defaultExt, overwritePrompt, createPrompt, fs}:
// resolves to the chosen file's path in `fs`, or null.
export function fileDialog(o) {
  return o.mode === 'save' ? saveDialog(o) : openDialog(o);
}

// The chosen file is copied into the program's folder.
function openDialog(o) {
  const filters = parseFilter(o.filter);
  return modal(o.title, ({ body, button, finish }) => {
    body.textContent = 'Choose a file from your device.';
    const input = document.createElement('input');
    input.type = 'file';
    input.className = 'pw-file-choose';
    const accept = acceptOf(filters);
    if (accept) input.accept = accept;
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
      const path = o.folder + '/' + (safeName(file.name) || 'file');
      o.fs.writeFile(path, bytes);
      finish(path);
    });
    button('Cancel', null).focus();
    return (e) => { if (e.key === 'Escape') { e.preventDefault(); finish(null); } };
  });
}

// A name for the file the program then writes and the page downloads.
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
      const name = saveName(input.value, o.defaultExt);
      if (!name) { input.focus(); return; }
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
