#!/bin/sh
# The row of the song that starts is the one selected, on a virtual X
# server with SDL's "disk" sound driver: a folder holds two short MP3s
# made by ffmpeg; a double-click on the first plays it and selects its
# row, and when it ends the player goes on to the second, whose row the
# explorer then selects by itself (the status line names it). Exits 77
# (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb timeout xdotool ffmpeg import convert -- "$@"

program_home music
ffmpeg -loglevel error -f lavfi -i sine=frequency=440:duration=2 -c:a libmp3lame "$work/music/a-first.mp3" &&
  ffmpeg -loglevel error -f lavfi -i sine=frequency=660:duration=4 -c:a libmp3lame "$work/music/b-second.mp3" ||
  fail "ffmpeg made no songs"
export LUMIRA_DEBUG=1
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/output.raw"

text_log
start_program -x "$work/music/a-first.mp3"
play_first_tile
wait_until "the first song's row to be selected" status_line_like "* | a-first.mp3"
# The first song lasts two seconds; then the second starts on the other
# deck and its row is selected without a click.
wait_until "the second song's row to be selected when it started" status_line_like "* | b-second.mp3"

end_by_sigterm
echo "the double-click played a-first.mp3 with its row selected; the player went on to b-second.mp3 and selected its row"
