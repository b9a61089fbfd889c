#!/bin/sh
# Photos a camera held mirrored or turned show as the camera saw them, on a
# virtual X server: python3-skimage's cat, stored 240 x 180 and given the
# orientations 2, 5 and 7 by exiftool (JPEGs) and 7 (a TIFF), fills a
# folder. Each thumbnail of the explorer matches ImageMagick's
# -auto-orient of its photo at the size shown (RMSE at most 0.05), and
# those of 5 and 7 stand taller than wide. The orientation-7 JPEG opened
# from its tile shows so in the preview above the strip, and a double-click
# on it in full screen. Exits 77 (skipped) when the virtual server or the
# tools are missing.
set -u
program="$1"

xvfb_screen=1280x1000x24

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb timeout xdotool import convert compare exiftool -- "$@"
cat_photo=/usr/lib/python3/dist-packages/skimage/data/chelsea.png
[ -f "$cat_photo" ] || { echo "skipped: python3-skimage's photos are not installed"; exit 77; }

program_home photos
# No marks over the tiles: a .tif counts among the camera files, and its
# RAW mark would cover a corner of the picture compared.
printf '[Explorer]\r\nAdditionalIcons=0\r\n' >>"$XDG_DATA_HOME/lumira/common/Tavik/C_app/UserData/lumira.ini"
# The program's log says when the full screen's tool bars have left.
export LUMIRA_DEBUG=1
for photo in 2.jpg 5.jpg 7.jpg 8.tif; do
  orientation=${photo%.*}
  # The TIFF is the last in the list and carries orientation 7 too.
  [ "$photo" = 8.tif ] && orientation=7
  convert "$cat_photo" -resize '240x180!' "$work/photos/$photo" || fail "ImageMagick made no $photo"
  exiftool -q -overwrite_original -n "-Orientation=$orientation" "$work/photos/$photo" ||
    fail "exiftool gave $photo no orientation"
done

start_program -x "$work/photos/2.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
main_layout
# Placeholders are small; the thumbnails fill most of a 100-pixel square.
wait_tiles 4 '($2 >= 60 && $3 >= 60) && ($2 >= 90 || $3 >= 90)'
# The pointer away from the list, so that no tile is highlighted.
xdotool mousemove $((X + left + 400)) $((Y + 450))

# matches TILE PHOTO: the picture inside the tile "x width height y" of the
# first row (in $work/row.png; a white frame of 2 pixels around it) against
# the photo turned by ImageMagick to that size.
matches() {
  set -- $1 "$2"
  convert "$work/row.png" -crop "$(($2 - 4))x$(($3 - 4))+$(($1 + 2))+$(($4 + 2))" +repage "$work/tile.png"
  convert "$work/photos/$5" -auto-orient -resize "$(($2 - 4))x$(($3 - 4))!" "$work/expected.png"
  difference=$(compare -metric RMSE "$work/tile.png" "$work/expected.png" null: 2>&1 | sed 's/.*(\(.*\)).*/\1/')
  awk -v d="${difference:-1}" 'BEGIN { exit !(d <= 0.05) }'
}
# all_match: every tile shows its photo (a fading tile may not yet).
all_match() {
  shown=$(tiles)
  n=1
  for photo in 2.jpg 5.jpg 7.jpg 8.tif; do
    tile=$(echo "$shown" | sed -n ${n}p)
    [ -n "$tile" ] || { failing="$photo: no tile $n (tiles: $(echo "$shown" | tr '\n' ';'))"; return 1; }
    matches "$tile" "$photo" || { failing="$photo ($tile) at RMSE $difference"; return 1; }
    n=$((n + 1))
  done
}
failing=
holds all_match || fail "a thumbnail does not show its photo as -auto-orient turns it: $failing"
for n in 2 3 4; do
  set -- $(echo "$shown" | sed -n ${n}p)
  [ "$3" -gt "$2" ] || fail "tile $n is $2 x $3: orientations 5 and 7 stand taller than wide"
done

# shown_matches SHOT PHOTO WHERE: the picture in SHOT (what is not black
# there) is PHOTO as -auto-orient turns it, at the size shown, taller than
# wide (orientation 7) and not a thumbnail's size.
rmse() { compare -metric RMSE "$1" "$2" null: 2>&1 | sed 's/.*(\(.*\)).*/\1/'; }
shown_matches() {
  set -- "$1" "$2" $(convert "$1" -fuzz 2% -trim -format '%w %h %X %Y' info: 2>/dev/null)
  [ "$#" -eq 6 ] && [ "$4" -gt 150 ] && [ "$4" -gt "$3" ] || { result="nothing upright found ($3 x $4)"; return 1; }
  convert "$1" -crop "${3}x${4}+${5#+}+${6#+}" +repage "$work/shown.png"
  convert "$work/photos/$2" -auto-orient -resize "${3}x${4}!" "$work/expected.png"
  difference=$(rmse "$work/shown.png" "$work/expected.png")
  result="$3 x $4 at RMSE $difference"
  awk -v d="${difference:-1}" 'BEGIN { exit !(d <= 0.05) }'
}
main_x=$X main_y=$Y main_width=$WIDTH main_height=$HEIGHT
open_tile $(echo "$shown" | sed -n 3p)
preview_shows_7() { crop_preview && shown_matches "$work/preview.png" 7.jpg; }
result=
holds preview_shows_7 || fail "the preview does not show 7.jpg as -auto-orient turns it: $result"
preview_result=$result
# Full screen: a double-click on the picture; its tool bars leave while
# the mouse rests on the picture, and the picture alone is compared.
xdotool mousemove $((main_x + left + (main_width - left) / 2)) $(((preview_top + preview_bottom) / 2)) \
  click --repeat 2 --delay 80 1
fullscreen_view || fail "no full-screen window came after the double-click on the picture"
bars_rest_x=640 bars_rest_y=500
xdotool mousemove --sync "$bars_rest_x" "$bars_rest_y"
wait_until "the full screen's tool bars to leave while the mouse rests on the picture" bars_are left
screen_shows_7() {
  import -window root "$work/screen.png" 2>/dev/null
  shown_matches "$work/screen.png" 7.jpg
}
holds screen_shows_7 || fail "full screen does not show 7.jpg as -auto-orient turns it: $result"
fullscreen_result=$result
xdotool key Escape
wait_fullscreen_gone "Escape"

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
echo "the thumbnails of photos with orientations 2, 5 and 7 (JPEG and TIFF) show them as -auto-orient does; 7.jpg in the preview ($preview_result) and full screen ($fullscreen_result) too"
exit 0
