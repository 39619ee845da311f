// Where tool windows go: the place the player last moved each one to, kept per browser, or
// else beside the main window where the page has room. Boxes are {x, y, w, h} in desk pixels.

const prefix = 'pugnet-calculator:window:';

// The height of a title bar: the part of a window that must stay reachable to move it.
export const titleHeight = 22;

function storage() {
  try { return window.localStorage; } catch (e) { return null; }
}

// The kept place of the window `name`, {x, y}, or null for none (or no storage).
export function keptPosition(name, store = storage()) {
  try {
    const v = JSON.parse(store.getItem(prefix + name));
    return v && Number.isFinite(v.x) && Number.isFinite(v.y) ? { x: v.x, y: v.y } : null;
  } catch (e) {
    return null;
  }
}

// Keeps the place of the window `name`; a full or missing storage only loses it, and the window
// then opens where it would anyway.
export function keepPosition(name, x, y, store = storage()) {
  try { store.setItem(prefix + name, JSON.stringify({ x: Math.round(x), y: Math.round(y) })); } catch (e) { /* not kept */ }
}

function overlaps(a, b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// A place for a window of `size` {w, h} beside the main window `main` within the view `view`
// {w, h}, clear of the windows already shown (`taken`) and `gap` from them and the page's
// edges: right of the main window first, then left of it, each from the main window's top down;
// then below it, from its left edge rightwards. Null when the view has no such room.
export function besideMain(main, size, view, taken, gap) {
  const clear = (box) => taken.filter((t) => overlaps(box, grow(t, gap)));
  for (const x of [main.x + main.w + gap, main.x - gap - size.w]) {
    if (x < gap || x + size.w > view.w - gap) continue;
    let y = main.y;
    while (y + size.h <= view.h - gap) {
      const hit = clear({ x, y, w: size.w, h: size.h });
      if (!hit.length) return { x, y };
      y = Math.max(...hit.map((t) => t.y + t.h)) + gap;
    }
  }
  const y = main.y + main.h + gap;
  let x = main.x;
  while (y + size.h <= view.h - gap && x + size.w <= view.w - gap) {
    const hit = clear({ x, y, w: size.w, h: size.h });
    if (!hit.length) return { x, y };
    x = Math.max(...hit.map((t) => t.x + t.w)) + gap;
  }
  return null;
}

function grow(b, by) {
  return { x: b.x - by, y: b.y - by, w: b.w + 2 * by, h: b.h + 2 * by };
}

// Whether a window of `size` at `pos` can be reached on a page of `view` {w, h}: its whole
// title bar below the top and above the bottom, and at least `grip` pixels of it across.
export function onPage(pos, size, view, grip = 40) {
  return pos.y >= 0 && pos.y + titleHeight <= view.h &&
    pos.x + size.w >= grip && pos.x <= view.w - grip;
}
