#!/bin/sh
# Photos that the camera marked as turned (Exif orientation 6), on a full
# disk, on a virtual X server: the photos' folder is a 3 MB tmpfs of the
# check's own (a mount namespace of its own), filled up before the program
# lists it. Reading them, the program cannot note the turn in their edit
# files: one message names a photo (read from the texts the program draws;
# the screen is kept as a screenshot), and no file is left on the disk.
# Exits 77 (skipped) when the virtual server, the tools or the rights to
# mount are missing.
set -u
program="$1"
screenshot="${2:-}"

. "$(dirname "$0")/../support/small-disk.sh"
own_mounts "$@"
. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb crudini timeout xdotool import convert exiftool -- "$@"

program_home photos
small_disk "$work/photos" 3m
for name in a b; do
  convert -size 320x240 plasma:fractal "$work/photos/$name.jpg"
  exiftool -q -overwrite_original -n -Orientation=6 "$work/photos/$name.jpg" || fail "exiftool did not turn $name.jpg"
done
# The turn is noted in edit files only while photos are edited beside them.
user_settings="$XDG_DATA_HOME/lumira/common/Tavik/C_app/UserData/lumira.ini"
crudini --set "$user_settings" Setup DestructiveVuvoFX 0
fill_disk "$work/photos"
files_before=$(ls -a "$work/photos")
text_log

start_program "$work/photos"
named() { drawn_line | grep -oE "The edits of $work/photos/[ab]\.jpg could not be written to its edit file\." | sort -u; }
message_shown() { other_shown && [ -n "$(named)" ]; }
wait_until "a message naming a turned photo" message_shown
[ -n "$screenshot" ] && import -window root "$screenshot"
[ "$(named | wc -l)" -eq 1 ] || fail "more than one photo named: $(named)"
xdotool key Return
wait_no_other "message"
end_by_sigterm
[ "$(ls -a "$work/photos")" = "$files_before" ] || fail "the full disk holds new files: $(ls -a "$work/photos" | tr '\n' ' ')"

echo "turned photos on a full disk: one message names one, and nothing is left on the disk"
exit 0
