#!/bin/sh
# Zooming into the photo on show and panning it, on a virtual X server:
# photo P (plasma, 1600 x 1200) is opened large; steps of the wheel over
# the middle of the picture zoom in until P fills the whole preview, and
# a drag of the picture then moves it exactly as far as the pointer went
# (the part of the screenshot before the drag, moved by the drag, matches
# the one after it). Exits 77 (skipped) when the virtual server or the
# tools are missing.
set -u
program="$1"

xvfb_screen=1280x1000x24
. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb timeout xdotool import convert compare -- "$@"

program_home photos
convert -size 1600x1200 -seed 7 plasma:fractal "$work/photos/P.jpg"

# The list area's corner ($left, $top: main_layout); tiles reads its first row.
main_layout
. "$(dirname "$0")/../support/photo-preview.sh"

start_program -x "$work/photos/P.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_idle
wait_tiles 1 '$2 >= 60 && $3 >= 40'
open_tile $(tiles | sed -n 1p)
wait_shown "$work/fitted.png" '$1 > 270 && $1 > $2' "P"
# The preview, measured while the fitted P leaves black beside it: the
# zoomed P fills it and leaves no black to find it by.
preview || fail "the preview could not be measured"
view_x=$preview_x view_y=$preview_y
set -- $(convert "$work/preview.png" -format '%w %h' info:)
view_w=$1 view_h=$2
view() { import -window root "$work/screen.png" 2>/dev/null &&
  convert "$work/screen.png" -crop "${view_w}x${view_h}+$view_x+$view_y" +repage "$1" 2>/dev/null; }
# The share of black pixels of a picture (0..1).
black() { convert "$1" -fuzz 2% -fill white +opaque black -fill black -opaque black -negate -format '%[fx:mean]' info:; }

# Steps of the wheel over P's middle until P covers the whole preview
# (from the fitted size, about two).
cx=$((shown_x + shown_w / 2)) cy=$((shown_y + shown_h / 2))
xdotool mousemove $cx $cy
# wheel_step: one step of the wheel, shown.
view_differs() { view "$work/now.png" && [ "$(compare -metric AE "$1" "$work/now.png" null: 2>&1)" != 0 ]; }
wheel_step() {
  view "$work/step.png" || fail "the preview could not be shot"
  xdotool click 4
  steps=$((steps + 1))
  wait_until "wheel step $steps to zoom P" view_differs "$work/step.png"
}
steps=0
until view "$work/zoomed.png" && awk -v b="$(black "$work/zoomed.png")" 'BEGIN { exit !(b < 0.001) }'; do
  [ $steps -lt 8 ] || fail "$steps wheel steps did not zoom P over the whole preview (black share $(black "$work/zoomed.png"))"
  wheel_step
done
# Two steps more leave room for the drag on every side.
wheel_step
wheel_step
# The zoom's line of text, orange over the picture's top, goes five
# seconds after the last step.
zoom_text_pixels() {
  import -window root "$work/screen.png" 2>/dev/null &&
    convert "$work/screen.png" -crop "${view_w}x40+$view_x+$view_y" +repage -fuzz 2% -fill black +opaque '#FFA028' \
      -fill white -opaque '#FFA028' -format '%[fx:int(mean*w*h)]' info:
}
zoom_text_shown() { [ "$(zoom_text_pixels)" -gt 100 ]; }
zoom_text_gone() { [ "$(zoom_text_pixels)" -lt 30 ]; }
wait_until "the zoom's line of text to show" zoom_text_shown
wait_until "the zoom's line of text to go" zoom_text_gone
# Wait until the zoomed frame stands still.
view "$work/zoomed.png"
view_still() {
  view "$work/zoomed2.png"
  [ "$(compare -metric AE "$work/zoomed.png" "$work/zoomed2.png" null: 2>&1)" = 0 ] && return 0
  cp "$work/zoomed2.png" "$work/zoomed.png"
  return 1
}
holds view_still || fail "the zoomed view did not settle"

# A drag from the middle, 120 pixels left and 80 up in steps.
dx=120 dy=80
xdotool mousemove $cx $cy mousedown 1
for k in 1 2 3 4; do xdotool mousemove $((cx - dx * k / 4)) $((cy - dy * k / 4)); done
xdotool mouseup 1
xdotool mousemove $((X + 5)) $((Y + 5))
w=$((view_w - dx - 20)) h=$((view_h - dy - 20))
difference=
panned_as_far() {
  view "$work/panned.png" || return 1
  convert "$work/zoomed.png" -crop "${w}x${h}+$((dx + 10))+$((dy + 10))" +repage "$work/before.png"
  convert "$work/panned.png" -crop "${w}x${h}+10+10" +repage "$work/after.png"
  difference=$(compare -metric RMSE "$work/before.png" "$work/after.png" null: 2>&1 | sed 's/.*(\(.*\)).*/\1/')
  awk -v d="$difference" 'BEGIN { exit !(d < 0.02) }'
}
holds panned_as_far || fail "the drag did not move P as far as the pointer (RMSE ${difference:-none})"

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
echo "$steps steps of the wheel zoomed P over the ${view_w} x ${view_h} preview; a drag of ${dx}, ${dy} moved it as far (RMSE $difference)"
exit 0
