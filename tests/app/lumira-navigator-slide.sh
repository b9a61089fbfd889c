#!/bin/sh
# The navigator's slide ends drawn whole, on a virtual X server: a click on
# the "Calendar" title slides the calendar topic open in place of the
# folder topic, and once the program says that its topics came to rest the
# navigator shows one open title (the open face's blue), the calendar's, at
# its place under the two titles above it, and no trace of the folder
# topic's open title or of the desktop tree it held. A screenshot of the
# navigator is kept as $2 when given.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"
shot="${2:-}"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb xdotool import convert -- "$@"

program_home photos
for i in 1 2 3 4 5 6; do convert -size 320x240 plasma:fractal "$work/photos/p$i.jpg"; done
export LUMIRA_DEBUG=1

main_layout
tree() { wait_area_colours $((nav_left + 10)) $((nav_top + 29)) 200 80 "$@"; }
thumbnails() { wait_area_colours $((left + 30)) "$top" $((WIDTH - left - 50)) $((HEIGHT - foot - 148)) 3000 1000000; }
open_face

start_program -x "$work/photos/p1.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
thumbnails || fail "no thumbnails appeared right of the navigator ($count colours)"
tree 100 1000000 || fail "the folder topic did not show the desktop tree at start ($count colours)"
# The start lays the topics out with a slide of its own: the click waits
# for it to come to rest, with the folder topic's title open at the top,
# alone.
started_rested() { [ "$(rested)" -gt 0 ]; }
wait_until "the start's slide to come to rest" started_rested
wait_until "the folder topic's title to stand open at the top" open_title_at 0

before=$(rested)
# The calendar's title is the third from the bottom of the navigator (the
# closed titles below the open topic stack at its bottom), which ends 10
# pixels above the status row.
xdotool mousemove --window "$window" $((nav_left + 50)) $((HEIGHT - foot - 10 - 2 * (nav_title + nav_gap) - 12)) click 1
came_to_rest() { [ "$(rested)" -gt "$before" ]; }
wait_until "the topics to come to rest after the click" came_to_rest
[ -n "$shot" ] && import -window root -crop "$((nav_right - nav_left))x$((HEIGHT - foot - 10 - nav_top))+$((X + nav_left))+$((Y + nav_top))" +repage "$shot"
set -- $(open_titles)
calendar_title=$((2 * (nav_title + nav_gap)))
[ "$1" -eq $((calendar_title + face_first)) ] && [ "$2" -eq "$face_rows" ] ||
  fail "after the slide the open title's blue lies on $2 rows from row $1, not on the calendar title's $face_rows from row $((calendar_title + face_first))"
count=$(area_colours $((nav_left + 10)) $((nav_top + 3 * (nav_title + nav_gap) + 30)) 200 80)
[ "$count" -lt 100 ] || fail "the desktop tree still shows where the calendar opened ($count colours)"

quit
echo "the Calendar title slides its topic open, and the navigator stands drawn whole when it comes to rest"
exit 0
