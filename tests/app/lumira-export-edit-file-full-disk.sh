#!/bin/sh
# Exporting a photo with its edit file onto a full disk, on a virtual X
# server: the user's first export profile takes the photo as it is and its
# edit file along ("copy the edit file"). The photos' folder, where the
# export writes, is a 3 MB tmpfs of the check's own (a mount namespace of
# its own, so nothing else sees it), filled up once the program has made
# its thumbnails but for the pages the picture needs: the picture fits, its
# edit file does not. The Export button's OK leaves the copy, and a message
# names it as a photo whose edits could not be written (read from the
# texts the program draws; the screen is kept as a screenshot); the photo
# and its edit file keep their bytes (md5) and the export's folder holds
# the copy alone, with no temporary. Exits 77 (skipped) when the virtual
# server, the tools or the rights to mount are missing.
set -u
program="$1"
screenshot="${2:-}"

. "$(dirname "$0")/../support/small-disk.sh"
own_mounts "$@"
. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb timeout xdotool import convert md5sum -- "$@"

program_home photos
small_disk "$work/photos" 3m
convert -size 320x240 -seed 5 plasma:fractal -quality 92 "$work/photos/p1.jpg"
printf '[Description]\r\nComment=Harbour at dawn\r\n[BrightnessTrafos]\r\nGamma=1200\r\n' >"$work/photos/p1.jpx"
photo_before=$(md5sum <"$work/photos/p1.jpg")
side_before=$(md5sum <"$work/photos/p1.jpx")
data="$XDG_DATA_HOME/lumira/common/Tavik/C_app/UserData"
mkdir -p "$data"
# The first profile, which the dialog opens with: the photo unchanged, its
# edit file beside it.
cat >"$data/ExportPictureProfiles.xml" <<'XML'
<?xml version="1.0"?><Profiles Version="3"><Profile ID="1" DisplayName="Originals" System="0" Description="The photos as they are, each with its edit file." ChangeFormat="0" ChangeSize="0" EnableChangeFormat="1" Format="0" OptionEffects="1" OptionSize="0" Ratio="0"/></Profiles>
XML

main_layout
text_log
start_program -x "$work/photos/p1.jpg"
eval "$(xdotool getwindowgeometry --shell "$main")"
mx=$X my=$Y
wait_until "the list to show the photo" status_line_like "1 Files/Folders | *"
# The thumbnail and its cache are written: from now on only the picture's
# pages are free.
wait_idle
fill_disk "$work/photos"
truncate -s -$((($(stat -c %s "$work/photos/p1.jpg") + 4095) / 4096 * 4096)) "$work/photos/filler"

xdotool mousemove $((mx + left + 57)) $((my + row_top + 63)) click 1
wait_until "the click to select p1.jpg" status_line_like "* | p1.jpg"
wait_idle
open_export "the export dialog"
: >"$texts"
# Its OK button, at the top right.
xdotool mousemove $((X + 584)) $((Y + 23)) click 1

out="$work/photos/Export"
named="The edits of $out/p1.jpg could not be written to its edit file."
message_shown() { other_shown && drawn_line | grep -qF "$named"; }
wait_until "a message naming the exported p1.jpg" message_shown
[ -n "$screenshot" ] && import -window root "$screenshot"
[ "$(md5sum <"$out/p1.jpg")" = "$photo_before" ] || fail "the export of p1.jpg is not the photo as it is"
[ "$(ls -A "$out" | tr '\n' ' ')" = "p1.jpg " ] ||
  fail "the export's folder holds more than the copy: $(ls -A "$out" | tr '\n' ' ')"
[ "$(md5sum <"$work/photos/p1.jpg")" = "$photo_before" ] || fail "the export changed the photo itself"
[ "$(md5sum <"$work/photos/p1.jpx")" = "$side_before" ] || fail "the export changed the photo's edit file"

xdotool windowfocus --sync "$other" 2>/dev/null || true
xdotool key Return
wait_no_other "message"
end_by_sigterm
echo "an export whose edit file does not fit names the copy; the photo and its edit file stay as they were"
exit 0
