#!/bin/sh
# "Start slideshow" over the explorer on a virtual X server: three photos
# A, B and C of one folder, two seconds a slide with a 300 ms crossfade.
# After a double-click shows A above the strip, the slideshow key (B)
# starts the slideshow at A; within a few seconds the preview changes by
# itself to B, then to C, each matching ImageMagick's scale of the photo.
# The key again stops it: the photo on show stays while three slides'
# time passes (the slideshow loops). Started again, it stops when "Exit"
# hides the video monitor; the toolbar's Slideshow button starts and stops
# it as well. "Slideshow options" by a shortcut of the user's
# shortcuts.ini opens its dialog, which Escape closes. Two
# screenshots (A and B) stay in the build folder. Exits 77 (skipped)
# when the virtual server or the tools are missing.
set -u
program="$1"
shots="${2:-}"

xvfb_screen=1280x1000x24
. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/slideshow-photos.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb crudini timeout xdotool import convert compare -- "$@"

program_home photos
for name in A B C; do
  seed=$(printf '%d' "'$name")
  convert -size 640x480 -seed "$seed" plasma:fractal "$work/photos/$name.jpg"
done
slideshow_settings 88200
mkdir -p "$XDG_CONFIG_HOME/Lumira"
# A file that binds keys replaces every default: the slideshow and monitor
# keys are named too.
printf '[Shortcuts_Global]\nStartStopSlideshow=0x30\nCKestruneDlg::OnSlideshowopts=0x24-Ctrl\nCVazazORShortcutManager::OnToggleVideoMonitor=0x2f\n' >"$XDG_CONFIG_HOME/Lumira/shortcuts.ini"

# The program says when it shows the next slide.
export LUMIRA_DEBUG=1
start_program -x "$work/photos/A.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_idle

main_layout
wait_tiles 3 '$2 >= 60 && $3 >= 60'
open_tile $(tiles | sed -n 1p)

# The picture: what is not black in the preview.
shown() {
  crop_preview || return 1
  convert "$work/preview.png" -bordercolor black -border 1 -fuzz 1% -trim +repage "$work/shown.png" 2>/dev/null
}
# Which photo the preview shows ("-" for none): the one whose scale differs
# least, below 0.05 RMSE (the scaling filters differ by about 0.02).
which_photo() {
  shown || { echo -; return; }
  size=$(convert "$work/shown.png" -format '%wx%h' info:)
  best=- best_difference=1
  for name in A B C; do
    convert "$work/photos/$name.jpg" -resize "$size!" "$work/expected.png"
    difference=$(compare -metric RMSE "$work/shown.png" "$work/expected.png" null: 2>&1 | sed 's/.*(\(.*\)).*/\1/')
    if awk -v d="$difference" -v b="$best_difference" 'BEGIN { exit !(d < 0.05 && d < b) }'; then
      best=$name best_difference=$difference
    fi
  done
  echo "$best"
}
# wait_photo NAME WHEN: waits for the preview to show NAME.
shows_photo() { [ "$(which_photo)" = "$1" ]; }
wait_photo() { holds shows_photo "$1" || fail "the preview did not show $1 ($2; it shows $(which_photo))"; }
# other_than NAME: the preview shows a photo, not NAME (in $shown_now).
other_than() { shown_now=$(which_photo) && [ "$shown_now" != - ] && [ "$shown_now" != "$1" ]; }
# answered: the slideshow options shortcut opens its dialog and Escape
# closes it, which the program does only after it handled every input and
# timer that came before.
answered() {
  xdotool key ctrl+j
  wait_named "Slideshow options..." "the slideshow options shortcut"
  xdotool key Escape
  wait_no_other "slideshow options dialog"
}
# steady_photo WHEN: a slide asked for just before a stop may still fade in
# on a loaded machine, so the photo on show counts (in $steady) once two
# looks agree with the program's answer to an input between them (a look
# taken before the main window painted again where the dialog stood shows
# no photo and counts for none); the
# slides shown until then in $slides_at_stop.
slides_shown() { grep -c "Slideshow: the next slide" "$work/err"; }
looks_agree() {
  first=$(which_photo)
  answered
  steady=$(which_photo)
  [ "$steady" != - ] && [ "$steady" = "$first" ]
}
steady_photo() {
  answered
  slides_at_stop=$(slides_shown)
  wait_until "a steady photo on show $1" looks_agree
}
# still_stopped WHAT: three slides' time passes (the slideshow loops), and
# once the program has answered an input after it, it has shown no further
# slide and still shows $steady.
still_stopped() {
  program_counts 6
  answered
  [ "$(slides_shown)" -eq "$slides_at_stop" ] ||
    fail "the slideshow went on after $1 ($(($(slides_shown) - slides_at_stop)) more slides)"
  # The main window paints again where the dialog stood.
  holds other_than - || fail "the preview showed no photo after $1 (it shows $shown_now)"
  [ "$shown_now" = "$steady" ] || fail "the slideshow went on after $1 ($steady, then $shown_now)"
}
main=$window
wait_photo A "after the double-click"
[ -n "$shots" ] && cp "$work/screen.png" "$shots-A.png"

xdotool key b
started=$(date +%s)
wait_photo B "after the slideshow's start"
[ -n "$shots" ] && cp "$work/screen.png" "$shots-B.png"
wait_photo C "after B"
took=$(($(date +%s) - started))
[ "$took" -ge 3 ] || fail "the slides changed after $took s, not after two seconds each"

xdotool key b
steady_photo "after the slideshow stopped"
stopped_at=$steady
still_stopped "the key stopped it"

# Started again (it used to hang behind the list's collect box), the
# slideshow stops when the monitor's "Exit" hides it: the photo on show
# stays while three slides' time passes.
xdotool key b
holds other_than "$stopped_at" || fail "the slideshow key did not start the slideshow again (it shows $shown_now)"
xdotool key v
wait_monitor "the monitor key"
# Sized to its skin once shown, the monitor can still move: Exit is
# clicked where it stands once drawn and still.
monitor_settled() {
  ms_before=$(xdotool getwindowgeometry --shell "$monitor")
  drawn "$monitor" && [ "$(xdotool getwindowgeometry --shell "$monitor")" = "$ms_before" ]
}
wait_until "the video monitor to stand drawn" monitor_settled
eval "$(xdotool getwindowgeometry --shell "$monitor")"
point_and_click $((X + WIDTH - 20)) $((Y + 17))
monitor_hidden() { [ -z "$(monitor_visible)" ]; }
holds monitor_hidden || fail "Exit did not hide the monitor"
eval "$(xdotool getwindowgeometry --shell "$main")"
steady_photo "after the monitor's Exit"
exited_at=$steady
still_stopped "the monitor's Exit"

# The toolbar's Slideshow button starts it too, and stops it again.
xdotool mousemove $((X + 364)) $((Y + 37)) click 1
holds other_than "$exited_at" || fail "the Slideshow button did not start the slideshow (it shows $shown_now)"
xdotool mousemove $((X + 364)) $((Y + 37)) click 1
steady_photo "after the Slideshow button stopped it"
still_stopped "the button stopped it"

xdotool key ctrl+j
wait_named "Slideshow options..." "the slideshow options shortcut"
xdotool key Escape
wait_no_other "slideshow options dialog"

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
echo "the slideshow key started the slideshow at A; it went on by itself to B and C ($took s) and stopped at $stopped_at; started again, the monitor's Exit stopped it at $exited_at; the options opened and closed"
exit 0
