#!/bin/sh
# The display modes of the SDL display on a virtual X server: every mode
# xrandr reports for the screen is among them, the desktop mode is the
# screen's, and a window takes the display exclusively in the first mode. Exits 77 (skipped) when the virtual server or xrandr is missing.
set -u
probe="$1"

command -v xrandr >/dev/null 2>&1 || { echo "skipped: xrandr is not installed"; exit 77; }
lumira_script="$0"
. "$(dirname "$0")/../../support/xvfb-demo.sh"

LUMIRA_DISPLAY=sdl ASAN_OPTIONS=detect_leaks=0 "$probe" >"$work/out" 2>"$work/err" || fail "the probe failed"
grep -q '^MODE 0 ' "$work/out" || fail "the display offers no mode"
xrandr >"$work/xrandr" 2>&1 || fail "xrandr failed: $(cat "$work/xrandr")"
# Mode lines of xrandr are indented: "   800x600   60.00*+".
modes=$(awk '/^ +[0-9]+x[0-9]+/ { print $1 }' "$work/xrandr" | sort -u)
[ -n "$modes" ] || fail "xrandr reports no mode: $(cat "$work/xrandr")"
for mode in $modes; do
  grep -q "^MODE 0 $mode " "$work/out" || fail "xrandr's mode $mode is missing from the display's modes"
done
current=$(sed -n 's/.*current \([0-9]*\) x \([0-9]*\),.*/\1x\2/p' "$work/xrandr")
grep -q "^DESKTOP $current " "$work/out" || fail "the desktop mode is not the screen's $current"
grep -q '^EXCLUSIVE 0' "$work/out" || fail "a window could not take the display in its first mode: $(grep EXCLUSIVE "$work/out")"
echo "the display offers every mode xrandr reports ($(echo $modes | tr '\n' ' '))"
exit 0
