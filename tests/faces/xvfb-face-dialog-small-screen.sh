#!/bin/sh
# "Identify faces on photos..." on an 800 x 600 screen: the face dialog,
# whose template is larger than that, lies wholly on the screen with its
# Close button (the second argument, a screenshot, shows it); once its hint that nobody matches the face is answered,
# Escape closes it, and the main window then opens its File menu again.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"
screenshot="${2:-}"
faces="$(dirname "$0")/../libs/detect/faces"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb timeout xdotool import convert getconf -- "$@"

program_home photos
# Four photos: enough colours for the wait on the thumbnails.
cp "$faces/astronaut.jpg" "$work/photos/a1.jpg"
convert "$faces/astronaut.jpg" -modulate 92 "$work/photos/a2.jpg"
convert "$faces/astronaut.jpg" -modulate 108 "$work/photos/a3.jpg"
cp "$faces/messi.jpg" "$work/photos/b.jpg"

. "$(dirname "$0")/../support/explorer-tiles.sh"
. "$(dirname "$0")/../support/face-dialog.sh"
window_gone_named() { ! xdotool getwindowname "$named" >/dev/null 2>&1 || ! titled Lumira; }
dialog_gone() { ! xdotool getwindowname "$dialog" >/dev/null 2>&1 || [ -z "$(face_dialog)" ]; }
start_program -x "$work/photos/a1.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$main")"
wait_thumbnails
wait_idle

eval "$(tile 0 | awk '{ print "ax=" $1 "; ay=" $2 }')"
xdotool mousemove "$ax" "$ay" click 1
wait_idle
xdotool mousemove "$ax" "$ay" click 3
wait_window "context menu" '[ "$HEIGHT" -ge 100 ]'
# Down then Up reaches the last entry, the archive submenu; above it stand
# "Create panorama..." and then the "Find similar photos" submenu, whose
# second entry is "Identify faces on photos...".
xdotool key --delay 150 Down Up Up Up Return Down Down Return
wait_until "the face dialog to open" face_dialog_open

eval "$(xdotool getwindowgeometry --shell "$dialog" | sed 's/^/D/')"
echo "the face dialog: ${DWIDTH}x$DHEIGHT at $DX,$DY"
[ "$DX" -ge 0 ] && [ "$DY" -ge 0 ] && [ $((DX + DWIDTH)) -le 800 ] && [ $((DY + DHEIGHT)) -le 600 ] ||
  fail "the face dialog (${DWIDTH}x$DHEIGHT at $DX,$DY) reaches past the 800 x 600 screen"

# Nobody is known yet: once the photos are searched, the dialog says that
# no person matches the framed face. Only then is the dialog in front.
wait_named Lumira "the face dialog's search"
xdotool windowfocus --sync "$named" key Return
wait_until "the hint to close" window_gone_named
shot_settled "$work/dialog.png"
[ -n "$screenshot" ] && import -window root "$screenshot"
xdotool windowfocus --sync "$dialog" key Escape
wait_until "Escape to close the face dialog" dialog_gone

# The main window takes the menu bar's clicks again.
wait_until "the face dialog's other windows to go" no_other
open_menu 115 File
echo "Escape closed the face dialog; the File menu opens"
xdotool key Escape
end_by_sigterm
