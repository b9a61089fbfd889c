#!/bin/sh
# Converting a photo on a virtual X server: a JPEG is selected in the
# explorer and the photo tab's Convert button opens the picture export
# (a song would open the encoder settings); its OK writes the copy into
# the folder it offers (the picture conversion folder), a JPEG of the same
# size, and the photo stays as it was.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb timeout xdotool import convert identify cmp -- "$@"

program_home photos
convert -size 640x480 plasma:fractal -quality 92 "$work/photos/p1.jpg"
cp "$work/photos/p1.jpg" "$work/p1.jpg.orig"

text_log
start_program -x "$work/photos/p1.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$window")"
mx=$X my=$Y
wait_idle

# The list area starts 270 pixels from the window's left, 134 from its top
# below the photo tab; the first entry is selected with a click.
xdotool mousemove $((mx + 270 + 57)) $((my + 134 + 57)) click 1
wait_until "the click to select p1.jpg" status_line_like "* | p1.jpg"
wait_idle
# The Convert button ends the tab's first row.
xdotool mousemove $((mx + 11 + 722)) $((my + 58 + 12)) click 1
wait_named Export "the Convert button on a photo"
export_window=$named
xdotool windowfocus --sync "$export_window" 2>/dev/null || true
wait_drawn "$export_window" "the export window"
eval "$(xdotool getwindowgeometry --shell "$named")"
# Its OK button, at the top right.
xdotool mousemove $((X + 584)) $((Y + 23)) click 1

copy() { find "$work" -name p1.jpg ! -path "$work/photos/p1.jpg" | head -n 1; }
copied() { [ -n "$(copy)" ]; }
holds copied || fail "no copy of p1.jpg appeared: $(find "$work" -name '*.jpg' 2>&1)"
out=$(copy)
whole_jpeg() { [ "$(identify -format '%m %wx%h' "$out" 2>/dev/null)" = "JPEG 640x480" ]; }
holds whole_jpeg
[ "$(identify -format '%m %wx%h' "$out" 2>/dev/null)" = "JPEG 640x480" ] ||
  fail "the copy is $(identify -format '%m %wx%h' "$out" 2>&1), not a 640x480 JPEG"
cmp -s "$work/photos/p1.jpg" "$work/p1.jpg.orig" || fail "the photo itself changed"
quit
echo "Convert on a photo opens the picture export, whose OK writes the copy into the folder it offers"
exit 0
