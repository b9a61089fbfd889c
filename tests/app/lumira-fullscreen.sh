#!/bin/sh
# The full-screen view on a virtual X server: photo P (plasma, 1600 x 1200)
# opened from the explorer, a double-click on its picture covers the screen
# with a window of the screen's size whose centre is P (ImageMagick's own
# scale of P, RMSE below 0.05); the first time its tool bars show at once,
# the top one with the face of its buttons and P's zoom (80 %, its fit to
# the screen), and "Exit" leaves, after which
# "Setup"/"FullscreenToolbarShown" reads 1; the second time they are
# hidden, the mouse at the bottom edge brings the bottom bar, and "Exit"
# leaves again (after the bar's Zoom menu changed the zoom); the third
# time Escape leaves. Exits 77 (skipped) when the
# virtual server or the tools are missing.
set -u
program="$1"

xvfb_screen=1280x1000x24
. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb crudini timeout xdotool import convert compare -- "$@"

program_home photos
convert -size 1600x1200 -seed 7 plasma:fractal "$work/photos/P.jpg"
# The program's log says when the tool bars stand and when they left; its
# text log what the bars say.
export LUMIRA_DEBUG=1
text_log

start_program -x "$work/photos/P.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
main_x=$X main_y=$Y main_width=$WIDTH main_height=$HEIGHT
wait_idle

main_layout
wait_tiles 1 '$2 >= 60 && $3 >= 60'
open_tile $(tiles | sed -n 1p)

# wait_main_preview WHEN: waits for the preview above the strip (after
# leaving full screen the main window shows it again, later on a loaded
# machine, and a double-click before then meets whatever stood there
# meanwhile); its middle in $preview_x, $preview_y. The main window's
# geometry is given again: the full-screen window's took its place.
wait_main_preview() {
  X=$main_x Y=$main_y WIDTH=$main_width HEIGHT=$main_height
  wait_preview "P $1"
  preview_x=$((main_x + left + (main_width - left) / 2))
  preview_y=$(((preview_top + preview_bottom) / 2))
}
wait_main_preview "at first"

screen_width=1280 screen_height=1000
# wait_fullscreen WHICH: waits for the program's full-screen window, in
# $view; it must cover the screen.
wait_fullscreen() {
  fullscreen_view || fail "no full-screen window came after the $1 double-click on the picture"
  eval "$(xdotool getwindowgeometry --shell "$view")"
  [ "$X $Y $WIDTH $HEIGHT" = "0 0 $screen_width $screen_height" ] ||
    fail "the full-screen window is $WIDTH x $HEIGHT at $X,$Y, not the screen's $screen_width x $screen_height"
}
wait_left() { wait_fullscreen_gone "$1"; }
# click_exit WHAT: clicks the top bar's Exit once the bars stand whole with
# the mouse at the top edge, which keeps them (the bars slide away after
# 5 s without use, on a loaded machine before a click could come).
click_exit() {
  bars_away_then_back "$exit_x" 0 "the top edge ($1)"
  wait_until "the top bar's face behind its Exit button ($1)" face_is 'm > 0.15'
  point_and_click "$exit_x" "$exit_y"
  wait_left "$1"
}
enter() {
  xdotool mousemove "$preview_x" "$preview_y" click --repeat 2 --delay 80 1
  wait_fullscreen "$1"
}
# strip NAME: the bottom 44 rows of the screen, as the bottom bar covers
# them.
strip() {
  import -window root "$work/screen.png" 2>/dev/null
  convert "$work/screen.png" -crop "${screen_width}x44+0+$((screen_height - 44))" +repage "$work/$1.png"
}
rmse() { compare -metric RMSE "$1" "$2" null: 2>&1 | sed 's/.*(\(.*\)).*/\1/'; }

# The exit button of the default skin's top bar, 6-32 by 7-33.
exit_x=19 exit_y=20

# top_face: the mean grey of the top bar's Exit button above the picture
# (rows 7-19, where the view is black without the bar's face).
top_face() {
  import -window root "$work/screen.png" 2>/dev/null
  convert "$work/screen.png" -crop 26x13+6+7 +repage -colorspace gray -format '%[fx:mean]' info:
}
face_is() { awk -v m="$(top_face)" "BEGIN { exit !($1) }"; }
bars_rest_x=$((screen_width / 2)) bars_rest_y=$((screen_height / 2))

# First: the tool bars stand at once, the top one with its face and
# buttons, and Exit leaves.
enter first
wait_until "the top bar's face behind its Exit button" face_is 'm > 0.15'
# P (1600 x 1200) fitted to the 1280 x 1000 screen stands at 80 %.
wait_until "the top bar to give P's zoom as 80 %" text_drawn "Zoom  80%"
click_exit "Exit on the first full screen"
shown=$(crudini --get "$(find "$XDG_DATA_HOME" -path '*UserData*' -prune -o -name lumira.ini -print | head -n 1)" \
  Setup FullscreenToolbarShown 2>/dev/null)
