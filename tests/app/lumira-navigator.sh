#!/bin/sh
# The navigator in the running program on a virtual X server: it stands at
# the left of the list area from the start with the folder topic open on
# the desktop tree and the photos' thumbnails to its right. A click on the
# "Calendar" title (placed by the default skin's "MenuPlacement": titles of
# 24 pixels, 2 apart, the closed ones stacked at the bottom) slides the
# calendar topic open in place of the tree while the thumbnails stay beside
# it; SIGTERM still ends the program with exit 0, the settings hold the
# topics' states and the navigator's element, and the next start opens the
# calendar again. (The calendar itself stays empty: these photos carry no
# capture date.)
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb crudini timeout xdotool import convert -- "$@"

program_home home/.config/Lumira photos
for i in 1 2 3 4 5 6 7 8 9 10 11 12; do convert -size 320x240 plasma:fractal "$work/photos/p$i.jpg"; done

# The navigator stands at the left of the list area, under the photo tab
# (main_layout). The open topic's page lies under its title and its row of
# buttons; with the calendar open, the folder and photo-folder titles stand
# above it (3 x 26 pixels down is the calendar's title, its buttons end
# about 100 pixels down). The calendar's part lies where the desktop
# tree's lower rows were, so that an empty one there also says the tree has
# gone.
main_layout
tree() { wait_area_colours $((nav_left + 10)) $((nav_top + 29)) 200 80 "$@"; }
calendar() { wait_area_colours $((nav_left + 10)) $((nav_top + 106)) 200 $((HEIGHT - foot - 340)) "$@"; }
thumbnails() { wait_area_colours $((left + 30)) "$top" $((WIDTH - left - 50)) $((HEIGHT - foot - 148)) 3000 1000000; }

start_program -x "$work/photos/p1.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
thumbnails || fail "no thumbnails appeared right of the navigator within 60 s ($count colours)"
tree 100 1000000 || fail "the folder topic did not show the desktop tree at start ($count colours)"
# A click while the start-up still lays out the navigator may meet a title
# that is about to move.
wait_idle

# The calendar's title is the third from the bottom of the navigator
# (the categories' and the albums' follow), which ends 10 pixels above the
# status row.
xdotool mousemove --window "$window" $((nav_left + 50)) $((HEIGHT - foot - 10 - 2 * 26 - 12)) click 1
calendar 1 20 || fail "the Calendar title did not replace the desktop tree with the empty calendar ($count colours)"
thumbnails || fail "the thumbnails did not stay right of the navigator ($count colours)"

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
user=$(find "$XDG_DATA_HOME" -path '*UserData*' -prune -o -name lumira.ini -print | head -n 1)
[ -n "$user" ] || fail "no settings file was written"
[ "$(crudini --get "$user" DBMenu expanded2)" = 1 ] || fail "DBMenu/expanded2 is not 1"
[ "$(crudini --get "$user" DBMenu expanded0)" = 0 ] || fail "DBMenu/expanded0 is not 0"
[ "$(crudini --get "$user" WendalSourceNavigator LastOpenElement)" = 34267 ] ||
  fail "WendalSourceNavigator/LastOpenElement is not 34267"

start_program -x "$work/photos/p1.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
thumbnails || fail "no thumbnails appeared after the restart ($count colours)"
calendar 1 20 || fail "the restart did not open the calendar again ($count colours)"
kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the restarted program with $status"
echo "the Calendar title opens its topic beside the explorer, and the next start keeps it"
exit 0
