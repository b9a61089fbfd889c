#!/bin/sh
# The video monitor on a virtual X server: photo P (plasma, 1600 x 1200)
# opened from the explorer; the monitor key (V, the main window's command
# 34223) shows a window without caption whose picture, in the skin's
# interior, is P (ImageMagick's own scale of P, RMSE below 0.05); a drag
# on its free background moves it; "Exit" hides it, and the key shows it
# again where it was; the console switch docks the transport console under
# it (a window of its own, as wide as the monitor), which follows the drag,
# goes with Exit, comes back with the monitor and goes with its own Close;
# "View" > "(640 x 480)" makes the picture 640 x 480,
# and Exit, moved with the frame, hides it again; a double click on its
# picture switches to full screen. Exits 77 (skipped) when
# the virtual server or the tools are missing.
set -u
program="$1"

xvfb_screen=1280x1000x24
. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb timeout xdotool import convert compare -- "$@"

program_home photos
export LUMIRA_DEBUG=1
convert -size 1600x1200 -seed 7 plasma:fractal "$work/photos/P.jpg"

start_program -x "$work/photos/P.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
main=$window
wait_idle

main_layout
wait_tiles 1 '$2 >= 60 && $3 >= 60'
open_tile $(tiles | sed -n 1p)
# The picture view shows P before the monitor takes it over.
wait_preview P

# The default skin's monitor: the picture at 8,34 of the window, 400 x 300
# at first; its buttons along the top.
interior_x=8 interior_y=34
rmse() { compare -metric RMSE "$1" "$2" null: 2>&1 | sed 's/.*(\(.*\)).*/\1/'; }
# exit_monitor WHAT: clicks Exit, at the right end of the strip, and waits
# until the monitor is hidden.
monitor_hidden() { [ -z "$(monitor_visible)" ]; }
exit_monitor() {
  point_and_click $((X + WIDTH - 20)) $((Y + 17))
  wait_until "Exit $1 to hide the monitor" monitor_hidden
}

xdotool key v
wait_monitor "the monitor key"
first_x=$X first_y=$Y
[ "$WIDTH" -eq 416 ] && [ "$HEIGHT" -eq 342 ] || fail "the monitor is $WIDTH x $HEIGHT, not the skin's 416 x 342"

# console_visible: the program's shown monitor console, or nothing.
console_visible() { xdotool search --all --onlyvisible --pid "$pid" --name '^VidMonAVConsole$' 2>/dev/null | head -n 1; }
# wait_console WHAT: waits for the console (in $console, its place in C_X,
# C_Y) to stand under the monitor at $X, $Y, $WIDTH wide and 56 high.
console_docked() {
  console=$(console_visible)
  [ -n "$console" ] || return 1
  eval "$(xdotool getwindowgeometry --shell "$console" | sed 's/^/C_/')"
  [ "$C_X" -eq "$X" ] && [ "$C_Y" -eq $((Y + HEIGHT)) ] && [ "$C_WIDTH" -eq "$WIDTH" ] && [ "$C_HEIGHT" -eq 56 ]
}
wait_console() {
  holds console_docked ||
    fail "$1: no console docked under the monitor at $X,$Y ${WIDTH}x$HEIGHT within $screen_wait s (${C_X:-?},${C_Y:-?} ${C_WIDTH:-?}x${C_HEIGHT:-?})"
}

# Its picture is P: the interior of a screenshot against P scaled to it.
threshold=0.05
# shows_p SIZE: the monitor's interior of SIZE (640x480) is P at that size.
shows_p() {
  [ -f "$work/expected-$1.png" ] || convert "$work/photos/P.jpg" -resize "$1!" "$work/expected-$1.png"
  import -window root "$work/screen.png" 2>/dev/null
  convert "$work/screen.png" -crop "$1+$((X + interior_x))+$((Y + interior_y))" +repage "$work/shown.png"
  difference=$(rmse "$work/shown.png" "$work/expected-$1.png")
  awk -v d="${difference:-1}" -v t="$threshold" 'BEGIN { exit !(d < t) }'
}
holds shows_p 400x300 || fail "the monitor did not show P within $screen_wait s (RMSE $difference)"
picture_result=$difference

# The console switch, the note right of the rotate buttons.
point_and_click $((X + 278)) $((Y + 17))
wait_console "the console switch"

# The free background of the top strip, right of the buttons, drags it. The
# release ends the drag: once the monitor stands 100 pixels right and down
# it may not move on (a drag that took the pointer's place from the moved
# window ran away with it).
drag $((X + 320)) $((Y + 17)) $((X + 420)) $((Y + 117))
moved_by_drag() {
  eval "$(xdotool getwindowgeometry --shell "$monitor")"
  [ $((X - first_x)) -eq 100 ] && [ $((Y - first_y)) -eq 100 ]
}
holds moved_by_drag || fail "the drag moved the monitor from $first_x,$first_y to $X,$Y, not by +100,+100"
moved_x=$X moved_y=$Y
wait_console "the drag"

# "Exit", at the right end of the strip, hides it and its console; the key
# brings both back where they were.
exit_monitor "on the first size"
[ -z "$(console_visible)" ] || fail "the console stayed on screen without the monitor"
xdotool key v
wait_monitor "the monitor key again"
[ "$X" -eq "$moved_x" ] && [ "$Y" -eq "$moved_y" ] || fail "the monitor came back at $X,$Y, not $moved_x,$moved_y"
wait_console "the monitor shown again"
# The console's own Close, at its right end, puts it away.
point_and_click $((C_X + 400)) $((C_Y + 16))
console_away() { [ -z "$(console_visible)" ]; }
wait_until "the console's Close to put it away" console_away

# "View" opens the size menu, a window more than the main window and the
# monitor; its second row is (640 x 480): the picture grows to 640 x 480
# inside the same frame.
windows_now() { others | wc -l; }
more_windows() { [ "$(windows_now)" -gt "$1" ]; }
before_menu=$(windows_now)
point_and_click $((X + 34)) $((Y + 17))
wait_until "View to open the size menu" more_windows "$before_menu"
xdotool key --delay 150 Down Down Return
grown() {
  eval "$(xdotool getwindowgeometry --shell "$monitor")"
  [ "$WIDTH" -eq 656 ] && [ "$HEIGHT" -eq 522 ]
}
holds grown || fail "(640 x 480) made the monitor $WIDTH x $HEIGHT, not 656 x 522"
# Exit moved with the frame's right edge and still hides it, once the
# grown frame is drawn with P filling its new picture.
holds shows_p 640x480 || fail "the grown monitor did not show P at 640 x 480 within $screen_wait s (RMSE $difference)"
exit_monitor "after the size change"

# A double click on its picture switches to full screen, which takes the
# picture from the monitor; Escape leaves it.
xdotool key v
wait_monitor "the monitor key a third time"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click --repeat 2 --delay 80 1
fullscreen_view || fail "a double click on the monitor's picture did not switch to full screen"
[ -z "$(monitor_visible)" ] || fail "the monitor stayed on screen over the full-screen view"
xdotool key Escape
fullscreen_left() { ! xdotool search --all --onlyvisible --pid "$pid" --name '^Fullscreen$' >/dev/null 2>&1; }
wait_until "Escape to leave full screen" fullscreen_left

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
echo "the monitor showed P (RMSE $picture_result), docked its console, moved by the drag with it, came back after Exit where it was, its console's Close put the console away, grew to 640 x 480 and Exit hid it again; a double click on it switched to full screen"
exit 0
