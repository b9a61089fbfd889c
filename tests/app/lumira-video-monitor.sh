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
# up to 5 s until the monitor is hidden.
exit_monitor() {
  xdotool mousemove $((X + WIDTH - 20)) $((Y + 17)) sleep 0.2 click 1
  i=0
  while [ -n "$(monitor_visible)" ]; do
    i=$((i + 1))
    [ $i -lt 50 ] || fail "Exit $1 did not hide the monitor"
    sleep 0.1
  done
}

xdotool key v
wait_monitor "the monitor key"
first_x=$X first_y=$Y
[ "$WIDTH" -eq 416 ] && [ "$HEIGHT" -eq 342 ] || fail "the monitor is $WIDTH x $HEIGHT, not the skin's 416 x 342"

# console_visible: the program's shown monitor console, or nothing.
console_visible() { xdotool search --all --onlyvisible --pid "$pid" --name '^VidMonAVConsole$' 2>/dev/null | head -n 1; }
# wait_console WHAT: up to 10 s for the console (in $console, its place in
# C_X, C_Y) to stand under the monitor at $X, $Y, $WIDTH wide and 56 high.
wait_console() {
  i=0
  while :; do
    console=$(console_visible)
    if [ -n "$console" ]; then
      eval "$(xdotool getwindowgeometry --shell "$console" | sed 's/^/C_/')"
      [ "$C_X" -eq "$X" ] && [ "$C_Y" -eq $((Y + HEIGHT)) ] && [ "$C_WIDTH" -eq "$WIDTH" ] && [ "$C_HEIGHT" -eq 56 ] &&
        return 0
    fi
    i=$((i + 1))
    [ $i -lt 100 ] ||
      fail "$1: no console docked under the monitor at $X,$Y ${WIDTH}x$HEIGHT (${C_X:-?},${C_Y:-?} ${C_WIDTH:-?}x${C_HEIGHT:-?})"
    sleep 0.1
  done
}

# Its picture is P: the interior of a screenshot against P scaled to it.
threshold=0.05
i=0
while :; do
  import -window root "$work/screen.png" 2>/dev/null
  convert "$work/screen.png" -crop "400x300+$((X + interior_x))+$((Y + interior_y))" +repage "$work/shown.png"
  convert "$work/photos/P.jpg" -resize '400x300!' "$work/expected.png"
  difference=$(rmse "$work/shown.png" "$work/expected.png")
  awk -v d="$difference" -v t="$threshold" 'BEGIN { exit !(d < t) }' && break
  i=$((i + 1))
  [ $i -lt 40 ] || fail "the monitor did not show P within 20 s (RMSE $difference)"
  sleep 0.5
done
picture_result=$difference

# The console switch, the note right of the rotate buttons.
xdotool mousemove $((X + 278)) $((Y + 17)) sleep 0.2 click 1
wait_console "the console switch"

# The free background of the top strip, right of the buttons, drags it.
drag $((X + 320)) $((Y + 17)) $((X + 420)) $((Y + 117))
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$monitor")"
[ $((X - first_x)) -eq 100 ] && [ $((Y - first_y)) -eq 100 ] ||
  fail "the drag moved the monitor from $first_x,$first_y to $X,$Y, not by +100,+100"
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
xdotool mousemove $((C_X + 400)) $((C_Y + 16)) sleep 0.2 click 1
i=0
while [ -n "$(console_visible)" ]; do
  i=$((i + 1))
  [ $i -lt 50 ] || fail "the console's Close did not put it away"
  sleep 0.1
done

# "View" opens the size menu; its second row is (640 x 480): the picture
# grows to 640 x 480 inside the same frame.
xdotool mousemove $((X + 34)) $((Y + 17)) sleep 0.2 click 1
sleep 1
xdotool key --delay 150 Down Down Return
i=0
while :; do
  eval "$(xdotool getwindowgeometry --shell "$monitor")"
  [ "$WIDTH" -eq 656 ] && [ "$HEIGHT" -eq 522 ] && break
  i=$((i + 1))
  [ $i -lt 50 ] || fail "(640 x 480) made the monitor $WIDTH x $HEIGHT, not 656 x 522"
  sleep 0.1
done
# Exit moved with the frame's right edge and still hides it.
sleep 1
exit_monitor "after the size change"

# A double click on its picture switches to full screen, which takes the
# picture from the monitor; Escape leaves it.
xdotool key v
wait_monitor "the monitor key a third time"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click --repeat 2 --delay 80 1
fullscreen_view || fail "a double click on the monitor's picture did not switch to full screen"
[ -z "$(monitor_visible)" ] || fail "the monitor stayed on screen over the full-screen view"
xdotool key Escape
i=0
while xdotool search --all --onlyvisible --pid "$pid" --name '^Fullscreen$' >/dev/null 2>&1; do
  i=$((i + 1))
  [ $i -lt 100 ] || fail "Escape did not leave full screen"
  sleep 0.1
done

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
echo "the monitor showed P (RMSE $picture_result), docked its console, moved by the drag with it, came back after Exit where it was, its console's Close put the console away, grew to 640 x 480 and Exit hid it again; a double click on it switched to full screen"
exit 0
