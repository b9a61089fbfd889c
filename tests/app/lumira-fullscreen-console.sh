#!/bin/sh
# The full-screen view's audio console on a virtual X server, with SDL's
# "disk" sound driver: a folder holds photo P (plasma, 1600 x 1200) and a
# 60 s 440 Hz MP3 made by ffmpeg; a double-click on the song's tile plays
# it, P opened from the explorer and double-clicked covers the screen, and
# with the song loaded the console stands above the bottom bar. Its buttons
# are the main window's: "MasterEQ" opens the equaliser and "Stop" stops
# the song (the program's log says so). Before each click the mouse rests
# at the bottom edge, which brings the bars and the console back after the
# pause took them. Then the mouse over the picture takes the bars away and
# resting it on the top edge brings the top bar back. Exits 77 (skipped)
# when the virtual server or the tools are missing.
set -u
program="$1"

xvfb_screen=1280x1000x24
. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb timeout xdotool ffmpeg import convert -- "$@"

program_home photos
convert -size 1600x1200 -seed 7 plasma:fractal "$work/photos/P.jpg"
ffmpeg -loglevel error -f lavfi -i sine=frequency=440:duration=60 -c:a libmp3lame "$work/photos/song.mp3" ||
  fail "ffmpeg made no song"
export LUMIRA_DEBUG=1
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/output.raw"

start_program -x "$work/photos/P.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
main_x=$X main_y=$Y main_width=$WIDTH main_height=$HEIGHT
wait_idle
main_layout
# The photo's tile and the song's, in name order.
wait_tiles 2 '$2 >= 20 && $3 >= 20'
open_tile $(tiles | sed -n 2p)
wait_logged "main window: plays " || fail "the double-click on the song's tile played nothing"
grep -F "main window: plays " "$work/err" | grep -q 'song.mp3' || fail "another file played"

open_tile $(tiles | sed -n 1p)
wait_preview P
xdotool mousemove $((main_x + left + (main_width - left) / 2)) $(((preview_top + preview_bottom) / 2)) \
  click --repeat 2 --delay 80 1
fullscreen_view || fail "no full-screen window came after the double-click on the picture"

# The console of the default skin: 720 x 56 at the left edge, above the
# 44 rows of the bottom bar.
screen_height=1000
console_top=$((screen_height - 44 - 56))
# The mouse rests on the picture above the middle: the equaliser the
# console opens stands centred on the screen.
bars_rest_x=640 bars_rest_y=250
# press X Y LOGGED WHAT: brings the console by the bottom edge, clicks it at
# X, Y (its own coordinates) and waits for the program's log to hold LOGGED.
press() {
  bars_away_then_back 1000 $((screen_height - 1)) "the bottom edge"
  point_and_click "$1" $((console_top + $2))
  wait_logged "$3" || fail "$4"
}
press 397 43 "main window: the equaliser opened" "the console's MasterEQ opened no equaliser"
press 57 21 "main window: the setups stopped" "the console's Stop did not stop the song"

# top_face: the mean grey of the top bar's Exit button (6-32 by 7-19),
# where the view is black above P without the bar.
top_face() {
  import -window root "$work/screen.png" 2>/dev/null
  convert "$work/screen.png" -crop 26x13+6+7 +repage -colorspace gray -format '%[fx:mean]' info:
}
face_is() { awk -v m="$(top_face)" "BEGIN { exit !($1) }"; }
xdotool mousemove --sync "$bars_rest_x" "$bars_rest_y"
wait_until "the bars to leave while the mouse rests on the picture" bars_are left
wait_until "the top bar's place to be painted black after the bars left" face_is 'm < 0.05'
bars_away_then_back 640 0 "the top edge"
wait_until "the top bar to be painted after the bars came" face_is 'm > 0.15'

end_by_sigterm
echo "with the song playing, the full-screen console stood above the bottom bar; its MasterEQ opened the equaliser and its Stop stopped the song; the top edge brought the top bar back; SIGTERM ended with 0"
exit 0
