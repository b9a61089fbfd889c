#!/bin/sh
# "Open..." of the Albums list in the running program, on a virtual X
# server, on a fresh home: two albums are made with the Albums tool bar's
# "New" (trip with two photos, party with one, each dragged onto the album
# panel and saved with File > "Save photo album"); the Albums list shows
# both rows. A row chosen and its menu's "Open..." (the second item) puts
# that album into the album panel: trip shows a second entry, party none. Exits 77 (skipped) when the virtual server or the tools are
# missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb crudini timeout xdotool import convert md5sum python3 -- "$@"
reader="$(cd "$(dirname "$0")" && pwd)/read-album.py"

program_home A
for i in 1 2; do convert -size 320x240 plasma:fractal "$work/A/p$i.jpg"; done

album_rows() { wait_area_colours "$(album_x 10)" "$(album_y 56)" 200 320 "$@"; }
# The album panel's second row (rows of 18 pixels): an entry's name and
# icon, or the list's background alone.
second_entry() { area_colours "$(album_x 10)" "$(album_y 74)" 200 16; }
wait_second_entry() { wait_area_colours "$(album_x 10)" "$(album_y 74)" 200 16 "$@"; }
# The Albums list's rows below its tool bar, 17 pixels apart.
albums_row_y() { echo $((nav_top + 154 + 17 * ($1 - 1))); }
albums_row() {
  ar_y=$(albums_row_y "$1")
  shift
  wait_area_colours $((nav_left + 6)) "$ar_y" $((nav_right - nav_left - 6)) 15 "$@"
}
album_file() { find "$HOME" -name "$1.alb" | head -n 1; }
entries_of() { python3 "$reader" "$(album_file "$1")" | cut -f1 | tr '\n' ' '; }
# The tool bar's "New" below the fifth title once the Albums topic stands
# open at the top; the topic slides open, so the click is repeated until
# the name dialog shows.
new_album() {
  again_at_rest "the Albums tool bar's New to open a dialog" any_other \
    point_and_click $((X + nav_left + 64)) $((Y + nav_top + 1 + 5 * 26 + 9))
  other=$(others | head -n 1)
  wait_drawn "$other" "the name dialog of New"
  xdotool windowfocus --sync "$other" 2>/dev/null || true
  xdotool mousemove --window "$other" 243 51 click 1 key End
  n=0
  while [ $n -lt 24 ]; do xdotool key BackSpace; n=$((n + 1)); done
  xdotool type "$1"
  xdotool key Return
  made() { [ -n "$(album_file "$na_name")" ]; }
  na_name=$1
  wait_until "New with the name $1 to make $1.alb" made
  wait_no_other "name dialog of New"
}
# add_photo N: the explorer's Nth cell (1 or 2) dragged below the album's
# rows.
add_photo() {
  if [ "$1" -eq 1 ]; then at_x=$((X + left + 57)) at_y=$((Y + top + 56)); else at_x=$((X + left + 175)) at_y=$((Y + top + 66)); fi
  xdotool mousemove "$at_x" "$at_y" click 1 mousemove $((X + 420)) $((Y + 420))
  # The drag's press must not pair with the click into a double click.
  after_double_click_time
  drag "$at_x" "$at_y" $((X + $(album_x 110))) $((Y + $(album_y 346)))
}
# save_album NAME ENTRIES: File > "Save photo album" (the third item)
# until the file holds ENTRIES.
save_album() {
  open_menu 110 File
  xdotool key --delay 150 Down Down Down Return
  saved() { [ "$(entries_of "$sa_name")" = "$sa_entries" ]; }
  sa_name=$1 sa_entries=$2
  wait_until "$1.alb to hold $2" saved
}
# open_row N: the Albums list's Nth row chosen, then its menu's "Open...".
open_row() {
  row_y=$(($(albums_row_y "$1") + 8))
  point_and_click $((X + nav_left + 60)) $((Y + row_y))
  point_and_click $((X + nav_left + 60)) $((Y + row_y)) 3
  wait_other "menu of the Albums list's row $1"
  xdotool key --delay 150 Down Down Return
  wait_no_other "menu of the Albums list's row $1"
}

start_program -x "$work/A/p1.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
main=$window
main_layout album
wait_idle
xdotool mousemove $((X + 602)) $((Y + 10)) click 1
album_rows 1 40 || fail "the album toggle showed no empty album panel ($count colours)"
# The Albums title is the navigator's last; a click that the start-up
# still took is made again until the title has left the bottom (its topic
# slides open to the top).
title_row() { import -window root "$work/screen.png" && convert "$work/screen.png" -crop "200x14+$((X + nav_left + 10))+$((Y + HEIGHT - foot - 29))" +repage rgb:- | md5sum; }
closed=$(title_row)
title_moved() { [ "$(title_row)" != "$closed" ]; }
at_end=$(($(date +%s) + screen_wait))
until point_and_click $((X + 60)) $((Y + HEIGHT - foot - 22)) && holds_within 5 title_moved; do
  [ "$(date +%s)" -lt "$at_end" ] || fail "the Albums title did not open its topic within $screen_wait s"
done
wait_idle

new_album trip
add_photo 1
album_rows 20 1000000 || fail "the album panel shows no entry after the first drag ($count colours)"
add_photo 2
wait_second_entry 30 1000000 || fail "trip shows no second entry after the drags ($count colours)"
save_album trip "p1.jpg p2.jpg "

new_album party
wait_second_entry 1 20 || fail "the new album party still shows a second entry ($count colours)"
add_photo 1
album_rows 20 1000000 || fail "party shows no entry after the drag ($count colours)"
save_album party "p1.jpg "

albums_row 1 20 1000000 || fail "the Albums list shows no first album ($count colours)"
albums_row 2 20 1000000 || fail "the Albums list shows no second album ($count colours)"

# The list sorts by name: party, then trip. Party stands in the album
# panel; trip's row opened brings its second entry, party's takes it away.
open_row 2
wait_second_entry 30 1000000 || fail "Open... on trip's row showed no second entry in the album panel ($count colours)"
open_row 1
wait_second_entry 1 20 || fail "Open... on party's row left a second entry in the album panel ($count colours)"
import -window root "${2:-$work/albums-open.png}"
quit
echo "the Albums list shows trip and party, and each row's Open... puts that album into the album panel"
exit 0
