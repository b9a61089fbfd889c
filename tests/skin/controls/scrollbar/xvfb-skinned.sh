#!/bin/sh
# The skinned controls demo on a virtual X server: while the mouse holds the
# skinned button it shows its pressed face, and the release clicks it; the
# down arrow of a bar that leaves scrolling to its owner sends SB_LINEDOWN,
# the one of a bar that scrolls itself sends SB_THUMBPOSITION with the new
# position and its thumb moves on the screen. Every wait polls with a time
# limit. Exits 77 (skipped) when the virtual server or the X tools are
# missing.
set -u
demo="$1"

lumira_script="$0"
. "$(dirname "$0")/../../../support/xvfb-demo.sh"

LUMIRA_DISPLAY=sdl ASAN_OPTIONS=detect_leaks=0 "$demo" >"$work/out" 2>"$work/err" &
demo_pid=$!

wait_for "the demo did not report its controls" said "^READY close"
set -- $(last "READY button"); kx=$3; ky=$4; kw=$5; kh=$6
set -- $(last "READY downA"); ax=$3; ay=$4; aw=$5; ah=$6
set -- $(last "READY downB"); bx=$3; by=$4; bw=$5; bh=$6
set -- $(last "READY trackB"); tx=$3; ty=$4; tw=$5; th=$6

# The skinned button, held and then released.
shot_shown "$work/idle.png"
xdotool mousemove $((kx + kw / 2)) $((ky + kh / 2)) mousedown 1
shot_changed "holding the button changed nothing on the screen" "$work/idle.png" "$work/held.png"
xdotool mouseup 1
wait_for "the released button did not click" said "^CLICK"
face=$(pixel "$work/held.png" $((kx + 4)) $((ky + 4)))
[ "$face" = "220,40,40" ] || fail "the held button did not show its pressed face (pixel $face)"
set -- $(changed "$work/idle.png" "$work/held.png")
[ "$#" -eq 4 ] || fail "holding the button changed nothing on the screen"
[ "$3" -ge "$kx" ] && [ "$4" -ge "$ky" ] && [ $(($3 + $1)) -le $((kx + kw)) ] && [ $(($4 + $2)) -le $((ky + kh)) ] ||
  fail "holding the button changed the screen outside it: $1 x $2 at $3,$4"

# Bar A leaves the scrolling to its owner.
xdotool mousemove $((ax + aw / 2)) $((ay + ah / 2)) click 1
wait_for "bar A's down arrow did not send SB_LINEDOWN" said "^SCROLL A 1 "

# Bar B moves its own thumb ten lines.
shot_settled "$work/before.png"
xdotool mousemove $((bx + bw / 2)) $((by + bh / 2)) click 1
wait_for "bar B's down arrow did not send SB_THUMBPOSITION 10" said "^SCROLL B 4 10$"
shot_changed "the thumb of bar B did not move on the screen" "$work/before.png" "$work/after.png"
set -- $(changed "$work/before.png" "$work/after.png")
[ "$#" -eq 4 ] || fail "the thumb of bar B did not move on the screen"
[ "$3" -ge "$tx" ] && [ "$4" -ge "$ty" ] && [ $(($3 + $1)) -le $((tx + tw)) ] && [ $(($4 + $2)) -le $((ty + th)) ] ||
  fail "bar B changed the screen outside its track: $1 x $2 at $3,$4"

set -- $(last "READY close")
xdotool mousemove $(($3 + $5 / 2)) $(($4 + $6 / 2)) click 1
wait_for "the demo did not end" said ENDED
wait "$demo_pid"; status=$?
demo_pid=""
[ "$status" -eq 0 ] || fail "the demo ended with $status"
echo "the pressed face, the click, SB_LINEDOWN and the moved thumb all arrived"
exit 0
