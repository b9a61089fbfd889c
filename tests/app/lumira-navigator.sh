#!/bin/sh
# The navigator's topics in the running program on a virtual X server: the
# navigator pane stands at the left of the list area from the start with the
# desktop tree, its topic buttons above it, and the photos' thumbnails to its
# right. A click on the "Calendar" button puts the calendar in the pane in
# place of the tree while the thumbnails stay to its right; SIGTERM still
# ends the program with exit 0, and the next start opens the calendar again.
# (The calendar itself stays empty: the folder's quick scan does not read
# the photos' dates.)
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb timeout xdotool import convert -- "$@"

program_home home/.config/Lumira photos
for i in 1 2 3 4 5 6 7 8 9 10 11 12; do convert -size 320x240 plasma:fractal "$work/photos/p$i.jpg"; done

# The distinct colours of a part of the window (left, top, width, height
# offsets): a plasma thumbnail has thousands, the desktop tree's names and
# icons some hundreds, an empty list a handful.
colours() {
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop "${3}x${4}+$((X + $1))+$((Y + $2))" +repage -format "%k" info:
}
wait_region() {  # left, top, width, height, at least, at most
  i=0
  while :; do
    count=$(colours "$1" "$2" "$3" "$4")
    [ "$count" -ge "$5" ] && [ "$count" -le "$6" ] && return 0
    i=$((i + 1))
    [ $i -lt 120 ] || return 1
    sleep 0.5
  done
}
# The pane takes 260 pixels at the left of the list area, which starts 10
# pixels into the window and 57 below its top; its four buttons share a row
# of 24 pixels there (Explorer, Categories, Calendar, Folders), and its list
# lies below them.
pane_list() { wait_region 10 85 200 $((HEIGHT - 130)) "$@"; }
thumbnails() { wait_region 300 56 $((WIDTH - 320)) $((HEIGHT - 70)) 3000 1000000; }

start_program 120 -x "$work/photos/p1.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
thumbnails || fail "no thumbnails appeared right of the navigator pane within 60 s ($count colours)"
pane_list 100 1000000 || fail "the desktop tree did not show in the pane at start ($count colours)"

xdotool mousemove --window "$window" $((10 + 260 * 5 / 8)) $((57 + 12)) click 1
pane_list 1 20 || fail "the Calendar button did not put the calendar in the pane ($count colours)"
thumbnails || fail "the thumbnails did not stay right of the pane ($count colours)"

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"

start_program 120 -x "$work/photos/p1.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
thumbnails || fail "no thumbnails appeared after the restart ($count colours)"
pane_list 1 20 || fail "the restart did not open the calendar again ($count colours)"
kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the restarted program with $status"
echo "the Calendar button opens its topic beside the explorer, and the next start keeps it"
exit 0
