#!/bin/sh
# Thumbnails show a photo's stored edits, on a virtual X server: photo p1's
# edit file (written by crudini) turns it by 90 degrees and makes it black
# and white, so its tile is grey and taller than wide while p2's stays in
# colour and wide; Ctrl+R turns p1 on to 180 and its tile becomes wide.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb crudini timeout xdotool import convert -- "$@"

program_home photos
for i in 1 2; do convert -size 320x240 -seed $i plasma:fractal "$work/photos/p$i.jpg"; done
crudini --set "$work/photos/p1.jpx" Detail Rotation 90.000000
crudini --set "$work/photos/p1.jpx" ColorPalette bUseColorPalette 1
crudini --set "$work/photos/p1.jpx" ColorPalette ColorPalette BlackWhite
mkdir -p "$XDG_CONFIG_HOME/Lumira"
printf '[Shortcuts_Global]\nCKestruneDlg::OnRotateRight=0x13-Ctrl\n' >"$XDG_CONFIG_HOME/Lumira/shortcuts.ini"

start_program -x "$work/photos/p1.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"

# The list area's corner ($left, $top: main_layout); tiles reads its first row.
main_layout
# Mean saturation of the middle of the tile "x width height y", 0 (grey) to 1.
saturation() {
  convert "$work/row.png" -crop "$(($2 / 2))x$(($3 / 2))+$(($1 + $2 / 4))+$(($4 + $3 / 4))" +repage \
    -colorspace HSL -format '%[fx:mean.g]' info:
}
# Placeholders are small; the thumbnails fill most of a 100-pixel square.
wait_tiles 2 '$2 >= 60 && $3 >= 60'
first=$(tiles | sed -n 1p)
second=$(tiles | sed -n 2p)
set -- $first
[ "$2" -lt "$3" ] || fail "p1's tile is $2 x $3, not taller than wide"
awk -v s="$(saturation $first)" 'BEGIN { exit !(s < 0.05) }' || fail "p1's tile is not grey ($(saturation $first))"
set -- $second
[ "$2" -gt "$3" ] || fail "p2's tile is $2 x $3, not wider than high"
awk -v s="$(saturation $second)" 'BEGIN { exit !(s > 0.15) }' || fail "p2's tile lost its colour ($(saturation $second))"

# Turn p1 on by 90 degrees: its edit file says 180 and the tile turns wide.
set -- $(tiles | sed -n 1p)
xdotool mousemove $((X + left + 3 + $1 + $2 / 2)) $((Y + 128 + $4 + $3 / 2)) click 1
xdotool mousemove $((X + left + 400)) $((Y + 450))
# The selected tile has stopped changing (fades, tooltips) once the
# program rests.
wait_idle
xdotool key ctrl+r
turned_on() { [ "$(crudini --get "$work/photos/p1.jpx" Detail Rotation 2>/dev/null)" = 180.000000 ]; }
holds turned_on || fail "Ctrl+R did not turn p1 on ($(cat "$work/photos/p1.jpx"))"
# A click on the empty list clears the selection's highlight around p1.
xdotool mousemove $((X + left + 400)) $((Y + 450)) click 1
tile_wide() {
  first=$(tiles | sed -n 1p)
  set -- $first
  [ "$#" -eq 4 ] && [ "$2" -gt "$3" ]
}
holds tile_wide || fail "p1's tile did not turn after Ctrl+R (now $first)"
awk -v s="$(saturation $first)" 'BEGIN { exit !(s < 0.05) }' || fail "the turned tile of p1 is not grey"

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
echo "thumbnails show the turn and the black and white of the edit file, and follow a further turn"
exit 0
