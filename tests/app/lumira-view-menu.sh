#!/bin/sh
# The Window menu's views on a virtual X server: a click on Window opens
# its menu; W, the letter "View" underlines, opens the views and D,
# "Details", switches the explorer to its details; after SIGTERM the user
# settings keep that view (1) for the explorer list. Every wait polls a
# condition with a bound.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb crudini timeout xdotool convert -- "$@"

program_home photos
for i in 1 2 3; do convert -size 320x240 plasma:fractal "$work/photos/p$i.jpg"; done

start_program 120 -x "$work/photos/p1.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$main")"
wait_idle

# Window stands 176 to 240 pixels into the bar, which starts 90 pixels
# into the window.
open_menu 298 Window
xdotool key w
# The views open beside the Window menu: a second pop-up.
i=0
while [ "$(others | wc -l)" -lt 2 ]; do
  i=$((i + 1))
  [ $i -lt 300 ] || fail "W in the Window menu opened no views"
  sleep 0.1
done
xdotool key d
wait_no_other "Window menu, after Details,"

end_by_sigterm
stop_background_programs
user=$(find "$XDG_DATA_HOME" -path '*UserData*' -name lumira.ini | head -n 1)
view=$(crudini --get "$user" LISTBOX_2950 Viewmode 2>/dev/null)
[ "$view" = 1 ] || fail "the explorer's view after Details is ${view:-not kept}, not 1"
echo "Window, W, D switched the explorer to its details, kept after SIGTERM"
exit 0
