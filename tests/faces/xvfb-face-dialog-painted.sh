#!/bin/sh
# "Identify persons" at its own size on a large screen: once its hint that
# nobody matches the face is answered, the dialog shows its photo and its
# controls without the pointer moving. Timers that are always due (a busy
# program's animations) must not keep its painting back.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"
faces="$(dirname "$0")/../libs/detect/faces"
xvfb_screen=1400x1000x24

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb timeout xdotool import convert getconf -- "$@"

program_home photos
cp "$faces/astronaut.jpg" "$work/photos/a1.jpg"
convert "$faces/astronaut.jpg" -modulate 92 "$work/photos/a2.jpg"
cp "$faces/messi.jpg" "$work/photos/b.jpg"

. "$(dirname "$0")/../support/explorer-tiles.sh"
. "$(dirname "$0")/../support/face-dialog.sh"
window_gone_named() { ! xdotool getwindowname "$named" >/dev/null 2>&1 || ! titled Lumira; }
dialog_gone() { ! xdotool getwindowname "$dialog" >/dev/null 2>&1 || [ -z "$(face_dialog)" ]; }
# The photo is on show: the dialog's area holds its thousands of colours.
photo_shown() {
  import -window root "$work/screen.png"
  [ "$(convert "$work/screen.png" -crop "${DWIDTH}x${DHEIGHT}+${DX}+${DY}" +repage -format "%k" info:)" -ge 2000 ]
}
start_program -x "$work/photos/a1.jpg"
main=$window
wait_thumbnails
wait_idle

eval "$(tile 0 | awk '{ print "ax=" $1 "; ay=" $2 }')"
xdotool mousemove "$ax" "$ay" click 1
wait_idle
xdotool mousemove "$ax" "$ay" click 3
wait_window "context menu" '[ "$HEIGHT" -ge 100 ]'
# As in the small-screen check: the "Find similar photos" submenu's second
# entry, "Identify faces on photos...".
xdotool key --delay 150 Down Up Up Up Return Down Down Return
wait_until "the face dialog to open" face_dialog_open
eval "$(xdotool getwindowgeometry --shell "$dialog" | sed 's/^/D/')"
echo "the face dialog: ${DWIDTH}x$DHEIGHT at $DX,$DY"

# The pointer rests outside every window from here on.
xdotool mousemove 1399 999
wait_named Lumira "the face dialog's search"
xdotool windowfocus --sync "$named" key Return
wait_until "the hint to close" window_gone_named
wait_until "the face dialog to show its photo with the pointer at rest" photo_shown
echo "the face dialog shows its photo once the hint is answered"
xdotool windowfocus --sync "$dialog" key Escape
wait_until "Escape to close the face dialog" dialog_gone
end_by_sigterm
