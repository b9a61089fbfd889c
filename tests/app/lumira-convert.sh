#!/bin/sh
# Converting a song on a virtual X server: a WAV file is selected in the
# explorer, the photo tab's Convert button opens the encoder settings, Ogg
# Vorbis is chosen and Start pressed; the progress window appears and the
# ".ogg" file appears beside the source, accepted by ogginfo. The second
# argument, when given, receives a screenshot of the progress window.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"
shot="${2:-}"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/convert-with-ogg.sh"
under_xvfb Xvfb timeout xdotool import convert sox ogginfo -- "$@"

program_home music
# Long enough for the progress window to stay a while.
sox -n -r 44100 -c 2 -b 16 "$work/music/song.wav" synth 60 sine 440

text_log
start_program -x "$work/music/song.wav"
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_idle

convert_first_entry_to_ogg song.wav

# The progress window: another window than the encoder settings, which
# it follows.
progress_shown() {
  progress=
  for w in $(others); do
    [ "$w" != "$settings" ] && xdotool getwindowname "$w" >/dev/null 2>&1 && progress=$w
  done
  [ -n "$progress" ]
}
wait_until "Start to show the progress window" progress_shown
if [ -n "$shot" ]; then
  wait_drawn "$progress" "the progress window"
  import -window root "$shot"
fi

ogg_written() { ls "$work/music/"*.ogg >/dev/null 2>&1; }
holds ogg_written
output=$(ls "$work/music/"*.ogg 2>/dev/null | head -n 1)
[ -n "$output" ] || fail "no .ogg file appeared beside the song: $(ls "$work/music")"
ogginfo "$output" >/dev/null 2>&1 || fail "ogginfo refuses $output"
ls "$work/music/" | grep -q '^CVF' && fail "a temporary file was left: $(ls "$work/music")"

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
echo "Convert turns the selected song into an Ogg Vorbis file beside it, with its progress window"
exit 0
