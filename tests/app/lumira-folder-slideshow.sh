#!/bin/sh
# The slideshow of a chosen folder on a virtual X server: the explorer shows
# an empty folder and the album is empty, so the slideshow key (B) asks
# whether to choose pictures; Yes opens the "Slideshow" dialog of the
# engine's slideshow source, where the path of photo B in another folder
# is typed (the whole folder, two seconds a picture). OK shows the video
# monitor, and its picture goes by itself through the folder's photos
# A, B and C, each matching ImageMagick's scale of the photo; the key
# stops it. The monitor's handle opens its panel, where a click on the
# engine's source label opens the source menu, whose "Slideshow" opens the
# dialog again (Escape closes it). SIGTERM ends the program with 0, and
# the settings keep the dialog's two seconds a slide. Exits 77 (skipped)
# when the virtual server or the tools are missing.
set -u
program="$1"

xvfb_screen=1280x1000x24
. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/slideshow-photos.sh"
under_xvfb Xvfb crudini timeout xdotool import convert compare -- "$@"

program_home photos
mkdir -p "$work/slides" "$work/empty"
for name in A B C; do
  seed=$(printf '%d' "'$name")
  convert -size 640x480 -seed "$seed" plasma:fractal "$work/slides/$name.jpg"
done
slideshow_settings 441000
mkdir -p "$XDG_CONFIG_HOME/Lumira"
printf '[Shortcuts_Global]\nStartStopSlideshow=0x30\n' >"$XDG_CONFIG_HOME/Lumira/shortcuts.ini"

start_program -x "$work/empty"
eval "$(xdotool getwindowgeometry --shell "$window")"
main=$window
wait_idle

xdotool key b
wait_other "question after the slideshow key"
question=$other
wait_drawn "$question" "the question after the slideshow key"
xdotool windowfocus --sync "$question" 2>/dev/null || true
xdotool key Return
wait_named "Slideshow" "Yes to choosing pictures"
dialog=$named
wait_drawn "$dialog" "the slideshow dialog"
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
# The path field opens on the picture on show (none) and has the focus.
slides_path=$(printf '%s' "$work/slides/B.jpg" | sed 's|^/|C:\\|; s|/|\\|g')
xdotool key --delay 20 ctrl+a
xdotool type --delay 20 "$slides_path"
# Two seconds a picture instead of the ten of the settings.
xdotool key --delay 100 Tab Tab Tab Tab ctrl+a
xdotool type --delay 50 2
xdotool key Return

wait_monitor "OK in the slideshow dialog"

rmse() { compare -metric RMSE "$1" "$2" null: 2>&1 | sed 's/.*(\(.*\)).*/\1/'; }
# Which photo the monitor's interior (400 x 300 at 8, 34) shows, "-" for
# none: the one whose scale differs least, below 0.08 RMSE (borders kept
# the proportions).
which_photo() {
  import -window root "$work/screen.png" 2>/dev/null
  convert "$work/screen.png" -crop "400x300+$((X + 8))+$((Y + 34))" +repage \
    -bordercolor black -border 1 -fuzz 1% -trim +repage "$work/shown.png" 2>/dev/null || { echo -; return; }
  size=$(convert "$work/shown.png" -format '%wx%h' info:)
  best=- best_difference=1
  for name in A B C; do
    convert "$work/slides/$name.jpg" -resize "$size!" "$work/expected.png"
    difference=$(rmse "$work/shown.png" "$work/expected.png")
    if awk -v d="$difference" -v b="$best_difference" 'BEGIN { exit !(d < 0.08 && d < b) }'; then
      best=$name best_difference=$difference
    fi
  done
  echo "$best"
}
# wait_photo NAME WHEN: waits for the monitor to show NAME.
shows_photo() { [ "$(which_photo)" = "$1" ]; }
wait_photo() { holds shows_photo "$1" || fail "the monitor did not show $1 ($2; it shows $(which_photo))"; }
wait_photo A "first of the chosen folder"
started=$(date +%s)
wait_photo B "after A"
wait_photo C "after B"
took=$(($(date +%s) - started))
# Two seconds a slide, not the ten of the settings.
[ "$took" -ge 2 ] && [ "$took" -le 14 ] || fail "B and C took $took s after A, not two seconds each"

# The later clicks are taken after the key.
xdotool key b

# The handle in the middle of the bottom edge opens the panel (168 rows
# more); the engine's source label is the first of its third row.
point_and_click $((X + 208)) $((Y + 338))
height_is() {
  eval "$(xdotool getwindowgeometry --shell "$monitor")"
  [ "$HEIGHT" -eq "$1" ]
}
holds height_is 510 || fail "the handle left the monitor $HEIGHT rows high, not 510"
# The grown window is painted a moment later: source A's label in the
# panel's first row shows its light text then.
label_lit() {
  import -window root "$work/screen.png" 2>/dev/null
  lit=$(convert "$work/screen.png" -crop "76x18+$((X + 8))+$((Y + 351))" +repage -colorspace Gray \
    -format '%[fx:maxima]' info: 2>/dev/null)
  awk -v l="${lit:-0}" 'BEGIN { exit !(l > 0.6) }'
}
wait_until "the panel to draw source A's label" label_lit
new_popup() {
  popup=$(others | sort | comm -13 "$work/others.txt" - | head -n 1)
  [ -n "$popup" ]
}
others | sort >"$work/others.txt"
point_and_click $((X + 44)) $((Y + 424))
wait_until "the engine's source label to open its menu" new_popup
wait_drawn "$popup" "the source menu"
xdotool key --delay 150 Down Down Down Return
wait_named "Slideshow" "\"Slideshow\" of the source menu"
xdotool windowfocus --sync "$named" 2>/dev/null || true
xdotool key Escape
dialog_gone() { ! others | grep -qx "$named"; }
holds dialog_gone || fail "Escape did not close the slideshow dialog of the source menu"

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
# The dialog's seconds are the slides' time at the next start too.
duration=$(crudini --get "$user_settings" Slideshow DurationInSamples)
[ "$duration" = 88200 ] || fail "the settings keep $duration samples a slide, not the dialog's 2 s"
echo "Yes to choosing pictures opened the slideshow dialog; its folder's photos A, B and C went by in the monitor ($took s); the monitor's source menu opened the dialog again"
exit 0
