#!/bin/sh
# The photo tab on a virtual X server: started on folder A (six plasma
# photos) with a sub folder B (gradient photos, few colours each), a
# double-click on B lists B; the tab's back, forward and parent buttons
# (their places from the skin's "Tabs\ExplorerTab.ini") then show A, B and
# A again, told apart by the distinct colours of the list area; "+" makes
# the tiles larger, so fewer fit in a row. After SIGTERM the user settings hold the
# tab's mode ("ExplorerTab"/"Mode") and the program settings A as the
# explorer's start folder.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb crudini timeout xdotool import convert -- "$@"

program_home photos/A/B
for i in 1 2 3 4 5 6; do convert -size 320x240 plasma:fractal "$work/photos/A/p$i.jpg"; done
for i in 1 2 3 4; do convert -size 640x480 "gradient:rgb($((i * 10)),0,0)-blue" "$work/photos/A/B/g$i.jpg"; done

layout="$(dirname "$program")/Skins/Default/RVGUI/Tabs/ExplorerTab.ini"
[ -f "$layout" ] || fail "the skin has no $layout"
# The tab lies over the main area, 10 pixels into the window and 56 below
# its top; the lists start under its 78 pixels.
tab_x=10
tab_y=56
left=270
top=134
# centre NAME: the window offsets of the centre of the tab's control NAME.
centre() {
  position=$(crudini --get "$layout" "$1" position | tr -d '\r')
  [ -n "$position" ] || fail "the layout does not place $1"
  echo "$position" | awk -F, -v x="$tab_x" -v y="$tab_y" '{ print x + int(($1 + $3) / 2), y + int(($2 + $4) / 2) }'
}
click() {  # control name
  set -- $(centre "$1")
  xdotool mousemove $((X + $1)) $((Y + $2)) click 1
}
list() { wait_area_colours "$left" "$top" $((WIDTH - left - 10)) $((HEIGHT - top - 14)) "$@"; }
folder_a() { list 20000 1000000 || fail "$1: the list does not show folder A's photos ($count colours)"; }
folder_b() { list 1 8000 || fail "$1: the list does not show folder B ($count colours)"; }

start_program 120 -x "$work/photos/A/p1.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$window")"
folder_a "at start"

# The sub folder is the first tile, left of the photos.
xdotool mousemove $((X + left + 57)) $((Y + top + 57)) click --repeat 2 --delay 80 1
folder_b "double-click on B"

click IDC_BROWSEHISTORY_BACK
folder_a "back"
click IDC_BROWSEHISTORY_FOR
folder_b "forward"
click IDC_EXPLORER_PARENT
folder_a "parent"

# The tiles of the first row: runs of pixels other than the empty list's
# colour along a line through the thumbnails.
tiles() {
  import -window root "$work/screen.png"
  empty=$(pixel "$work/screen.png" $((X + WIDTH - 40)) $((Y + HEIGHT - 40)))
  convert "$work/screen.png" -crop "$((WIDTH - left - 30))x1+$((X + left))+$((Y + top + 57))" +repage -depth 8 txt:- |
    awk -v empty="srgb($empty)" 'NR > 1 { inside = ($NF != empty); if (inside && !was) runs++; was = inside } END { print runs + 0 }'
}
before=$(tiles)
click IDC_TOOLBAR_FILES_THUMB_INC
i=0
while after=$(tiles) && [ "$after" -ge "$before" ] && [ $i -lt 40 ]; do sleep 0.25; i=$((i + 1)); done
[ "$after" -lt "$before" ] || fail "\"+\" did not make the tiles larger ($before tiles in a row, then $after)"
echo "tiles in a row: $before, after \"+\" $after"

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
stop_background_programs

user=$(find "$XDG_DATA_HOME" -path '*UserData*' -name lumira.ini | head -n 1)
[ -n "$user" ] || fail "no user settings were written"
mode=$(crudini --get "$user" ExplorerTab Mode 2>/dev/null)
[ -n "$mode" ] || fail "the tab's mode was not kept"
# The explorer's start folder is a program setting ("Path"/"Explorer").
settings=$(grep -rl '^Explorer=' "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" 2>/dev/null | head -n 1)
path=$(crudini --get "${settings:-/dev/null}" Path Explorer 2>/dev/null)
case "$path" in
*photos\\A\\ | *photos\\A) ;;
*) fail "the explorer's folder was kept as \"$path\", not A" ;;
esac

echo "the photo tab goes back, forward and up and sizes the tiles"
exit 0
