#!/bin/sh
# "Auto brightness" kept in the photo's side file, on a virtual X server,
# with the edits kept beside the photos (Setup/DestructiveVuvoFX = 0):
# photo P (python3-skimage's coffee) is opened in the optimise view and
# brightened by "Auto brightness"; a double click on photo Q of the strip
# asks whether P's optimisations are to be saved, and "Yes" writes P's side
# file, which names the automatic levels, while P's
# own bytes stay. The panel's "Close" goes back to the explorer, where P's
# tile is drawn again from the saved edits: brighter than before.
# With a second argument, a folder, the side file and the redrawn tile go
# there (side.jpx, tile.png), so that two builds can be compared (cmp,
# compare -metric AE).
# Exits 77 (skipped) when the virtual server, the tools or the photos are
# missing.
set -u
program="$1"
keep="${2:-}"

xvfb_screen=1280x1000x24
. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb crudini timeout xdotool import convert compare -- "$@"

data=/usr/lib/python3/dist-packages/skimage/data
[ -f "$data/coffee.png" ] || { echo "skipped: python3-skimage's data folder is missing"; exit 77; }
program_home photos
convert "$data/coffee.png" -resize 640x480 -quality 92 "$work/photos/P.jpg" || fail "convert made no P.jpg"
convert "$data/chelsea.png" -quality 92 "$work/photos/Q.jpg" || fail "convert made no Q.jpg"
original=$(md5sum <"$work/photos/P.jpg")
# The edits are kept beside the photos.
user_settings="$XDG_DATA_HOME/lumira/common/Tavik/C_app/UserData/lumira.ini"
mkdir -p "$(dirname "$user_settings")"
crudini --set "$user_settings" Setup DestructiveVuvoFX 0

main_layout
. "$(dirname "$0")/../support/photo-preview.sh"
start_program -x "$work/photos/P.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
# The tiles of P and Q (waited for on the screen alone: the check also
# compares builds that keep no text log).
wait_tiles 2 '$2 >= 40 && $3 >= 30'
wait_idle
set -- $(tiles | head -n 1)
# P's tile, inside its frame, as the photo itself gives it.
p_tile="$(($2 - 8))x$(($3 - 8))+$((X + left + 3 + $1 + 4))+$((Y + row_top + $4 + 4))"
import -window root -crop "$p_tile" +repage "$work/tile-plain.png"
plain=$(convert "$work/tile-plain.png" -colorspace Gray -format '%[fx:mean]' info:)
xdotool mousemove $((X + left + 3 + $1 + $2 / 2)) $((Y + row_top + $4 + $3 / 2)) click --repeat 2 --delay 80 1
wait_shown "$work/p0.png" '$1 > 270 && $1 > $2' "P"
open_optimise_panel
mid="200x150+$((shown_x + shown_w / 2 - 100))+$((shown_y + shown_h / 2 - 75))"
# The picture beside the panel, which the panel's opening moved.
whole="600x400+$((X + 350))+$((Y + 160))"
import -window root -crop "$whole" +repage "$work/before.png"
point_and_click $((X + 75)) $((Y + 243))
brightened() {
  import -window root -crop "$whole" +repage "$work/now.png" &&
    r=$(compare -metric RMSE "$work/before.png" "$work/now.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/') &&
    awk -v r="$r" 'BEGIN { exit !(r > 0.02) }'
}
holds brightened || fail "\"Auto brightness\" did not change P (RMSE $r)"

# Q is the second tile of the strip.
open_strip_tile 2
side_written() { side=$(find "$work/photos" -maxdepth 1 -iname 'P*.jpx' | head -n 1) && [ -n "$side" ]; }
wait_until "P's side file to be written" side_written
[ "$(md5sum <"$work/photos/P.jpg")" = "$original" ] || fail "saving the optimisations changed P's own bytes"
grep -qi "auto" "$side" || fail "P's side file names no automatic levels: $(cat "$side")"

# The panel's "Close" goes back to the explorer, where P's tile is drawn
# again from the saved edits: brighter than before.
point_and_click $((X + 37)) $((Y + 144))
tile_brighter() {
  import -window root -crop "$p_tile" +repage "$work/tile.png" 2>/dev/null || return 1
  shown=$(convert "$work/tile.png" -colorspace Gray -format '%[fx:mean]' info:)
  awk -v s="$shown" -v p="$plain" 'BEGIN { exit !(s > p + 0.02) }'
}
wait_until "P's tile to show the saved brightening" tile_brighter
# A button under the pointer watches it leave, 25 times a second, so the
# program is idle only once the pointer has left "Close".
xdotool mousemove 5 5
wait_idle
import -window root -crop "$p_tile" +repage "$work/tile.png"
if [ -n "$keep" ]; then
  mkdir -p "$keep"
  cp "$side" "$keep/side.jpx"
  cp "$work/tile.png" "$keep/tile.png"
fi
end_by_sigterm
echo "\"Auto brightness\" went into P's side file ($(basename "$side")); P's tile shows it (mean $shown, before $plain)"
exit 0
