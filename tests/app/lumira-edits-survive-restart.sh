#!/bin/sh
# Edits that leave the brightness alone survive closing and the next
# start, on a virtual X server, with the edits kept beside the photos
# (Setup/DestructiveVuvoFX = 0). Three of python3-skimage's photos each
# get one edit from the picture's editing menu: the astronaut more
# saturation, chelsea a warmer colour temperature, coffee more sharpness;
# a second astronaut (D) a brighter midtone gamma from the optimise view
# (its gamma list set to "Mid tones", then its Gamma slider dragged), and
# a second chelsea (E) a colour shift from the optimise view's "Color in"
# dialog (its hue slider dragged, then OK).
# After SIGTERM each side file holds its one edit, and at the next start
# each photo shows as it did before closing (RMSE < 0.005).
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

xvfb_screen=1280x1000x24
. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
. "$(dirname "$0")/../support/film-frames.sh"
under_xvfb Xvfb crudini timeout xdotool import convert compare md5sum -- "$@"
[ -f "$skimage_data/coffee.png" ] || { echo "skipped: python3-skimage's photos are not installed"; exit 77; }

program_home photos
# photo, source, editing-menu keys (Up from "Increase brightness"), times,
# side-file section and key of the edit.
edits='A astronaut.png 9 2 HSVCorrection Saturation
B chelsea.png 7 2 Color TemperatureAdjust
C coffee.png 5 3 Blur_Sharp Parameter'
# The optimise view's edits: photo, source, side-file section and key.
panel_edits='D astronaut.png SelectiveBrightness GammaOnMidtones
E chelsea.png HSVCorrection Hue'
printf '%s\n%s\n' "$edits" "$panel_edits" | while read -r name source _; do
  convert "$skimage_data/$source" -resize '512x384!' -quality 92 "$work/photos/$name.jpg" || fail "no photo $name.jpg"
  md5sum <"$work/photos/$name.jpg" >"$work/$name.md5"
done
user_settings="$XDG_DATA_HOME/lumira/common/Tavik/C_app/UserData/lumira.ini"
mkdir -p "$(dirname "$user_settings")"
crudini --set "$user_settings" Setup DestructiveVuvoFX 0
jpx_value() { crudini --get "$work/photos/$1.jpx" "$2" "$3" 2>/dev/null; }
four_three='$1 > 270 && $1 > 1.2 * $2 && $1 < 1.45 * $2'

