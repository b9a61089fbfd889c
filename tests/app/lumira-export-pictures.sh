#!/bin/sh
# Picture export on a virtual X server: three 4000 x 3000 photos (one of
# them portrait) selected in the explorer, the Export button, the "E-mail"
# profile picked among the additional profiles of the export dialog, OK;
# the three pictures must appear in the offered folder beside the photos,
# fitted into 800 x 600 with their aspect kept, as JPEGs of quality 75.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"
shot_file="${2:-}"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb timeout xdotool import convert identify -- "$@"

program_home photos
convert -size 4000x3000 gradient:red-blue -quality 92 "$work/photos/p1.jpg"
convert -size 3000x4000 gradient:green-yellow -quality 92 "$work/photos/p2.jpg"
convert -size 4000x3000 plasma:fractal -quality 92 "$work/photos/p3.jpg"

main_layout
# The dialog among the program's other windows (in $other), focused.
wait_window_named() {
  i=0
  other=
  while [ -z "$other" ]; do
    for w in $(others); do [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && other=$w; done
    [ -n "$other" ] && break
    i=$((i + 1))
    [ $i -lt 300 ] || fail "the window \"$1\" did not open within 30 s"
    sleep 0.1
  done
  xdotool windowfocus --sync "$other" 2>/dev/null || true
}
tile() { echo "$((X + left + 57 + 108 * $1)) $((Y + row_top + 63))"; }

start_program -x "$work/photos/p1.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$main")"
mx=$X my=$Y
sleep 5
wait_idle

eval "$(tile 0 | awk '{ print "ax=" $1 "; ay=" $2 }')"
xdotool mousemove "$ax" "$ay" click 1
wait_idle
for k in 1 2; do
  eval "$(tile $k | awk '{ print "tx=" $1 "; ty=" $2 }')"
  xdotool keydown ctrl mousemove "$tx" "$ty" click 1 keyup ctrl
  wait_idle
done
# The Export button of the main window's command bar.
xdotool mousemove $((mx + 58)) $((my + 37)) click 1
wait_window_named Export
# Where it stands once it is centred.
sleep 2
eval "$(xdotool getwindowgeometry --shell "$other")"
dx=$X dy=$Y
echo "export dialog at $dx,$dy ${WIDTH}x$HEIGHT"
# "Add. profiles", then the second of them, "E-mail", from its list.
xdotool mousemove $((dx + 30)) $((dy + 103))
sleep 0.5
xdotool click 1
sleep 1
xdotool mousemove $((dx + 215)) $((dy + 104))
sleep 0.5
xdotool click 1
sleep 1
# The open list below the box: "Thumbnails", then "E-mail".
xdotool mousemove $((dx + 260)) $((dy + 140))
sleep 0.5
xdotool click 1
sleep 2
import -window root "$work/screen.png"
[ -n "$shot_file" ] && cp "$work/screen.png" "$shot_file"
xdotool mousemove $((dx + 584)) $((dy + 23)) click 1
out="$work/photos/Export"
i=0
until [ -f "$out/p1.jpg" ] && [ -f "$out/p2.jpg" ] && [ -f "$out/p3.jpg" ]; do
  i=$((i + 1))
  [ $i -lt 600 ] || fail "the three pictures were not exported within 60 s: $(ls "$out" 2>&1)"
  sleep 0.1
done
sleep 1
for check in "p1 800 600 75" "p2 450 600 75" "p3 800 600 75"; do
  set -- $check
  got=$(identify -format "%m %w %h %Q" "$out/$1.jpg")
  [ "$got" = "JPEG $2 $3 $4" ] || fail "$1.jpg is \"$got\", not \"JPEG $2 $3 $4\""
done
[ "$(ls "$out" | wc -l)" = 3 ] || fail "the export folder holds more than the three pictures: $(ls "$out")"
kill -TERM "$pid"
finish_program SIGTERM
echo "three photos exported with the E-mail profile into $out"
exit 0
