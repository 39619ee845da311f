import { test } from 'node:test';
import assert from 'node:assert/strict';
import { besideMain, onPage, keptPosition, keepPosition } from '../../../web/site-src/js/positions.js';

// The main window as the page places it at 1600 and 1280 pixels wide.
const main = { x: 385, y: 8, w: 620, h: 491 };
const decision = { w: 341, h: 371 }, advisor = { w: 488, h: 337 }, bout = { w: 842, h: 649 };

test('a tool window opens right of the main window, then left, then below, clear of the others', () => {
  const wide = { w: 1600, h: 900 }, desk = { w: 1280, h: 860 };
  const cases = [
    ['right of it', decision, wide, [], { x: 1013, y: 8 }],
    ['below a window already there', advisor, wide, [{ x: 1013, y: 8, ...decision }], { x: 1013, y: 387 }],
    ['left when the right has no room', decision, desk, [], { x: 36, y: 8 }],
    ['below when neither side has room', advisor, desk, [{ x: 36, y: 8, ...decision }], { x: 385, y: 507 }],
    ['below, past a window there', { w: 380, h: 300 }, desk, [{ x: 300, y: 510, w: 200, h: 100 }], { x: 508, y: 507 }],
    ['none when the page has no room anywhere', bout, wide, [], null],
    ['none on a short page', advisor, { w: 1280, h: 700 }, [], null],
    ['left when the right column is full', { w: 341, h: 510 }, wide, [{ x: 1013, y: 8, ...decision }], { x: 36, y: 8 }],
    ['none when both columns are full', { w: 341, h: 510 }, wide,
      [{ x: 1013, y: 8, ...decision }, { x: 36, y: 8, ...decision }], null],
  ];
  for (const [what, size, view, taken, at] of cases) assert.deepEqual(besideMain(main, size, view, taken, 8), at, what);
});

test('a kept position is used only while the title bar can be reached', () => {
  const view = { w: 1280, h: 860 }, size = { w: 341, h: 371 };
  const cases = [
    ['inside', { x: 100, y: 100 }, true],
    ['partly off the right, a grip left', { x: 1230, y: 10 }, true],
    ['off the right (kept on a wider screen)', { x: 1400, y: 10 }, false],
    ['off the left', { x: -320, y: 10 }, false],
    ['above the page', { x: 10, y: -5 }, false],
    ['title bar below the bottom', { x: 10, y: 850 }, false],
    ['title bar just inside the bottom', { x: 10, y: 838 }, true],
  ];
  for (const [what, pos, ok] of cases) assert.equal(onPage(pos, size, view), ok, what);
});

test('positions are kept per window name; a bad, full or missing storage loses them quietly', () => {
  const map = new Map();
  const store = { getItem: (k) => (map.has(k) ? map.get(k) : null), setItem: (k, v) => map.set(k, String(v)) };
  keepPosition('frmdecision', 100.4, 20.6, store);
  assert.deepEqual(keptPosition('frmdecision', store), { x: 100, y: 21 });
  assert.equal(keptPosition('frmbout', store), null, 'another window has none');
  for (const bad of ['{', '{"x":1}', '{"x":"1","y":2}', 'null']) {
    map.set('pugnet-calculator:window:frmround', bad);
    assert.equal(keptPosition('frmround', store), null, bad);
  }
  const full = { getItem: () => null, setItem: () => { throw new DOMException('full', 'QuotaExceededError'); } };
  assert.doesNotThrow(() => keepPosition('frmdecision', 1, 2, full));
  assert.doesNotThrow(() => keepPosition('frmdecision', 1, 2, null));
  assert.equal(keptPosition('frmdecision', null), null);
});
