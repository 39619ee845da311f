import { test } from 'node:test';
import assert from 'node:assert/strict';
import { parseFilter, acceptOf, saveName, enterTarget } from '../../../web/site-src/js/dialogs.js';

test('file filters', () => {
  assert.deepEqual(parseFilter('Fighter (*.ftr)|*.ftr|All Files (*.*)|*.*'), [
    { name: 'Fighter (*.ftr)', patterns: ['*.ftr'] },
    { name: 'All Files (*.*)', patterns: ['*.*'] },
  ]);
  assert.deepEqual(parseFilter('Pictures |*.jpg;*.jpeg *.bmp|Odd'), [
    { name: 'Pictures', patterns: ['*.jpg', '*.jpeg', '*.bmp'] },
  ]);
  assert.deepEqual(parseFilter(''), []);
});

test('the open dialog accepts the first filter\'s types, or any file', () => {
  assert.equal(acceptOf(parseFilter('Pictures|*.jpg;*.bmp|All|*.*')), '.jpg,.bmp');
  assert.equal(acceptOf(parseFilter('All|*.*|Fighter|*.ftr')), '');
  assert.equal(acceptOf(parseFilter('All|*')), '');
  assert.equal(acceptOf([]), '');
  // On a touch screen: any picture, a fighter or a plan from any file.
  assert.equal(acceptOf(parseFilter('Pictures|*.jpg;*.bmp|All|*.*'), true), 'image/*');
  assert.equal(acceptOf(parseFilter('Fighter (*.ftr)|*.ftr'), true), '');
  assert.equal(acceptOf(parseFilter('Bout plan|*.pugbout;*.json'), true), '');
});

test('save names: trimmed, no folders, the default extension when there is none', () => {
  const cases = [
    ['  joe ', 'ftr', 'joe.ftr'],
    ['joe.txt', 'ftr', 'joe.txt'],
    ['joe.', 'ftr', 'joe.'],
    ['x/y\\z', 'ftr', 'x_y_z.ftr'],
    ['joe', '', 'joe'],
    ['   ', 'ftr', ''],
    ['..', 'ftr', '__.ftr'],  // no folder either
    ['.', '', '_'],
  ];
  for (const [typed, ext, name] of cases) assert.equal(saveName(typed, ext), name, typed);
});

test('Enter presses the focused button, else the default one', () => {
  const button = { tagName: 'BUTTON' }, other = { tagName: 'BUTTON' }, field = { tagName: 'INPUT' };
  assert.equal(enterTarget(field, button), button, 'from a field: the default');
  assert.equal(enterTarget(other, button), other, 'a focused button');
  assert.equal(enterTarget(null, button), button);
  assert.equal(enterTarget(field, null), null, 'no default: nothing');
});
