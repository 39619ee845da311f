// The captions a form's design places beside its fields, drawn over its picture while the form
// shows them: light letters in a dark rim, as on the desktop, placed by the same rules.

const captionPx = 9;
const gap = 3;  // between a caption and its field
const svgNs = 'http://www.w3.org/2000/svg';
export const captionFont = `${captionPx}px "DejaVu Sans", Verdana, sans-serif`;

// The baseline origin of a caption's text, given the text's width and the font's cap height
// and descent (whole pixels for the baselines keep the text crisp).
export function captionOrigin(c, width, capHeight, descent) {
  const cx = c.x + c.w / 2, cy = c.y + c.h / 2;
  const midBaseline = Math.round(cy + capHeight / 2);
  switch (c.place) {
    case 'leftOf': return { x: Math.round(c.x - gap - width), y: midBaseline };
    case 'rightOf': return { x: c.x + c.w + gap + 2, y: midBaseline };
    case 'below': return { x: Math.round(cx - width / 2), y: Math.round(c.y + c.h + 2 + capHeight) };
    case 'above': return { x: Math.round(cx - width / 2), y: Math.round(c.y - gap - descent) };
    case 'centredIn': return { x: Math.round(cx - width / 2), y: midBaseline };
    case 'aboveLeft': return { x: c.x, y: Math.round(c.y - gap - descent) };
    default: return { x: c.x, y: midBaseline };
  }
}

let metrics = null;
function measure() {
  if (metrics) return metrics;
  const ctx = document.createElement('canvas').getContext('2d');
  ctx.font = captionFont;
  const m = ctx.measureText('H');
  metrics = { ctx, capHeight: m.actualBoundingBoxAscent, descent: m.fontBoundingBoxDescent ?? captionPx * 0.236 };
  return metrics;
}

// The layer for a form's client area: over the picture and the labels, beneath every control
// that takes input; pointers and screen readers pass through it (the fields carry their names).
export function buildCaptionLayer(captions, width, height) {
  const svg = document.createElementNS(svgNs, 'svg');
  svg.setAttribute('class', 'pw-captions');
  svg.setAttribute('width', width);
  svg.setAttribute('height', height);
  svg.setAttribute('aria-hidden', 'true');
  svg.style.display = 'none';
  const m = measure();
  for (const c of captions) {
    const width = m.ctx.measureText(c.text).width;
    const at = captionOrigin(c, width, m.capHeight, m.descent);
    const t = document.createElementNS(svgNs, 'text');
    t.setAttribute('x', at.x);
    t.setAttribute('y', at.y);
    t.textContent = c.text;
    svg.append(t);
  }
  return svg;
}

export function showCaptionLayer(layer, on) {
  if (layer) layer.style.display = on ? '' : 'none';
}
