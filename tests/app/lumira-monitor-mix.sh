#!/bin/sh
# Two sources mixed in the video monitor on a virtual X server: photo P
# opened from the explorer is source A; source B's menu, "Video file", and
# the file dialog make a blue clip with a white square moving across it
# (made by ffmpeg) source B, which the monitor shows mixed over P at half
# strength (the standard mix) and moving; the "Mix" button's dialog with
# "Blue box 1" and OK keys B's blue out, so that P shows alone again.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

xvfb_screen=1280x1000x24
. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb timeout xdotool import convert compare ffmpeg -- "$@"

program_home photos
convert -size 800x600 -seed 11 plasma:fractal "$work/photos/P.jpg"
mkdir -p "$work/clips"
# The square is 16 pixels of the clip's 320 x 240, too little to move the
# picture's measure; it crosses in 1.5 s, 8 pixels a frame. The clip runs
# longer than the check does on a loaded machine: one that ended stands
# still on its last frame.
ffmpeg -v error -f lavfi -i "color=c=0x0000FF:s=320x240:r=25:d=60" -f lavfi -i "color=c=white:s=16x16:r=25" \
  -filter_complex "[0][1]overlay=x='mod(n*8,304)':y=112:shortest=1" -c:v mpeg1video -q:v 2 "$work/clips/blue.mpg" ||
  fail "ffmpeg made no clip"

start_program -x "$work/photos/P.jpg"
main=$window
wait_idle

main_layout
wait_tiles 1 '$2 >= 60 && $3 >= 60'
open_tile $(tiles | sed -n 1p)
wait_preview P

show_monitor

# The handle in the middle of the bottom edge opens the panel, which is
# drawn before its buttons are used.
point_and_click $((mx + 208)) $((my + 338))
panel_open() {
  eval "$(xdotool getwindowgeometry --shell "$monitor")"
  [ "$HEIGHT" -eq 510 ]
}
wait_until "the handle to open the monitor's panel (510 rows high)" panel_open
wait_until "the monitor's panel to be drawn" area_colours_within 0 350 "$WIDTH" 150 8 100000000

rmse() { compare -metric RMSE "$1" "$2" null: 2>&1 | sed 's/.*(\(.*\)).*/\1/'; }
convert "$work/photos/P.jpg" -resize '400x300!' "$work/fitted.png"
convert "$work/fitted.png" \( -size 400x300 xc:'rgb(0,0,255)' \) -compose blend -define compose:args=50 -composite \
  "$work/mixed.png"
# interior FILE: the monitor's picture now.
interior() {
  import -window root "$work/screen.png" 2>/dev/null
  convert "$work/screen.png" -crop "400x300+$((mx + 8))+$((my + 34))" +repage "$1"
}
# wait_picture REFERENCE WHAT: waits for the monitor's interior to come
# within RMSE 0.06 of REFERENCE.
near_picture() {
  interior "$work/shown.png"
  difference=$(rmse "$work/shown.png" "$1")
  awk -v d="${difference:-1}" 'BEGIN { exit !(d < 0.06) }'
}
wait_picture() { holds near_picture "$1" || fail "$2: the picture stays at RMSE $difference from $1"; }
wait_picture "$work/fitted.png" "the monitor before B"

# Source B's menu, its sixth row "Video file": the file dialog, whose name
# field (its second row from the bottom, 59 pixels up) takes the clip.
# The menu is one more window of the program than the monitor and P's.
windows_now() { others | wc -l; }
more_windows() { [ "$(windows_now)" -gt "$1" ]; }
before_menu=$(windows_now)
point_and_click $((mx + 60)) $((my + 392))
wait_until "source B's button to open its menu" more_windows "$before_menu"
xdotool key --delay 150 Down Down Down Down Down Down Return
wait_title_like 'Load Video Setup' "\"Video file\" in source B's menu"
eval "$(xdotool getwindowgeometry --shell "$dialog")"
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
# The program takes the click and the keys after it in their order.
xdotool mousemove --window "$dialog" 250 $((HEIGHT - 59)) click 1 key End
n=0
while [ $n -lt 40 ]; do xdotool key BackSpace; n=$((n + 1)); done
xdotool type "$(printf 'C:%s' "$work/clips/blue.mpg" | tr / '\\')"
xdotool key Return
wait_picture "$work/mixed.png" "the blue clip as source B"
# The clip moves in the mix: its square comes to stand elsewhere, and again
# elsewhere (a film that stood after its first steps showed one change).
changed() { ! compare -metric AE -fuzz 10% "$1" "$2" null: 2>/dev/null; }
interior "$work/mix-1.png"
moved_from() { interior "$work/mix-now.png" && changed "$1" "$work/mix-now.png"; }
wait_until "the clip's square to move in the mix" moved_from "$work/mix-1.png"
cp "$work/mix-now.png" "$work/mix-2.png"
wait_until "the clip's square to move on in the mix" moved_from "$work/mix-2.png"

# "Mix": the mix dialog; "Blue box 1" (dialog units 10-110 across 220,
# row 4 of 13 units from 8 down 176) and OK key the blue out.
point_and_click $((mx + 376)) $((my + 360))
wait_title_like 'Mix settings' "the Mix button"
eval "$(xdotool getwindowgeometry --shell "$dialog")"
caption=20
click_at() {
  point_and_click $((X + $1 * WIDTH / 220)) $((Y + caption + $2 * (HEIGHT - caption) / 176))
}
# The program takes the tick before OK, in their order.
click_at 30 52
click_at 139 163
dialog_gone() { ! xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$dialog"; }
wait_until "OK to close the mix dialog" dialog_gone
wait_picture "$work/fitted.png" "Blue box 1"

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
echo "a blue clip as source B showed mixed over photo P at half strength; the mix dialog's Blue box 1 keyed it out"
exit 0
