#!/bin/sh
# A film slide in a slideshow with music, on a virtual X server: a folder
# of a one-minute song (ffmpeg's tone), a blue photo, a 20 s 1280 x 720
# H.264 and AAC film of photos sliding past (made by ffmpeg, with
# espeak-ng's speech) and a green photo, four seconds a photo. A
# double-click plays the song; the blue photo opened and the slideshow key
# (B) start the slideshow over the music, and the monitor key (V) shows the
# video monitor. When the film comes, the song's deck waits for it (the
# film brings its own sound) and the monitor's picture follows the film's
# frames at its rate, the strips beside the picture filled in one colour
# (none of the blue photo shown there before); once the film has ended the green photo follows and
# the song goes on, the film staying still. The main window's close button
# then ends the program with 0, and the next start shows no Crash Guard.
# With "during" as the second argument the monitor key comes once the film
# slide plays: the film plays on into the monitor and ends the slide (it
# was stopped, and the slideshow stood for good).
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"
when="${2:-before}"

xvfb_screen=1280x1000x24
. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/film-frames.sh"
under_xvfb Xvfb crudini timeout xdotool import convert compare ffmpeg espeak-ng -- "$@"
film_tools_or_skip

program_home photos
export LUMIRA_DEBUG=1
song="$work/photos/0-song.mp3"
film="$work/photos/2-film.mp4"
ffmpeg -loglevel error -f lavfi -i sine=frequency=440:duration=60 -c:a libmp3lame "$song" ||
  fail "ffmpeg made no song"
convert -size 640x480 xc:'#0000ff' "$work/photos/1-blue.jpg"
motion_film "$film" 20
convert -size 640x480 xc:'#00ff00' "$work/photos/3-green.jpg"
user_settings="$XDG_DATA_HOME/lumira/common/Tavik/C_app/UserData/lumira.ini"
crudini --set "$user_settings" Slideshow DurationInSamples 176400
crudini --set "$user_settings" Slideshow FadeTime 300
crudini --set "$user_settings" Slideshow Loop 1
mkdir -p "$XDG_CONFIG_HOME/Lumira"
# A file that binds keys replaces every default: Escape is named too.
printf '[Shortcuts_Global]\nStartStopSlideshow=0x30\nCVazazORShortcutManager::OnToggleVideoMonitor=0x2f\nVideomonitorESC=ESC\n' \
  >"$XDG_CONFIG_HOME/Lumira/shortcuts.ini"

start_program -x "$work/photos/1-blue.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
main_x=$X main_y=$Y main_width=$WIDTH main_height=$HEIGHT
wait_idle

left=270
wait_tiles 4 '$2 >= 40 && $3 >= 40'
open_tile $(tiles | sed -n 1p)
wait_logged "main window: plays " || fail "the double-click on the song played nothing"
open_tile $(tiles | sed -n 2p)
wait_preview "the blue photo"

# green_in W H X Y: green covers at least a third of that part of the
# screen (the percentage in $green).
green_in() {
  import -window root "$work/screen.png" 2>/dev/null
  green=$(convert "$work/screen.png" -crop "${1}x${2}+$3+$4" +repage -sample 25% -fuzz 15% -fill white \
    -opaque '#00fe00' -fill black +opaque white -format '%[fx:int(mean*100)]' info:)
  [ "$green" -ge 33 ]
}
# The log's lines of decks that waited for a film or went on.
waited() { grep -F "Slideshow: deck " "$work/err" | grep -F " waits for the film: " || true; }
went_on() { grep -F "Slideshow: deck " "$work/err" | grep -F " goes on: " || true; }

# The monitor: its picture is 400 x 300 at (8, 34) of the window.
start_slides_by_key
if [ "$when" = during ]; then
  film_slide_plays() { grep -q "Slideshow: the film .*2-film\.mp4 plays on deck" "$work/err"; }
  wait_until "the film slide to play" film_slide_plays
fi
show_monitor
film_start=$(date +%s)
film_follows_its_frames "$film" $((mx + 8)) $((my + 34)) 400 300 "the monitor"
# The film plays on its first turn, however long its deck took to load it
# (the playlist loads it ahead while the song plays).
! grep -qF "2-film.mp4 cannot play" "$work/err" ||
  fail "the film gave way on its first turn: $(grep -F "Slideshow: " "$work/err" | head -6)"