main_layout
# The list area's top; the preview's helpers take $top for their own.
row_top=$top
. "$(dirname "$0")/../support/photo-preview.sh"
# rmse A B: the root mean square difference (0 to 1) of two pictures, B
# sized to A.
rmse() {
  convert "$2" -resize "$(convert "$1" -format '%wx%h' info:)!" "$work/sized.png" &&
    compare -metric RMSE "$1" "$work/sized.png" null: 2>&1 | sed 's/.*(\(.*\)).*/\1/'
}
# shown_steady FILE: the shown picture, twice alike in a row, into FILE.
shown_steady() {
  shown "$1.next" >/dev/null || return 1
  [ -f "$1" ] && d=$(rmse "$1" "$1.next") && awk -v d="$d" 'BEGIN { exit !(d < 0.0005) }' && return 0
  mv "$1.next" "$1"
  return 1
}
# differs_by FILE LIMIT: the shown picture differs from FILE by more than
# LIMIT.
differs_by() {
  shown "$work/now.png" >/dev/null && d=$(rmse "$1" "$work/now.png") && awk -v d="$d" -v l="$2" 'BEGIN { exit !(d > l) }'
}
# The edit's message ("Saturation (6%)") stands over the top of the picture
# for a while; the view is the picture once it has gone: the engine, which
# draws a shown message into every frame, drew none since the last look,
# and the band it takes differs from the unedited picture no more than the
# whole does. (The band alone could not tell a message over a picture whose
# colours all changed, as the hue's did.)
band() { convert "$1" -gravity north -crop 40%x8%+0+3% +repage "$2"; }
messages_drawn() { awk -F'\t' '$2 ~ /\([-0-9]+%\)$/ { n++ } END { print n + 0 }' "$texts"; }
message_gone() {
  mg_was=${mg_drawn:-}
  mg_drawn=$(messages_drawn)
  shown_steady "$1" || return 1
  [ "$mg_drawn" = "$mg_was" ] || return 1
  band "$1" "$work/band-now.png" && band "$2" "$work/band-plain.png" &&
    b=$(rmse "$work/band-plain.png" "$work/band-now.png") && w=$(rmse "$2" "$1") &&
    awk -v b="$b" -v w="$w" 'BEGIN { exit !(b < 1.5 * w + 0.003) }'
}
like() {
  shown "$work/now.png" >/dev/null && d=$(rmse "$1" "$work/now.png") && awk -v d="$d" 'BEGIN { exit !(d < 0.005) }'
}
# step_past_fourth N NAME: with the fourth photo opened, the strip's keys
# open the Nth, NAME: Right moves the strip's caret on to it (and the
# status line names it), Enter shows it. The folder's last photo comes
# with "Final photo..." over its bottom for a moment: a look at the photo
# waits for the preview's frame without it.
step_past_fourth() {
  sp_fourth=$(ls "$work/photos" | grep '\.jpg$' | sed -n 4p)
  wait_until "the status line to name $sp_fourth" status_line_like "*| $sp_fourth"
  rm -f "$work/fourth.png"
  wait_until "$sp_fourth to stand steady" shown_steady "$work/fourth.png"
  sp_step=4
  while [ "$sp_step" -lt "$1" ]; do
    xdotool key Right
    sp_step=$((sp_step + 1))
  done
  wait_until "the status line to name $2" status_line_like "*| $2.jpg"
  log_mark
  xdotool key Return
  wait_until "the view to leave $sp_fourth for $2" differs_by "$work/fourth.png" 0.01
  if [ "$2.jpg" = "$(ls "$work/photos" | grep '\.jpg$' | tail -n 1)" ]; then
    wait_until "\"Final photo...\" to leave $2" said_since "preview: painted without its text"
  fi
}
# open_photo N NAME: shows the Nth photo of the strip (the first from the
# explorer) and waits until it stands steady.
open_photo() {
  if [ "$1" = 1 ]; then
    wait_tiles 3 '$2 >= 60 && $3 >= 40'
    open_tile $(tiles | sed -n 1p)
    xdotool mousemove 5 5
  elif [ "$1" -le 4 ]; then
    xdotool mousemove 5 5
    open_strip_tile "$1"
  else
    # The strip shows four whole tiles: past them, the fourth and then the
    # strip's keys, once the fourth is shown.
    xdotool mousemove 5 5
    open_strip_tile 4
    step_past_fourth "$1" "$2"
  fi
  wait_until "the status line to name $2" status_line_like "*| $2.jpg"
  wait_shown "$work/$2-any.png" "$four_three" "$2"
  rm -f "$work/$2-$3.png"
  wait_until "$2 to stand steady" shown_steady "$work/$2-$3.png"
}

text_log
# The navigator says in the log when its panels come to rest.
export LUMIRA_DEBUG=1
start_program -x "$work/photos/A.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_idle
n=0
echo "$edits" >"$work/edits"
while read -r name source ups times section key; do
  n=$((n + 1))
  open_photo $n "$name" plain
  keys=$(yes Up | head -n "$ups" | tr '\n' ' ')
  i=0
  while [ $i -lt "$times" ]; do
    # shellcheck disable=SC2086
    menu_command $keys
    i=$((i + 1))
  done
  wait_until "the editing menu's $key to change $name" differs_by "$work/$name-plain.png" 0.003
  rm -f "$work/$name-before.png"
  wait_until "$name to stand steady edited, without the edit's message" message_gone "$work/$name-before.png" "$work/$name-plain.png"
  echo "$name: $key changed the view by $(rmse "$work/$name-plain.png" "$work/$name-before.png")"
done <"$work/edits"

