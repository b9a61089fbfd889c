#!/bin/sh
# "Create panorama..." on a full disk, on a virtual X server: three
# overlapping crops of one picture lie on a 3 MB tmpfs of the check's own,
# filled up before the program starts; they are selected in the explorer,
# the command picked from the context menu, Create pressed in the order
# dialog. The stitch runs in the program's work folder, but the panorama
# cannot be saved beside the photos: a message names the panorama's file
# and the reason (read from the texts the program draws; the screen is
# kept as a screenshot), and the photos and the rest of the folder keep
# their bytes (md5), with no file left beside them and none in the work
# folder. With room again the same steps save the panorama: the program
# went on. Exits 77 (skipped) when the virtual server, the tools or the
# rights to mount are missing.
set -u
program="$1"
screenshot="${2:-}"

. "$(dirname "$0")/../support/small-disk.sh"
own_mounts "$@"
. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb timeout xdotool import convert identify md5sum -- "$@"

program_home photos
small_disk "$work/photos" 3m
convert -seed 7 -size 620x300 plasma:fractal -blur 0x1 "$work/scene.png"
convert "$work/scene.png" -crop 220x260+20+20 +repage "$work/photos/p1.jpg"
convert "$work/scene.png" -crop 220x260+196+20 +repage -evaluate multiply 0.9 "$work/photos/p2.jpg"
convert "$work/scene.png" -crop 220x260+372+20 +repage "$work/photos/p3.jpg"
fill_disk "$work/photos"
folder_state "$work/photos" >"$work/before"
text_log

. "$(dirname "$0")/../support/explorer-tiles.sh"
start_on_first_photo
eval "$(tile 0 | awk '{ print "ax=" $1 "; ay=" $2 }')"
eval "$(tile 1 | awk '{ print "bx=" $1 "; by=" $2 }')"
eval "$(tile 2 | awk '{ print "cx=" $1 "; cy=" $2 }')"

# stitch: the three photos selected (from p2: a click on a selected name
# may start renaming it), "Create panorama..." from the context menu (the
# entry above the last, the archive submenu), Create in the order dialog.
# Each click is handled before the next: the status line drawn after it
# counts the selection ("2 Files/Folders | ..."), and names a photo
# selected alone. Only lines drawn after the click count ($mark lines of
# the log came before): the list redraws the line for other reasons too.
mark_log() { mark=$(wc -l <"$texts"); }
status_since() { tail -n +$((mark + 1)) "$texts" | awk -F'\t' 'index($2, "Files/Folders | ") { line = $2 } END { print line }'; }
status_since_like() {
  case "$(status_since)" in
    *.jpg) return 1 ;;
    $1) return 0 ;;
  esac
  return 1
}
p2_alone() { case "$(status_since)" in *"| p2.jpg") return 0 ;; esac; return 1; }
# A box that closed leaves the keyboard focus nowhere (there is no window
# manager): the main window gets it back, and a click that only brought
# it back to the list is made again.
select_p2_alone() {
  xdotool windowfocus --sync "$main" 2>/dev/null || true
  sa_end=$(($(date +%s) + screen_wait))
  while :; do
    mark_log
    point_and_click "$bx" "$by"
    holds_within 5 p2_alone && return 0
    [ "$(date +%s)" -lt "$sa_end" ] || fail "clicks on p2 did not select it alone within $screen_wait s"
  done
}
stitch() {
  select_p2_alone
  # The list reads Ctrl when it handles the click, which under load may
  # come late: Ctrl is held until the selection has grown.
  mark_log
  xdotool keydown ctrl mousemove "$ax" "$ay" click 1
  wait_until "a click with Ctrl to add p1" status_since_like "2 Files/Folders | *"
  xdotool keyup ctrl
  mark_log
  xdotool keydown ctrl mousemove "$cx" "$cy" click 1
  wait_until "a click with Ctrl to add p3" status_since_like "3 Files/Folders | *"
  xdotool keyup ctrl
  # A right click that came while the list still took Ctrl for held would
  # drop p1 again: the tip of p1, shown once the pointer rests there, says
  # that the list has handled what came before.
  mark_log
  xdotool mousemove "$ax" "$ay"
  tip_since() { tail -n +$((mark + 1)) "$texts" | cut -f2 | grep -q '^Resolution: '; }
  wait_until "the pointer's rest on p1 to show its tip" tip_since
  xdotool click 3
  wait_window "context menu" '[ "$HEIGHT" -ge 100 ]'
  xdotool key --delay 150 Down Up Up Return
  wait_gone "context menu"
  wait_window "order dialog" 'case "$name" in "Create panorama"*) true ;; *) false ;; esac'
  xdotool key Return
  wait_gone "order dialog"
}
stitch
result="$work/photos/p1_pan.jpg"
message="Panorama could not be saved. $result There is not enough space on the disk."
message_shown() { drawn_line | grep -qF "$message"; }
wait_until "a message naming $result and the full disk" message_shown
# The box of the message, neither the progress box nor the veil over the
# main window.
wait_window "message" 'case "$name" in Progress*) false ;; *) [ "$HEIGHT" -ge 60 ] && [ "$HEIGHT" -lt 400 ] ;; esac'
[ -n "$screenshot" ] && import -window root "$screenshot"
xdotool key Return
wait_gone "message"
folder_unchanged "$work/photos"
left=$(find "$work" -path "$work/photos" -prune -o \( -name 'pan0_*' -o -path '*My panoramas/*' \) -type f -print)
[ -z "$left" ] || fail "the failed save left work files: $left"

# Room again: the same steps save the panorama.
free_disk "$work/photos"
stitch
saved() { [ -f "$result" ] && identify "$result" >/dev/null 2>&1; }
wait_until "the panorama to be saved once the disk has room" saved
size=$(identify -format "%wx%h" "$result")
[ "${size%x*}" -gt 400 ] || fail "the panorama is only $size"
end_by_sigterm
echo "a panorama on a full disk: a message names $(basename "$result") and the reason, nothing changed; with room it is saved ($size)"
exit 0
