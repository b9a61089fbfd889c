#!/bin/sh
# Turning photos from the explorer on a virtual X server: with a key bound to
# "CKestruneDlg::OnRotateRight" in the user's shortcuts.ini, a click on a
# photo's tile and the key give that photo's edit file Detail/Rotation = 90
# while the photo itself stays byte for byte as it was, and its thumbnail is
# made again; a second photo turned the other way gets 270.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb crudini timeout xdotool import convert md5sum -- "$@"

program_home photos
for i in 1 2 3; do convert -size 320x240 plasma:fractal "$work/photos/p$i.jpg"; done
before=$(md5sum <"$work/photos/p1.jpg")
mkdir -p "$XDG_CONFIG_HOME/Lumira"
# R and L with Ctrl (set-1 scan codes 0x13 and 0x26).
printf '[Shortcuts_Global]\nCKestruneDlg::OnRotateRight=0x13-Ctrl\nCKestruneDlg::OnRotateLeft=0x26-Ctrl\n' \
  >"$XDG_CONFIG_HOME/Lumira/shortcuts.ini"

text_log
start_program -x "$work/photos/p1.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"

# wait_rotation PHOTO ANGLE: waits for the edit file of PHOTO to hold
# Detail/Rotation = ANGLE; status 1 when it does not within the bound.
rotation_is() { [ "$(crudini --get "$work/photos/$1.jpx" Detail Rotation 2>/dev/null)" = "$2" ]; }
wait_rotation() { holds rotation_is "$1" "$2"; }

# The list area starts at $left, $top (main_layout); the first tile is
# the first photo, the next one 120 pixels to its right.
main_layout
# The first tile's picture (100 × 75 pixels of a 320 × 240 photo).
tile() {
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop "100x100+$((X + left + 8))+$((Y + top + 4))" +repage -format "%#" info:
}
thumbnail_shown() {
  import -window root "$work/screen.png"
  [ "$(convert "$work/screen.png" -crop "100x100+$((X + left + 8))+$((Y + top + 4))" +repage -format "%k" info: 2>/dev/null || echo 0)" -ge 2000 ]
}
holds thumbnail_shown || fail "the thumbnails did not appear"

# Selects p1, then moves the pointer off the tiles (no tooltip) and keeps
# how the selected tile looks before the turn.
xdotool mousemove $((X + left + 57)) $((Y + top + 57)) click 1
xdotool mousemove $((X + left + 400)) $((Y + 450))
# The status line names p1 once the click selected it; then the tile's
# look stands (its fade over) before the turn.
wait_until "the click to select p1" status_line_like '* | p1.jpg'
selected=$(tile)
tile_stands() {
  ts_now=$(tile)
  [ "$ts_now" = "$selected" ] && return 0
  selected=$ts_now
  return 1
}
wait_until "the selected tile to stop changing" tile_stands
xdotool key ctrl+r
wait_rotation p1 90.000000 || fail "Ctrl+R on the first tile did not turn p1 ($(cat "$work/photos/p1.jpx" 2>/dev/null))"
[ "$(md5sum <"$work/photos/p1.jpg")" = "$before" ] || fail "turning p1 changed the photo itself"
# The changed path reaches the list, which makes the thumbnail again turned.
tile_remade() { [ "$(tile)" != "$selected" ]; }
holds tile_remade || fail "p1's thumbnail was not made again after the turn"
[ ! -e "$work/photos/p2.jpx" ] || fail "p2 was turned though it was not selected"

xdotool mousemove $((X + left + 177)) $((Y + top + 57)) click 1
xdotool key ctrl+l
wait_rotation p2 270.000000 || fail "Ctrl+L on the second tile did not turn p2 ($(cat "$work/photos/p2.jpx" 2>/dev/null))"
[ "$(crudini --get "$work/photos/p1.jpx" Detail Rotation)" = 90.000000 ] || fail "turning p2 changed p1's edit file"

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
echo "the rotate keys turn the selected photo in its edit file and leave the photo alone"
exit 0
