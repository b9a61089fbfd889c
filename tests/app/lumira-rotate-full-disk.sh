#!/bin/sh
# Turning a photo whose folder lies on a full disk, on a virtual X server:
# the photos' folder is a 3 MB tmpfs of the check's own (a mount namespace
# of its own, so nothing else sees it), filled up once the program has
# made its thumbnails. Ctrl+R on a photo (the key bound to
# "CKestruneDlg::OnRotateRight" in shortcuts.ini) shows a message naming
# that photo (read from the texts the program draws; the screen is kept
# as a screenshot), and neither the photo nor its edit file changes (md5).
# Exits 77 (skipped) when the virtual server, the tools or the rights to
# mount are missing.
set -u
program="$1"
screenshot="${2:-}"

# A mount namespace first, so that the small disk goes with the check.
. "$(dirname "$0")/../support/small-disk.sh"
own_mounts "$@"
. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb crudini timeout xdotool import convert md5sum -- "$@"

program_home photos
small_disk "$work/photos" 3m
for i in 1 2 3; do convert -size 320x240 plasma:fractal "$work/photos/p$i.jpg"; done
# The photo to be turned already has edits of its own.
printf '[Description]\r\nComment=Harbour at dawn\r\n' >"$work/photos/p1.jpx"
photo_before=$(md5sum <"$work/photos/p1.jpg")
side_before=$(md5sum <"$work/photos/p1.jpx")
mkdir -p "$XDG_CONFIG_HOME/Lumira"
# R with Ctrl (set-1 scan code 0x13).
printf '[Shortcuts_Global]\nCKestruneDlg::OnRotateRight=0x13-Ctrl\n' >"$XDG_CONFIG_HOME/Lumira/shortcuts.ini"
text_log

start_program -x "$work/photos/p1.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
main=$window
main_layout
wait_tiles 3 '$2 >= 60 && $3 >= 60'
# The thumbnails and their cache are written: from now on nothing fits.
wait_idle
fill_disk "$work/photos"

# The first tile is p1; a click selects it, the key turns it.
set -- $(tiles | sed -n 1p)
xdotool mousemove $((X + left + 3 + $1 + $2 / 2)) $((Y + row_top + $4 + $3 / 2)) click 1
xdotool mousemove $((X + left + 400)) $((Y + 450))
files_before=$(ls -a "$work/photos")
: >"$texts"
xdotool key ctrl+r

# The log was emptied at the key: what it holds was drawn since.
named="The edits of $work/photos/p1.jpg could not be written to its edit file."
message_shown() { other_shown && drawn_line | grep -qF "$named"; }
wait_until "a message naming p1.jpg" message_shown
[ -n "$screenshot" ] && import -window root "$screenshot"
[ "$(md5sum <"$work/photos/p1.jpx")" = "$side_before" ] || fail "the turn that could not be saved changed p1.jpx"
[ "$(md5sum <"$work/photos/p1.jpg")" = "$photo_before" ] || fail "turning p1 changed the photo itself"
[ "$(ls -a "$work/photos")" = "$files_before" ] || fail "the turn left files on the full disk: $(ls -a "$work/photos" | tr '\n' ' ')"
drawn_line | grep -qF "p2.jpg could not" && fail "the message named p2.jpg, which was not turned"

# The box answered, the program goes on and ends cleanly.
xdotool key Return
wait_no_other "message"
end_by_sigterm
echo "a turn on a full disk names the photo and leaves it and its edit file as they were"
exit 0
