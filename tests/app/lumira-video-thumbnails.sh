#!/bin/sh
# Video thumbnails in the program's explorer on a virtual X server: started
# with a folder that holds a red video and a picture, the list area shows
# the video's frame inside the film strip (a red picture and the strip's
# black bands, neither of which the file-type icon shown before has). Beside
# them an MP4, an MPEG program stream (read by the MPEG import module beside
# the program) and a ".rvv" motion-JPEG video of 4 s at 25 fps whose first
# second is orange and the rest ffmpeg's test pattern, in grey, in a lime
# (MP4), magenta (MPEG) or cyan (.rvv) frame: their tiles show frame 25, whose pattern
# inside the frame matches the one ffmpeg extracts (RMSE below 0.12 after
# both are scaled to the tile and softened alike; frame 50 gives about
# 0.5). One program start.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb timeout xdotool import convert compare ffmpeg python3 -- "$@"

program_home videos
# The program names the import modules it loads in its log.
export LUMIRA_DEBUG=1
ffmpeg -loglevel error -y -f lavfi -i color=c=red:s=320x240:r=25:d=2 -c:v mjpeg "$work/videos/clip.avi" ||
  { echo "FAILED: ffmpeg could not make the video"; exit 1; }
convert -size 320x240 xc:'#4060c0' "$work/videos/photo.jpg"
# 4 s at 25 fps: one second of orange, then the test pattern (280 x 200) in a
# 20-pixel frame of the colour that finds the tile on the screen; the
# pattern is grey, so that no colour of it is taken for a frame, and from
# frame 50 on it is negated, so that a tile of a later frame cannot pass.
framed() {
  echo "color=c=orange:s=320x240:r=25:d=1[a];testsrc=s=280x200:r=25:d=1,hue=s=0,pad=320:240:20:20:$1[b];" \
    "testsrc=s=280x200:r=25:d=2,hue=s=0,negate,pad=320:240:20:20:$1[c];[a][b][c]concat=n=3:v=1"
}
ffmpeg -loglevel error -y -f lavfi -i "$(framed lime)" -c:v libx264 -pix_fmt yuv420p "$work/videos/clip.mp4" ||
  { echo "FAILED: ffmpeg could not make the MP4 video"; exit 1; }
ffmpeg -loglevel error -y -f lavfi -i "$(framed magenta)" -c:v mpeg2video -q:v 2 -f mpeg "$work/videos/clip.mpg" ||
  { echo "FAILED: ffmpeg could not make the MPEG video"; exit 1; }
mkdir -p "$work/rvv"
ffmpeg -loglevel error -y -f lavfi -i "$(framed cyan)" -q:v 3 "$work/rvv/f%03d.jpg" ||
  { echo "FAILED: ffmpeg could not make the frames"; exit 1; }
python3 "$(dirname "$0")/../video/streams/make_rvv.py" --width 320 --height 240 --fps 25 \
  --out "$work/videos/clip.rvv" "$work"/rvv/f*.jpg || { echo "FAILED: no .rvv video"; exit 1; }

start_program -x "$work/videos/photo.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"

# The list area ($left, $top: main_layout) lies right of the navigator,
# below the photo tab's tools.
main_layout
# Pixels of the list area within 8 % of a colour.
pixels() {
  convert "$work/screen.png" -crop "$((WIDTH - left - 10))x$((HEIGHT - foot - top - 14))+$((X + left))+$((Y + top))" +repage \
    -alpha set -fuzz 8% -transparent "$1" -alpha extract -negate -format "%[fx:int(mean*w*h+0.5)]" info:
}
# A 100-pixel tile: the frame about 90 × 68 red pixels, the strip's bands
# about 2 × 96 × 9 black ones.
strips_shown() {
  import -window root "$work/screen.png"
  red=$(pixels red)
  black=$(pixels black)
  lime=$(pixels lime)
  cyan=$(pixels cyan)
  magenta=$(pixels magenta)
  # The frames: about 2 × (90 + 68) × 5.6 pixels each.
  [ "$red" -ge 4000 ] && [ "$black" -ge 1200 ] && [ "$lime" -ge 800 ] && [ "$cyan" -ge 800 ] &&
    [ "$magenta" -ge 800 ]
}
holds strips_shown ||
  fail "no video thumbnails in film strips ($red red, $black black, $lime lime, $cyan cyan, $magenta magenta pixels)"
echo "video thumbnails: $red red, $black black, $lime lime (MP4 frame 25), $magenta magenta (MPEG frame 25), $cyan cyan (.rvv frame 25) pixels"
wait_logged "video import module RVMpeg2.so: MPEG Import Module" || fail "the MPEG import module did not read the MPEG video"

# The tile's picture inside its coloured frame against frame 25 as ffmpeg
# decodes it, both cut to the pattern, brought to one size and softened so
# that the two scalers' ways with the fine lines do not count.
convert "$work/screen.png" -crop "$((WIDTH - left - 10))x$((HEIGHT - foot - top - 14))+$((X + left))+$((Y + top))" +repage \
  "$work/list.png"
for clip in mp4:lime mpg:magenta rvv:cyan; do
  file="$work/videos/clip.${clip%%:*}"
  colour=${clip#*:}
  ffmpeg -loglevel error -y -i "$file" -vf "select=eq(n\\,25)" -vframes 1 "$work/frame25.png" ||
    fail "ffmpeg could not extract frame 25 of $file"
  # The bounding box of the frame's colour: the tile's picture.
  set -- $(convert "$work/list.png" -alpha off -fuzz 8% -fill black +opaque "$colour" -fill white -opaque "$colour" \
    -trim -format "%w %h %X %Y" info:)
  w=$1 h=$2 x=${3#+} y=${4#+}
  [ "$w" -ge 40 ] && [ "$h" -ge 30 ] || fail "no picture framed in $colour on the screen (${w}x${h})"
  # The pattern inside: 280 x 200 of 320 x 240, 20 pixels in.
  iw=$((w * 280 / 320 - 2)) ih=$((h * 200 / 240 - 2)) ix=$((x + w * 20 / 320 + 1)) iy=$((y + h * 20 / 240 + 1))
  convert "$work/list.png" -crop "${iw}x${ih}+${ix}+${iy}" +repage -blur 0x1.5 "$work/tile.png"
  convert "$work/frame25.png" -crop 276x196+22+22 +repage -resize "${iw}x${ih}!" -blur 0x1.5 "$work/expected.png"
  rmse=$(compare -metric RMSE "$work/tile.png" "$work/expected.png" null: 2>&1 | sed -n 's/.*(\([0-9.e-]*\)).*/\1/p')
  [ -n "$rmse" ] || fail "compare gave no RMSE for $file"
  python3 -c "import sys; sys.exit(0 if float('$rmse') < 0.12 else 1)" ||
    fail "the $file tile (${w}x${h}+${x}+${y}) does not show frame 25 (RMSE $rmse)"
  echo "${clip%%:*} tile (${w}x${h}+${x}+${y}) against ffmpeg's frame 25: RMSE $rmse"
done
kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
