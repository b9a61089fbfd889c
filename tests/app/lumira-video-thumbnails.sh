#!/bin/sh
# Video thumbnails in the program's explorer on a virtual X server: started
# with a folder that holds a red video and a picture, the list area shows
# the video's frame inside the film strip (a red picture and the strip's
# black bands, neither of which the file-type icon shown before has). Beside
# them an MP4 and a ".rvv" motion-JPEG video of 4 s at 25 fps whose first
# second has another colour: their tiles show frame 25, lime and cyan.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb timeout xdotool import convert ffmpeg python3 -- "$@"

program_home videos
ffmpeg -loglevel error -y -f lavfi -i color=c=red:s=320x240:r=25:d=2 -c:v mjpeg "$work/videos/clip.avi" ||
  { echo "FAILED: ffmpeg could not make the video"; exit 1; }
convert -size 320x240 xc:'#4060c0' "$work/videos/photo.jpg"
ffmpeg -loglevel error -y -f lavfi -i color=c=blue:s=320x240:r=25:d=1 -f lavfi -i color=c=lime:s=320x240:r=25:d=3 \
  -filter_complex concat=n=2:v=1 -c:v libx264 -pix_fmt yuv420p "$work/videos/clip.mp4" ||
  { echo "FAILED: ffmpeg could not make the MP4 video"; exit 1; }
mkdir -p "$work/rvv"
ffmpeg -loglevel error -y -f lavfi -i color=c=orange:s=320x240:r=25:d=1 -f lavfi -i color=c=cyan:s=320x240:r=25:d=3 \
  -filter_complex concat=n=2:v=1 -q:v 3 "$work/rvv/f%03d.jpg" ||
  { echo "FAILED: ffmpeg could not make the frames"; exit 1; }
python3 "$(dirname "$0")/../video/streams/make_rvv.py" --width 320 --height 240 --fps 25 \
  --out "$work/videos/clip.rvv" "$work"/rvv/f*.jpg || { echo "FAILED: no .rvv video"; exit 1; }

start_program 120 -x "$work/videos/photo.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"

# The list area lies right of the navigator pane, which takes 260 pixels
# from the left of the main area (10 pixels into the window).
left=270
# The photo tab's tools take 78 pixels above the lists (56 into the window).
top=134
# Pixels of the list area within 8 % of a colour.
pixels() {
  convert "$work/screen.png" -crop "$((WIDTH - left - 10))x$((HEIGHT - top - 14))+$((X + left))+$((Y + top))" +repage \
    -alpha set -fuzz 8% -transparent "$1" -alpha extract -negate -format "%[fx:int(mean*w*h+0.5)]" info:
}
# A 100-pixel tile: the frame about 90 × 68 red pixels, the strip's bands
# about 2 × 96 × 9 black ones.
i=0
while :; do
  import -window root "$work/screen.png"
  red=$(pixels red)
  black=$(pixels black)
  lime=$(pixels lime)
  cyan=$(pixels cyan)
  [ "$red" -ge 4000 ] && [ "$black" -ge 1200 ] && [ "$lime" -ge 4000 ] && [ "$cyan" -ge 4000 ] && break
  i=$((i + 1))
  [ $i -lt 120 ] ||
    fail "no video thumbnails in film strips within 60 s ($red red, $black black, $lime lime, $cyan cyan pixels)"
  sleep 0.5
done
echo "video thumbnails: $red red, $black black, $lime lime (MP4 frame 25), $cyan cyan (.rvv frame 25) pixels"
kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
