#!/bin/sh
# The full-screen view's context menu on a virtual X server: photos P and
# Q (plasma of two seeds, 1600 x 1200) in a folder; P opened from the
# explorer and shown full screen (the screen compared with ImageMagick's
# own scale of each photo: P, RMSE below 0.05); a right click on the
# picture opens the menu, whose "Change page via mouse-click" turns the
# click mode on ("Fullscreen"/"UseButtonsForSelect" reads 1 at the end);
# in that mode a right press held down opens the menu; its "Close
# slideshow monitor" leaves the full screen. Exits 77 (skipped) when the
# virtual server or the tools are missing.
set -u
program="$1"

xvfb_screen=1280x1000x24
. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb crudini timeout xdotool import convert compare -- "$@"

program_home photos
seed=7
for name in P Q; do
  convert -size 1600x1200 -seed $seed plasma:fractal "$work/photos/$name.jpg"
  seed=$((seed + 1))
done

start_program -x "$work/photos/P.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
main_x=$X main_y=$Y main_width=$WIDTH main_height=$HEIGHT
wait_idle

main_layout
wait_tiles 2 '$2 >= 60 && $3 >= 60'
open_tile $(tiles | sed -n 1p)

# The preview above the strip; its middle in $preview_x, $preview_y.
wait_preview P
preview_x=$((main_x + left + (main_width - left) / 2))
preview_y=$(((preview_top + preview_bottom) / 2))

screen_width=1280 screen_height=1000
xdotool mousemove "$preview_x" "$preview_y" click --repeat 2 --delay 80 1
fullscreen_view || fail "no full-screen window came after the double-click on the picture"

rmse() { compare -metric RMSE "$1" "$2" null: 2>&1 | sed 's/.*(\(.*\)).*/\1/'; }
# shown_photo: the photo the screen shows, the one of P and Q near to
# what is not black on the screen, in $photo (empty while none is near).
threshold=0.05
shown_photo() {
  photo= nearest=
  import -window root "$work/screen.png" 2>/dev/null
  set -- $(convert "$work/screen.png" -fuzz 1% -trim -format '%w %h %X %Y' info: 2>/dev/null)
  [ "$#" -eq 4 ] && [ "$1" -gt 400 ] && [ "$2" -gt 300 ] || return 1
  convert "$work/screen.png" -crop "${1}x${2}+${3#+}+${4#+}" +repage "$work/shown.png"
  for name in P Q; do
    convert "$work/photos/$name.jpg" -resize "${1}x${2}!" "$work/expected.png"
    difference=$(rmse "$work/shown.png" "$work/expected.png")
    if awk -v d="$difference" -v t="$threshold" 'BEGIN { exit !(d < t) }'; then
      photo=$name nearest=$difference
      return 0
    fi
  done
  return 1
}
# wait_photo NAME WHAT: waits until the screen shows NAME.
shows_photo() { shown_photo && [ "$photo" = "$1" ]; }
wait_photo() { holds shows_photo "$1" || fail "$2 (the screen shows '${photo:-none}')"; }
visible() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l; }
more_windows() { [ "$(visible)" -gt "$windows" ]; }
menu_gone() { [ "$(visible)" -le "$windows" ]; }
# menu_keys KEYS...: a right click on the picture, then, once the menu
# stands, the keys.
menu_keys() {
  windows=$(visible)
  xdotool mousemove $((screen_width / 2)) $((screen_height / 2)) click 3
  holds more_windows || fail "a right click on the full-screen picture showed no menu"
  xdotool key --delay 150 "$@"
}

wait_photo P "the full screen did not show P"
# The fourth item: "Change page via mouse-click".
menu_keys Down Down Down Down Return
wait_until "the menu to close after its change-page item" menu_gone
# In that mode a short right click pages; a right press held half a second
# opens the menu while the button is still down. Its first item, "Close
# slideshow monitor", leaves the full screen.
# The menu opens under the pointer there: its first row is clicked.
xdotool search --onlyvisible --pid "$pid" 2>/dev/null | sort >"$work/before.txt"
xdotool mousemove $((screen_width / 2)) $((screen_height / 2)) mousedown 3
new_window() {
  menu=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | sort | comm -13 "$work/before.txt" - | head -n 1)
  [ -n "$menu" ]
}
holds new_window || fail "a held right press in the change-page mode showed no menu"
eval "$(xdotool getwindowgeometry --shell "$menu")"
xdotool mousemove $((X + 20)) $((Y + 8)) click 1
xdotool mouseup 3
holds fullscreen_gone || fail "the menu's Close slideshow monitor did not leave the full screen"

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
mode=$(crudini --get "$XDG_DATA_HOME/lumira/common/Tavik/C_app/UserData/lumira.ini" Fullscreen UseButtonsForSelect \
  2>/dev/null)
[ "$mode" = 1 ] || fail "Fullscreen/UseButtonsForSelect is '$mode', not 1, after the menu turned it on"
echo "a right click on P in full screen (RMSE $nearest) opened its menu; the change-page switch set UseButtonsForSelect to 1, after which a held right press opened the menu; Close slideshow monitor left"
exit 0
