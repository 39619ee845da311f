#!/bin/sh
# Draws the program's icon, a boxing glove on the calculator's dark blue, as SVG and renders the
# PNG sizes the desktop uses with rsvg-convert (Debian package librsvg2-bin):
#   sh tools/icon/make_icon.sh [RESOURCES]
# writes RESOURCES/icons/pugnet-calculator.svg, RESOURCES/icons/pugnet-calculator-{48,64,256}.png
# and the 128 px window icon RESOURCES/pugnet-calculator.png (RESOURCES is resources/ by
# default). The results are committed, so the build needs none of this.
set -e
res=${1:-resources}
command -v rsvg-convert >/dev/null || { echo "make_icon.sh: needs rsvg-convert (librsvg2-bin)" >&2; exit 1; }
mkdir -p "$res/icons"
svg=$res/icons/pugnet-calculator.svg
cat >"$svg" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">
  <title>Pugnet Calculator</title>
  <rect x="4" y="4" width="120" height="120" rx="22" fill="#1d2738"/>
  <rect x="10" y="10" width="108" height="108" rx="18" fill="#2e3c55"/>
  <ellipse cx="71.5" cy="55.5" rx="38.5" ry="35.5" fill="#8e1b12"/>
  <ellipse cx="69.5" cy="52.5" rx="35.5" ry="31.5" fill="#c8321f"/>
  <ellipse cx="36.5" cy="66.5" rx="15.5" ry="21.5" fill="#8e1b12"/>
  <ellipse cx="37.5" cy="64.5" rx="12.5" ry="18.5" fill="#c8321f"/>
  <path d="M92.13 35.59A14.5 8.5 0 1 1 64.87 35.59Z" fill="#e86a50"/>
  <rect x="44" y="84" width="55" height="31" rx="6" fill="#d9dee6"/>
  <rect x="44" y="94" width="55" height="7" fill="#c8321f"/>
  <rect x="44" y="110" width="55" height="5" fill="#9aa3b0"/>
</svg>
EOF
for size in 48 64 128 256; do
  out=$res/icons/pugnet-calculator-$size.png
  if [ "$size" = 128 ]; then out=$res/pugnet-calculator.png; fi
  rsvg-convert -w "$size" -h "$size" -f png -o "$out" "$svg"
done