# ---- The optimise view's panels (their places from the skin's layouts,
# under the view's header and each panel's title bar of 24 pixels).
skin="$(dirname "$program")/Skins/Default/RVGUI"
dialog_height() { crudini --get "$skin/Dialogs/$1" dialog position | tr -d '\r' | cut -d, -f4; }
header_height=$(dialog_height KDTNaviHeaderOpDlg.ini)
basic_height=$(dialog_height NaviOptiExposureDlg.ini)
[ -n "$header_height" ] && [ -n "$basic_height" ] || fail "the skin has no layout of the optimise view"
place() {  # ini section: the centre of the control, "x y" within its dialog
  crudini --get "$skin/Dialogs/$1" "$2" position | tr -d '\r' | awk -F, '{ print int(($1 + $3) / 2), int(($2 + $4) / 2) }'
}
basic_top=$((row_top + header_height + 24))
# The optimise view's side takes the skin's optimise width.
opti_width=$(crudini --get "$(dirname "$program")/Skins/Default/surface.ini" TAB_EXPLORER TAB_EXPLORER_OPTI_MIN_WIDTH | tr -d '\r' | cut -d, -f1)
[ -n "$opti_width" ] || fail "the skin has no optimise width"
strip_left=$left
# open_optimise N NAME: shows the Nth photo and opens the optimise view on
# it, with its basic panel drawn; the shown picture in $work/NAME-view.png.
open_optimise() {
  open_photo "$1" "$2" plain
  set -- "$2" $(tab_control ID_EDIT_PHOTOFX)
  xdotool mousemove $((X + $2)) $((Y + $3)) click 1
  left=$((nav_left + opti_width + bar))
  set -- "$1" $(place NaviOptiExposureDlg.ini IDC_BTN_AREA_RESET)
  wait_area_colours $((nav_left + $2 - 20)) $((basic_top + $3 - 8)) 40 16 6 100000 ||
    fail "the optimise view's basic panel was not drawn (colours $count)"
  wait_until "the optimise view to show $1" shown_steady "$work/$1-view.png"
}
# close_optimise N NAME: closes the view, shows the folder's tiles again and
# opens the Nth, NAME, which must stand steady with its edit.
close_optimise() {
  set -- "$1" "$2" $(place KDTNaviHeaderOpDlg.ini ID_CLOSE)
  xdotool mousemove $((X + nav_left + $3)) $((Y + row_top + $4)) click 1
  left=$strip_left
  # Past the fourth tile the selection's frame hides a tile's shape: the
  # fourth, then the strip's keys.
  ct_tile=$(($1 < 4 ? $1 : 4))
  wait_tiles "$ct_tile" '$2 >= 60 && $3 >= 40'
  open_tile $(tiles | sed -n "$ct_tile"p)
  # Off the tile, whose tooltip would stand over the photo compared after
  # the restart, where the strip's tiles are left alike.
  xdotool mousemove 5 5
  [ "$1" -le 4 ] || step_past_fourth "$1" "$2"
  wait_shown "$work/$2-any.png" "$four_three" "$2 after the optimise view"
  rm -f "$work/$2-before.png"
  wait_until "$2 to stand steady with its edit" message_gone "$work/$2-before.png" "$work/$2-plain.png"
}
# drag_right X Y: the left button held at X, Y and moved 40 pixels right.
drag_right() { drag "$1" "$2" $(($1 + 40)) "$2"; }

# ---- D's midtones: the gamma list (Gamma, Shadows, Mid tones, Lights)
# takes keys once it has drawn its row; the combo then shows "Mid tones",
# and only then does the slider act on the midtones.
n=$((n + 1))
open_optimise $n D
set -- $(place NaviOptiExposureDlg.ini IDC_COMBO_GAMMA)
text_mark
log_mark
xdotool mousemove $((X + nav_left + $1)) $((Y + basic_top + $2)) click 1
# The list is drawn (its row, in a window of no name) and on the screen
# (the display says so) before it takes keys, which move on from the
# chosen row, Gamma. (Under load the panel's refresh that comes with the
# photo's record once lit Gamma again between the keys and Enter; a
# refresh now leaves the entries it does not change alone.)
wait_until "the gamma list to open" drawn_in_since "(none)" Gamma
wait_until "the gamma list to be on the screen" shown_since ""
text_mark
xdotool key --delay 120 Down Down Return
wait_until "the gamma combo to show Mid tones" drawn_in_since Lumira "Mid tones"
wait_no_other "gamma combo's list"
set -- $(place NaviOptiExposureDlg.ini IDC_SLIDER_GAMMA)
drag_right $((X + nav_left + $1)) $((Y + basic_top + $2))
wait_until "the Gamma slider on the midtones to change D" differs_by "$work/D-view.png" 0.003
close_optimise $n D
echo "D: GammaOnMidtones changed the view by $(rmse "$work/D-plain.png" "$work/D-before.png")"
echo "D astronaut.png 0 0 SelectiveBrightness GammaOnMidtones" >>"$work/edits"

