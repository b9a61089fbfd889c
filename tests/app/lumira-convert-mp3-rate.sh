#!/bin/sh
# The bit rate of an MP3 conversion on a virtual X server: a WAV file is
# selected in the explorer and the photo tab's Convert button opens the
# encoder settings; with LAME's MP3 chosen the bit-rate list shows
# "192 kBit", and with "128 kBit" chosen there Start makes an MP3 beside
# the song that ffprobe reads at 128 kb/s. Exits 77 (skipped) when the
# virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/convert-with-ogg.sh"
under_xvfb Xvfb timeout xdotool import convert sox ffprobe -- "$@"

program_home music
sox -n -r 44100 -c 2 -b 16 "$work/music/song.wav" synth 5 sine 440

# rate_shows TEXT: the bit-rate list of the encoder settings, as drawn
# last, shows TEXT.
rate_shows() {
  awk -F'\t' -v t="$1" '$1 == "Encoder settings#1832" { text = $2 } END { exit !(text == t) }' "$texts" 2>/dev/null
}

# last_text CONTROL: the text CONTROL (window#id) drew last.
last_text() { awk -F'\t' -v c="$1" '$1 == c { t = $2 } END { print t }' "$texts" 2>/dev/null; }
# moved_from CONTROL TEXT: CONTROL draws another text than TEXT now.
moved_from() { [ "$(last_text "$1")" != "$2" ]; }

text_log
start_program -x "$work/music/song.wav"
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_idle
wait_until "the list to show song.wav" text_drawn song.wav
xdotool mousemove $((X + 270 + 57)) $((Y + 134 + 57)) click 1
wait_until "a click on song.wav to select it" status_line_like "* | song.wav"
point_and_click $((X + 11 + 722)) $((Y + 58 + 12))
wait_named "Encoder settings" "the Convert button on song.wav"
settings=$named
xdotool windowfocus --sync "$settings" 2>/dev/null || true
wait_until "the encoder settings to give their format list the keys" format_shows "" "#FFFFFF"
# "M" goes through the MP3 formats of the list.
i=0
until format_shows "MP3 L.A.M.E. (*.MP3)" "#FFFFFF"; do
  i=$((i + 1))
  format=$(last_text "Encoder settings#4268")
  [ $i -le 8 ] || fail "\"M\" did not reach LAME's MP3: $format"
  xdotool key m
  wait_until "\"M\" to move the format list on from $format" moved_from "Encoder settings#4268" "$format"
done
wait_until "the bit-rate list to show 192 kBit for MP3" rate_shows "192 kBit"
# The bit-rate list is the next stop; Up goes to the lower rates.
xdotool key Tab
i=0
until rate_shows "128 kBit"; do
  i=$((i + 1))
  rate=$(last_text "Encoder settings#1832")
  [ $i -le 12 ] || fail "Up did not reach 128 kBit: $rate"
  xdotool key Up
  wait_until "Up to move the bit-rate list on from $rate" moved_from "Encoder settings#1832" "$rate"
done
xdotool key Return

mp3_written() { [ -s "$work/music/song.mp3" ] && ! ls "$work/music/" | grep -q '^CVF'; }
holds mp3_written || fail "no song.mp3 beside the song: $(ls "$work/music")"
kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
rate=$(ffprobe -v error -select_streams a:0 -show_entries stream=bit_rate -of default=nw=1:nk=1 "$work/music/song.mp3")
[ "$rate" = 128000 ] || fail "ffprobe reads song.mp3 at $rate bit/s"
echo "Convert showed 192 kBit for MP3; with 128 kBit chosen it made an MP3 that ffprobe reads at 128 kb/s"
