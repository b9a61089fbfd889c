#!/bin/sh
# The views on a virtual X server: a right click on a thumbnail opens the
# explorer's menu, whose first entry, "Details", switches the explorer to
# its details, kept (1) in the user settings after SIGTERM. Then, with the
# thumbnails back, a click on Window opens its menu; W, the letter "View"
# underlines, opens the views and D, "Details", switches the explorer to
# its details again, kept after SIGTERM. Every wait polls a condition with
# a bound.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb crudini timeout xdotool import convert -- "$@"

program_home photos
for i in 1 2 3; do convert -size 320x240 plasma:fractal "$work/photos/p$i.jpg"; done

kept_view() {
  user=$(find "$XDG_DATA_HOME" -path '*UserData*' -name lumira.ini | head -n 1)
  crudini --get "$user" LISTBOX_2950 Viewmode 2>/dev/null
}

start_program -x "$work/photos/p1.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$main")"
wait_idle
main_layout
wait_tiles 1 '$2 >= 60 && $3 >= 60'
set -- $(tiles | sed -n 1p)
xdotool mousemove $((X + left + 3 + $1 + $2 / 2)) $((Y + row_top + $4 + $3 / 2)) click 3
wait_other "thumbnail menu"
# The tallest of the windows that came: a thumbnail's tip may show beside
# the menu, whose entries make it taller than a tip's line. The pointer on
# the menu's first entry highlights it; Return chooses it.
menu_drawn() {
  tallest_other
  [ -n "$tallest" ] || return 1
  eval "$(xdotool getwindowgeometry --shell "$tallest" | sed 's/^/MENU_/')"
  [ "$MENU_HEIGHT" -ge 40 ] && drawn "$tallest"
}
wait_until "the thumbnail menu to be drawn" menu_drawn
shot "$work/menu.png"
xdotool mousemove $((MENU_X + 30)) $((MENU_Y + 7))
shot_changed "the pointer on the menu's first entry highlighted nothing" "$work/menu.png" "$work/pointed.png"
xdotool key Return
# Onto the navigator pane, where no tip shows.
xdotool mousemove $((X + 100)) $((Y + 300))
wait_no_other "thumbnail menu, after Details,"
end_by_sigterm
stop_background_programs
view=$(kept_view)
[ "$view" = 1 ] || fail "the explorer's view after the thumbnail menu's Details is ${view:-not kept}, not 1"
echo "the thumbnail menu's Details switched the explorer to its details"
user=$(find "$XDG_DATA_HOME" -path '*UserData*' -name lumira.ini | head -n 1)
crudini --set "$user" LISTBOX_2950 Viewmode 2

start_program -x "$work/photos/p1.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$main")"
wait_idle

# Window stands 176 to 240 pixels into the bar, which starts 90 pixels
# into the window.
open_menu 298 Window
xdotool key w
# The views open beside the Window menu: a second pop-up.
two_popups() { [ "$(others | wc -l)" -ge 2 ]; }
holds two_popups || fail "W in the Window menu opened no views"
xdotool key d
wait_no_other "Window menu, after Details,"

end_by_sigterm
stop_background_programs
view=$(kept_view)
[ "$view" = 1 ] || fail "the explorer's view after Details is ${view:-not kept}, not 1"
echo "Window, W, D switched the explorer to its details, kept after SIGTERM"
exit 0
