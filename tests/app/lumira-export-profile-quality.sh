#!/bin/sh
# The main window's Export button on a selected photo, on a virtual X
# server, once for each of three main profiles of the export dialog:
# "Large", "Internet" and "Best quality", each chosen by its button and
# told by its description. Each export is a JPEG of its profile's size and
# quality: 1600 x 1200 at 90, 1024 x 768 at 80, the photo's own 2000 x
# 1500 at 95.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb timeout xdotool import convert identify -- "$@"

program_home photos
convert -size 2000x1500 -seed 7 plasma:fractal -quality 92 "$work/photos/P.jpg"
# The offered folder stands there from the start: made by the first
# export, it would reload the list and take the selection away from P.
mkdir "$work/photos/Export"

main_layout
drawn_within() { awk -F'\t' -v t="$1" 'index($2, t) { found = 1 } END { exit !found }' "$texts" 2>/dev/null; }
out="$work/photos/Export/P.jpg"
exported() { [ -f "$out" ] && convert -regard-warnings "$out" null: 2>/dev/null; }

text_log
start_program -x "$work/photos/P.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$main")"
mx=$X my=$Y
wait_until "the list to show the folder and the photo" status_line_like "2 Files/Folders | *"
wait_idle
# The folder comes first, P second.
xdotool mousemove $((mx + left + 57 + 108)) $((my + top + 63)) click 1
wait_until "the click to select P" status_line_like "*| P.jpg"
wait_idle
# name, the profile's button (its row among the four), the start of its
# description, the export's size and quality.
printf '%s\n' "Large 4 Large_pictures 1600 1200 90" "Internet 2 The_photos_are_reduced 1024 768 80" \
  "Best 1 The_photos_keep_their_size 2000 1500 95" >"$work/profiles"
while read -r name row description pw ph pq; do
  description=$(echo "$description" | tr _ ' ')
  : >"$texts"
  xdotool mousemove $((mx + 58)) $((my + 37)) click 1
  wait_named Export "the Export button to open the export dialog for $name"
  dialog=$named
  wait_drawn "$dialog" "the export dialog"
  eval "$(xdotool getwindowgeometry --shell "$dialog")"
  dx=$X dy=$Y
  # The four main profiles' buttons stand one above the other, 18 pixels
  # apart, over "Add. profiles".
  : >"$texts"
  point_and_click $((dx + 30)) $((dy + 103 - 18 * (5 - row)))
  wait_until "the $name profile to be described" drawn_within "$description"
  point_and_click $((dx + 584)) $((dy + 23))
  holds exported || fail "the photo was not exported with the $name profile: $(ls "$work/photos/Export" 2>&1)"
  got=$(identify -format "%m %w %h %Q" "$out")
  [ "$got" = "JPEG $pw $ph $pq" ] || fail "the $name export is \"$got\", not \"JPEG $pw $ph $pq\""
  echo "$name: $got"
  mv "$out" "$work/$name.jpg"
  holds no_other || fail "the export dialog stayed open after the $name export"
done <"$work/profiles"
kill -TERM "$pid"
finish_program SIGTERM
echo "Large, Internet and Best quality exported at 90, 80 and 95"
exit 0
