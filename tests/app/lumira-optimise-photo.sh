#!/bin/sh
# Optimising the photo on show, on a virtual X server, with the edits kept
# beside the photos (Setup/DestructiveVuvoFX = 0): photo P (plasma) is
# opened large; the picture's right-click "Editing" menu brightens it three
# times, keys bound in shortcuts.ini turn it clockwise and start the
# clipping rectangle, a drag over the picture clips it, and undo once and
# repeat bring the clip back. Photo E (grey with a pure-red disc in its
# middle) gets the menu's red-eye mode and a click on the disc. After
# SIGTERM the edit files hold P's gamma 3072, rotation 90 and a crop
# smaller than the picture, and E's red-eye rectangle over the disc, while
# both photos are byte for byte as before. A second start, in the expert
# mode, which keeps the explorer's strip, shows P as the
# first did, and E's disc no longer red.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

xvfb_screen=1280x1000x24
. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb crudini timeout xdotool import convert compare md5sum -- "$@"

program_home photos
convert -size 640x480 -seed 7 plasma:fractal "$work/photos/P.jpg"
convert -size 400x300 xc:gray50 -colorspace sRGB -type TrueColor -fill '#ff0000' -draw 'circle 200,150 200,170' -quality 95 "$work/photos/E.jpg"
p_sum=$(md5sum <"$work/photos/P.jpg")
e_sum=$(md5sum <"$work/photos/E.jpg")
user_settings="$XDG_DATA_HOME/lumira/common/Tavik/C_app/UserData/lumira.ini"
mkdir -p "$(dirname "$user_settings")" "$XDG_CONFIG_HOME/Lumira"
crudini --set "$user_settings" Setup DestructiveVuvoFX 0
# R, K, U and Y with Ctrl (set-1 scan codes 0x13, 0x25, 0x16 and 0x15).
printf '[Shortcuts_Global]\nCKestruneDlg::OnRotateRight=0x13-Ctrl\nNaviOptiBeginRect=0x25-Ctrl\nCVazazORShortcutManager::OnOptiUndo=0x16-Ctrl\nCVazazORShortcutManager::OnOptiRedo=0x15-Ctrl\n' \
  >"$XDG_CONFIG_HOME/Lumira/shortcuts.ini"

# The list area's corner ($left, $top: main_layout); tiles reads its first row.
main_layout
. "$(dirname "$0")/../support/photo-preview.sh"
# The value of an edit file's key, empty when it has none.
jpx_value() { crudini --get "$work/photos/$1" "$2" "$3" 2>/dev/null; }

start_program -x "$work/photos/P.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_idle
# E comes before P.
wait_tiles 2 '$2 >= 60 && $3 >= 40'
open_tile $(tiles | sed -n 2p)
wait_shown "$work/p0.png" '$1 > 270 && $1 > $2' "P"

# The brightness of the shown picture, and whether it rose above $1.
picture_brightness() { shown "$work/lit.png" >/dev/null && convert "$work/lit.png" -colorspace gray -format '%[fx:mean]' info:; }
brighter_than() { lit=$(picture_brightness) && awk -v a="$lit" -v b="$1" 'BEGIN { exit !(a > b + 0.002) }'; }
for step in 1 2 3; do
  lit_before=$(picture_brightness)
  menu_command Up
  wait_until "\"Increase brightness\" to brighten P (step $step)" brighter_than "$lit_before"
