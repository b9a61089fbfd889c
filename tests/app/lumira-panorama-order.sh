#!/bin/sh
# "Create panorama..." with photos whose names sort out of their order:
# three crops of one picture, named a-middle, b-left and c-right, are
# stitched first in the order of their names; the program warns that the
# panorama is broken before saving it, and No (the default) saves nothing
# and brings the order dialog back in that order. There the left photo is
# moved to the front and Create stitches again, without a warning; the
# panorama is then as near the picture the crops came from as a sound
# stitch is, and with the library's test host as the third argument, equal
# to its stitch of the crops in their order (compare's RMSE at most 0.08).
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"
screenshot="${2:-}"
# The panorama library's test host, which stitches photos given in order.
host="${3:-}"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb timeout xdotool import convert identify compare getconf -- "$@"

program_home photos
convert -seed 7 -size 620x300 plasma:fractal -blur 0x1 "$work/scene.png"
convert "$work/scene.png" -crop 572x260+20+20 +repage "$work/region.png"
convert "$work/scene.png" -crop 220x260+20+20 +repage -quality 95 "$work/photos/b-left.jpg"
convert "$work/scene.png" -crop 220x260+196+20 +repage -quality 95 "$work/photos/a-middle.jpg"
convert "$work/scene.png" -crop 220x260+372+20 +repage -quality 95 "$work/photos/c-right.jpg"

. "$(dirname "$0")/../support/explorer-tiles.sh"

# drawn_within TEXT: some window drew a text that holds TEXT (a box draws
# its message a line at a time).
drawn_within() { awk -F'\t' -v t="$1" 'index($2, t) { found = 1 } END { exit !found }' "$texts" 2>/dev/null; }

text_log
start_program -x "$work/photos/a-middle.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$main")"
wait_thumbnails
wait_idle

eval "$(tile 0 | awk '{ print "ax=" $1 "; ay=" $2 }')"
eval "$(tile 1 | awk '{ print "bx=" $1 "; by=" $2 }')"
eval "$(tile 2 | awk '{ print "cx=" $1 "; cy=" $2 }')"
xdotool mousemove "$bx" "$by" click 1
wait_idle
xdotool keydown ctrl mousemove "$ax" "$ay" click 1 keyup ctrl
wait_idle
xdotool keydown ctrl mousemove "$cx" "$cy" click 1 keyup ctrl
wait_idle
xdotool mousemove "$ax" "$ay" click 3
wait_window "context menu" '[ "$HEIGHT" -ge 100 ]'
xdotool key --delay 150 Down Up Up Return
wait_gone "context menu"

# The photos as their names sort them: middle, left, right.
wait_window "order dialog" 'case "$name" in "Create panorama"*) true ;; *) false ;; esac'
dialog=$other
wait_until "the order dialog to list the photos" text_drawn "c-right.jpg"
xdotool key Return
wait_gone "order dialog"

# The stitch ends with the warning, before anything is saved.
result="$work/photos/a-middle_pan.jpg"
wait_until "the warning about the broken panorama" drawn_within "anyway?"
[ ! -f "$result" ] || fail "the broken panorama was saved before the user was asked"
shot
[ -n "$screenshot" ] && cp "$work/screen.png" "${screenshot%.png}-warning.png"
# No is the default answer.
: >"$texts"
xdotool key Return
wait_window "order dialog again" 'case "$name" in "Create panorama"*) true ;; *) false ;; esac' 60
dialog=$other
wait_until "the order dialog to list the photos again" text_drawn "c-right.jpg"
[ ! -f "$result" ] || fail "No saved the broken panorama"
[ -z "$(find "$work/photos" -name '*_pan*' -print)" ] || fail "No left a panorama: $(ls "$work/photos")"

