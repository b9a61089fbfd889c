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
rested() { grep -c "assistant panel: the topics came to rest" "$work/err" 2>/dev/null; }

# Titles of 24 pixels, 2 apart (the default skin's "MenuPlacement" and
# "TopicSpace"); the closed ones below the open topic stack at the bottom.
main_layout
title=24
gap=2
tree() { wait_area_colours $((nav_left + 10)) $((nav_top + 29)) 200 80 "$@"; }
thumbnails() { wait_area_colours $((left + 30)) "$top" $((WIDTH - left - 50)) $((HEIGHT - foot - 148)) 3000 1000000; }
# blue_rows: "FIRST COUNT" of the rows of a picture's one-pixel column that
# show the open title's blue.
blue_rows() {
  convert "$1" -depth 8 txt:- |
    awk -F'[ ,:()]+' '/^[0-9]/ && $5 > 140 && $3 < 90 && $4 > 80 { if (!n++) first = $2 } END { print first + 0, n + 0 }'
}
# The open face of a title (its frame is darker).
convert "$(skin_folder)/RVGUI/down.png" -crop 1x$title+230+0 +repage "$work/face.png"
set -- $(blue_rows "$work/face.png")
face_first=$1 face_rows=$2
[ "$face_rows" -gt 10 ] || fail "the skin's open title face shows no blue"
# open_titles: blue_rows of the navigator, counted from its top (a column
# right of the titles' words).
open_titles() {
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop "1x$((HEIGHT - foot - 10 - nav_top))+$((X + nav_left + 230))+$((Y + nav_top))" +repage \
    "$work/column.png"
  blue_rows "$work/column.png"
}

start_program -x "$work/photos/p1.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
thumbnails || fail "no thumbnails appeared right of the navigator ($count colours)"
tree 100 1000000 || fail "the folder topic did not show the desktop tree at start ($count colours)"
# The start lays the topics out with a slide of its own: the click waits
# for it to come to rest, with the folder topic's title open at the top,
# alone.
started_rested() { [ "$(rested)" -gt 0 ]; }
wait_until "the start's slide to come to rest" started_rested
folder_open() { [ "$(open_titles)" = "$face_first $face_rows" ]; }
wait_until "the folder topic's title to stand open at the top" folder_open

before=$(rested)
# The calendar's title is the third from the bottom of the navigator,
# which ends 10 pixels above the status row.
xdotool mousemove --window "$window" $((nav_left + 50)) $((HEIGHT - foot - 10 - 2 * (title + gap) - 12)) click 1
came_to_rest() { [ "$(rested)" -gt "$before" ]; }
wait_until "the topics to come to rest after the click" came_to_rest
[ -n "$shot" ] && import -window root -crop "$((nav_right - nav_left))x$((HEIGHT - foot - 10 - nav_top))+$((X + nav_left))+$((Y + nav_top))" +repage "$shot"
set -- $(open_titles)
calendar_title=$((2 * (title + gap)))
[ "$1" -eq $((calendar_title + face_first)) ] && [ "$2" -eq "$face_rows" ] ||
  fail "after the slide the open title's blue lies on $2 rows from row $1, not on the calendar title's $face_rows from row $((calendar_title + face_first))"
count=$(area_colours $((nav_left + 10)) $((nav_top + 3 * (title + gap) + 30)) 200 80)
[ "$count" -lt 100 ] || fail "the desktop tree still shows where the calendar opened ($count colours)"

quit
echo "the Calendar title slides its topic open, and the navigator stands drawn whole when it comes to rest"
exit 0
