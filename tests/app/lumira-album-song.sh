#!/bin/sh
# A song of the album panel plays through the playlist player, on a virtual
# X server with SDL's "disk" sound driver: a folder holds a 3 s 440 Hz MP3
# made by ffmpeg; the album toggle shows the album panel, the explorer's
# song dragged onto the panel's list joins the album, a click on its row
# has it wait on the first setup and a double-click plays it, so the sound
# output opens. A photo of skimage's dragged in after it shows as a slide
# while the song plays, and a double-click on the photo's row stops the
# slides. SIGTERM ends the program with 0. Exits 77 (skipped) when the
# virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb crudini timeout xdotool ffmpeg import convert -- "$@"

song_home
text_log
photo=/usr/lib/python3/dist-packages/skimage/data/astronaut.png
[ -f "$photo" ] || { echo "skipped: python3-skimage's photos are not installed"; exit 77; }
# Named after the song, so that the explorer lists it second.
convert "$photo" -resize 256x256 "$work/music/view.jpg" || fail "ImageMagick made no photo"

start_program -x "$work/music/song.mp3"
main=$window
wait_idle
eval "$(xdotool getwindowgeometry --shell "$window")"
main_layout album

# The toggle stands in the caption row after the menu bar; the album
# panel's list lies right of the splitter, below its title and buttons.
xdotool mousemove $((X + 602)) $((Y + 10)) click 1
wait_area_colours "$(album_x 10)" "$(album_y 56)" 200 320 1 40 || fail "the album toggle showed no empty album panel ($count colours)"
wait_idle
wait_tiles 2 '$2 >= 20 && $3 >= 20'
# add_to_album TILE ROW: drags the explorer's TILE-th thumbnail into the
# album panel, whose ROW-th row (rows of 17 pixels from the list's top)
# then holds it. A question whether the file is copied beside the album,
# asked before it joins, is answered No.
add_to_album() {
  set -- $(tiles | sed -n "$1p") "$2"
  drag $((X + left + 3 + $1 + $2 / 2)) $((Y + row_top + $4 + $3 / 2)) $((X + $(album_x 110))) $((Y + $(album_y 346)))
  row_y=$(album_y $((56 + 17 * ($5 - 1))))
  # The question is a box titled as the program; the drag's own windows
  # (its image, a tooltip) that come and go beside it are none.
  row_filled() { area_colours_within "$(album_x 10)" "$row_y" 200 16 20 1000000; }
  question_or_entry() { titled Lumira || row_filled; }
  holds question_or_entry || true
  if titled Lumira; then
    question=$named
    xdotool windowfocus --sync "$question" 2>/dev/null || true
    xdotool key Escape
    question_gone() { ! others | grep -qx "$question"; }
    wait_until "Escape to answer the question on copying the file" question_gone
  fi
  wait_area_colours "$(album_x 10)" "$row_y" 200 16 20 1000000 || fail "the album panel's row $5 shows no entry after the drag ($count colours)"
}
add_to_album 1 1
album_counts_song() { cut -f2 "$texts" 2>/dev/null | grep -q '^1 Files | '; }
wait_until "the album panel to count the song" album_counts_song
add_to_album 2 2
album_counts_both() { cut -f2 "$texts" 2>/dev/null | grep -q '^2 Files | '; }
wait_until "the album panel to count the song and the photo" album_counts_both

xdotool mousemove $((X + $(album_x 70))) $((Y + $(album_y 64))) click 1
wait_logged "main window: setup 0 waits with " || fail "the click on the album's row left the song waiting nowhere"
# The double-click's first click must come later than the system's
# double-click time after the single one, or the two would pair up.
after_double_click_time
xdotool mousemove $((X + $(album_x 70))) $((Y + $(album_y 64))) click --repeat 2 --delay 80 1
wait_logged "main window: the album plays " || fail "the double-click on the album's row played nothing"
grep -F "main window: the album plays " "$work/err" | grep -q 'song.mp3' || fail "the album played another file"
wait_logged "sound output: the disk driver opened a device: " || fail "the disk driver opened no device"
# The album's one photo is the slide it starts on.
wait_logged "Slideshow: starts over list 2951" || fail "the song played without the album's photo as a slide"

# The photo's row, the second.
xdotool mousemove $((X + $(album_x 70))) $((Y + $(album_y 81))) click --repeat 2 --delay 80 1
wait_logged "Slideshow: stops over list 2951" || fail "the double-click on the photo's row left the slides running"

end_by_sigterm
echo "the song dragged into the album waited on setup 0 when its row was chosen and played on a double-click under the album's photo as a slide, a double-click on the photo stopped the slides, SIGTERM ended with 0"
