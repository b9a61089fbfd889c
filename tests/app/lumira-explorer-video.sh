#!/bin/sh
# A film opened from the explorer on a virtual X server: a double-click on
# a red MP4 (made by ffmpeg) plays it on a deck, and its picture fills the
# window's preview above the list (a large red area on the screen) while
# it plays. Exits 77 (skipped) when the virtual server or the tools are
# missing.
set -u
program="$1"

xvfb_screen=1280x1000x24
. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb timeout xdotool import convert ffmpeg -- "$@"

program_home videos
ffmpeg -loglevel error -f lavfi -i color=c=red:s=320x240:r=25 -t 20 -c:v libx264 -pix_fmt yuv420p \
  "$work/videos/red.mp4" || fail "ffmpeg made no film"

start_program 120 -x "$work/videos/red.mp4"
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_idle

main_layout
wait_tiles 1 '$2 >= 60 && $3 >= 60'
# Red pixels in the window: the film's picture (the skin has none of that
# red of its own).
red_pixels() {
  import -window root "$work/screen.png" 2>/dev/null
  convert "$work/screen.png" -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage -fuzz 12% -fill white -opaque '#fe0000' \
    -fill black +opaque white -format '%[fx:round(mean*w*h)]' info:
}
before=$(red_pixels)
open_tile $(tiles | sed -n 1p)
i=0
while shown=$(($(red_pixels) - before)) && [ "$shown" -lt 20000 ]; do
  i=$((i + 1))
  [ $i -lt 60 ] || fail "the film's picture did not show ($shown red pixels more than before)"
  sleep 0.5
done

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
echo "the film opened from the explorer shows in the preview ($shown red pixels)"
exit 0
