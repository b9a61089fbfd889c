#!/bin/sh
# A clip drawn over the zoomed photo, on a virtual X server, with the edits
# kept beside the photos: photo P (plasma, 1600 x 1200) is opened large and
# zoomed with two steps of the wheel over its middle; a key bound in
# shortcuts.ini starts the clipping rectangle, and a drag over the middle
# half of the preview clips P there. After SIGTERM P's edit file holds that
# clip: about the middle of the picture, and smaller than the same drag
# over the fitted P by the zoom's factor; P's file is byte for byte as
# before. Exits 77 (skipped) when the virtual server
# or the tools are missing.
set -u
program="$1"

xvfb_screen=1280x1000x24
. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb crudini timeout xdotool import convert compare md5sum -- "$@"

program_home photos
convert -size 1600x1200 -seed 7 plasma:fractal "$work/photos/P.jpg"
p_sum=$(md5sum <"$work/photos/P.jpg")
user_settings="$XDG_DATA_HOME/lumira/common/Tavik/C_app/UserData/lumira.ini"
mkdir -p "$(dirname "$user_settings")" "$XDG_CONFIG_HOME/Lumira"
crudini --set "$user_settings" Setup DestructiveVuvoFX 0
# K with Ctrl (set-1 scan code 0x25).
printf '[Shortcuts_Global]\nNaviOptiBeginRect=0x25-Ctrl\n' >"$XDG_CONFIG_HOME/Lumira/shortcuts.ini"

main_layout
. "$(dirname "$0")/../support/photo-preview.sh"
jpx_value() { crudini --get "$work/photos/$1" "$2" "$3" 2>/dev/null; }

start_program -x "$work/photos/P.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_idle
wait_tiles 1 '$2 >= 60 && $3 >= 40'
open_tile $(tiles | sed -n 1p)
wait_shown "$work/fitted.png" '$1 > 270 && $1 > $2' "P"
fitted_w=$shown_w fitted_h=$shown_h
# The preview, measured while the fitted P leaves black beside it: the
# zoomed P fills it and leaves no black to find it by.
preview || fail "the preview could not be measured"
view_x=$preview_x view_y=$preview_y
set -- $(convert "$work/preview.png" -format '%w %h' info:)
view_w=$1 view_h=$2
cx=$((shown_x + shown_w / 2)) cy=$((shown_y + shown_h / 2))
# Two steps of the wheel over the middle: P is larger than the preview.
xdotool mousemove $cx $cy
# Each step is shown before the next.
view() { import -window root "$work/screen.png" 2>/dev/null &&
  convert "$work/screen.png" -crop "${view_w}x${view_h}+$view_x+$view_y" +repage "$1" 2>/dev/null; }
view_differs() { view "$work/now.png" && [ "$(compare -metric AE "$1" "$work/now.png" null: 2>&1)" != 0 ]; }
for step in 1 2; do
  view "$work/step.png" || fail "the preview could not be shot"
  xdotool click 4
  wait_until "wheel step $step to zoom P" view_differs "$work/step.png"
done
# The clipping rectangle over the middle half of the preview.
# The program takes the key before the drag that follows it.
xdotool key ctrl+k
x0=$((view_x + view_w / 4)) y0=$((view_y + view_h / 4))
x1=$((view_x + view_w * 3 / 4)) y1=$((view_y + view_h * 3 / 4))
xdotool mousemove $x0 $y0 mousedown 1
for k in 1 2 3 4; do xdotool mousemove $((x0 + (x1 - x0) * k / 4)) $((y0 + (y1 - y0) * k / 4)); done
xdotool mouseup 1
# The clip goes into the side file as the button comes up.
clip_kept() { [ -n "$(jpx_value P.jpx Detail Bottom)" ]; }
holds clip_kept || fail "P.jpx got no clip after the drag ($(cat "$work/photos/P.jpx" 2>/dev/null))"

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
crop="$(jpx_value P.jpx Detail Left) $(jpx_value P.jpx Detail Right) $(jpx_value P.jpx Detail Top) $(jpx_value P.jpx Detail Bottom)"
# Unzoomed, the drag would keep its share of the fitted P; two steps of
# the wheel (1.2 times each, then rounded) make the clip smaller by 1.15 to
# 1.7, about P's middle.
echo "$crop" | awk -v w="$(((x1 - x0) * 1000 / fitted_w))" -v h="$(((y1 - y0) * 1000 / fitted_h))" '{
  wide = ($2 - $1) * 1000; high = ($4 - $3) * 1000
  exit !(NF == 4 && wide > w / 1.7 && wide < w / 1.15 && high > h / 1.7 && high < h / 1.15 &&
    ($1 + $2) / 2 > 0.45 && ($1 + $2) / 2 < 0.55 && ($3 + $4) / 2 > 0.45 && ($3 + $4) / 2 < 0.55) }' ||
  fail "P.jpx holds no clip of the zoomed middle (left right top bottom: '$crop', the drag $((x1 - x0)) x $((y1 - y0)) over P fitted at $fitted_w x $fitted_h; $(cat "$work/photos/P.jpx" 2>/dev/null))"
[ "$(md5sum <"$work/photos/P.jpg")" = "$p_sum" ] || fail "P was written"
echo "a clip drawn over the middle of the zoomed P (fitted $fitted_w x $fitted_h, the drag $((x1 - x0)) x $((y1 - y0))) holds $crop"
exit 0
