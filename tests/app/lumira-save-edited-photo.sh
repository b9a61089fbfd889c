#!/bin/sh
# Leaving an edited photo in the destructive mode (Setup/DestructiveVuvoFX
# = 1), on a virtual X server: photo P (plasma) is opened and brightened
# twice through its editing menu; opening photo Q (portrait) asks whether
# to save the optimisations of P.jpg (screenshot kept as
# save-edited-photo-question.png). "Create copy" opens the save dialog with
# P_Copy.jpg proposed beside P; the name typed there, P_saved.jpg, gets the
# copy with the edits in its pixels (brighter than P), while P keeps its
# bytes and, its edits having gone into the copy, has no edit file; Q is
# shown.
# Then Q is brightened and P opened again: "Create copy" with the name
# Q_saved.tif asks for the TIFF options (screenshot kept as
# save-edited-photo-tiff-options.png); JPEG 4:2:2 chosen there is what
# tiffinfo reads in the written file.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

xvfb_screen=1280x1000x24
. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb crudini timeout xdotool import convert identify md5sum tiffinfo -- "$@"

program_home photos
convert -size 640x480 -seed 7 plasma:fractal -quality 92 "$work/photos/P.jpg"
convert -size 300x480 gradient:navy-orange -quality 92 "$work/photos/Q.jpg"
p_sum=$(md5sum <"$work/photos/P.jpg")
user_settings="$XDG_DATA_HOME/lumira/common/Tavik/C_app/UserData/lumira.ini"
mkdir -p "$(dirname "$user_settings")"
crudini --set "$user_settings" Setup DestructiveVuvoFX 1

main_layout
. "$(dirname "$0")/../support/photo-preview.sh"

start_program -x "$work/photos/P.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_idle
wait_tiles 2 '$2 >= 60 && $3 >= 40'
open_tile $(tiles | sed -n 1p)
wait_shown "$work/p0.png" '$1 > 270 && $1 > $2' "P"
# brighten WHAT: "Increase brightness" from the editing menu, and a wait
# until the shown picture is brighter than before it.
shown_mean() { convert "$1" -format '%[fx:mean]' info:; }
brighter() {
  shown "$work/brighter.png" >/dev/null || return 1
  now_mean=$(shown_mean "$work/brighter.png")
  awk -v n="$now_mean" -v b="$1" 'BEGIN { exit !(n > b + 0.005) }'
}
brighten() {
  shown "$work/before-brighter.png" >/dev/null || fail "no picture shown before brightening $1"
  before_mean=$(shown_mean "$work/before-brighter.png")
  menu_command Up
  wait_until "$1 to be shown brighter than its mean $before_mean" brighter "$before_mean"
}
for step in 1 2; do brighten "P (step $step)"; done
# open_until_question TILE WHAT: double-clicks the strip's tile until the
# question about the edits shows (in $named). Under load a double click
# that came while the program still redrew the strip after the edit was
# seen as a single click (not yet found in the program), as a click on the
# menu bar during the start is (click_until_menu).
open_until_question() {
  oq_end=$(($(date +%s) + screen_wait))
  while :; do
    open_strip_tile "$1"
    holds_within 10 titled "Save image optimizations" && return 0
    [ "$(date +%s)" -lt "$oq_end" ] || fail "$2 opened no window \"Save image optimizations\" within $screen_wait s"
  done
}

xdotool mousemove 5 5
import -window root "$work/before-question.png"
open_until_question 2 "opening Q after editing P"
question=$named
# The screenshot, once the question is drawn where its window lies: the
# window is placed and painted after it appears (black until then).
question_drawn() {
  eval "$(xdotool getwindowgeometry --shell "$question" | sed 's/^/q_/')"
  q_box="${q_WIDTH}x${q_HEIGHT}+${q_X}+${q_Y}"
  import -window root "$work/question.png"
  brightness=$(convert "$work/question.png" -crop "$q_box" +repage -format '%[fx:mean]' info:)
  changed=$(compare -metric AE -fuzz 5% "$work/before-question.png[$q_box]" "$work/question.png[$q_box]" null: 2>&1)
  awk -v m="$brightness" -v c="${changed%% *}" -v n=$((q_WIDTH * q_HEIGHT)) 'BEGIN { exit !(m > 0.1 && c > n / 2) }'
}
holds question_drawn || fail "the question was not drawn at $q_box (mean $brightness, $changed pixels changed)"
cp "$work/question.png" save-edited-photo-question.png 2>/dev/null
# "Create copy": the third button of the bottom row (dialog units 167-242
# across 335, 105-119 down 129).
point_and_click $((q_X + q_WIDTH * 204 / 335)) $((q_Y + q_HEIGHT * 112 / 129))
wait_named "Save As" "Create copy"
save=$named
# The name field holds the proposed name, selected: typing replaces it.
proposed=$(xdotool getwindowname "$save")
xdotool type --delay 60 "P_saved.jpg"
xdotool key Return
written() { [ -f "$1" ]; }
holds written "$work/photos/P_saved.jpg" || fail "no copy P_saved.jpg was written ($(ls "$work/photos"))"
wait_shown "$work/q.png" '$2 > $1 && $2 > 200' "Q after the copy"

