#!/bin/sh
# A double-click on a photo's tile shows the photo large above the list's
# strip, drawn by the engine with its stored edits, on a virtual X server:
# photo P (1600 x 1200) has an edit file (written by crudini) that turns it
# by 90 degrees, so the preview shows it upright; the shown part of a
# screenshot matches ImageMagick's own turn and scale of P. P is never
# written. Enter shows the next photo Q; on R, which cannot be read, a
# line says so below Q for a moment and nothing else changes. Exits 77 (skipped) when the virtual server or the tools are
# missing.
set -u
program="$1"

xvfb_screen=1280x1000x24
. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb crudini timeout xdotool import convert compare md5sum -- "$@"

program_home photos
convert -size 1600x1200 -seed 7 plasma:fractal "$work/photos/P.jpg"
convert -size 320x240 -seed 3 plasma:fractal "$work/photos/Q.jpg"
# R, the last, only looks like a photo.
printf 'not a picture' >"$work/photos/R.jpg"
crudini --set "$work/photos/P.jpx" Detail Rotation 90.000000
# The small Q shows at its own size, leaving room for the line below it.
crudini --set "$XDG_DATA_HOME/lumira/common/Tavik/C_app/lumira.ini" Video StretchSmallImages 0
photo_sum=$(md5sum <"$work/photos/P.jpg")

text_log
start_program -x "$work/photos/P.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_idle

# The list area's corner ($left, $top: main_layout); tiles reads its first row.
main_layout
wait_tiles 2 '$2 >= 60 && $3 >= 60'
open_tile $(tiles | sed -n 1p)

# The preview (crop_preview) in $work/preview.png. The picture: what is
# not black in it, into $work/shown.png.
preview() { crop_preview; }
# The width and height of the shown picture.
shown() {
  preview || return 1
  convert "$work/preview.png" -bordercolor black -border 1 -fuzz 1% -trim +repage "$work/shown.png" 2>/dev/null ||
    return 1
  convert "$work/shown.png" -format '%w %h' info:
}
# The share of light pixels in the preview's bottom 40 rows, where the
# line of text stands; -1 while a picture reaches down into the 40 rows
# above them (P does, the small Q does not).
text_band() {
  preview || { echo -1; return; }
  above=$(convert "$work/preview.png" -gravity south -crop "x40+0+40" +repage -format '%[fx:maxima]' info:)
  awk -v a="$above" 'BEGIN { exit !(a == 0) }' || { echo -1; return; }
  convert "$work/preview.png" -gravity south -crop "x40+0+0" +repage -colorspace gray -threshold 60% \
    -format '%[fx:mean]' info:
}
# ImageMagick's scaling filter differs from the program's (the two agree
# to about 0.02 of the range in root mean square); 0.05 still tells an
# upright P from P as stored or turned the other way.
threshold=0.05
result=
# shown_as_p: the preview shows P upright, as ImageMagick turns and scales
# it; what was shown last in $result.
shown_as_p() {
  size=$(shown) || return 1
  set -- $size
  [ "$1" -gt 100 ] && [ "$2" -gt 100 ] || return 1
  convert "$work/photos/P.jpg" -rotate 90 -resize "$1x$2!" "$work/expected.png"
  difference=$(compare -metric RMSE "$work/shown.png" "$work/expected.png" null: 2>&1 | sed 's/.*(\(.*\)).*/\1/')
  result="$1 $2 $difference"
  awk -v d="$difference" -v t="$threshold" 'BEGIN { exit !(d < t) }'
}
holds shown_as_p || fail "the preview did not show P turned (${result:-no preview})"
set -- $result
[ "$2" -gt "$1" ] || fail "the shown P is $1 x $2, not upright"
p_result="$1 x $2, RMSE $3"

# Enter on the next tile shows Q instead.
xdotool key Right Return
landscape() { set -- $(shown) && [ "$#" -eq 2 ] && [ "$1" -gt "$2" ]; }
holds landscape || fail "Enter did not show Q (the preview holds $(shown) instead)"
set -- $(shown)
[ $(($1 * 3)) -eq $(($2 * 4)) ] || fail "the shown Q is $1 x $2, not 4:3"
q_result="$1 x $2"

# R, the last, cannot be read: a line says so below Q for a moment (with
# "Final photo..."), and Q stays. The line stands for a second and a half,
# less than a loaded screenshot may take: the program's record of what it
# drew tells that it came.
xdotool key Right Return
r_named() { drawn_line | grep -qF "File R.jpg not found - Final photo..."; }
wait_until "the line naming the unreadable R" r_named
# The record is written as the line is drawn, which may be before the
# screen shows it: the check waits for Q alone again, without the line.
no_line() { awk -v m="$(text_band)" 'BEGIN { exit !(m == 0) }'; }
q_size=$(echo $q_result | tr -d x | tr -s ' ')
q_alone() { [ "$(shown)" = "$q_size" ] && no_line; }
holds q_alone || fail "R changed the preview or its line stayed ($(shown) instead of Q's $q_result)"
after=$(md5sum <"$work/photos/P.jpg")
[ "$after" = "$photo_sum" ] || { ls -la "$work/photos"; fail "P was written ($photo_sum, now $after)"; }

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
echo "a double-click shows P turned by its edit file above the strip ($p_result), Enter Q ($q_result), and the unreadable R only a line below Q; P unchanged"
exit 0
