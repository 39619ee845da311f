import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openingPlace, mainLeft } from '../../../web/site-src/js/windows.js';

const view = { width: 1000, height: 700, top: 0 };

test('a window opens centred, or where it was designed beside the main window, inside the view', () => {
  const main = { left: 300, top: 8, desc: { left: 400, top: 100 } };
  const cases = [
    ['centred', { center: true }, 200, 100, view, main, { left: 400, top: 300 }],
    ['centred, page scrolled', { center: true }, 200, 100, { ...view, top: 50 }, main, { left: 400, top: 350 }],
    ['beside the main window', { left: 900, top: 150 }, 200, 100, view, main, { left: 800, top: 58 }],
    ['kept inside on the right', { left: 1200, top: 150 }, 200, 100, view, main, { left: 800, top: 58 }],
    ['kept inside on the left and top', { left: 10, top: 0 }, 200, 100, view, main, { left: 0, top: 0 }],
    ['wider than the view', { left: 500, top: 100 }, 1200, 100, view, main, { left: 0, top: 8 }],
    ['kept inside at the bottom', { left: 500, top: 750 }, 200, 100, view, main, { left: 400, top: 600 }],
    ['taller than the view', { left: 500, top: 300 }, 200, 900, view, main, { left: 400, top: 0 }],
    ['main window not placed yet', { left: 500, top: 100 }, 200, 100, view,
      { left: NaN, top: NaN, desc: main.desc }, { left: 108, top: 8 }],
    ['no main window', { left: 33.4, top: 20.6 }, 200, 100, view, null, { left: 33, top: 21 }],
  ];
  for (const [what, fd, w, h, v, m, at] of cases) assert.deepEqual(openingPlace(fd, w, h, v, m), at, what);
});

test('the main window keeps its designed distance from the tool windows to its left', () => {
  const main = { main: true, left: 400 };
  const designs = [main, { left: 100 }, { left: 250 }, { center: true, left: 0 }];
  assert.equal(mainLeft(main, designs, 1, 1000), 308);
  assert.equal(mainLeft(main, designs, 1, 200), 200, 'as far as the screen has room');
  assert.equal(mainLeft(main, designs, 1, 2), 8, 'never nearer the edge than the margin');
  assert.equal(mainLeft(main, designs, 0.8, 1000), 8, 'scaled down: at the margin');
  assert.equal(mainLeft(main, [main], 1, 1000), 8, 'no tool window');
});
