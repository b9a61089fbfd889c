#!/bin/sh
# The file information dialog keeps to the desktop's work area: with the
# root window's _NET_WORKAREA leaving a panel along the top, the right and
# the bottom of the 800 x 600 screen, "Properties" in a song's context menu
# opens the dialog inside what is left (the display reads the work area
# from the X server, the dialog's placement asks for the work area of the
# list's monitor). Exits 77 (skipped) when the virtual server or the tools
# are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb crudini timeout xdotool xprop ffmpeg -- "$@"

program_home music
ffmpeg -loglevel error -f lavfi -i anullsrc=r=44100:cl=mono -t 1 -q:a 9 "$work/music/b.mp3" ||
  fail "ffmpeg made no MP3"

start_program -x "$work/music/b.mp3"
# The menu's catalogue entries come once a first start has made the
# catalogue: the keys below count them.
wait_idle
eval "$(xdotool getwindowgeometry --shell "$window")"
main_layout
# Left, top, width and height of the work area; the program's window keeps
# the server connection, so the root's property stays set.
area_left=0 area_top=40 area_width=700 area_height=500
xprop -root -format _NET_WORKAREA 32c -set _NET_WORKAREA "$area_left,$area_top,$area_width,$area_height" ||
  fail "xprop set no work area"

menu() {
  for w in $(others); do
    [ -z "$(xdotool getwindowname "$w" 2>/dev/null)" ] || continue
    eval "$(xdotool getwindowgeometry --shell "$w" | sed 's/^/M/')"
    [ "$MHEIGHT" -ge 100 ] && [ "$MHEIGHT" -lt 400 ] && echo "$w" && return
  done
}
menu_shown() { [ -n "$(menu)" ]; }
# The song is the first tile; Down then Up reach the menu's last entry,
# two more Up "Properties" (past "Rebuild preview pictures").
again_at_rest "the song's tile to show its context menu" menu_shown point_and_click $((X + left + 57)) $((Y + top + 57)) 3
xdotool key --delay 150 Down Up Up Up Return
wait_named "Properties of..." "\"Properties\" in the song's context menu"
eval "$(xdotool getwindowgeometry --shell "$named" | sed 's/^/D/')"
echo "dialog at ${DX},${DY} size ${DWIDTH}x${DHEIGHT}; list right of x=$((X + left))"
[ "$DX" -ge "$area_left" ] && [ "$DY" -ge "$area_top" ] &&
  [ $((DX + DWIDTH)) -le $((area_left + area_width)) ] && [ $((DY + DHEIGHT)) -le $((area_top + area_height)) ] ||
  fail "the dialog (${DWIDTH}x${DHEIGHT} at ${DX},${DY}) lies outside the work area ${area_width}x${area_height} at ${area_left},${area_top}"
xdotool key Escape
wait_no_other "file information dialog"

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
echo "the file information dialog opened inside the work area"
exit 0
