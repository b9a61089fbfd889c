#!/bin/sh
# The fields demo on a virtual X server: "3,5" typed into the number edit
# shows "3.50" after Enter; a click on the date picker's skinned drop button
# opens the calendar below the picker (the screenshots differ there); a
# click on the combo's skinned button opens its menu. Every wait polls with
# a time limit. Exits 77 (skipped) when the virtual server or the X tools
# are missing.
set -u
demo="$1"

lumira_script="$0"
. "$(dirname "$0")/../../../support/xvfb-demo.sh"

LUMIRA_DISPLAY=sdl ASAN_OPTIONS=detect_leaks=0 "$demo" >"$work/out" 2>"$work/err" &
demo_pid=$!

wait_for "the demo did not report its fields" said "^READY close"
set -- $(last "READY edit"); ex=$3; ey=$4; ew=$5; eh=$6
set -- $(last "READY picker"); px=$3; py=$4; pw=$5; ph=$6
set -- $(last "READY drop"); dx=$3; dy=$4; dw=$5; dh=$6
set -- $(last "READY combo"); cx=$3; cy=$4; cw=$5; ch=$6
shot_shown "$work/start.png"

# The number edit: its text replaced, the comma becomes a point, and Enter
# formats the value.
xdotool mousemove $((ex + ew / 2)) $((ey + eh / 2)) click 1
# Each step waits for the edit's own report of its text.
wait_for "the number edit did not take the focus" said "^EDIT 0.00$"
xdotool key End BackSpace BackSpace BackSpace BackSpace
wait_for "four Backspaces did not empty the number edit" said "^EDIT -$"
xdotool type '3,5'
wait_for "the number edit did not turn 3,5 into 3.5" said "^EDIT 3.5$"
xdotool key Return
wait_for "the number edit did not show 3.50 after Enter" said "^EDIT 3.50$"

# The date picker's skinned drop button opens the calendar below it.
shot_settled "$work/closed.png"
xdotool mousemove $((dx + dw / 2)) $((dy + dh / 2)) click 1
wait_for "the drop button did not open the calendar" said "^CALENDAR open"
shot_changed "the open calendar changed nothing on the screen" "$work/closed.png" "$work/open.png"
set -- $(changed "$work/closed.png" "$work/open.png")
[ "$#" -eq 4 ] || fail "the open calendar changed nothing on the screen"
[ $(($4 + $2)) -gt $((py + ph)) ] || fail "the screen changed only above the picker's bottom: $1 x $2 at $3,$4"

# The combo's skinned button opens its menu of three entries.
xdotool mousemove $((cx + cw / 2)) $((cy + ch / 2)) click 1
wait_for "the combo's button did not open its menu" said "^MENU open 3$"
# Choosing nothing: a click on the dialog beside the menu closes it (the
# pointer stays over the dialog, so the keys below reach it).
xdotool mousemove $((cx + cw / 2)) $((py + ph + 110)) click 1
shot_settled "$work/menu-closed.png"

# Close lies beside the calendar; a first click may only close the calendar.
set -- $(last "READY close")
for attempt in 1 2 3; do
  xdotool mousemove $(($3 + $5 / 2)) $(($4 + $6 / 2)) click 1
  within said ENDED && break
done
wait_for "the demo did not end" said ENDED
wait "$demo_pid"; status=$?
demo_pid=""
[ "$status" -eq 0 ] || fail "the demo ended with $status"
echo "3.50 after Enter, the calendar and the combo's menu all appeared"
exit 0
