#!/bin/sh
# Two sources mixed in the video monitor on a virtual X server: photo P
# opened from the explorer is source A; source B's menu, "Video file", and
# the file dialog make a blue clip source B, which the monitor shows mixed
# over P at half strength (the standard mix); the "Mix" button's dialog
# with "Blue box 1" and OK keys B's blue out, so that P shows alone again.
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
ffmpeg -v error -f lavfi -i "color=c=0x0000FF:s=320x240:r=25:d=20" -c:v mpeg1video -q:v 2 "$work/clips/blue.mpg" ||
  fail "ffmpeg made no clip"

start_program -x "$work/photos/P.jpg"
main=$window
wait_idle

main_layout
wait_tiles 1 '$2 >= 60 && $3 >= 60'
open_tile $(tiles | sed -n 1p)
wait_preview P

show_monitor

# The handle in the middle of the bottom edge opens the panel.
xdotool mousemove $((mx + 208)) $((my + 338)) sleep 0.3 click 1
i=0
while :; do
  eval "$(xdotool getwindowgeometry --shell "$monitor")"
  [ "$HEIGHT" -eq 510 ] && break
  i=$((i + 1))
  [ $i -lt 50 ] || fail "the handle left the monitor $HEIGHT rows high"
  sleep 0.1
done
sleep 2

rmse() { compare -metric RMSE "$1" "$2" null: 2>&1 | sed 's/.*(\(.*\)).*/\1/'; }
convert "$work/photos/P.jpg" -resize '400x300!' "$work/fitted.png"
convert "$work/fitted.png" \( -size 400x300 xc:'rgb(0,0,255)' \) -compose blend -define compose:args=50 -composite \
  "$work/mixed.png"
# wait_picture REFERENCE WHAT: up to 20 s for the monitor's interior to
# come within RMSE 0.06 of REFERENCE.
wait_picture() {
  i=0
  while :; do
    import -window root "$work/screen.png" 2>/dev/null
    convert "$work/screen.png" -crop "400x300+$((mx + 8))+$((my + 34))" +repage "$work/shown.png"
    difference=$(rmse "$work/shown.png" "$1")
    awk -v d="${difference:-1}" 'BEGIN { exit !(d < 0.06) }' && break
    i=$((i + 1))
    [ $i -lt 40 ] || fail "$2: the picture stays at RMSE $difference from $1"
    sleep 0.5
  done
}
wait_picture "$work/fitted.png" "the monitor before B"

# Source B's menu, its sixth row "Video file": the file dialog, whose name
# field (its second row from the bottom, 59 pixels up) takes the clip.
xdotool mousemove $((mx + 60)) $((my + 392)) sleep 0.3 click 1 sleep 1 key --delay 150 Down Down Down Down Down Down Return
wait_title_like 'Load Video Setup' "\"Video file\" in source B's menu"
eval "$(xdotool getwindowgeometry --shell "$dialog")"
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
xdotool mousemove --window "$dialog" 250 $((HEIGHT - 59)) click 1 sleep 0.3 key End
n=0
while [ $n -lt 40 ]; do xdotool key BackSpace; n=$((n + 1)); done
xdotool type "$(printf 'C:%s' "$work/clips/blue.mpg" | tr / '\\')"
xdotool key Return
wait_picture "$work/mixed.png" "the blue clip as source B"

# "Mix": the mix dialog; "Blue box 1" (dialog units 10-110 across 220,
# row 4 of 13 units from 8 down 176) and OK key the blue out.
xdotool mousemove $((mx + 376)) $((my + 360)) sleep 0.3 click 1
wait_title_like 'Mix settings' "the Mix button"
eval "$(xdotool getwindowgeometry --shell "$dialog")"
caption=20
click_at() {
  xdotool mousemove $((X + $1 * WIDTH / 220)) $((Y + caption + $2 * (HEIGHT - caption) / 176)) sleep 0.3 click 1
}
click_at 30 52
sleep 0.5
click_at 139 163
i=0
while xdotool getwindowname "$dialog" >/dev/null 2>&1 && [ -n "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep "^$dialog\$")" ]; do
  i=$((i + 1))
  [ $i -lt 100 ] || fail "OK did not close the mix dialog"
  sleep 0.1
done
wait_picture "$work/fitted.png" "Blue box 1"

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
echo "a blue clip as source B showed mixed over photo P at half strength; the mix dialog's Blue box 1 keyed it out"
exit 0
