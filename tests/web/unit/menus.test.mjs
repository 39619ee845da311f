import { test } from 'node:test';
import assert from 'node:assert/strict';
import { shortcutOf, reachable } from '../../../web/site-src/js/menu_keys.js';

test('key presses as the menus write shortcuts', () => {
  const cases = [
    [{ ctrlKey: true, key: 'a' }, 'Ctrl+A'],
    [{ metaKey: true, key: 's' }, 'Ctrl+S'],
    [{ ctrlKey: true, shiftKey: true, key: 'S' }, 'Ctrl+Shift+S'],
    [{ ctrlKey: true, altKey: true, key: 'x' }, 'Ctrl+Alt+X'],
    [{ ctrlKey: true, key: 'F5' }, 'Ctrl+F5'],
    [{ key: 'Delete' }, 'Delete'],
  ];
  for (const [e, text] of cases) assert.equal(shortcutOf(e), text);
});

test('a menu item is reachable only through shown, enabled menus', () => {
  const item = (id, items = []) => ({ id, items });
  const save = item(2), open = item(3), sub = item(4, [item(5)]);
  const file = item(0, [save, sub]);
  const edit = item(1, [open]);
  const form = { desc: { menu: [file, edit] }, menuItems: [] };
  const set = (id, visible, enabled) => { form.menuItems[id] = { state: { visible, enabled } }; };
  for (let id = 0; id <= 5; ++id) set(id, true, true);
  assert.ok(reachable(form, save));
  assert.ok(reachable(form, sub.items[0]));
  set(1, true, false);
  assert.ok(!reachable(form, open), 'its menu is disabled');
  assert.ok(reachable(form, save), 'another menu');
  set(4, false, true);
  assert.ok(!reachable(form, sub.items[0]), 'its submenu is hidden');
  set(2, true, false);
  assert.ok(!reachable(form, save), 'itself disabled');
});
