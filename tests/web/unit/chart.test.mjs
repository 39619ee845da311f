import { test } from 'node:test';
import assert from 'node:assert/strict';
import { niceStep, chartScale, chartTicks } from '../../../web/site-src/js/chart.js';

test('steps of 1, 2 or 5 times a power of ten', () => {
  const cases = [[20, 4, 5], [7, 4, 2], [1, 4, 0.5], [4, 4, 1], [0.4, 4, 0.1], [3000, 4, 1000], [36, 4, 10]];
  for (const [range, ticks, step] of cases) assert.equal(niceStep(range, ticks), step, `${range}/${ticks}`);
});

test('the value axis holds every value between whole steps', () => {
  const cases = [
    [[[100, 93.5, 88.25, 80], [100, 95, 91.5, 86]], { n: 4, lo: 80, hi: 100, step: 5 }],
    [[[3, null, 7]], { n: 3, lo: 3, hi: 7, step: 1 }],
    [[], { n: 0, lo: 0, hi: 1, step: 0.5 }],
    [[[null, null]], { n: 2, lo: 0, hi: 1, step: 0.5 }],
    [[[0, 0]], { n: 2, lo: 0, hi: 1, step: 0.5 }],
    [[[5]], { n: 1, lo: 4, hi: 6, step: 0.5 }],
    [[[-12, 3]], { n: 2, lo: -15, hi: 5, step: 5 }],
  ];
  for (const [values, scale] of cases) {
    assert.deepEqual(chartScale(values.map((v) => ({ values: v }))), scale, JSON.stringify(values));
  }
});

test('tick labels without the sums\' rounding errors', () => {
  const scale = chartScale([{ values: [-0.25, 0.15] }]);
  assert.deepEqual(chartTicks(scale).map((t) => t.label), ['-0.3', '-0.2', '-0.1', '0', '0.1', '0.2']);
  assert.deepEqual(chartTicks({ lo: 80, hi: 100, step: 5 }).map((t) => t.label), ['80', '85', '90', '95', '100']);
  const fine = chartScale([{ values: [0.1, 0.7] }]);
  assert.ok(chartTicks(fine).every((t) => t.label.length <= 4), JSON.stringify(chartTicks(fine)));
});
