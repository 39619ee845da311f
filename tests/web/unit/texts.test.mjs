import { test } from 'node:test';
import assert from 'node:assert/strict';
import { parseMnemonic, plainCaption, messageText, fontStyle } from '../../../web/site-src/js/texts.js';

const u = (text) => ({ text, underline: true });

test('captions with access keys', () => {
  const cases = [
    ['A&pply', [{ text: 'A' }, u('p'), { text: 'ply' }], 'p'],
    ['&File', [u('F'), { text: 'ile' }], 'f'],
    ['Save && Close', [{ text: 'Save & Close' }], null],
    ['&&Back', [{ text: '&Back' }], null],
    ['R&&&D', [{ text: 'R&' }, u('D')], 'd'],
    ['Trailing&', [{ text: 'Trailing' }], null],
    ['&One &Two', [u('O'), { text: 'ne ' }, u('T'), { text: 'wo' }], 'o'],
    ['', [], null],
  ];
  for (const [caption, parts, key] of cases) {
    assert.deepEqual(parseMnemonic(caption), { parts, key }, caption);
    // The plain caption reads as the marked one shows.
    assert.equal(plainCaption(caption), parts.map((p) => p.text).join(''), caption);
  }
});

test('message texts keep one kind of line break', () => {
  assert.equal(messageText('a\r\nb\rc\nd'), 'a\nb\nc\nd');
});

test('fonts: points as 1.25 pixels, the designed face first', () => {
  const s = fontStyle({ family: 'MS Sans Serif', size: 8, bold: true, italic: false });
  assert.equal(s.fontSize, '10px');
  assert.equal(s.fontWeight, 'bold');
  assert.equal(s.fontStyle, 'normal');
  assert.match(s.fontFamily, /^"MS Sans Serif", "Microsoft Sans Serif", "DejaVu Sans Condensed"/);
  assert.equal(fontStyle({ family: '', size: 0.1, bold: false, italic: true }).fontSize, '1px');
  assert.match(fontStyle({ family: '', size: 9, bold: false, italic: true }).fontFamily, /^"DejaVu Sans Condensed"/);
});
