#!/bin/sh
# The export key on the photo on show, on a virtual X server: a photo
# opened from the explorer, Ctrl-E, the export dialog with its first
# profile ("Best quality"), OK; the photo must appear in the offered folder
# beside it, at its own size, as a JPEG of quality 95.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb timeout xdotool import convert identify -- "$@"

program_home photos
convert -size 640x480 -seed 7 plasma:fractal -quality 80 "$work/photos/P.jpg"

main_layout
. "$(dirname "$0")/../support/photo-preview.sh"

start_program -x "$work/photos/P.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_idle
wait_tiles 1 '$2 >= 60 && $3 >= 40'
open_tile $(tiles | sed -n 1p)
wait_shown "$work/p0.png" '$1 > 270 && $1 > $2' "P"
xdotool key ctrl+e
wait_named Export "the export dialog after Ctrl-E"
dialog=$named
wait_drawn "$dialog" "the export dialog"
eval "$(xdotool getwindowgeometry --shell "$dialog")"
point_and_click $((X + 584)) $((Y + 23))
out="$work/photos/Export/P.jpg"
# Whole once it decodes to its end without a warning.
exported() { [ -f "$out" ] && convert -regard-warnings "$out" null: 2>/dev/null; }
holds exported || fail "the shown photo was not exported"
got=$(identify -format "%m %w %h %Q" "$out")
[ "$got" = "JPEG 640 480 95" ] || fail "the export is \"$got\", not \"JPEG 640 480 95\""
kill -TERM "$pid"
finish_program SIGTERM
echo "the shown photo was exported with the Best quality profile"
exit 0
