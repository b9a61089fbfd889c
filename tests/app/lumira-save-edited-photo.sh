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
for step in 1 2; do menu_command Up; sleep 0.4; done
sleep 1

xdotool mousemove 5 5
import -window root "$work/before-question.png"
open_strip_tile 2
wait_named "Save image optimizations" "opening Q after editing P"
question=$named
# The screenshot, once the question is drawn where its window lies: the
# window is placed and painted after it appears (black until then).
i=0
while :; do
  eval "$(xdotool getwindowgeometry --shell "$question" | sed 's/^/q_/')"
  q_box="${q_WIDTH}x${q_HEIGHT}+${q_X}+${q_Y}"
  import -window root "$work/question.png"
  brightness=$(convert "$work/question.png" -crop "$q_box" +repage -format '%[fx:mean]' info:)
  changed=$(compare -metric AE -fuzz 5% "$work/before-question.png[$q_box]" "$work/question.png[$q_box]" null: 2>&1)
  awk -v m="$brightness" -v c="${changed%% *}" -v n=$((q_WIDTH * q_HEIGHT)) 'BEGIN { exit !(m > 0.1 && c > n / 2) }' &&
    break
  i=$((i + 1))
  [ $i -lt 50 ] || fail "the question was not drawn at $q_box (mean $brightness, $changed pixels changed)"
  sleep 0.2
done
cp "$work/question.png" save-edited-photo-question.png 2>/dev/null
# "Create copy": the third button of the bottom row (dialog units 167-242
# across 335, 105-119 down 129).
xdotool mousemove $((q_X + q_WIDTH * 204 / 335)) $((q_Y + q_HEIGHT * 112 / 129)) sleep 0.2 click 1
wait_named "Save As" "Create copy"
save=$named
# The name field holds the proposed name, selected: typing replaces it.
proposed=$(xdotool getwindowname "$save")
xdotool type --delay 60 "P_saved.jpg"
xdotool key Return
i=0
while [ ! -f "$work/photos/P_saved.jpg" ]; do
  i=$((i + 1))
  [ $i -lt 100 ] || fail "no copy P_saved.jpg was written ($(ls "$work/photos"))"
  sleep 0.2
done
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
menu_command Up
sleep 1
open_strip_tile 1
wait_named "Save image optimizations" "opening P after editing Q"
question=$named
sleep 1
eval "$(xdotool getwindowgeometry --shell "$question" | sed 's/^/q_/')"
xdotool mousemove $((q_X + q_WIDTH * 204 / 335)) $((q_Y + q_HEIGHT * 112 / 129)) sleep 0.2 click 1
wait_named "Save As" "Create copy for Q"
xdotool type --delay 60 "Q_saved.tif"
xdotool key Return
wait_named "TIFF export options" "saving Q as TIFF"
options=$named
# The screenshot once the dialog is placed and drawn: its OK button (dialog
# units 76-126 across 190, 89-103 down 110) stands out from the body.
i=0
while :; do
  eval "$(xdotool getwindowgeometry --shell "$options" | sed 's/^/t_/')"
  import -window root "$work/tiff-options.png"
  convert "$work/tiff-options.png" -crop "${t_WIDTH}x${t_HEIGHT}+${t_X}+${t_Y}" +repage "$work/tiff-dialog.png"
  body=$(convert "$work/tiff-dialog.png" -format '%[pixel:p{3,3}]' info:)
  button=$(convert "$work/tiff-dialog.png" -crop "$((t_WIDTH * 50 / 190))x$((t_HEIGHT * 14 / 110))+$((t_WIDTH * 76 / 190))+$((t_HEIGHT * 89 / 110))" \
    +repage -fill black -fuzz 3% -opaque "$body" -fill white +opaque black -format '%[fx:mean]' info:)
  awk -v b="$button" 'BEGIN { exit !(b > 0.2) }' && break
  i=$((i + 1))
  [ $i -lt 50 ] || fail "the TIFF options were not drawn (button area $button)"
  sleep 0.2
done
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
i=0
until dots | awk '{ exit !($1 > 0.6 && $2 < 0.4) }'; do
  i=$((i + 1))
  [ $i -lt 10 ] || fail "JPEG 4:2:2 could not be chosen in the TIFF options (dots: $(dots))"
  xdotool mousemove $((t_X + t_WIDTH * 40 / 190)) $((t_Y + t_HEIGHT * 54 / 110)) sleep 0.3 click 1
  sleep 0.5
done
xdotool mousemove $((t_X + t_WIDTH * 101 / 190)) $((t_Y + t_HEIGHT * 96 / 110)) sleep 0.3 click 1
i=0
while [ ! -f "$work/photos/Q_saved.tif" ]; do
  i=$((i + 1))
  [ $i -lt 100 ] || fail "no copy Q_saved.tif was written ($(ls "$work/photos"))"
  sleep 0.2
done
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
