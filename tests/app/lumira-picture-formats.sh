#!/bin/sh
# Photos in the formats users have, on a virtual X server: an LZW TIFF, a
# GIF, a WebP and an RLE-compressed BMP in one folder each get a thumbnail
# in the explorer (wider than high, as the photos are), not a placeholder.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb timeout xdotool import convert -- "$@"

program_home photos
convert -size 320x240 -seed 3 plasma:fractal "$work/source.ppm"
convert "$work/source.ppm" -compress LZW "$work/photos/a.tif"
convert "$work/source.ppm" "$work/photos/b.gif"
convert "$work/source.ppm" -quality 90 "$work/photos/c.webp"
convert "$work/source.ppm" -colors 256 -type Palette -compress RLE "BMP3:$work/photos/d.bmp"
[ "$(convert "$work/photos/d.bmp" -format '%C' info:)" = RLE ] || fail "ImageMagick wrote no RLE BMP"

start_program -x "$work/photos/a.tif"
eval "$(xdotool getwindowgeometry --shell "$window")"

# The list area's corner ($left, $top: main_layout); tiles reads its first row.
main_layout
# Placeholders are small; the thumbnails fill most of a 100-pixel square.
wait_tiles 4 '$2 >= 90 && $3 >= 60 && $2 > $3'

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
echo "TIFF, GIF, WebP and RLE BMP photos show with their thumbnails"
exit 0
