#!/bin/sh
# Converting a play list on a virtual X server: a ".m3u" file naming two
# WAV files elsewhere is selected in the explorer and converted with the
# photo tab's Convert button to Ogg Vorbis; both songs become ".ogg" files
# beside the list, accepted by ogginfo, and the songs stay as they were.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/convert-with-ogg.sh"
under_xvfb Xvfb timeout xdotool sox ogginfo -- "$@"

program_home music lists
sox -n -r 44100 -c 2 -b 16 "$work/music/first.wav" synth 3 sine 440
sox -n -r 44100 -c 2 -b 16 "$work/music/second.wav" synth 2 sine 660
printf '%s\r\n%s\r\n' "$work/music/first.wav" "$work/music/second.wav" >"$work/lists/songs.m3u"
songs_sum=$(cksum "$work/music/first.wav" "$work/music/second.wav")

text_log
start_program -x "$work/lists/songs.m3u"
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_idle

convert_first_entry_to_ogg songs.m3u

# Both songs written and no temporary file left; what is missing then is
# named below.
converted() {
  [ -s "$work/lists/first.ogg" ] && [ -s "$work/lists/second.ogg" ] && ! ls "$work/lists/" | grep -q '^CVF'
}
holds converted
for song in first second; do
  [ -s "$work/lists/$song.ogg" ] || fail "no $song.ogg beside the play list: $(ls "$work/lists")"
  ogginfo "$work/lists/$song.ogg" >/dev/null 2>&1 || fail "ogginfo refuses $song.ogg"
done
ls "$work/lists/" | grep -q '^CVF' && fail "a temporary file was left: $(ls "$work/lists")"
songs_now=$(cksum "$work/music/first.wav" "$work/music/second.wav")
[ "$songs_now" = "$songs_sum" ] || fail "the songs were changed: $songs_sum / $songs_now"

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
echo "Convert turns the songs of the selected play list into Ogg Vorbis files beside it"
exit 0
