#!/bin/sh
# A question keeps its owner still until it is answered, on a virtual X
# server: photo P is brightened in the optimise view ("Auto brightness"),
# and a double click on photo Q of the strip asks whether P's
# optimisations are to be saved. While that question is up, a click on the
# optimise panel's "Red eyes" starts nothing: "No" then closes the
# question and Q is shown, with no other window.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

xvfb_screen=1280x1000x24
. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb crudini timeout xdotool import convert -- "$@"

program_home photos
convert -size 640x480 gradient:gray35-gray80 -colorspace sRGB -type TrueColor "$work/photos/P.jpg"
convert -size 640x480 -seed 3 plasma:fractal "$work/photos/Q.jpg"

main_layout
. "$(dirname "$0")/../support/photo-preview.sh"
text_log
start_program -x "$work/photos/P.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
# P is the first tile of the first row, double-clicked once the list
# counts both photos (under load the first start holds the list back
# while the catalogue opens) and the program is idle.
wait_until "the list to show P and Q" status_line_like "2 Files/Folders | *"
wait_idle
xdotool mousemove $((X + left + 57)) $((Y + top + 57)) click --repeat 2 --delay 80 1
wait_shown "$work/p0.png" '$1 > 270 && $1 > $2' "P"
open_optimise_panel
mid="200x150+$((shown_x + shown_w / 2 - 100))+$((shown_y + shown_h / 2 - 75))"
import -window root -crop "$mid" +repage "$work/before.png"
point_and_click $((X + 75)) $((Y + 243))
brightened() {
  import -window root -crop "$mid" +repage "$work/now.png" &&
    r=$(compare -metric RMSE "$work/before.png" "$work/now.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/') &&
    awk -v r="$r" 'BEGIN { exit !(r > 0.02) }'
}
holds brightened || fail "\"Auto brightness\" did not change P (RMSE $r)"

# Q is the second tile of the strip under the picture now.
open_strip_tile 2
wait_named "Save image optimizations" "a double click on Q"
question=$named

# "Red eyes", then "No" (216, 180 into the question): input is handled in
# order, so the click on "Red eyes" came first. Had it started the search,
# its message would stand over the question and keep it from its answer.
eval "$(xdotool getwindowgeometry --shell "$question" | sed 's/^/Q/')"
point_and_click $((X + 44)) $((Y + 419))
point_and_click $((QX + 216)) $((QY + 180))
wait_no_other "question, with whatever \"Red eyes\" opened over it,"
# Q on show: thousands of colours in the middle of the view.
q_shown() { import -window root -crop "$mid" +repage "$work/now.png" && [ "$(convert "$work/now.png" -format '%k' info:)" -gt 2000 ]; }
wait_until "\"No\" to go on to Q" q_shown
[ -z "$(others)" ] || fail "\"$(xdotool getwindowname "$(others | head -n 1)")\" opened after the question"

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
echo "The question kept its owner still: \"Red eyes\" behind it started nothing"
exit 0
