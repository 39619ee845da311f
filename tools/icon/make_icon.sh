#!/bin/sh
# Draws the window and desktop icon, a boxing glove on the calculator's dark blue, with
# ImageMagick: sh tools/icon/make_icon.sh resources/pugnet-calculator.png
set -e
out=${1:-resources/pugnet-calculator.png}
convert -size 128x128 xc:none \
  -fill '#1d2738' -draw 'roundrectangle 4,4 123,123 22,22' \
  -fill '#2e3c55' -draw 'roundrectangle 10,10 117,117 18,18' \
  -fill '#8e1b12' -draw 'ellipse 71,55 38,35 0,360' \
  -fill '#c8321f' -draw 'ellipse 69,52 35,31 0,360' \
  -fill '#8e1b12' -draw 'ellipse 36,66 15,21 0,360' \
  -fill '#c8321f' -draw 'ellipse 37,64 12,18 0,360' \
  -fill '#e86a50' -draw 'ellipse 78,38 14,8 -20,200' \
  -fill '#d9dee6' -draw 'roundrectangle 44,84 98,114 6,6' \
  -fill '#c8321f' -draw 'rectangle 44,94 98,100' \
  -fill '#9aa3b0' -draw 'rectangle 44,110 98,114' \
  -depth 8 -strip "PNG32:$out"
