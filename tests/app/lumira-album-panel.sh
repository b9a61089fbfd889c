#!/bin/sh
# The album panel's questions on a virtual X server, with two photos from
# Debian's python3-skimage: the panel's "To album" asks whether to copy
# the photo into the album's folder; ticked "Don't show this message
# again" and answered No, the same photo added again asks nothing about
# the copy but whether two identical pictures should stand one behind the
# other, and No keeps one.
# Exits 77 (skipped) when the virtual server, the tools or the photos are
# missing.
set -u
program="$1"
skimage=/usr/lib/python3/dist-packages/skimage/data

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb xdotool import convert -- "$@"
[ -f "$skimage/chelsea.png" ] && [ -f "$skimage/coffee.png" ] || { echo "skipped: python3-skimage's photos are missing"; exit 77; }

program_home photos
convert "$skimage/chelsea.png" "$work/photos/cat.jpg"
convert "$skimage/coffee.png" "$work/photos/cup.jpg"

# The album panel's list below its title and buttons: an empty list shows
# a handful of colours, a row with its icon and name some dozens.
album_rows() { wait_area_colours "$(album_x 10)" "$(album_y 56)" 200 300 "$@"; }
# The list's first row (rows of 18 pixels from its top): a flat background
# without an entry, an icon and a name with one.
# Measured once the panel has stopped drawing (it comes in over a few
# frames, whose blends show many colours): two looks alike in a row.
panel_look() { import -window root "$work/panel.png" && convert "$work/panel.png" -crop "200x300+$((X + $(album_x 10)))+$((Y + $(album_y 49)))" +repage rgb:- | md5sum; }
panel_as_last() {
  next=$(panel_look)
  [ "$next" = "$look" ] && return 0
  look=$next
  return 1
}
panel_settled() {
  look=$(panel_look)
  holds panel_as_last || fail "the album panel kept changing"
}
first_row() {
  panel_settled
  wait_area_colours "$(album_x 10)" "$(album_y 49)" 200 14 "$@"
}
second_row() { area_colours "$(album_x 10)" "$(album_y 74)" 200 16; }
# thumbnails: waits for the first tile's photo.
first_tile_shown() { [ "$(area_colours $((left + 8)) $((top + 4)) 100 100)" -ge 2000 ]; }
thumbnails() { holds first_tile_shown || fail "the photo's thumbnail did not appear"; }
# answer_no: the question box shows its "No" button at its bottom right,
# 61 pixels in from its right edge and 19 up from its bottom; with TICK
# its "Don't show this message again" box, 34 in and 64 down, is ticked
# first.
box_gone() { ! others | grep -qx "$box"; }
answer_no() {
  wait_other "question"
  box=$other
  eval "$(xdotool getwindowgeometry --shell "$box" | sed 's/^/B/')"
  [ "${1:-}" = tick ] && xdotool mousemove $((BX + 34)) $((BY + 64)) click 1
  xdotool mousemove $((BX + BWIDTH - 61)) $((BY + BHEIGHT - 19)) click 1
  holds box_gone || fail "the question box stayed after No"
}
to_album() { xdotool mousemove $((X + $(album_x 133))) $((Y + $(album_y 32))) click 1; }
# toggle_panel: the album toggle in the caption row after the menu bar,
# clicked until its look changes (down while the panel shows): a click
# the starting program has no time for yet is made again.
toggle_look() { import -window root "$work/toggle.png" && convert "$work/toggle.png" -crop "56x16+$((X + 574))+$((Y + 2))" +repage rgb:- | md5sum; }
toggle_changed() { [ "$(toggle_look)" != "$before" ]; }
toggle_panel() {
  before=$(toggle_look)
  tp_end=$(($(date +%s) + screen_wait))
  until xdotool mousemove $((X + 602)) $((Y + 10)) click 1 mousemove $((X + 420)) $((Y + 300)) &&
    holds_within 4 toggle_changed; do
    [ "$(date +%s)" -lt "$tp_end" ] || fail "the album toggle did not change its look"
  done
}

start_program 120 -x "$work/photos/cat.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
main=$window
main_layout album
thumbnails
toggle_panel
album_rows 1 40 || fail "the album toggle showed no empty album panel ($count colours)"

# The cat is the first tile; the panel's "To album" takes it.
xdotool mousemove $((X + left + 57)) $((Y + top + 56)) click 1
to_album
answer_no tick
first_row 20 1000000 || fail "the photo did not join the album ($count colours)"
no_window_follows "a second question followed the copy question"

# Again: the only question is the one about the twins; No keeps one.
to_album
answer_no
no_window_follows "two questions for a photo added again: the copy question came back after its tick"
# Measured once the panel has stopped drawing, as the first row is: a
# list drawn anew blends over a few frames, and a frame caught between
# could show a second row's colours.
panel_settled
[ "$(second_row)" -lt 20 ] || fail "the album shows a second row after No to the identical pictures"

quit
echo "the copy question keeps its tick, and a twin photo asks only whether both should stay"
exit 0
