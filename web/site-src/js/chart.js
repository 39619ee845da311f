// The chart control: series of values per round as lines in SVG, with a legend and axes.
import { fontCss } from './texts.js';

// A round step of 1, 2 or 5 times a power of ten that cuts `range` into about `ticks` parts.
export function niceStep(range, ticks) {
  const raw = range / ticks;
  const p = Math.pow(10, Math.floor(Math.log10(raw)));
  const f = raw / p;
  return (f <= 1 ? 1 : f <= 2 ? 2 : f <= 5 ? 5 : 10) * p;
}

// The value axis for `series` ([{values: [number|null]}]): from lo to hi by step, both whole
// steps around every value; n is the longest series' length. No values: 0 to 1.
export function chartScale(series) {
  let n = 0, lo = Infinity, hi = -Infinity;
  for (const s of series) {
    n = Math.max(n, s.values.length);
    for (const v of s.values) if (v !== null) { lo = Math.min(lo, v); hi = Math.max(hi, v); }
  }
  if (!isFinite(lo)) { lo = 0; hi = 1; }
  if (hi === lo) { hi += 1; lo -= lo === 0 ? 0 : 1; }
  const step = niceStep(hi - lo, 4);
  lo = Math.floor(lo / step) * step;
  hi = Math.ceil(hi / step) * step;
  return { n, lo, hi, step };
}

// The value axis's marks, lo to hi: [{value, label}]. Labels drop the sums' rounding errors.
export function chartTicks({ lo, hi, step }) {
  const ticks = [];
  for (let v = lo; v <= hi + step / 2; v += step) {
    ticks.push({ value: v, label: String(Math.round(v / step) * step === 0 ? 0 : +(v).toPrecision(6)) });
  }
  return ticks;
}

export function drawChart(c, series) {
  const cd = c.desc;
  // Drawn at its designed size, or at a phone's width (phone.js).
  const size = c.phoneSize || cd;
  c.resized = false;
  const W = size.w - 2, H = size.h - 2;
  const ns = 'http://www.w3.org/2000/svg';
  const svg = document.createElementNS(ns, 'svg');
  svg.setAttribute('width', W);
  svg.setAttribute('height', H);
  svg.setAttribute('viewBox', '0 0 ' + W + ' ' + H);
  const add = (name, attrs, text) => {
    const e = document.createElementNS(ns, name);
    for (const k in attrs) e.setAttribute(k, attrs[k]);
    if (text !== undefined) e.textContent = text;
    svg.append(e);
    return e;
  };
  const fontPx = Math.round(cd.font.size * 1.25);
  const left = 34 + (cd.yTitle ? 12 : 0), right = 8, top = 8 + (series.length ? fontPx + 6 : 0);
  const bottom = 20 + (cd.xTitle ? 12 : 0);
  const pw = Math.max(10, W - left - right), ph = Math.max(10, H - top - bottom);
  const scale = chartScale(series);
  const { lo, hi } = scale;
  const nx = Math.max(scale.n, 2);
  const X = (i) => left + (i - 1) * pw / (nx - 1);
  const Y = (v) => top + ph - (v - lo) * ph / (hi - lo);
  add('rect', { x: left, y: top, width: pw, height: ph, fill: '#fff', stroke: '#999' });
  for (const tick of chartTicks(scale)) {
    const y = Y(tick.value);
    add('line', { x1: left, x2: left + pw, y1: y, y2: y, stroke: '#e4e4e4' });
    add('text', { x: left - 3, y: y + 3, 'text-anchor': 'end', 'font-size': fontPx - 1 }, tick.label);
  }
  const xStep = Math.max(1, Math.ceil(nx / 12));
  for (let i = 1; i <= nx; i += xStep) {
    add('text', { x: X(i), y: top + ph + 12, 'text-anchor': 'middle', 'font-size': fontPx - 1 }, String(i));
  }
  if (cd.xTitle) add('text', { x: left + pw / 2, y: H - 3, 'text-anchor': 'middle', 'font-size': fontPx }, cd.xTitle);
  if (cd.yTitle) {
    add('text', { x: 10, y: top + ph / 2, 'text-anchor': 'middle', 'font-size': fontPx,
      transform: 'rotate(-90 10 ' + (top + ph / 2) + ')' }, cd.yTitle);
  }
  let lx = left;
  for (const s of series) {
    const pts = [];
    s.values.forEach((v, i) => { if (v !== null) pts.push(X(i + 1).toFixed(1) + ',' + Y(v).toFixed(1)); });
    const line = add('polyline', { points: pts.join(' '), fill: 'none', stroke: s.color, 'stroke-width': 1.5 });
    if (s.dashed) line.setAttribute('stroke-dasharray', '5 3');
    if (pts.length === 1) {
      const [px, py] = pts[0].split(',');
      add('circle', { cx: px, cy: py, r: 2.5, fill: s.color });
    }
    const key = add('line', { x1: lx, x2: lx + 16, y1: 8 + fontPx / 2, y2: 8 + fontPx / 2, stroke: s.color, 'stroke-width': 2 });
    if (s.dashed) key.setAttribute('stroke-dasharray', '4 2');
    add('text', { x: lx + 20, y: 8 + fontPx - 1, 'font-size': fontPx }, s.name);
    lx += 28 + s.name.length * fontPx * 0.55;
  }
  c.el.replaceChildren(svg);
  fontCss(svg, cd.font);
}
