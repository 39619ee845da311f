// Files dropped onto a window that takes them (the main window: a fighter file onto a side, a
// bout plan, a picture): the bytes go into the program's folder for the user's files, and the
// program is told where on the window the file fell, as on the desktop. A file dragged anywhere
// else is refused, and the browser never opens it in place of the page.
import { state, ready, formOf } from './state.js';
import { failed } from './life.js';
import { safeName } from './dialogs.js';
import { isPhone } from './phone.js';

// Whether a drag carries files (its types list, which a drag shows before the drop).
export function carriesFiles(types) {
  return !!types && [...types].includes('Files');
}

// The point in the form's client area, in the form's own pixels, of a drop at (clientX,
// clientY): `rect` is the client area's box on the page, scaled by `scale`. A drop on the title
// or the menu bar counts at the nearest point of the client area.
export function dropPoint(clientX, clientY, rect, scale, width, height) {
  const clamp = (v, hi) => Math.min(Math.max(v, 0), Math.max(hi - 1, 0));
  return {
    x: clamp(Math.floor((clientX - rect.left) / scale), width),
    y: clamp(Math.floor((clientY - rect.top) / scale), height),
  };
}

// The name a dropped file gets in the program's folder.
export function dropName(name) {
  return safeName(name) || 'file';
}

// The form under a file drag that takes it now, or null.
function taker(e) {
  if (!carriesFiles(e.dataTransfer && e.dataTransfer.types)) return null;
  const form = formOf(e.target);
  return form && form.desc.drops && !form.el.hidden && ready() && state.files ? form : null;
}

function mark(form) {
  for (const f of state.forms) f.el.classList.toggle('pw-drop-target', f === form);
}

export function installDrops() {
  window.addEventListener('dragover', (e) => {
    if (!carriesFiles(e.dataTransfer && e.dataTransfer.types)) return;
    // Cancelled everywhere, so that no drop opens the file in place of the page; only a window
    // that takes files shows a drop is possible.
    e.preventDefault();
    const form = taker(e);
    e.dataTransfer.dropEffect = form ? 'copy' : 'none';
    mark(form);
  });
  window.addEventListener('dragleave', (e) => {
    if (!e.relatedTarget) mark(null);
  });
  window.addEventListener('drop', (e) => {
    if (!carriesFiles(e.dataTransfer && e.dataTransfer.types)) return;
    e.preventDefault();
    mark(null);
    const form = taker(e);
    const file = form && e.dataTransfer.files && e.dataTransfer.files[0];
    if (!file) return;
    const { width, height } = form.desc;
    let cx = e.clientX, cy = e.clientY, r = form.client.getBoundingClientRect();
    if (isPhone()) {
      // The window's cards stand for its design: the same fraction of its width and height.
      r = form.el.getBoundingClientRect();
      cx = r.left + (cx - r.left) * width / r.width;
      cy = r.top + (cy - r.top) * height / r.height;
    }
    const { x, y } = dropPoint(cx, cy, r, isPhone() ? 1 : state.scale, width, height);
    drop(form, x, y, file);
  });
}

// Hands the file over once its bytes are read. The page is busy from the drop on, so that no
// other input comes between (taker() has refused a drop while the program is busy or a dialog
// is open, as the desktop refuses one).
async function drop(form, x, y, file) {
  state.busy++;
  const release = () => { state.busy--; };
  const read = file.arrayBuffer().then((buffer) => {
    const path = state.files.folder + '/' + dropName(file.name);
    state.files.fs.writeFile(path, new Uint8Array(buffer));
    return path;
  });
  state.pending = read.then(() => {}, () => {});
  let path;
  try {
    path = await read;
  } catch (e) {
    release();
    console.warn('pugnet: cannot take the dropped file: ' + e);
    return;
  }
  let result;
  try {
    result = Module.ccall('pugweb_drop', null, ['number', 'number', 'number', 'string'],
      [form.id, x, y, path], { async: true });
  } catch (e) {
    release();
    failed(String(e && e.stack || e));
    return;
  }
  state.pending = Promise.resolve(result).then(release,
    (e) => { release(); failed(String(e && e.stack || e)); });
}
