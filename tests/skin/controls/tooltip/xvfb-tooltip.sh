#!/bin/sh
# The tooltip demo on a virtual X server: the pointer rests on the tool,
# and after the delay the tip appears beside (right of and below) the
# pointer. Every wait polls with a time limit. Exits 77 (skipped) when the
# virtual server or the X tools are missing.
set -u
demo="$1"

lumira_script="$0"
. "$(dirname "$0")/../../../support/xvfb-demo.sh"

LUMIRA_DISPLAY=sdl ASAN_OPTIONS=detect_leaks=0 "$demo" >"$work/out" 2>"$work/err" &
demo_pid=$!

wait_for "the demo did not report its tool" said "^READY close"
set -- $(last "READY tool"); tx=$3; ty=$4; tw=$5; th=$6
px=$((tx + tw / 2)); py=$((ty + th / 2))
xdotool mousemove $((tx - 10)) $((ty - 10))
shot_shown "$work/before.png"
xdotool mousemove $px $py
shot_changed "no tip appeared while the pointer rested on the tool" "$work/before.png" "$work/after.png"
set -- $(changed "$work/before.png" "$work/after.png")
# The changed area is the tip: it starts right of and below the pointer.
[ "$3" -ge "$px" ] && [ "$4" -ge "$py" ] || fail "the tip is not beside the pointer: $1 x $2 at $3,$4 (pointer $px,$py)"
[ "$1" -gt 20 ] && [ "$2" -gt 10 ] || fail "the tip is too small: $1 x $2"

set -- $(last "READY close")
xdotool mousemove $(($3 + $5 / 2)) $(($4 + $6 / 2)) click 1
wait_for "the demo did not end" said ENDED
wait "$demo_pid"; status=$?
demo_pid=""
[ "$status" -eq 0 ] || fail "the demo ended with $status"
echo "the tip appeared beside the resting pointer"
exit 0
