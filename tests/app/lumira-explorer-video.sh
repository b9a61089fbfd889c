#!/bin/sh
# A film opened from the explorer on a virtual X server: a double-click on a
# 1280 x 720 film of photos sliding past (made by ffmpeg, with espeak-ng's
# speech) plays it on a deck in the window's preview above the list, where
# the shown picture follows the film's frames at its rate. Alt+F4 during the
# film ends the program with 0, and the next start shows no Crash Guard. The
# second argument names the film's kind: mp4 (H.264 and AAC, the default),
# mpeg4-avi (MPEG-4 and MP3 in an AVI) or msmpeg4-avi (MS-MPEG4 and MP3 in
# an AVI, as old cameras wrote them). Exits 77 (skipped) when the virtual
# server or the tools are missing.
set -u
program="$1"
kind=${2:-mp4}

xvfb_screen=1280x1000x24
. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
. "$(dirname "$0")/../support/film-frames.sh"
under_xvfb Xvfb timeout xdotool import convert compare ffmpeg espeak-ng -- "$@"
film_tools_or_skip
film_kind "$kind"
film_name=slide.$film_extension

program_home videos
# shellcheck disable=SC2086 # the codec words go one by one
motion_film "$work/videos/$film_name" 20 $film_codecs

start_program -x "$work/videos/$film_name"
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_idle

main_layout
wait_tiles 1 '$2 >= 60 && $3 >= 60'
tile=$(tiles | sed -n 1p)
open_tile $tile
film_follows_its_frames "$work/videos/$film_name" "$X" "$Y" "$WIDTH" "$HEIGHT" "the explorer's preview"
# Alt+F4 while the film plays ends the program with 0.
kill -0 "$pid" 2>/dev/null || fail "the program ended during the film"
xdotool key alt+F4
finish_program "Alt+F4"
[ "$status" -eq 0 ] || fail "Alt+F4 during the film ended the program with $status"
start_again_without_crash_guard
echo "the $kind film opened from the explorer follows its frames in the preview; Alt+F4 during it ends the program with 0, and the next start shows no Crash Guard"
exit 0