p_mean=$(identify -format '%[fx:mean]' "$work/photos/P.jpg")
copy_mean=$(identify -format '%[fx:mean]' "$work/photos/P_saved.jpg")
copy_size=$(identify -format '%w %h' "$work/photos/P_saved.jpg")
[ "$copy_size" = "640 480" ] || fail "the copy is $copy_size, not 640 480"
awk -v p="$p_mean" -v c="$copy_mean" 'BEGIN { exit !(c > p + 0.01) }' ||
  fail "the copy is not brighter than P ($copy_mean against $p_mean)"
[ "$(md5sum <"$work/photos/P.jpg")" = "$p_sum" ] || fail "P was written"
[ ! -e "$work/photos/P.jpx" ] || fail "P kept its edit file ($(cat "$work/photos/P.jpx"))"

# The same question for Q, answered with a TIFF name.
brighten Q
import -window root "$work/before-question.png"
open_until_question 1 "opening P after editing Q"
question=$named
holds question_drawn || fail "the second question was not drawn at $q_box (mean $brightness, $changed pixels changed)"
point_and_click $((q_X + q_WIDTH * 204 / 335)) $((q_Y + q_HEIGHT * 112 / 129))
wait_named "Save As" "Create copy for Q"
xdotool type --delay 60 "Q_saved.tif"
xdotool key Return
wait_named "TIFF export options" "saving Q as TIFF"
options=$named
# The screenshot once the dialog is placed and drawn: its OK button (dialog
# units 76-126 across 190, 89-103 down 110) stands out from the body.
options_drawn() {
  eval "$(xdotool getwindowgeometry --shell "$options" | sed 's/^/t_/')"
  import -window root "$work/tiff-options.png"
  convert "$work/tiff-options.png" -crop "${t_WIDTH}x${t_HEIGHT}+${t_X}+${t_Y}" +repage "$work/tiff-dialog.png"
  body=$(convert "$work/tiff-dialog.png" -format '%[pixel:p{3,3}]' info:)
  button=$(convert "$work/tiff-dialog.png" -crop "$((t_WIDTH * 50 / 190))x$((t_HEIGHT * 14 / 110))+$((t_WIDTH * 76 / 190))+$((t_HEIGHT * 89 / 110))" \
    +repage -fill black -fuzz 3% -opaque "$body" -fill white +opaque black -format '%[fx:mean]' info:)
  awk -v b="$button" 'BEGIN { exit !(b > 0.2) }'
}
holds options_drawn || fail "the TIFF options were not drawn (button area $button)"
cp "$work/tiff-dialog.png" save-edited-photo-tiff-options.png 2>/dev/null
# "JPEG 4:2:2" (dialog units 14-102 across 190, 48-60 down 110), until
# the dot of its circle (17, 54) is drawn and that of JPEG 4:4:4 (17, 40)
# is gone: the first click into the new window may only take the mouse
# over. Then OK (76-126, 89-103).
dots() {
  import -window root "$work/tiff-options.png"
  for dot_y in 54 40; do
    convert "$work/tiff-options.png" \
      -crop "3x3+$((t_X + t_WIDTH * 17 / 190 - 1))+$((t_Y + t_HEIGHT * dot_y / 110 - 1))" +repage -colorspace gray \
      -format '%[fx:maxima] ' info:
  done
}
chosen_422() { dots | awk '{ exit !($1 > 0.6 && $2 < 0.4) }'; }
choose_end=$(($(date +%s) + screen_wait))
until chosen_422; do
  [ "$(date +%s)" -lt "$choose_end" ] || fail "JPEG 4:2:2 could not be chosen in the TIFF options (dots: $(dots))"
  point_and_click $((t_X + t_WIDTH * 40 / 190)) $((t_Y + t_HEIGHT * 54 / 110))
  holds_within 2 chosen_422 && break
done
point_and_click $((t_X + t_WIDTH * 101 / 190)) $((t_Y + t_HEIGHT * 96 / 110))
holds written "$work/photos/Q_saved.tif" || fail "no copy Q_saved.tif was written ($(ls "$work/photos"))"
tiff=$(tiffinfo "$work/photos/Q_saved.tif" 2>&1)
echo "$tiff" | grep -q "Compression Scheme: JPEG" || fail "Q_saved.tif is not JPEG-compressed: $tiff"
echo "$tiff" | grep -q "YCbCr Subsampling: 2, 1" || fail "Q_saved.tif is not 4:2:2: $tiff"
tiff_size=$(identify -format '%w %h' "$work/photos/Q_saved.tif")
[ "$tiff_size" = "300 480" ] || fail "Q_saved.tif is $tiff_size, not 300 480"

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
echo "copy P_saved.jpg: mean $copy_mean against P's $p_mean; P unchanged, no P.jpx; Q shown ${shown_w}x${shown_h}"
echo "copy Q_saved.tif: JPEG 4:2:2, $tiff_size"
exit 0