# The dialog's controls, in dialog units of 320 x 216: the list's second
# row, then "< Move left".
eval "$(xdotool getwindowgeometry --shell "$dialog")"
dx=$X dy=$Y dw=$WIDTH dh=$HEIGHT
# top_of NAME: the top of the rectangle the list drew NAME in last.
top_of() { awk -F'\t' -v t="$1" '$2 == t { split($3, r, "[^0-9-]+"); y = r[2] } END { print y }' "$texts"; }
row_y=$(( dh * 18 / 216 + $(top_of "b-left.jpg") + 6 ))
: >"$texts"
# The dialog handles the clicks in their order.
xdotool mousemove --window "$dialog" "$((dw * 60 / 320))" "$row_y" click 1 \
  mousemove --window "$dialog" "$((dw * 37 / 320))" "$((dh * 127 / 216))" click 1
left_first() {
  [ -n "$(top_of "b-left.jpg")" ] && [ -n "$(top_of "a-middle.jpg")" ] &&
    [ "$(top_of "b-left.jpg")" -lt "$(top_of "a-middle.jpg")" ]
}
wait_until "the left photo to move to the front" left_first
shot
[ -n "$screenshot" ] && cp "$work/screen.png" "${screenshot%.png}-moved.png"
: >"$texts"
xdotool key Return
wait_gone "order dialog"
wait_gone_or_saved() { [ -f "$result" ] || drawn_within "anyway?"; }
wait_until "the second stitch to end" wait_gone_or_saved
if drawn_within "anyway?"; then
  fail "the photos in their order were taken for a broken panorama"
fi
# The panorama is written beside and renamed into place: once there, it is
# whole.
size=$(identify -format "%wx%h" "$result" 2>&1) || fail "identify cannot read the panorama: $size"
width=${size%x*} height=${size#*x}
rmse_of() { compare -metric RMSE "$1" "$2" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p'; }
# The common area of the panorama and the picture the crops came from,
# where the library's stitch of these crops lies about (5, 6) inside the
# picture. The library bends the photos onto a cylinder and stretches the
# levels of the whole row, so a sound stitch is near the picture (its own
# check allows 0.17) rather than equal to it.
cut="$((width - 10))x$((height - 12))"
convert "$result" -crop "${cut}+5+6" +repage "$work/r.png"
convert "$work/region.png" -crop "${cut}+10+12" +repage "$work/s.png"
rmse=$(rmse_of "$work/r.png" "$work/s.png")
echo "panorama $size, RMSE $rmse to the picture"
awk -v r="$rmse" 'BEGIN { exit !(r != "" && r <= 0.17) }' || fail "the panorama is not the picture (RMSE $rmse)"
# As well as the crops stitched in their order by the library's own host.
if [ -n "$host" ]; then
  drive() { printf 'C:%s' "$1" | tr / '\\'; }
  mkdir "$work/host"
  for name in b-left a-middle c-right; do convert "$work/photos/$name.jpg" "BMP3:$work/host/$name.bmp"; done
  "$host" -o "$work/host/reference.ppm" "$(drive "$work/host")" "$(drive "$work/host/b-left.bmp")" \
    "$(drive "$work/host/a-middle.bmp")" "$(drive "$work/host/c-right.bmp")" >"$work/host.out" 2>&1 ||
    fail "the library's host did not stitch: $(cat "$work/host.out")"
  reference=$(identify -format "%wx%h" "$work/host/reference.ppm")
  common="$(( ${reference%x*} < width ? ${reference%x*} : width ))x$(( ${reference#*x} < height ? ${reference#*x} : height ))"
  convert "$result" -crop "${common}+0+0" +repage "$work/r.png"
  convert "$work/host/reference.ppm" -crop "${common}+0+0" +repage "$work/s.png"
  apart=$(rmse_of "$work/r.png" "$work/s.png")
  echo "the crops stitched in their order: $reference, RMSE $apart to the panorama"
  awk -v r="$apart" 'BEGIN { exit !(r != "" && r <= 0.08) }' ||
    fail "the mended order stitched otherwise than the crops in their order (RMSE $apart)"
fi

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
echo "the broken order was caught, and the mended one made $result ($size, RMSE $rmse)"
exit 0