[ "$shown" = 1 ] || fail "Setup/FullscreenToolbarShown is '$shown', not 1, after the first full screen"

# Second: P fills the middle of the screen; the bars are hidden until the
# mouse rests at an edge.
wait_main_preview "after the first full screen"
xdotool mousemove "$preview_x" "$preview_y"
enter second
# The shown picture: what is not black on the screen; it stands in the
# middle and is P (compared with ImageMagick's own scale of P to its size).
# The engine's scaling differs from ImageMagick's by about 0.02 of the
# range in root mean square; 0.05 still tells P from anything else.
threshold=0.05
result=
shows_p() {
  import -window root "$work/screen.png" 2>/dev/null
  set -- $(convert "$work/screen.png" -fuzz 1% -trim -format '%w %h %X %Y' info: 2>/dev/null)
  [ "$#" -eq 4 ] && [ "$1" -gt 400 ] && [ "$2" -gt 300 ] || return 1
  shown_w=$1 shown_h=$2 shown_x=${3#+} shown_y=${4#+}
  convert "$work/screen.png" -crop "${shown_w}x${shown_h}+${shown_x}+${shown_y}" +repage "$work/shown.png"
  convert "$work/photos/P.jpg" -resize "${shown_w}x${shown_h}!" "$work/expected.png"
  difference=$(rmse "$work/shown.png" "$work/expected.png")
  result="$shown_w x $shown_h at $shown_x,$shown_y, RMSE $difference"
  awk -v d="$difference" -v t="$threshold" 'BEGIN { exit !(d < t) }'
}
holds shows_p || fail "the full screen did not show P within $screen_wait s (${result:-nothing shown})"
off_x=$((shown_x + shown_w / 2 - screen_width / 2)) off_y=$((shown_y + shown_h / 2 - screen_height / 2))
[ "${off_x#-}" -le 2 ] && [ "${off_y#-}" -le 2 ] || fail "P is not in the middle of the screen ($result)"
middle_result=$result
strip before
xdotool mousemove $((screen_width / 2)) $((screen_height - 1))
# wait_changed SHOT BEFORE AFTER WHAT: takes SHOT (a function given a
# name) as AFTER until it differs from BEFORE by an RMSE above 0.05; the
# RMSE in $change.
differs_by() {
  "$1" "$3"
  change=$(rmse "$work/$2.png" "$work/$3.png")
  awk -v d="$change" 'BEGIN { exit !(d > 0.05) }'
}
wait_changed() { holds differs_by "$1" "$2" "$3" || fail "$4 within $screen_wait s (RMSE $change)"; }
# The bar slides in; on a loaded machine its frames come late, so the
# strip is looked at until it has changed (its speed is not measured here).
wait_changed strip before after "the bottom edge did not bring the tool bar"
bar_change=$change
# The bar's Zoom menu (712-742 by 7-37 of the 44-row bar): its row "1:2"
# doubles the zoom, and the middle of the screen shows P larger.
centre() {
  import -window root "$work/screen.png" 2>/dev/null
  convert "$work/screen.png" -crop 200x200+$((screen_width / 2 - 100))+$((screen_height / 2 - 100)) +repage "$work/$1.png"
}
visible() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l; }
centre fitted
windows=$(visible)
point_and_click 727 $((screen_height - 22))
more_visible() { [ "$(visible)" -gt "$windows" ]; }
wait_until "the Zoom button to show its menu" more_visible
# The menu stands centred on the button, its last row ("Fit to screen")
# under the mouse and chosen; Up goes to the row above it.
xdotool key Up Return
wait_changed centre fitted zoomed "the Zoom menu's 1:2 did not change the picture"
click_exit "Exit on the second full screen"

# Third: Escape leaves.
# The double-click waits until the main window shows P there again (a
# plasma of thousands of colours, where a view not yet painted has a few).
# The Zoom menu's 1:2 may stay with the picture, so that the preview shows
# no black margin to find: the place found before serves when none comes.
X=$main_x Y=$main_y WIDTH=$main_width HEIGHT=$main_height
wait_area_colours $((preview_x - X - 50)) $((preview_y - Y - 50)) 100 100 1000 1000000 ||
  fail "the main window did not show P again after the second full screen (colours $count)"
holds_within 10 crop_preview || true
# What the third double-click meets, for a failure to tell: the zoom the
# bar gave last and whether the preview shows P whole (with margins).
echo "before the third: the bar said $(grep -o 'Zoom  *[0-9]*%' "$texts" | tail -n 1); the preview shows $(crop_preview && echo "P whole" || echo "no margin")"
xdotool mousemove "$preview_x" "$preview_y"
enter third
xdotool key Escape
wait_left "Escape"

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
echo "a double-click on P covers the ${screen_width} x ${screen_height} screen with P in its middle ($middle_result); the bottom edge brings the bar (RMSE $bar_change); its Zoom menu zooms (RMSE $change); Exit and Escape leave; FullscreenToolbarShown is 1"
exit 0
