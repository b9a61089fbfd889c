#!/bin/sh
# The threaded progress demo on a virtual X server: a worker posts a text and
# 40 %; the window stands on the screen with its bar at 40 %, and a click on
# Cancel stops the worker. Every wait polls with a time limit.
# Exits 77 (skipped) when the virtual server or the X tools are missing.
set -u
demo="$1"

lumira_script="$0"
. "$(dirname "$0")/../../support/xvfb-demo.sh"
pixel() { convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info: 2>/dev/null; }

LUMIRA_DISPLAY=sdl ASAN_OPTIONS=detect_leaks=0 "$demo" >"$work/out" 2>"$work/err" &
demo_pid=$!

wait_for 30 "the demo did not show its progress window" said "^READY cancel"
said "^SHOWN 40$" || fail "the window did not show the posted 40 %"
set -- $(last "READY bar"); bx=$3; by=$4
shot "$work/shown.png"
# The skinned window stands over the plain grey main window.
[ "$(pixel "$work/shown.png" $((bx - 8)) $by)" != "$(pixel "$work/shown.png" 2 $((by + 120)))" ] ||
  fail "no progress window on the screen"

set -- $(last "READY cancel")
xdotool mousemove $(($3 + $5 / 2)) $(($4 + $6 / 2)) click 1
wait_for 20 "the click on Cancel did not reach the worker" said "^CANCELLED"
wait_for 30 "the demo did not end" said ENDED
wait "$demo_pid"; status=$?
demo_pid=""
[ "$status" -eq 0 ] || fail "the demo ended with $status"
echo "the window showed 40 % and Cancel stopped the worker"
exit 0
