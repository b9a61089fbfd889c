#!/bin/sh
# Renaming photos by a mask on a virtual X server: three photos with their
# edit files, all selected in the explorer; Edit > Multiple rename... opens
# the dialog, the mask "Trip [C]" is typed with one counter digit, and
# "Start!" gives "Trip 1.jpg" to "Trip 3.jpg", each photo's edit file renamed
# with it. Every text drawn fits its place. The second argument, when given, receives a screenshot of the
# dialog with its preview.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"
shot="${2:-}"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb timeout xdotool import convert md5sum -- "$@"

program_home photos
for i in 1 2 3; do
  convert -size 320x240 plasma:fractal "$work/photos/p$i.jpg"
  printf '[Description]\nComment=photo %s\n' "$(md5sum <"$work/photos/p$i.jpg" | cut -c1-32)" >"$work/photos/p$i.jpx"
done

text_log
start_program -x "$work/photos/p1.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$window")"

# The list area starts at $left, $top (main_layout); the first tile's
# picture lies 60 below its top. Waits for the thumbnails, then selects the
# first tile and all the others with it.
main_layout
wait_area_colours $((left + 8)) $((top + 4)) 100 100 2000 100000000 || fail "the thumbnails did not appear"
# The list takes the keys once the click has given it the focus; under
# load that takes a moment.
xdotool mousemove $((X + left + 57)) $((Y + top + 57)) click 1
wait_until "the click to select p1.jpg" status_line_like "* | p1.jpg"
xdotool key ctrl+a
# With more than one selected the line names none of them.
three_selected() {
  case "$(status_line)" in "3 Files/Folders | * | * | "*) return 1 ;; "3 Files/Folders | "*) return 0 ;; esac
  return 1
}
wait_until "Ctrl+A to select the three photos" three_selected

# Edit on the menu bar (the second button, 52 to 102 pixels into the bar,
# which lies 90 pixels into the caption row), the explorer's own menu for
# the selection: after the four views, Cut, Copy, Insert (greyed, but the
# arrows stop on it), Delete and Rename comes the tenth.
open_menu 167 Edit
xdotool key Down Down Down Down Down Down Down Down Down Down Return
holds titled "Multiple rename" || fail "Edit > Multiple rename... opened no dialog"
dialog=$named

# The mask edit has the keys with its text selected: typing replaces it.
# Tab leads to the counter's start, then to its width.
xdotool type --delay 60 "Trip [C]"
xdotool key Tab Tab End shift+Home
xdotool type "1"
# The preview paints its rows one by one: the screenshot waits until the
# list area (the left two thirds of the dialog, below its help texts) shows
# text.
preview_shown() {
  import -window root "$shot"
  n=$(convert "$shot" -crop "$((WIDTH * 2 / 3))x$((HEIGHT / 3))+$((X + 10))+$((Y + HEIGHT / 4))" +repage \
    -format "%k" info: 2>/dev/null || echo 0)
  [ "$n" -ge 40 ]
}
if [ -n "$shot" ]; then
  eval "$(xdotool getwindowgeometry --shell "$dialog")"
  holds preview_shown || fail "the preview did not show"
fi
# Every text drawn fits its place: the dialog's long help breaks at its
# words over its lines, the counter's labels stand whole. (The skinned
# labels draw off the screen first, so the log does not name their window.)
wait_until "the dialog to draw its counter's labels" drawn_after 0 "" "Characters:"
cut=$(cut_texts "$texts")
[ -z "$cut" ] || fail "texts do not fit their places:
$cut"
xdotool key Return

# The last photo's edit file is renamed just after the photo itself.
last_renamed() { [ -e "$work/photos/Trip 3.jpg" ] && [ -e "$work/photos/Trip 3.jpx" ]; }
holds last_renamed
# The folder's thumbnail cache aside.
names=$(cd "$work/photos" && ls | grep -v '^Cache\.rvc3$' | tr '\n' ' ')
[ "$names" = "Trip 1.jpg Trip 1.jpx Trip 2.jpg Trip 2.jpx Trip 3.jpg Trip 3.jpx " ] ||
  fail "after Start! the folder holds: $names"
for i in 1 2 3; do
  grep -q "photo $(md5sum <"$work/photos/Trip $i.jpg" | cut -c1-32)" "$work/photos/Trip $i.jpx" ||
    fail "Trip $i.jpx is not the edit file of the photo renamed to Trip $i.jpg"
done

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
echo "Edit > Multiple rename... renames the selected photos by the typed mask, their edit files with them"
exit 0
