#!/bin/sh
# A spoken song of the explorer plays whole through the audio pump, on a
# virtual X server with SDL's "disk" sound driver writing the output into a
# raw file: a folder holds an MP3 of espeak-ng speech; a double-click on its
# row plays it, and once the output has grown by the song's length and a
# second more, the output cross-correlated with ffmpeg's decode of the
# same file (at the format the program logged for the device) matches it
# from the first word to the last. SIGTERM ends the program with 0. Exits
# 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb timeout xdotool ffmpeg espeak-ng python3 import convert -- "$@"

program_home music
espeak-ng -w "$work/speech.wav" "The boats came back in the evening, and the lake was calm." ||
  fail "espeak-ng made no speech"
ffmpeg -loglevel error -i "$work/speech.wav" -ar 44100 -ac 2 -c:a libmp3lame "$work/music/song.mp3" ||
  fail "ffmpeg made no song"
export LUMIRA_DEBUG=1
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/output.raw"

start_program -x "$work/music/song.mp3"
output_bytes() { stat -c %s "$work/output.raw" 2>/dev/null || echo 0; }

play_first_tile
[ "$encoding $bits $endian" = "signed-integer 16 little" ] ||
  fail "the check reads 16-bit little-endian output, not $encoding $bits $endian"
ffmpeg -loglevel error -i "$work/music/song.mp3" -f s16le -ar "$rate" -ac "$channels" "$work/reference.raw" ||
  fail "ffmpeg did not decode the song"
# The whole song and a second more reach the device.
wanted=$(($(stat -c %s "$work/reference.raw") + rate * channels * 2))
output_reached() { [ "$(output_bytes)" -ge "$1" ]; }
holds output_reached "$wanted" ||
  fail "the output stopped growing before the song's end ($(output_bytes) of $wanted bytes)"

# A stutter the engine counted (the device played past what was written)
# is named with the failure it causes.
result=$(python3 "$(dirname "$0")/../support/cross_correlate.py" "$work/output.raw" "$work/reference.raw" \
  "$channels" "$rate") ||
  fail "the output does not match the song: $result; underruns logged: $(grep -c '^audio output: an underrun' "$work/err");
$(grep -E '^audio (output: an underrun|pump: )' "$work/err" | head -n 20)"
end_by_sigterm
echo "the double-click played the spoken song whole ($result), SIGTERM ended with 0"
