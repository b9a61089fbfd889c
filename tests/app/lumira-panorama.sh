#!/bin/sh
# "Create panorama..." on a virtual X server: three overlapping crops of one
# picture selected in the explorer, the command picked from the context
# menu by keyboard, Create pressed in the order dialog; the panorama file
# appears in the photos' folder, identify reads it, and the screenshot (the
# first argument after the program) shows the explorer with the new file.
# The main window's progress box follows the stitch; with "cancel" as the
# second argument its Cancel stops the stitch, and neither the panorama
# nor any work file stays.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"
screenshot="${2:-}"
mode="${3:-}"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb timeout xdotool import convert identify getconf -- "$@"

program_home photos
convert -seed 7 -size 620x300 plasma:fractal -blur 0x1 "$work/scene.png"
convert "$work/scene.png" -crop 220x260+20+20 +repage "$work/photos/p1.jpg"
convert "$work/scene.png" -crop 220x260+196+20 +repage -evaluate multiply 0.9 "$work/photos/p2.jpg"
convert "$work/scene.png" -crop 220x260+372+20 +repage "$work/photos/p3.jpg"

. "$(dirname "$0")/../support/explorer-tiles.sh"

text_log
start_on_first_photo

eval "$(tile 0 | awk '{ print "ax=" $1 "; ay=" $2 }')"
eval "$(tile 1 | awk '{ print "bx=" $1 "; by=" $2 }')"
eval "$(tile 2 | awk '{ print "cx=" $1 "; cy=" $2 }')"
# A click on a selected name may start renaming it, so the selection
# starts from p2; each click is handled before the next.
xdotool mousemove "$bx" "$by" click 1
wait_idle
xdotool keydown ctrl mousemove "$ax" "$ay" click 1 keyup ctrl
wait_idle
xdotool keydown ctrl mousemove "$cx" "$cy" click 1 keyup ctrl
wait_idle
xdotool mousemove "$ax" "$ay" click 3
wait_window "context menu" '[ "$HEIGHT" -ge 100 ]'
# Down then Up reaches the last entry, the archive submenu; the panorama
# command stands above it.
xdotool key --delay 150 Down Up Up Return
wait_gone "context menu"

wait_window "order dialog" 'case "$name" in "Create panorama"*) true ;; *) false ;; esac'
# Create is the dialog's default button.
xdotool key Return
wait_gone "order dialog"
# The main window's progress box follows the stitch and offers Cancel.
wait_window "progress box" 'case "$name" in Progress*) true ;; *) false ;; esac' 60
echo "stitching from $(date +%T)"
box=$other
wait_drawn "$box" "the progress box"
shot
[ -n "$screenshot" ] && cp "$work/screen.png" "${screenshot%.png}-box.png"
result="$work/photos/p1_pan.jpg"
if [ "$mode" = cancel ]; then
  # The photos are rendered into the work folder first: the look for what
  # stays behind below must look there.
  [ -n "$(find "$work" -type d -name 'My panoramas' -print)" ] || fail "no work folder below $work"
  # Cancel sits at the box's bottom right.
  eval "$(xdotool getwindowgeometry --shell "$box")"
  xdotool mousemove --window "$box" "$((WIDTH - 62))" "$((HEIGHT - 24))" click 1
  wait_gone "progress box" 60
  # The box goes once the stitch has returned and its work files are
  # deleted: what stays now stays.
  [ ! -f "$result" ] || fail "the cancelled stitch saved $result"
  left=$(find "$work" \( -name 'pan0_*' -o -path '*My panoramas/*' \) -print)
  [ -z "$left" ] || fail "the cancelled stitch left work files: $left"
  kill -0 "$pid" 2>/dev/null || fail "the program ended"
  kill -TERM "$pid"
  finish_program SIGTERM
  [ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
  echo "Cancel stopped the stitch and left nothing behind"
  exit 0
fi
wait_gone "progress box" 300
# The panorama is written beside and renamed into place: once there, it is
# whole.
holds test -f "$result" || fail "no panorama was made: $(ls "$work/photos" | tr '\n' ' ')"
size=$(identify -format "%wx%h" "$result" 2>&1) || fail "identify cannot read the panorama: $size"
echo "panorama $size at $(date +%T)"
width=${size%x*}
[ "$width" -gt 400 ] || fail "the panorama is only $size"

# The explorer shows the new file beside the photos; the pointer leaves
# the tiles so that no tooltip covers them.
xdotool mousemove "$((X + WIDTH - 20))" "$((Y + HEIGHT - 20))"
# The list counts the new file before its picture shows at its tile's
# place, the fourth (or over it, when the program opens it large).
wait_until "the list to count p1_pan.jpg" status_line_like "4 Files/Folders | * | p1_pan.jpg"
eval "$(xdotool getwindowgeometry --shell "$main")"
wait_area_colours $((left + 8 + 3 * 108)) $((top + 4)) 100 100 500 100000000 ||
  fail "the explorer did not show the panorama's tile ($count colours)"
wait_no_other "tooltip"
shot
[ -n "$screenshot" ] && cp "$work/screen.png" "$screenshot"

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
echo "the panorama command made $result ($size)"
exit 0
