#!/bin/sh
# Two photos whose names differ only in case, on a virtual X server, with
# the edits kept beside the photos (Setup/DestructiveVuvoFX = 0): Cat.jpg
# (python3-skimage's cat, twice as wide as high) and cat.jpg (its coffee,
# four to three). The first is opened and brightened from its editing
# menu; its twin, opened from the strip, shows as itself, unbrightened,
# and is turned by the photo tab's "Right". After SIGTERM each photo has
# its own side file: Cat.jpx the brightening and no turn, cat.jpx the turn
# and no brightening, and both photos keep their bytes. At the next start
# each opens as itself with its own edit: Cat wide, cat turned upright.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

xvfb_screen=1280x1000x24
. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
. "$(dirname "$0")/../support/film-frames.sh"
under_xvfb Xvfb crudini timeout xdotool import convert md5sum -- "$@"
[ -f "$skimage_data/coffee.png" ] || { echo "skipped: python3-skimage's photos are not installed"; exit 77; }

program_home photos
convert "$skimage_data/chelsea.png" -resize '640x320!' -quality 92 "$work/photos/Cat.jpg" || fail "no photo Cat.jpg"
convert "$skimage_data/coffee.png" -resize '640x480!' -quality 92 "$work/photos/cat.jpg" || fail "no photo cat.jpg"
upper_sum=$(md5sum <"$work/photos/Cat.jpg")
lower_sum=$(md5sum <"$work/photos/cat.jpg")
user_settings="$XDG_DATA_HOME/lumira/common/Tavik/C_app/UserData/lumira.ini"
mkdir -p "$(dirname "$user_settings")"
crudini --set "$user_settings" Setup DestructiveVuvoFX 0
jpx_value() { crudini --get "$work/photos/$1" "$2" "$3" 2>/dev/null; }
# The shapes on show: Cat twice as wide as high, cat four to three, and
# cat turned three to four.
wide='$1 > 270 && $1 > 1.8 * $2 && $1 < 2.2 * $2'
four_three='$1 > 270 && $1 > 1.2 * $2 && $1 < 1.45 * $2'
upright='$2 > 270 && $2 > 1.2 * $1 && $2 < 1.45 * $1'

main_layout
. "$(dirname "$0")/../support/photo-preview.sh"
text_log
start_program -x "$work/photos/Cat.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_idle
wait_tiles 2 '$2 >= 60 && $3 >= 40'
# Which twin stands first is the sort's choice: the status line names the
# one opened.
open_tile $(tiles | sed -n 1p)
wait_until "the status line to name the photo opened" status_line_like '*| [Cc]at.jpg'
case "$(status_line)" in
  *"| Cat.jpg") upper_tile=1 lower_tile=2 ;;
  *) upper_tile=2 lower_tile=1 ;;
esac
if [ $upper_tile = 2 ]; then
  xdotool mousemove 5 5
  open_strip_tile 2
  wait_until "the status line to name Cat" status_line_like '*| Cat.jpg'
fi
wait_shown "$work/upper0.png" "$wide" "Cat"
shown_mean() { shown "$work/now.png" >/dev/null && convert "$work/now.png" -format '%[fx:mean]' info:; }
brighter_than() { m=$(shown_mean) && awk -v m="$m" -v b="$1" 'BEGIN { exit !(m > b + 0.005) }'; }
b=$(shown_mean) || fail "the preview did not show Cat"
menu_command Up
wait_until "Increase brightness to brighten Cat" brighter_than "$b"

# ---- The twin opens as itself: its own shape, not brightened.
xdotool mousemove 5 5
open_strip_tile $lower_tile
wait_until "the status line to name cat" status_line_like '*| cat.jpg'
wait_shown "$work/lower0.png" "$four_three" "cat beside Cat"
convert "$skimage_data/coffee.png" -resize "${shown_w}x${shown_h}!" "$work/coffee.png"
lower_mean=$(shown_mean)
coffee_mean=$(convert "$work/coffee.png" -format '%[fx:mean]' info:)
awk -v a="$lower_mean" -v b="$coffee_mean" 'BEGIN { exit !(a - b < 0.02 && b - a < 0.02) }' ||
  fail "cat shows brightened or another picture (mean $lower_mean, the coffee's $coffee_mean)"
set -- $(tab_control IDC_PHOTOFX_ROTATE_RIGHT)
point_and_click $((X + $1)) $((Y + $2))
xdotool mousemove 5 5
wait_shown "$work/lower1.png" "$upright" "cat turned by Right"
end_by_sigterm

# ---- Each photo keeps its own side file.
[ "$(jpx_value Cat.jpx BrightnessTrafos Gamma)" -gt 0 ] 2>/dev/null ||
  fail "Cat.jpx holds no brightening: $(cat "$work/photos/Cat.jpx" 2>/dev/null)"
rotation=$(jpx_value Cat.jpx Detail Rotation)
[ -z "$rotation" ] || [ "${rotation%%.*}" -eq 0 ] || fail "Cat.jpx took its twin's turn: $rotation"
[ "$(jpx_value cat.jpx Detail Rotation | cut -d. -f1)" = 90 ] ||
  fail "cat.jpx holds no turn of 90: $(cat "$work/photos/cat.jpx" 2>/dev/null)"
gamma=$(jpx_value cat.jpx BrightnessTrafos Gamma)
[ -z "$gamma" ] || [ "$gamma" -eq 0 ] || fail "cat.jpx took its twin's brightening: $gamma"
[ "$(md5sum <"$work/photos/Cat.jpg")" = "$upper_sum" ] || fail "Cat.jpg was written"
[ "$(md5sum <"$work/photos/cat.jpg")" = "$lower_sum" ] || fail "cat.jpg was written"

# ---- The next start: each opens as itself, with its own edit.
: >"$texts"
start_program -x "$work/photos/Cat.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_idle
wait_tiles 2 '$2 >= 40 && $3 >= 40'
open_tile $(tiles | sed -n ${upper_tile}p)
wait_until "the status line to name Cat again" status_line_like '*| Cat.jpg'
wait_shown "$work/upper1.png" "$wide" "Cat at the next start"
xdotool mousemove 5 5
open_strip_tile $lower_tile
wait_until "the status line to name cat again" status_line_like '*| cat.jpg'
wait_shown "$work/lower2.png" "$upright" "cat turned at the next start"
end_by_sigterm
echo "Cat.jpg and cat.jpg: each opened as itself, Cat.jpx brightened (gamma $(jpx_value Cat.jpx BrightnessTrafos Gamma)), cat.jpx turned"
