#!/bin/sh
# The engine's own song is the song setup: a double-click on a photo's tile
# shows it in the preview through the program's visual setup (a ".vis"
# song file), which the log shows read by LoadSong; the preview then holds
# the photo (hundreds of colours, not a flat fill), and SIGTERM ends the
# program with 0. On a virtual X server with SDL's dummy sound; exits 77
# (skipped) when the server or the tools are missing.
set -u
program="$1"

xvfb_screen=1280x1000x24
. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb timeout xdotool import convert -- "$@"

program_home photos
convert -size 1600x1200 -seed 7 plasma:fractal "$work/photos/P.jpg"
convert -size 320x240 -seed 3 plasma:fractal "$work/photos/Q.jpg"
export SDL_AUDIODRIVER=dummy LUMIRA_DEBUG=1

start_program -x "$work/photos/P.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_idle

main_layout
wait_tiles 2 '$2 >= 60 && $3 >= 60'
open_tile $(tiles | sed -n 1p)

wait_logged "Song setup: LoadSong read" || fail "no visual setup was read through LoadSong"
# The visualiser may read a setup of its own first; the picture's comes
# when the photo is on show.
wait_logged "Photo.vis read" || fail "the picture view did not take the visual setup"

# The preview's part of the list area: more than a few hundred colours
# once the photo is drawn.
preview_colourful() {
  import -window root "$work/screen.png" 2>/dev/null
  colours=$(convert "$work/screen.png" -crop "$((WIDTH - left - 24))x400+$((X + left + 3))+$((Y + row_top + 10))" +repage \
    -format '%k' info: 2>/dev/null || echo 0)
  [ "${colours:-0}" -gt 500 ]
}
holds preview_colourful || fail "the preview shows $colours colours"

end_by_sigterm
echo "passed: LoadSong read the visual setup, the preview shows $colours colours, SIGTERM ended with 0"
