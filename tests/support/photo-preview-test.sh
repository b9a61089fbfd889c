#!/bin/sh
# The screen checks' measure of the shown photo, on a virtual X server
# whose screen is a drawn main window: the photo's box is what is not
# black between the preview's black margin rows, whether the photo leaves
# the margin black beside it or only above and below it, and a black tile
# edge in the strip below never stretches the preview into the strip.
# The server keeps the root window's picture (-noreset) after the client
# that set it has gone.
set -u
support="$(cd "$(dirname "$0")" && pwd)"
fail() { echo "FAILED: $*"; exit 1; }
if [ -z "${LUMIRA_UNDER_XVFB:-}" ]; then
  for tool in Xvfb display import convert compare; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
  done
  LUMIRA_UNDER_XVFB=1 exec sh "$support/with-xvfb.sh" "-screen 0 640x480x24 -nolisten tcp -noreset" sh "$0"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$support/screen-wait.sh"
. "$support/photo-preview.sh"

# The window fills the screen; its list area starts 20 pixels in, the
# preview is black from 60 to 280 and the strip's tiles start at 305,
# below the strip's place (163 pixels above the 22 of the status row).
X=0 Y=0 WIDTH=640 HEIGHT=480 left=20 foot=22
# Each case: the photo's rectangle, which the shown box must be, the black
# edge of the strip's first tile (or -) and the margin the photo leaves.
while read -r photo edge what; do
  set -- -fill '#303030' -draw 'rectangle 0,0 639,479' -fill black -draw 'rectangle 23,60 618,280'
  [ "$edge" = - ] || set -- "$@" -fill black -draw "rectangle $edge"
  convert -size 640x480 xc:black "$@" \( -size "${photo%%+*}" gradient:'#d04020-#2040d0' \) \
    -geometry "+${photo#*+}" -composite -depth 8 "$work/screen-drawn.png" || fail "no screen drawn for a photo $what"
  # display sets the root window's picture and ends with 1 all the same.
  display -window root "$work/screen-drawn.png" </dev/null 2>/dev/null
  import -window root "$work/screen-now.png"
  differ=$(compare -metric AE "$work/screen-drawn.png" "$work/screen-now.png" null: 2>&1)
  [ "$differ" = 0 ] || fail "the screen for a photo $what was not shown ($differ pixels differ)"
  got=$(shown "$work/shown.png" | awk '{ print $1 "x" $2 "+" $3 "+" $4 }')
  [ "$got" = "$photo" ] || fail "a photo $what measured '$got', not '$photo'"
done <<EOF
440x221+100+60 - with black beside it
440x221+100+60 20,305,40,400 with black beside it and the strip scrolled
596x141+23+100 - with black above and below it
EOF
echo "the shown photo's box is measured between the preview's margins, above the strip"
