#!/bin/sh
# Runs a command on a virtual X display (Xvfb, 1280x800) with openbox managing its windows, for
# tests of stacking and focus that only a window manager decides. Exits 77 (skipped) when Xvfb,
# xvfb-run, xauth or openbox is missing.
for tool in Xvfb xvfb-run xauth openbox; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "run_under_wm.sh: $tool is not installed; skipped" >&2
    exit 77
  fi
done
# The inner shell starts openbox with a configuration folder of its own, runs the command and
# passes on its status; the test itself waits until openbox has taken the screen.
exec xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" sh -c '
  config=$(mktemp -d) || exit 1
  XDG_CONFIG_HOME=$config openbox --sm-disable >"$config/openbox.log" 2>&1 &
  wm=$!
  "$@"
  status=$?
  kill "$wm" 2>/dev/null
  wait "$wm" 2>/dev/null
  rm -rf "$config"
  exit $status
' run_under_wm "$@"
