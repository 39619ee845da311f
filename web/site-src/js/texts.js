// Texts as the forms write them: captions with an underlined access key ("A&pply"), message
// texts, and the forms' fonts.

// "A&pply" -> {parts: [{text: 'A'}, {text: 'p', underline: true}, {text: 'ply'}], key: 'p'};
// "&&" is one ampersand and a lone "&" at the end is dropped. The key is the first marked
// letter, lower case, or null.
export function parseMnemonic(caption) {
  const parts = [];
  let text = '';
  let key = null;
  for (let i = 0; i < caption.length; ++i) {
    const ch = caption[i];
    if (ch === '&' && i + 1 < caption.length) {
      if (caption[i + 1] === '&') { text += '&'; ++i; continue; }
      if (text) parts.push({ text });
      text = '';
      parts.push({ text: caption[i + 1], underline: true });
      if (key === null) key = caption[i + 1].toLowerCase();
      ++i;
      continue;
    }
    if (ch !== '&') text += ch;
  }
  if (text) parts.push({ text });
  return { parts, key };
}

// The caption as nodes, the marked letter in <u>: {frag, key}.
export function mnemonic(caption) {
  const { parts, key } = parseMnemonic(caption);
  const frag = document.createDocumentFragment();
  for (const p of parts) {
    if (!p.underline) { frag.append(p.text); continue; }
    const u = document.createElement('u');
    u.textContent = p.text;
    frag.append(u);
  }
  return { frag, key };
}

// The caption as read: what parseMnemonic shows, without the marks.
export function plainCaption(caption) {
  return caption.replace(/&(&?)/g, (m, amp) => amp);
}

export function messageText(text) {
  return text.replace(/\r\n?/g, '\n');
}

// The layouts were drawn for 8-point Windows fonts: a point is 1.25 pixels here, as in the
// Qt view, and a condensed face keeps captions inside their designed widths.
export function fontStyle(f) {
  const families = [];
  if (f.family) families.push('"' + f.family + '"');
  if (f.family === 'MS Sans Serif') families.push('"Microsoft Sans Serif"');
  families.push('"DejaVu Sans Condensed"', 'Tahoma', '"DejaVu Sans"', 'Arial', 'sans-serif');
  return {
    fontFamily: families.join(', '),
    fontSize: Math.max(1, Math.round(f.size * 1.25)) + 'px',
    fontWeight: f.bold ? 'bold' : 'normal',
    fontStyle: f.italic ? 'italic' : 'normal',
  };
}

export function fontCss(el, f) {
  Object.assign(el.style, fontStyle(f));
}
