#!/bin/sh
# Makes the player's guide's pictures with the window program itself, without a display:
#   sh tools/guide/make_screenshots.sh BUILD_FOLDER [OUT_FOLDER]
# Each picture is one run of the program in a fresh start folder, opening the windows (and
# playing the rounds) it shows; OUT_FOLDER defaults to docs/screenshots.
set -eu
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")/../.." && pwd)
out=${2:-$here/docs/screenshots}
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

# shot NAME FORM STEPS: runs the program with PUG_SHOW=STEPS and keeps FORM's picture as NAME.
shot() {
  rm -rf "$work/start" "$work/grab"
  mkdir -p "$work/start"
  if [ -n "${picture:-}" ]; then printf '%s\r\n' "$picture" > "$work/start/settings.dat"; fi
  (cd "$work/start" && PUG_SHOW="$3" PUG_GRAB="$work/grab" "$build/pugnet-calculator") 2>/dev/null
  cp "$work/grab/$2.png" "$out/$1.png"
  echo "$out/$1.png"
}

# Twelve rounds of a bout in which Fighter A keeps the pressure on.
rounds=""
i=0
while [ $i -lt 12 ]; do rounds="$rounds,frmmain.Button1"; i=$((i + 1)); done
bout="frmmain.txtagg1=8,frmmain.txtpow1=7,frmmain.txtstr2=13,frmmain.txtchn2=11$rounds"

picture=""
shot main-window frmmain ""
shot decision-capture frmdecision "$bout,DecisionCapture1"
shot bout frmbout "$bout,Bout1"
shot advisor frmadvisor "Advisor1"
shot round-scouter frmround "RoundScout1"
shot kp-scouter frmkpscout "KPScouter1"
shot archive frmarchive "frmarchive"

# A picture of the user's own (a generated plasma), with the captions drawn over it.
convert -size 618x446 -seed 7 plasma:midnightblue-darkolivegreen -blur 0x2 -modulate 70 "$work/own.jpg"
picture="$work/own.jpg"
shot main-window-captions frmmain ""
