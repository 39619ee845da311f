// What a field means: its accessible name and description from the program's field help, the
// reason an unusable input is not used, and What's This (Shift+F1, or the title bar's "?" by
// touch), which shows a field's description in a bubble beside it.

let helpMode = false;
let bubble = null;
let serial = 0;

// The element a screen reader and the keyboard meet for a control.
function target(control) {
  return control.focus || control.el;
}

// Names and describes a control once it is built. A control without a help name keeps the
// name its own text gives it (a button's caption, a check box's label).
export function describeControl(form, control) {
  const cd = control.desc;
  if (cd.kind === 'bevel') return;
  const el = target(control);
  const ids = [];
  // A label shows its own text; the others are named by their help.
  if (cd.helpName && cd.kind !== 'label') {
    if (cd.kind === 'image' || cd.kind === 'chart') el.setAttribute('role', 'img');
    if (cd.kind === 'table') el.setAttribute('role', 'group');
    el.setAttribute('aria-label', cd.helpName);
  }
  if (!form.descriptions) {
    // Read by screen readers through aria-describedby, never shown.
    form.descriptions = document.createElement('div');
    form.descriptions.hidden = true;
    form.el.append(form.descriptions);
  }
  if (cd.help) {
    const d = document.createElement('span');
    d.id = 'pw-help-' + (++serial);
    d.textContent = cd.help;
    form.descriptions.append(d);
    ids.push(d.id);
  }
  if (cd.kind !== 'edit') {
    if (ids.length) el.setAttribute('aria-describedby', ids.join(' '));
    return;
  }
  // The reason an input is not used, read after its description while it lasts.
  const why = document.createElement('span');
  why.id = 'pw-why-' + (++serial);
  form.descriptions.append(why);
  control.why = why;
  ids.push(why.id);
  el.setAttribute('aria-describedby', ids.join(' '));
}

// Marks an input whose text is not used, with the reason as its tooltip (in place of the
// hint) and as part of its description; clears the mark when the text is usable again.
export function markUnusable(control, reason, tip) {
  const el = target(control);
  const on = !!reason;
  control.el.classList.toggle('pw-unusable', on);
  if (on) {
    el.setAttribute('aria-invalid', 'true');
    control.el.title = reason;
  } else {
    el.removeAttribute('aria-invalid');
    if (tip) control.el.title = tip; else control.el.removeAttribute('title');
  }
  if (control.why && control.why.textContent !== reason) control.why.textContent = reason;
}

// ---- What's This --------------------------------------------------------------------------
export function inHelpMode() { return helpMode; }

export function enterHelpMode() {
  closeBubble();
  helpMode = true;
  document.body.classList.add('pw-help-mode');
}

export function leaveHelpMode() {
  helpMode = false;
  document.body.classList.remove('pw-help-mode');
}

export function closeBubble() {
  if (bubble) { bubble.remove(); bubble = null; }
}

// Shows the control's help beside it; false when it has none.
export function showHelp(control, desk, scale) {
  leaveHelpMode();
  closeBubble();
  const cd = control.desc;
  if (!cd.help && !cd.helpName) return false;
  bubble = document.createElement('div');
  bubble.className = 'pw-whatsthis';
  bubble.dataset.for = cd.name;
  bubble.setAttribute('role', 'status');
  const name = document.createElement('strong');
  name.textContent = cd.helpName || '';
  const text = document.createElement('div');
  text.textContent = cd.help || '';
  bubble.append(name, text);
  const r = control.el.getBoundingClientRect();
  const d = desk.getBoundingClientRect();
  bubble.style.left = Math.max(0, (r.left - d.left) / scale) + 'px';
  bubble.style.top = ((r.bottom - d.top) / scale + 4) + 'px';
  bubble.style.zIndex = '100000';
  desk.append(bubble);
  // Kept inside the page's width.
  const over = bubble.getBoundingClientRect().right - document.documentElement.clientWidth;
  if (over > 0) bubble.style.left = Math.max(0, parseFloat(bubble.style.left) - over / scale - 4) + 'px';
  return true;
}

// The "?" of a window's title bar: What's This by pointer or touch.
export function helpButton() {
  const b = document.createElement('button');
  b.type = 'button';
  b.className = 'pw-help';
  b.textContent = '?';
  b.title = "What's This? (Shift+F1)";
  b.setAttribute('aria-label', "What's This?");
  b.tabIndex = -1;
  b.addEventListener('click', (e) => { e.stopPropagation(); enterHelpMode(); });
  return b;
}

// Shift+F1 shows the focused field's help, or, with no field focused, waits for a click on one;
// in that mode a click or tap shows the help of the field under it and does nothing else.
// `controlOf(element)` gives the control an element belongs to.
export function installHelp(desk, controlOf, scaleOf) {
  document.addEventListener('keydown', (e) => {
    if (e.key === 'F1' && e.shiftKey && !e.ctrlKey && !e.altKey) {
      e.preventDefault();
      e.stopPropagation();
      const c = controlOf(document.activeElement);
      if (c && showHelp(c, desk, scaleOf())) return;
      enterHelpMode();
      return;
    }
    if (e.key === 'Escape' && (helpMode || bubble)) {
      e.preventDefault();
      e.stopPropagation();
      leaveHelpMode();
      closeBubble();
    }
  }, true);
  const pick = (e) => {
    if (!helpMode) {
      if (bubble && !bubble.contains(e.target)) closeBubble();
      return;
    }
    if (e.target.closest && e.target.closest('.pw-help')) return;
    e.preventDefault();
    e.stopPropagation();
    const c = controlOf(e.target);
    if (!c || !showHelp(c, desk, scaleOf())) leaveHelpMode();
  };
  document.addEventListener('pointerdown', pick, true);
  // The click that follows a picked field's pointerdown must not act on it.
  document.addEventListener('click', (e) => {
    if (bubble && e.target.closest && e.target.closest('[data-control]') && !e.target.closest('.pw-help')) {
      const c = controlOf(e.target);
      if (c && bubble.dataset.for === c.desc.name) { e.preventDefault(); e.stopPropagation(); }
    }
  }, true);
}
