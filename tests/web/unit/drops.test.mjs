import { test } from 'node:test';
import assert from 'node:assert/strict';
import { carriesFiles, dropPoint, dropName } from '../../../web/site-src/js/drops.js';

test('a drag is taken only when it carries files', () => {
  assert.ok(carriesFiles(['Files']));
  assert.ok(carriesFiles(['text/uri-list', 'Files']));
  assert.ok(!carriesFiles(['text/plain']), 'dragged text is left to the edits');
  assert.ok(!carriesFiles([]));
  assert.ok(!carriesFiles(null));
});

test('a drop point in the form\'s own pixels, kept inside its client area', () => {
  const rect = { left: 100, top: 50 };
  const cases = [
    // clientX, clientY, scale -> x, y (the main window is 618 x 446)
    [100, 50, 1, 0, 0],
    [408.9, 273, 1, 308, 223],
    [409, 273, 1, 309, 223],
    [100 + 309 * 0.5, 50 + 10, 0.5, 309, 20],   // a scaled-down desk
    [90, 40, 1, 0, 0],                           // on the title bar: the nearest client point
    [2000, 2000, 1, 617, 445],
  ];
  for (const [cx, cy, scale, x, y] of cases) {
    assert.deepEqual(dropPoint(cx, cy, rect, scale, 618, 446), { x, y }, `${cx},${cy} at ${scale}`);
  }
});

test('a dropped file\'s name in the program\'s folder: no separators, never empty', () => {
  assert.equal(dropName('joe.ftr'), 'joe.ftr');
  assert.equal(dropName('a/b\\c.ftr'), 'a_b_c.ftr');
  assert.equal(dropName(''), 'file');
});
