#!/bin/sh
# The threaded progress demo on a virtual X server: a worker posts a text and
# 40 %; the screenshot shows the bar lit over 40 % of its length, and a
# click on Cancel stops the worker. Every wait polls with a time limit.
# Exits 77 (skipped) when the virtual server or the X tools are missing.
set -u
demo="$1"

lumira_script="$0"
. "$(dirname "$0")/../../support/xvfb-demo.sh"

LUMIRA_DISPLAY=sdl ASAN_OPTIONS=detect_leaks=0 "$demo" >"$work/out" 2>"$work/err" &
demo_pid=$!

wait_for "the demo did not show its progress window" said "^READY cancel"
said "^SHOWN 40$" || fail "the window did not take the posted 40 %"
set -- $(last "READY bar"); bx=$3; by=$4; bw=$5; bh=$6
shot_shown "$work/shown.png"
# The lit part ends where the pixels along the bar's middle stop being the
# colour of its start.
row=$((by + bh / 2))
lit=$(pixel "$work/shown.png" $((bx + 2)) $row)
[ "$lit" != "$(pixel "$work/shown.png" $((bx + bw - 3)) $row)" ] || fail "the bar is lit all along or not at all"
end=0
x=2
while [ $x -lt $((bw - 1)) ]; do
  [ "$(pixel "$work/shown.png" $((bx + x)) $row)" = "$lit" ] && end=$x
  x=$((x + 2))
done
percent=$((end * 100 / bw))
[ $percent -ge 36 ] && [ $percent -le 44 ] || fail "the bar is lit over $percent % of its length, not 40 %"

set -- $(last "READY cancel")
xdotool mousemove $(($3 + $5 / 2)) $(($4 + $6 / 2)) click 1
wait_for "the click on Cancel did not reach the worker" said "^CANCELLED"
wait_for "the demo did not end" said ENDED
wait "$demo_pid"; status=$?
demo_pid=""
[ "$status" -eq 0 ] || fail "the demo ended with $status"
echo "the bar showed $percent % and Cancel stopped the worker"
exit 0
