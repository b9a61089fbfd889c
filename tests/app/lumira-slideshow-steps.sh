#!/bin/sh
# The slideshow seen by its pictures on a virtual X server: three smooth
# photos A, B and C (skimage's astronaut, chelsea and coffee, softened so
# that the program's scaling and ImageMagick's agree closely), two seconds
# a slide. After the photo on show is opened, the toolbar's Slideshow
# button starts the slideshow: two screenshots taken after the press each
# match one photo (RMSE < 0.02 against ImageMagick's fit of it), and they
# are two different photos; the button stops it again. In full screen the
# bottom bar's play button starts the slideshow (the picture changes by
# itself to another photo) and stops it; the Right key then steps to the
# photo after the one the slideshow stopped on (not after the one opened
# before it started; on the last photo, C, Left steps back to B first). Exits 77 (skipped) when the virtual server, the tools or the
# photos are missing.
set -u
program="$1"

xvfb_screen=1280x1000x24
. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
. "$(dirname "$0")/../support/slideshow-photos.sh"
under_xvfb Xvfb crudini timeout xdotool import convert compare -- "$@"

slideshow_photos

text_log
start_program -x "$work/photos/A.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
main_x=$X main_y=$Y main_width=$WIDTH main_height=$HEIGHT
wait_idle
main_layout
wait_tiles 3 '$2 >= 60 && $3 >= 60'
open_tile $(tiles | sed -n 1p)

# screen_photo: which photo the full-screen view shows: the screen against
# ImageMagick's fit of each photo into it, both without the rows the tool
# bars may cover.
screen_photo() {
  import -window root "$work/screen.png" 2>/dev/null
  convert "$work/screen.png" -crop 1280x900+0+50 +repage "$work/shown.png" 2>/dev/null
  now=- best_difference=1 least=1
  for name in A B C; do
    convert "$work/photos/$name.jpg" -resize 1280x1000 -background black -gravity center -extent 1280x1000 +gravity \
      -crop 1280x900+0+50 +repage "$work/expected.png"
    difference=$(compare -metric RMSE "$work/shown.png" "$work/expected.png" null: 2>&1 | sed 's/.*(\(.*\)).*/\1/')
    awk -v d="$difference" -v l="$least" 'BEGIN { exit !(d < l) }' && least=$difference
    if awk -v d="$difference" -v b="$best_difference" 'BEGIN { exit !(d < 0.02 && d < b) }'; then
      now=$name best_difference=$difference
    fi
  done
}
wait_shows preview A "after the double-click"

# The button: two screenshots after the press show two different photos.
: >"$texts"
slideshow_button
wait_until "the Slideshow button to read Stop" text_drawn Stop
wait_shows preview other:- "after the Slideshow button"
first=$now first_difference=$best_difference
wait_shows preview "other:$first" "after $first in the slideshow"
second=$now second_difference=$best_difference
# The button reads Slideshow again once the slideshow stopped.
: >"$texts"
slideshow_button
wait_until "the Slideshow button to read Slideshow again" text_drawn Slideshow

# Full screen: a double-click on the preview.
wait_preview "before full screen"
xdotool mousemove $((main_x + left + (main_width - left) / 2)) $(((preview_top + preview_bottom) / 2)) \
  click --repeat 2 --delay 80 1
fullscreen_view || fail "no full-screen window came after the double-click on the picture"
screen_width=1280 screen_height=1000
bars_rest_x=$((screen_width / 2)) bars_rest_y=$((screen_height / 2))
wait_shows screen other:- "in full screen"
before_play=$now
# The bottom bar's play button (74-104 by 7-37 of its 44 rows) once the
# bar stands with the mouse at the bottom edge.
play_x=89 play_y=$((screen_height - 44 + 22))
bars_away_then_back "$play_x" $((screen_height - 1)) "the bottom edge"
point_and_click "$play_x" "$play_y"
wait_shows screen "other:$before_play" "by itself after full screen's play button"
played=$now
# The program's log names the photo the slideshow stopped on, which may
# still be fading in on the screen.
stops() { grep -c "Slideshow: stops over list" "$work/err"; }
stops_before=$(stops)
stopped_since() { [ "$(stops)" -gt "$stops_before" ]; }
point_and_click "$play_x" "$play_y"
wait_until "the play button to stop the slideshow" stopped_since
stopped=$(grep "Slideshow: stops over list" "$work/err" | tail -n 1 | sed -n 's/.* on .*[\\/]\([ABC]\)\.jpg$/\1/p')
[ -n "$stopped" ] || fail "the slideshow stopped on no photo: $(grep "Slideshow: stops" "$work/err" | tail -n 1)"
xdotool mousemove --sync "$bars_rest_x" "$bars_rest_y"
wait_until "the bars to leave while the mouse rests on the picture" bars_are left
wait_shows screen "$stopped" "after the play button stopped the slideshow on it"
# A stopped slideshow lets the photo on show stay until Right steps on.
# The last photo has no next: from C, Left steps back to B first.
from=$stopped
if [ "$stopped" = C ]; then
  xdotool key Left
  wait_shows screen B "after Left on C"
  from=B
fi
case $from in A) next=B ;; B) next=C ;; esac
xdotool key Right
wait_shows screen "$next" "after Right on $from"

xdotool key Escape
wait_fullscreen_gone "Escape"
kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
echo "the Slideshow button showed $first (RMSE $first_difference), then $second (RMSE $second_difference); full screen's play went from $before_play to $played; Right went from $from to $next"
exit 0
