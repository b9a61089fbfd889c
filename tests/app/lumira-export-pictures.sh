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
  holds titled "$1" || fail "the window \"$1\" did not open"
  other=$named
  xdotool windowfocus --sync "$other" 2>/dev/null || true
}
# drawn_within TEXT: some window drew a text that holds TEXT.
drawn_within() { awk -F'\t' -v t="$1" 'index($2, t) { found = 1 } END { exit !found }' "$texts" 2>/dev/null; }
tile() { echo "$((X + left + 57 + 108 * $1)) $((Y + row_top + 63))"; }

text_log
start_program -x "$work/photos/p1.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$main")"
mx=$X my=$Y
wait_until "the list to show the three photos" status_line_like "3 Files/Folders | *"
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
# Where it stands once it is centred and drawn.
wait_drawn "$other" "the export dialog"
eval "$(xdotool getwindowgeometry --shell "$other")"
dx=$X dy=$Y
echo "export dialog at $dx,$dy ${WIDTH}x$HEIGHT"
# "Add. profiles" describes its first profile, "Thumbnails"; then the
# second of them, "E-mail", from its list.
: >"$texts"
point_and_click $((dx + 30)) $((dy + 103))
wait_until "\"Add. profiles\" to describe its first profile" drawn_within "Tiny previews of 160 x 120 pixels."
: >"$texts"
point_and_click $((dx + 215)) $((dy + 104))
wait_until "the profile box to open its list" text_drawn "E-mail"
# The open list below the box: "Thumbnails", then "E-mail".
: >"$texts"
point_and_click $((dx + 260)) $((dy + 140))
wait_until "the E-mail profile to be described" drawn_within "Pictures of 800 x 600 pixels"
import -window root "$work/screen.png"
[ -n "$shot_file" ] && cp "$work/screen.png" "$shot_file"
xdotool mousemove $((dx + 584)) $((dy + 23)) click 1
out="$work/photos/Export"
three_exported() { [ -f "$out/p1.jpg" ] && [ -f "$out/p2.jpg" ] && [ -f "$out/p3.jpg" ]; }
holds three_exported || fail "the three pictures were not exported: $(ls "$out" 2>&1)"
# Each picture is written beside and renamed into place: once there, it is
# whole.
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