# ---- E's colour shift: the advanced panel opened by its title (under the
# basic panel), its "Color in" button, and in the dialog the hue slider
# dragged once the dialog has drawn its buttons, its colour chart and the
# slider its groove and knob; OK hands the shift to the view.
# The optimise view has its advanced panel in the expert mode only: the
# Expert button (622-718 by 26-48) first, and the navigator's expert
# titles drawn.
text_mark
point_and_click $((X + 670)) $((Y + 37))
wait_until "the Expert button to bring the expert mode's titles" drawn_since "File information"
n=$((n + 1))
open_optimise $n E
advanced_title=$((basic_top + basic_height))
text_mark
navigator_click $((X + nav_left + 60)) $((Y + advanced_title + 12)) "the advanced panel's title"
wait_until "the advanced panel to open" drawn_since Saturation
advanced_top=$((advanced_title + 24))
set -- $(place NaviOptiAdvancedDlg.ini IDC_BTN_EXTENDED_COLOR)
text_mark
point_and_click $((X + nav_left + $1)) $((Y + advanced_top + $2))
wait_named "Color in" '"Color in"'
color_in=$named
wait_until "the colour-in dialog to draw its controls" drawn_since "Replace color"
eval "$(xdotool getwindowgeometry --shell "$color_in" | sed 's/^/ci_/')"
# The hue slider lies at 128, 24 to 176, 38 of the dialog's 188 x 130
# template units (its client area fills the window); its knob starts at
# the middle, the hue being unshifted.
ci_at() { echo "$((ci_X + $1 * ci_WIDTH / 188)) $((ci_Y + $2 * ci_HEIGHT / 130))"; }
set -- $(ci_at 130 25) $(ci_at 174 37)
wait_area_colours $(($1 - X)) $(($2 - Y)) $(($3 - $1)) $(($4 - $2)) 4 100000 ||
  fail "the hue slider has no groove and knob (colours $count)"
# The colour chart (14, 16 to 112, 86) shows the tint of each point: a
# picture of thousands of colours, not an empty field with a cross-hair.
set -- $(ci_at 16 18) $(ci_at 110 84)
wait_area_colours $(($1 - X)) $(($2 - Y)) $(($3 - $1)) $(($4 - $2)) 2000 100000 ||
  fail "the colour chart shows no colours (colours $count)"
import -window root "$work/E-color-in.png"
set -- $(ci_at 152 31)
drag_right "$1" "$2"
set -- $(ci_at 103 117)
point_and_click "$1" "$2"
color_in_gone() { ! xdotool getwindowname "$color_in" >/dev/null 2>&1 || ! titled "Color in"; }
wait_until "the colour-in dialog to close" color_in_gone
wait_until "the hue to change E" differs_by "$work/E-view.png" 0.003
close_optimise $n E
echo "E: Hue changed the view by $(rmse "$work/E-plain.png" "$work/E-before.png")"
echo "E chelsea.png 0 0 HSVCorrection Hue" >>"$work/edits"

end_by_sigterm

# ---- Each side file holds its photo's one edit.
while read -r name source ups times section key; do
  value=$(jpx_value "$name" "$section" "$key")
  [ -n "$value" ] && [ "$value" != 0 ] || fail "$name.jpx holds no $section/$key: $(cat "$work/photos/$name.jpx" 2>/dev/null)"
  [ "$(md5sum <"$work/photos/$name.jpg")" = "$(cat "$work/$name.md5")" ] || fail "$name.jpg was written"
  echo "$name.jpx: $section/$key = $value"
done <"$work/edits"

# ---- The next start shows each photo as it was before closing, in the
# easy mode again (the expert mode's preview plays a visual, and the
# program then never rests).
crudini --set "$user_settings" Explorer EasyMode 1
: >"$texts"
start_program -x "$work/photos/A.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_idle
n=0
while read -r name source ups times section key; do
  n=$((n + 1))
  open_photo $n "$name" after
  d=
  holds like "$work/$name-before.png" || {
    keep_picture "$work/$name-before.png" "$name-before-closing"
    keep_picture "$work/now.png" "$name-after-the-restart"
    fail "$name did not show as before closing (RMSE ${d:-none}); its side file holds: $(tr '\r\n' '  ' <"$work/photos/$name.jpx" 2>/dev/null)"
  }
  echo "$name after the restart: RMSE $d"
done <"$work/edits"
end_by_sigterm
echo "saturation, colour temperature, sharpness, the midtones and the hue each survived closing and the next start"