done
# redrawn BEFORE: the screen differs from the screenshot BEFORE in more
# than a rubber band's or a cursor's few pixels, then settles: the
# picture was drawn anew.
redrawn() {
  shot "$work/now.png"
  [ "$(compare -metric AE "$1" "$work/now.png" null: 2>&1 | cut -d' ' -f1)" -gt 50000 ]
}
wait_redrawn() {
  wait_until "$2" redrawn "$1"
  shot_settled "$1"
}
# Turned clockwise by the key, P stands upright.
xdotool key ctrl+r
wait_shown "$work/p1.png" '$2 > $1 && $2 > 270' "P turned upright"
# The clipping rectangle: a drag over the middle of the picture.
# The key marks the picture as the clip's to be.
shot "$work/step.png"
xdotool key ctrl+k
wait_until "Ctrl+K to start the clipping rectangle" differs_from "$work/step.png" "$work/now.png"
shot_settled "$work/step.png"
x0=$((shown_x + shown_w / 4)) y0=$((shown_y + shown_h / 4))
drag $x0 $y0 $((shown_x + shown_w * 3 / 4)) $((shown_y + shown_h * 3 / 4))
wait_redrawn "$work/step.png" "the drag to clip P"
xdotool key ctrl+u
wait_redrawn "$work/step.png" "Ctrl+U to undo the clip"
xdotool key ctrl+y
wait_redrawn "$work/step.png" "Ctrl+Y to repeat the clip"
# A right click leaves the correction of the clip (and opens no menu); the
# clipped P, upright, is then fitted into the view.
# Its frame goes from the picture.
xdotool mousemove $((shown_x + 5)) $((shown_y + 5)) click 3
wait_until "the right click to leave the clip's correction" differs_from "$work/step.png" "$work/now.png"
shot_settled "$work/step.png"
wait_shown "$work/p-before.png" '$2 > $1 && $2 > 200' "P clipped and upright"
# E, the first tile of the strip below the picture now: the menu's red-eye
# mode (the tenth item), then a click on the disc.
xdotool mousemove 5 5
open_strip_tile 1
wait_shown "$work/e0.png" '$1 > 270 && $1 > $2 && $1 < 2 * $2' "E"
menu_command Down Down Down Down Down Down Down Down Down Down
cx=$((shown_x + shown_w / 2)) cy=$((shown_y + shown_h / 2))
# A drag from the middle sizes the marker round it (half a side of 30
# pixels of the picture); the click then corrects under the marker. The
# marker is drawn anew for each move, and each move waits for that: moves
# sent together would reach the picture as one.
shot "$work/step.png"
# marker_moved WHAT: waits for the marker drawn anew after WHAT.
marker_moved() {
  wait_until "$1 to move the red-eye marker" differs_from "$work/step.png" "$work/now.png"
  shot_settled "$work/step.png"
}
radius=$((30 * shown_w / 400 + 2))
xdotool mousemove $cx $cy mousedown 1
xdotool mousemove $((cx + radius / 2)) $((cy + radius / 2))
marker_moved "the drag's first half"
xdotool mousemove $((cx + radius)) $((cy + radius)) mouseup 1
marker_moved "the drag's end"
xdotool mousemove $((cx + 3)) $((cy + 3))
marker_moved "the pointer's move beside the middle"
xdotool mousemove $cx $cy
marker_moved "the pointer's move back to the middle"
xdotool click 1
# redness FILE: red over green in the middle of a picture (0..1); the
# correction pulls red toward the darkest channel most in the middle of its
# rectangle.
redness() {
  convert "$1" -gravity center -crop 4x4+0+0 +repage -format '%[fx:mean.r-mean.g]' info:
}
disc_corrected() {
  shot "$work/now.png"
  convert "$work/now.png" -crop 20x20+$((cx - 10))+$((cy - 10)) +repage "$work/disc.png"
  awk -v r="$(redness "$work/disc.png")" 'BEGIN { exit !(r < 0.35) }'
}
wait_until "the click to correct the red disc" disc_corrected

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"

gamma=$(jpx_value P.jpx BrightnessTrafos Gamma)
rotation=$(jpx_value P.jpx Detail Rotation)
crop="$(jpx_value P.jpx Detail Left) $(jpx_value P.jpx Detail Right) $(jpx_value P.jpx Detail Top) $(jpx_value P.jpx Detail Bottom)"
[ "$gamma" = 3072 ] || fail "P.jpx holds gamma '${gamma}', not 3072 ($(cat "$work/photos/P.jpx" 2>/dev/null))"
awk -v r="$rotation" 'BEGIN { exit !(r == 90) }' || fail "P.jpx holds rotation '$rotation', not 90"
echo "$crop" | awk '{ exit !(NF == 4 && $2 - $1 < 0.9 && $2 > $1 && $4 - $3 < 0.9 && $4 > $3) }' ||
  fail "P.jpx holds no crop smaller than the picture (left right top bottom: $crop)"
