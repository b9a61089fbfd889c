#!/bin/sh
# A film among the photos of a slideshow on a virtual X server: a folder of
# a blue photo, a 12 s film (an H.264 and AAC MOV unless asked) of photos
# sliding past (made by ffmpeg, with espeak-ng's speech) and a green photo,
# four seconds a photo. The slideshow key (B) starts at the blue photo and
# the monitor key (V) shows the video monitor: the monitor's picture follows
# the film's frames at its rate, and when the film has ended the green photo
# follows there. A double-click on the monitor's picture takes the slideshow
# full screen, where it comes round to the film again: the screen follows
# its frames, and a photo follows when it ends. Escape leaves full screen;
# SIGTERM ends the program with 0, and the next start shows no Crash Guard.
# The second argument names the film's kind (see film_kind; mov unless
# given). Exits 77 (skipped) when the virtual server or the tools are
# missing.
set -u
program="$1"
kind=${2:-mov}

xvfb_screen=1280x1000x24
. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/film-frames.sh"
under_xvfb Xvfb crudini timeout xdotool import convert compare ffmpeg espeak-ng -- "$@"
film_tools_or_skip
film_kind "$kind"

program_home photos
# The slideshow says in the log when it started.
export LUMIRA_DEBUG=1
film="$work/photos/2-film.$film_extension"
convert -size 640x480 xc:'#0000ff' "$work/photos/1-blue.jpg"
# shellcheck disable=SC2086 # the codec words go one by one
motion_film "$film" 12 $film_codecs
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
main=$window main_x=$X main_y=$Y main_width=$WIDTH main_height=$HEIGHT
wait_idle

left=270
wait_tiles 3 '$2 >= 60 && $3 >= 60'
open_tile $(tiles | sed -n 1p)
wait_preview "the blue photo"

# colour_in W H X Y: which of red, green and blue covers at least a third of
# that part of the screen ("-" for none), the percentages in $counts.
colour_in() {
  import -window root "$work/screen.png" 2>/dev/null
  convert "$work/screen.png" -crop "${1}x${2}+$3+$4" +repage -sample 25% "$work/part.png"
  counts= best=-
  for colour in red:'#fe0000' green:'#00fe00' blue:'#0000fe'; do
    n=$(convert "$work/part.png" -fuzz 15% -fill white -opaque "${colour#*:}" -fill black +opaque white \
      -format '%[fx:int(mean*100)]' info:)
    counts="$counts ${colour%%:*}=$n%"
    [ "$n" -ge 33 ] && best=${colour%%:*}
  done
  echo "$best"
}
# shows COLOURS W H X Y: one of COLOURS ("green blue", or "-" for none of
# the three) covers that part now, in $seen.
shows() {
  want=$1
  shift
  seen=$(colour_in "$@")
  case " $want " in *" $seen "*) return 0 ;; esac
  return 1
}
# wait_colour COLOURS WHAT W H X Y: waits until shows COLOURS.
wait_colour() {
  want_colours=$1 what=$2
  shift 2
  holds shows "$want_colours" "$@" || fail "$what: no $want_colours within $screen_wait s ($seen: $counts)"
}

# The monitor: its picture is 400 x 300 at (8, 34) of the window.
start_slides_by_key
show_monitor
film_start=$(date +%s)
film_follows_its_frames "$film" $((mx + 8)) $((my + 34)) 400 300 "the monitor"
wait_colour green "the photo after the film in the monitor" 400 300 $((mx + 8)) $((my + 34))
film_took=$(($(date +%s) - film_start))
[ "$film_took" -ge 2 ] || fail "the photo after the film came after $film_took s, before the 4 s film ended"

# A double-click on the monitor's picture takes the running slideshow full
# screen; it goes on there with the photo after green and comes back to
# the film.
xdotool mousemove --sync $((mx + 208)) $((my + 184)) click --repeat 2 --delay 80 1
fullscreen_view || fail "no full-screen window came after the double-click on the monitor"
# The slideshow comes round to the film: neither photo's colour shows (a
# crossfade between the photos may show neither for a moment; the frames'
# check after it waits until the picture moves).
wait_colour - "the film to come round full screen" 1280 1000 0 0
film_start=$(date +%s)
film_follows_its_frames "$film" 0 0 1280 1000 "the full-screen view"
wait_colour "green blue" "a photo to follow the film full screen" 1280 1000 0 0
fullscreen_took=$(($(date +%s) - film_start))
[ "$fullscreen_took" -ge 2 ] || fail "the photo after the film came after $fullscreen_took s full screen"
after_film=$seen
xdotool key Escape
wait_fullscreen_gone Escape

end_by_sigterm
start_again_without_crash_guard
echo "the film of the slideshow played at its rate in the monitor and then full screen; the next photo followed it after $film_took s in the monitor and after $fullscreen_took s full screen ($after_film)"
exit 0
