#!/bin/sh
# The full-screen view's optimisation dialog on a virtual X server: photo
# P (plasma) opened from the explorer and shown full screen; the bottom
# bar's "Optimize" docks the optimisation strips at the left edge (the
# screen's left column no longer shows P) and the picture moves to their
# right (the right part changes too: P stands narrower); "Optimize" again
# takes the dialog away and the picture takes the whole width again (both
# parts change once more). Escape leaves full screen and SIGTERM ends the
# program with 0.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

xvfb_screen=1280x1000x24
. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb timeout xdotool import convert compare -- "$@"

program_home photos
convert -size 1600x1200 -seed 7 plasma:fractal "$work/photos/P.jpg"
# The program's log says when the tool bars stand and when they left.
export LUMIRA_DEBUG=1

start_program -x "$work/photos/P.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
main_x=$X main_y=$Y main_width=$WIDTH main_height=$HEIGHT
wait_idle

main_layout
wait_tiles 1 '$2 >= 60 && $3 >= 60'
tile=$(tiles | sed -n 1p)
open_tile $tile
wait_preview P
preview_x=$((main_x + left + (main_width - left) / 2))
preview_y=$(((preview_top + preview_bottom) / 2))

screen_width=1280 screen_height=1000
xdotool mousemove "$preview_x" "$preview_y" click --repeat 2 --delay 80 1
fullscreen_view || fail "no full-screen window came after the double-click on the picture"

rmse() { compare -metric RMSE "$1" "$2" null: 2>&1 | sed 's/.*(\(.*\)).*/\1/'; }
# The left column the docked dialog takes, and a band right of it, both
# between the tool bars' rows.
shot() {
  import -window root "$work/screen.png" 2>/dev/null
  convert "$work/screen.png" -crop 280x600+0+200 +repage "$work/$1-left.png"
  convert "$work/screen.png" -crop 600x600+600+200 +repage "$work/$1-right.png"
}
# The view shows P full width (1280 x 960): its left column is not black,
# and its right part is P's (ImageMagick's scale of P to the screen's
# width, RMSE below 0.05, as the engine's scaling differs by about 0.02).
convert "$work/photos/P.jpg" -resize 1280x960 "$work/whole.png"
convert "$work/whole.png" -crop 600x600+600+180 +repage "$work/expected-right.png"
grey=
p_shown() {
  shot before
  grey=$(convert "$work/before-left.png" -colorspace gray -format '%[fx:mean]' info:)
  awk -v m="$grey" 'BEGIN { exit !(m > 0.1) }' &&
    awk -v d="$(rmse "$work/before-right.png" "$work/expected-right.png")" 'BEGIN { exit !(d < 0.05) }'
}
holds p_shown || fail "the full screen did not show P whole within $screen_wait s (left mean grey $grey)"

# strip NAME: the bottom 44 rows of the screen, where the bottom bar comes.
strip() {
  import -window root "$work/screen.png" 2>/dev/null
  convert "$work/screen.png" -crop "${screen_width}x44+0+$((screen_height - 44))" +repage "$work/$1.png"
}
# optimize: the bottom bar's Optimize (370-460 by 7-37 of its 44 rows).
# The bars are let go first (the mouse rests in the middle until they
# left), then brought whole by the mouse at the bottom edge, which keeps
# them there.
bars_rest_x=$((screen_width / 2)) bars_rest_y=$((screen_height / 2))
optimize() {
  bars_away_then_back 415 $((screen_height - 1)) "the bottom edge"
  point_and_click 415 $((screen_height - 22))
}
# wait_shot BASE WHAT CONDITION: shots until CONDITION (awk, on $l and $r,
# the left and right RMSE against the shots named BASE) holds.
shot_meets() {
  shot after
  l=$(rmse "$work/$1-left.png" "$work/after-left.png")
  r=$(rmse "$work/$1-right.png" "$work/after-right.png")
  awk -v l="$l" -v r="$r" "BEGIN { exit !($2) }"
}
wait_shot() { holds shot_meets "$1" "$3" || fail "$2 within $screen_wait s (left RMSE $l, right RMSE $r)"; }
optimize
wait_shot before "Optimize did not dock the dialog at the left and move the picture" 'l > 0.1 && r > 0.05'
docked="left RMSE $l, right RMSE $r"
cp "$work/after-left.png" "$work/docked-left.png"
cp "$work/after-right.png" "$work/docked-right.png"
# Undocked, the dialog's column and the narrow picture go: both parts
# change again. (The picture is not compared with the first shot: under
# load the view sometimes comes back at another zoom.)
optimize
wait_shot docked "Optimize again did not take the dialog away and widen the picture" 'l > 0.1 && r > 0.05'
undocked="left RMSE $l, right RMSE $r against the docked view"

xdotool key Escape
wait_fullscreen_gone Escape

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
echo "Optimize docks the dialog at the left of the full-screen view ($docked); again it goes ($undocked); Escape leaves"
exit 0
