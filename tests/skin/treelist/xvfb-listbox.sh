#!/bin/sh
# The list-box demo on a virtual X server: a list of 1,000 items. A click on
# row 2 and a shift-click on row 5 select rows 2 to 5, and the screen shows
# the selection there; dragging row 0 below row 3 moves it there, and the
# screen changes over the moved rows. Every wait polls with a time limit.
# Exits 77 (skipped) when the virtual server or the X tools are missing.
set -u
demo="$1"

lumira_script="$0"
. "$(dirname "$0")/../../support/xvfb-demo.sh"

LUMIRA_DISPLAY=sdl ASAN_OPTIONS=detect_leaks=0 "$demo" >"$work/out" 2>"$work/err" &
demo_pid=$!

wait_for "the demo did not report its rows" said "^READY close"
row() { set -- $(last "READY row$1"); echo "$3 $4 $5 $6"; }
set -- $(row 0); x0=$1; y0=$2; w=$3; h=$4
set -- $(row 2); y2=$2
set -- $(row 3); y3=$2
set -- $(row 4); y4=$2
set -- $(row 5); y5=$2
cx=$((x0 + 20))

# Click row 2, then shift-click row 5.
shot_shown "$work/idle.png"
xdotool mousemove $cx $((y2 + h / 2)) click 1
wait_for "the click did not select row 2" said "^SELECTED 2$"
xdotool keydown shift mousemove $cx $((y5 + h / 2)) click 1 keyup shift
wait_for "the shift-click did not select rows 2 to 5" said "^SELECTED 2 3 4 5$"
shot_changed "selecting changed nothing on the screen" "$work/idle.png" "$work/range.png"
for y in $((y2 + h / 2)) $((y5 + h / 2)); do
  face=$(pixel "$work/range.png" $((x0 + w / 2)) $y)
  [ "$face" = "30,60,200" ] || fail "a selected row is not painted selected at y $y (pixel $face)"
done
face=$(pixel "$work/range.png" $((x0 + w / 2)) $((y0 + h / 2)))
[ "$face" = "255,255,255" ] || fail "row 0 is painted selected (pixel $face)"
set -- $(changed "$work/idle.png" "$work/range.png")
[ "$#" -eq 4 ] || fail "selecting changed nothing on the screen"
[ "$4" -ge "$y2" ] && [ $(($4 + $2)) -le $((y5 + h)) ] || fail "selecting changed the screen outside rows 2 to 5: $*"

# Drag row 0 below row 3.
xdotool mousemove $cx $((y0 + h / 2)) click 1
wait_for "the click did not select row 0" said "^SELECTED 0$"
# Past the double-click time, so that the press starts a drag.
after_double_click_time
shot_settled "$work/before.png"
xdotool mousemove $cx $((y0 + h / 2)) mousedown 1
for step in 1 2 3 4 5 6; do
  xdotool mousemove $cx $((y0 + h / 2 + step * (y4 - y0) / 6))
done
# Just below the middle of row 4: the mark goes on the line above it.
xdotool mousemove $cx $((y4 + h / 2 + 3))
# The button comes up once the drag shows its mark.
mark_shown() { shot "$work/dragging.png" && [ -n "$(changed "$work/before.png" "$work/dragging.png")" ]; }
wait_for "the drag showed no mark" mark_shown
xdotool mouseup 1
wait_for "the drag did not move row 0 below row 3" said "^ORDER item 1 item 2 item 3 item 0 item 4"
shot_changed "the move changed nothing on the screen" "$work/before.png" "$work/after.png"
set -- $(changed "$work/before.png" "$work/after.png")
[ "$#" -eq 4 ] || fail "the move changed nothing on the screen"
[ "$4" -ge "$y0" ] && [ $(($4 + $2)) -le $((y3 + 2 * h)) ] || fail "the move changed the screen outside rows 0 to 4: $*"

set -- $(last "READY close")
xdotool mousemove $(($3 + $5 / 2)) $(($4 + $6 / 2)) click 1
wait_for "the demo did not end" said ENDED
wait "$demo_pid"; status=$?
demo_pid=""
[ "$status" -eq 0 ] || fail "the demo ended with $status"
echo "the click, the shift-click range and the drag reorder all arrived and show on the screen"
exit 0
