#!/bin/sh
# The video descriptor over the engine's frames, on a virtual X server: the
# settings switch it on at full strength before the program starts; a
# double-click on photo P shows P large, and the descriptor's panel (its
# fill colour #202838 from scripts/resources/make-palettes, 160 x 40 with a grey
# rim) stands over the top left of the picture view. Exits 77 (skipped)
# when the virtual server or the tools are missing.
set -u
program="$1"

xvfb_screen=1280x1000x24
. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb crudini timeout xdotool import convert -- "$@"

program_home photos
convert -size 800x600 -seed 7 plasma:fractal "$work/photos/P.jpg"
convert -size 320x240 -seed 3 plasma:fractal "$work/photos/Q.jpg"
settings="$XDG_DATA_HOME/lumira/common/Tavik/C_app/lumira.ini"
mkdir -p "$(dirname "$settings")"
crudini --set "$settings" Setup VidDescActive 1
crudini --set "$settings" Setup VidDescFadeLevel 255

start_program -x "$work/photos/P.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_idle

# The list area's corner ($left, $top: main_layout); tiles reads its first row.
main_layout
wait_tiles 2 '$2 >= 60 && $3 >= 60'
# Pixels of the descriptor's fill in the window (the skin has a few of its
# own).
panel_pixels() {
  import -window root "$work/screen.png" 2>/dev/null
  convert "$work/screen.png" -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage -fill white -opaque '#202838' \
    -fill black +opaque white -format '%[fx:round(mean*w*h)]' info:
}
before=$(panel_pixels)
open_tile $(tiles | sed -n 1p)
# The panel's inside is 158 x 38 pixels.
panel_shown() { shown=$(($(panel_pixels) - before)) && [ "$shown" -ge 5000 ]; }
holds panel_shown || fail "no video descriptor over the picture view ($shown pixels of its colour)"

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
grep -q '^VidDescActive=1' "$settings" || fail "the engine did not keep the switch in the settings"
echo "the video descriptor stands over the picture view ($shown pixels of its fill)"
exit 0
