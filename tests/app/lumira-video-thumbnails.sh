#!/bin/sh
# Video thumbnails in the program's explorer on a virtual X server: started
# with a folder that holds a red video and a picture, the list area shows
# the video's frame inside the film strip (a red picture and the strip's
# black bands, neither of which the file-type icon shown before has).
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb timeout xdotool import convert ffmpeg -- "$@"

program_home videos
ffmpeg -loglevel error -y -f lavfi -i color=c=red:s=320x240:r=25:d=2 -c:v mjpeg "$work/videos/clip.avi" ||
  { echo "FAILED: ffmpeg could not make the video"; exit 1; }
convert -size 320x240 xc:'#4060c0' "$work/videos/photo.jpg"

start_program 120 -x "$work/videos/photo.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"

# The list area lies right of the navigator pane, which takes 260 pixels
# from the left of the main area (10 pixels into the window).
left=270
# Pixels of the list area within 8 % of a colour.
pixels() {
  convert "$work/screen.png" -crop "$((WIDTH - left - 10))x$((HEIGHT - 70))+$((X + left))+$((Y + 56))" +repage \
    -alpha set -fuzz 8% -transparent "$1" -alpha extract -negate -format "%[fx:int(mean*w*h+0.5)]" info:
}
# A 100-pixel tile: the frame about 90 × 68 red pixels, the strip's bands
# about 2 × 96 × 9 black ones.
i=0
while :; do
  import -window root "$work/screen.png"
  red=$(pixels red)
  black=$(pixels black)
  [ "$red" -ge 4000 ] && [ "$black" -ge 1200 ] && break
  i=$((i + 1))
  [ $i -lt 120 ] || fail "no video thumbnail in a film strip within 60 s ($red red, $black black pixels)"
  sleep 0.5
done
echo "video thumbnail: $red red and $black black pixels"
kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