red_eye=$(jpx_value E.jpx RedEyeProcessing RE_Rect0)
# The rectangle (left, top, right, bottom in E's pixels) holds the disc's
# middle (200, 150).
echo "$red_eye" | awk -F'[ ,;]+' '{ exit !(NF >= 4 && $1 <= 200 && $3 >= 200 && $2 <= 150 && $4 >= 150) }' ||
  fail "E.jpx holds no red-eye rectangle over the disc ('$red_eye'; $(cat "$work/photos/E.jpx" 2>/dev/null))"
[ "$(md5sum <"$work/photos/P.jpg")" = "$p_sum" ] || fail "P was written"
[ "$(md5sum <"$work/photos/E.jpg")" = "$e_sum" ] || fail "E was written"

# The second start shows P as the first left it, and E corrected.
# The expert mode keeps the explorer's view (the easy mode starts with its
# plain thumbnails).
user=$(find "$XDG_DATA_HOME" -path '*UserData*' -name lumira.ini | head -n 1)
[ -n "$user" ] || fail "the first run made no user settings"
crudini --set "$user" Explorer EasyMode 0
export LUMIRA_DEBUG=1
start_program -x "$work/photos/P.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
# The program comes back with the strip below the picture view, as it was
# left; before a photo is opened the view plays the first visual.
wait_logged "01_Powermeter.vis read" || fail "the second start did not come back with the picture view"

# The start may still rearrange the strip: the double-click on P's tile is
# repeated until a picture of P's shape shows. Any picture would not do:
# the visual the view plays until then draws its meters on black, which
# can pass for a picture.
before_size=$(convert "$work/p-before.png" -format '%w %h' info:)
p_shaped() {
  geometry=$(shown "$work/p-after.png") &&
    echo "$geometry $before_size" | awk '{ d = $1 / $2 - $5 / $6; exit !($1 > 100 && d * d < 0.0009) }'
}
p_opened() {
  p_shaped && return 0
  open_strip_tile 2
  holds_within 3 p_shaped
}
holds p_opened || fail "P's tile in the strip did not open P at the second start (${geometry:-no preview} vs $before_size)"
# JPEG decoding and scaling are the same in both runs; the picture may
# stand a pixel apart.
threshold=0.03
shown_as_before() {
  difference=
  geometry=$(shown "$work/p-after.png") || return 1
  convert "$work/p-after.png" -resize "$(echo $before_size | tr ' ' x)!" "$work/p-after-sized.png"
  difference=$(compare -metric RMSE "$work/p-before.png" "$work/p-after-sized.png" null: 2>&1 |
    sed 's/.*(\(.*\)).*/\1/')
  awk -v d="$difference" -v t="$threshold" 'BEGIN { exit !(d < t) }'
}
holds shown_as_before || fail "the second start did not show P as before (RMSE ${difference:-none}, $geometry vs $before_size)"
p_result="RMSE $difference"
xdotool mousemove 5 5
open_strip_tile 1
wait_shown "$work/e1.png" '$1 > 270 && $1 > $2 && $1 < 2 * $2' "E again"
# Red over green in the disc's middle.
before_red=$(redness "$work/e0.png")
after_red=$(redness "$work/e1.png")
awk -v b="$before_red" 'BEGIN { exit !(b > 0.5) }' || fail "E's disc was not red at first ($before_red)"
awk -v a="$after_red" -v b="$before_red" 'BEGIN { exit !(a < 0.35 && a < b / 2) }' || fail "E's disc is still red after the correction ($after_red)"

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "the second SIGTERM ended the program with $status"
echo "P: gamma $gamma, rotation $rotation, crop $crop, shown again with $p_result; E: red-eye $red_eye, redness $before_red -> $after_red"
exit 0
