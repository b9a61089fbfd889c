#!/bin/sh
# A presentation in the explorer, on a virtual X server: the folder lists
# "show.gvp", and a double click on its tile opens it in the player beside
# the program, whose window takes the presentation's title; Escape ends
# the player. Chosen with a click and opened with Enter, it plays again.
# The program runs on throughout and ends cleanly.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"
make_show="$2"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb crudini timeout xdotool import convert -- "$@"

program_home shows made
"$make_show" "$work/made" >/dev/null || fail "the presentation was not written"
mv "$work/made/show.gvp" "$work/shows/show.gvp"
start_program -x "$work/shows/show.gvp"
main=$window
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_idle

# The folder's one tile, the first of the list, right of the folder tree.
main_layout
tile_x=$((X + left + 57))
tile_y=$((Y + 200))
wait_area_colours $((left + 10)) 150 100 100 6 100000 || fail "the presentation's tile did not appear"

# player: the window of another process titled as the presentation.
player() {
  for w in $(xdotool search --name '^Show$' 2>/dev/null); do
    [ "$(xdotool getwindowpid "$w" 2>/dev/null)" != "$pid" ] && echo "$w" && return
  done
}
# play HOW: waits for the player's window, then ends the player with
# Escape and waits for its window to go.
player_shown() { [ -n "$(player)" ]; }
player_gone() { [ -z "$(player)" ]; }
play() {
  wait_until "$1 to show a player window" player_shown
  xdotool windowfocus --sync "$(player)" 2>/dev/null || true
  xdotool key Escape
  wait_until "Escape to end the player" player_gone
  kill -0 "$pid" 2>/dev/null || fail "the program ended with the player"
}

xdotool mousemove "$tile_x" "$tile_y" click --repeat 2 --delay 80 1
play "a double click"
xdotool windowfocus --sync "$main" 2>/dev/null || true
xdotool mousemove "$tile_x" "$tile_y" click 1
xdotool key Return
play "Enter"
quit
echo "lumira: show.gvp opened from the explorer in the player: passed"
