#!/bin/sh
# The display demo on a virtual X server (white desktop): the painted child
# must show in a screenshot where the demo says it is, the round window must
# let the desktop show at its corners, a click must reach the child as
# WM_LBUTTONDOWN with its client coordinates, and a right click must open
# the popup menu, whose submenu stays open as the pointer enters it, and
# whose "Close" item ends the demo. Every wait polls with a time
# limit. Exits 77 (skipped) when the virtual server or the X tools are missing.
set -u
demo="$1"

lumira_script="$0"
. "$(dirname "$0")/../../support/xvfb-demo.sh"

# The colour of one screen pixel as "r,g,b", from a fresh screenshot.
pixel_at() {
  import -window root "$work/shot.png" 2>/dev/null || return 1
  convert "$work/shot.png" -format "%[fx:int(255*p{$1,$2}.r+0.5)],%[fx:int(255*p{$1,$2}.g+0.5)],%[fx:int(255*p{$1,$2}.b+0.5)]" info:
}
shows() { [ "$(pixel_at "$1" "$2")" = "$3" ]; }
shows_not() { p=$(pixel_at "$1" "$2") && [ "$p" != "$3" ]; }

canvas="220,30,40"
LUMIRA_DISPLAY=sdl ASAN_OPTIONS=detect_leaks=0 "$demo" >"$work/out" 2>"$work/err" &
demo_pid=$!

wait_for 30 "the dialog's window did not show" \
  sh -c 'xdotool search --onlyvisible --name "Lumira display demo" >/dev/null 2>&1'
wait_for 30 "the canvas was not painted" said "READY canvas"
set -- $(grep "READY canvas" "$work/out")
left=$3; top=$4; width=$5; height=$6
cx=$((left + width / 2)); cy=$((top + height / 2))

# The picture reaches the screen a moment after it was painted.
wait_for 30 "the painted canvas is not at $cx,$cy" shows "$cx" "$cy" "$canvas"
shows "$left" "$top" "$canvas" || fail "the canvas's top-left pixel is not painted"
shows "$((left + width - 1))" "$((top + height - 1))" "$canvas" || fail "the canvas's bottom-right pixel is not painted"
shows_not "$((left - 2))" "$cy" "$canvas" || fail "the paint spilled left of the canvas"
shows_not "$cx" "$((top + height + 1))" "$canvas" || fail "the paint spilled below the canvas"

wait_for 30 "the round window was not painted" said "READY round"
set -- $(grep "READY round" "$work/out")
rx=$(($3 + $5 / 2)); ry=$(($4 + $6 / 2))
wait_for 30 "the round window does not show" shows "$rx" "$ry" "$canvas"
shows "$(($3 + 1))" "$(($4 + 1))" "255,255,255" || fail "the desktop does not show at the round window's corner"

xdotool mousemove "$((left + 17))" "$((top + 9))" click 1
wait_for 20 "the click did not arrive" said LBUTTONDOWN
said "LBUTTONDOWN 17 9" || fail "the click arrived with the wrong client coordinates"

xdotool mousemove "$cx" "$cy" click 3
wait_for 20 "the popup menu did not open" said MENUITEM
set -- $(grep MENUITEM "$work/out")
ix=$(($2 + $4 / 2)); iy=$(($3 + $5 / 2))
wait_for 30 "the popup menu does not show over the canvas" shows_not "$ix" "$iy" "$canvas"

# "More" opens its submenu, which stays while the pointer crosses from the
# menu's window into the submenu's (the desktop reports the pointer leaving
# the one window), and its item "Blue" is chosen.
set -- $(last MENUMORE)
mx=$(($2 + $4 / 2)); my=$(($3 + $5 / 2))
xdotool mousemove "$mx" "$my"
wait_for 20 "pointing at More opened no submenu" said SUBMENUITEM
set -- $(last SUBMENUITEM)
sx=$(($2 + $4 / 2)); sy=$(($3 + $5 / 2))
x=$mx
while [ "$x" -lt "$sx" ]; do
  x=$((x + 8))
  xdotool mousemove "$x" "$my"
done
xdotool mousemove "$sx" "$sy" click 1
wait_for 20 "the click into the submenu ended no menu" said "^MENU "
[ "$(last MENU)" = "MENU 3" ] || fail "the submenu closed as the pointer entered it ($(last MENU) instead of MENU 3)"

xdotool mousemove "$cx" "$cy" click 3
wait_for 20 "the popup menu did not open again" sh -c "[ \$(grep -c '^MENUITEM' '$work/out') -ge 2 ]"

xdotool mousemove "$ix" "$iy" click 1
wait_for 20 "choosing Close did not end the menu" said "^MENU 2"
wait_for 30 "the demo did not end" said ENDED
wait "$demo_pid"; status=$?
demo_pid=""
[ "$status" -eq 0 ] || fail "the demo ended with $status"
echo "painted pixels, the shape, the click and the popup menu are where they belong"
exit 0
