#!/bin/sh
# The sepia palette of a photo's edit file reaches its thumbnail, on a
# virtual X server: p1 and p2 are the same neutral grey picture, p1's edit
# file (written by crudini) asks for the sepia palette. p1's tile comes out
# warm (its mean red lies clearly above its mean blue), p2's stays neutral.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb crudini timeout xdotool import convert -- "$@"

program_home photos
convert -size 320x240 gradient:gray25-gray85 -colorspace sRGB -type TrueColor "$work/photos/p1.jpg"
cp "$work/photos/p1.jpg" "$work/photos/p2.jpg"
crudini --set "$work/photos/p1.jpx" ColorPalette bUseColorPalette 1
crudini --set "$work/photos/p1.jpx" ColorPalette ColorPalette Sepia

start_program -x "$work/photos/p1.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"

# The list area's corner ($left, $top: main_layout); tiles reads its first row.
main_layout
# Mean red minus mean blue (0..1) of the middle of the tile "x width height y".
warmth() {
  convert "$work/row.png" -crop "$(($2 / 2))x$(($3 / 2))+$(($1 + $2 / 4))+$(($4 + $3 / 4))" +repage \
    -format '%[fx:mean.r-mean.b]' info:
}
# Placeholders are small; the thumbnails fill most of a 100-pixel square.
wait_tiles 2 '$2 >= 60 && $3 >= 40'
# The sepia palette lifts red over blue by about a third of the range on
# mid-greys; JPEG and scaling move a neutral tile by far less than 0.03.
first=$(tiles | sed -n 1p)
second=$(tiles | sed -n 2p)
awk -v w="$(warmth $first)" 'BEGIN { exit !(w > 0.08) }' || fail "p1's tile has no warm cast ($(warmth $first))"
awk -v w="$(warmth $second)" 'BEGIN { exit !(w < 0.03 && w > -0.03) }' ||
  fail "the untouched p2 is not neutral ($(warmth $second))"

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
echo "p1's tile is warm from its sepia palette ($(warmth $first)), the untouched p2 stays neutral ($(warmth $second))"
exit 0
