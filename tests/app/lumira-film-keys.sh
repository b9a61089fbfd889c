#!/bin/sh
# A film opened by the keys and closed by the window's close button, on a
# virtual X server: in a folder of a photo and a 20 s film of photos
# sliding past (made by ffmpeg, with espeak-ng's speech), a click on the
# film's tile and Enter play it in the preview above the strip, where the
# picture follows the film's frames; Left and Enter show the photo, Right
# and Enter in the strip play the film again, and the close button during
# it ends the program with 0; the next start shows no Crash Guard. Exits
# 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

xvfb_screen=1280x1000x24
. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
. "$(dirname "$0")/../support/film-frames.sh"
under_xvfb Xvfb timeout xdotool import convert compare ffmpeg espeak-ng -- "$@"
film_tools_or_skip
film_kind mp4

program_home videos
convert -size 640x480 xc:'#0000ff' "$work/videos/1-blue.jpg"
film="$work/videos/2-film.mp4"
# shellcheck disable=SC2086 # the codec words go one by one
motion_film "$film" 20 $film_codecs

start_program -x "$work/videos/1-blue.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
main_x=$X main_y=$Y main_width=$WIDTH main_height=$HEIGHT
wait_idle

main_layout
wait_tiles 2 '$2 >= 60 && $3 >= 60'
set -- $(tiles | sed -n 2p)
xdotool mousemove $((X + left + 3 + $1 + $2 / 2)) $((Y + row_top + $4 + $3 / 2)) click 1
xdotool key Return
film_follows_its_frames "$film" "$main_x" "$main_y" "$main_width" "$main_height" "the preview after Enter in the list"

# The photo, then the film again by the strip's keys.
xdotool key Left Return
blue_shown() {
  import -window root -crop "${main_width}x${main_height}+${main_x}+${main_y}" +repage "$work/blue.png"
  [ "$(convert "$work/blue.png" -fuzz 15% -fill white -opaque '#0000fe' -fill black +opaque white \
    -format '%[fx:int(mean*100)]' info:)" -ge 10 ]
}
wait_until "Left and Enter in the strip to show the blue photo" blue_shown
xdotool key Right Return
film_follows_its_frames "$film" "$main_x" "$main_y" "$main_width" "$main_height" "the preview after Enter in the strip"

# The window's close button (the skin's cross at its top right) during
# the film.
kill -0 "$pid" 2>/dev/null || fail "the program ended during the film"
xdotool mousemove $((main_x + main_width - 8)) $((main_y + 8)) click 1
finish_program "the close button"
[ "$status" -eq 0 ] || fail "the close button during the film ended the program with $status"
start_again_without_crash_guard
echo "Enter in the list and in the strip play the film at its rate; the close button during it ends the program with 0, and the next start shows no Crash Guard"
exit 0