# The strips that the film's picture leaves free in the monitor (more than
# a few pixels wide) hold one colour, nothing of the photo shown before.
# strip_filled W H X Y: that part of the screenshot is of one colour and
# not blue (the figures in $strip).
strip_filled() {
  strip=$(convert "$work/strips.png" -crop "${1}x${2}+$3+$4" +repage \( +clone -fuzz 15% -fill white \
    -opaque '#0000fe' -fill black +opaque white \) -format '%[fx:standard_deviation] %[fx:mean]\n' info: |
    tr '\n' ' ')
  set -- $strip
  awk -v deviation="$1" -v blue="$4" 'BEGIN { exit !(deviation < 0.03 && blue < 0.01) }'
}
# Measured on a shot that showed the film: on a loaded machine a new
# screenshot, taken after the frames were compared, once came after the
# film's 20 s, when the loop had brought the blue photo back.
cp "$shots/13.png" "$work/strips.png" || fail "the monitor's shots of the film are gone"
strips=0
if [ "$film_top" -gt 6 ]; then
  strip_filled 400 $((film_top - 3)) 0 0 || fail "the strip above the film holds other pictures ($strip)"
  strips=$((strips + 1))
fi
if [ "$film_bottom" -lt 294 ]; then
  strip_filled 400 $((297 - film_bottom)) 0 $((film_bottom + 3)) ||
    fail "the strip below the film holds other pictures ($strip)"
  strips=$((strips + 1))
fi
if [ "$film_left" -gt 6 ]; then
  strip_filled $((film_left - 3)) 300 0 0 || fail "the strip left of the film holds other pictures ($strip)"
  strips=$((strips + 1))
fi
if [ "$film_right" -lt 394 ]; then
  strip_filled $((397 - film_right)) 300 $((film_right + 3)) 0 ||
    fail "the strip right of the film holds other pictures ($strip)"
  strips=$((strips + 1))
fi
[ "$strips" -eq 2 ] || fail "the 16:9 film left $strips strips in the 4:3 monitor, not 2 (its picture: $film_left $film_top $film_right $film_bottom)"
# While the film plays, the song waits: the two sounds never play at once.
# The log's order tells, however late a loaded machine lets this look: no
# deck goes on between the song's wait and the film's end.
went_on_under_film() {
  awk '/Slideshow: deck .* waits for the film: / { waits = 1 }
       waits && /Slideshow: deck .* goes on: / { print; exit }
       waits && /playlist player: the film on deck .* ended/ { exit }' "$work/err"
}
waited | grep -q '0-song\.mp3$' || fail "the song played on under the film (the log: $(waited))"
[ -z "$(went_on_under_film)" ] || {
  grep -F -e "Slideshow: " -e "playlist player: the film " "$work/err"
  fail "a deck went on while the film played: $(went_on_under_film)"
}
holds green_in 400 300 $((mx + 8)) $((my + 34)) || fail "no green photo followed the film in the monitor ($green %)"
film_took=$(($(date +%s) - film_start))
[ "$film_took" -ge 4 ] || fail "the photo after the film came after $film_took s, before the film ended"
song_went_on() { went_on | grep -q '0-song\.mp3$'; }
wait_until "the song to go on after the film" song_went_on
! went_on | grep -q '2-film\.mp4$' || fail "the film went on with the song: $(went_on)"

# The main window's close button (the skin's cross at its top right) while
# the song plays on under the slideshow.
kill -0 "$pid" 2>/dev/null || fail "the program ended during the slideshow"
xdotool mousemove $((main_x + main_width - 8)) $((main_y + 8)) click 1
finish_program "the close button"
[ "$status" -eq 0 ] || fail "the close button during the slideshow's music ended the program with $status"
start_again_without_crash_guard
echo "the song waited for the film slide, whose picture followed its frames at its rate in the monitor; the green photo followed after $film_took s with the song again; the close button ended the program with 0, and the next start shows no Crash Guard"
exit 0
