#!/bin/sh
# A song the player goes on to ends a spoken comment being recorded, on a
# virtual X server with SDL's "disk" driver as the sound card (faint noise
# as its capture input): a folder holds two MP3s made by ffmpeg and a
# photo. The first song is played by a double-click; the photo's Edit >
# Add audio commentary... opens the recording window and Record starts a
# comment. When the first song ends and the player starts the second, the
# recording ends: the window says "Recording canceled", and the comment
# recorded until then lies beside the photo, shorter than the first song,
# read by soxi. Exits 77 (skipped) when the virtual server or the tools
# are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb timeout xdotool ffmpeg sox soxi import convert -- "$@"

program_home music
ffmpeg -loglevel error -f lavfi -i sine=frequency=440:duration=10 -c:a libmp3lame "$work/music/a-first.mp3" &&
  ffmpeg -loglevel error -f lavfi -i sine=frequency=660:duration=3 -c:a libmp3lame "$work/music/b-second.mp3" ||
  fail "ffmpeg made no songs"
convert -size 320x240 plasma:fractal "$work/music/c-photo.jpg"
sox -n -r 44100 -c 2 -b 16 -t raw -e signed-integer -L "$work/input.raw" synth 60 whitenoise vol 0.01
export LUMIRA_DEBUG=1
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/output.raw" SDL_DISKAUDIOFILEIN="$work/input.raw"
# The comments are recorded as wave files.
settings="$XDG_DATA_HOME/lumira/common/Tavik/C_app"
mkdir -p "$settings"
printf '[LastRecordingSession]\nEncoderType=1\n' >"$settings/lumira.ini"

text_log
start_program -x "$work/music/a-first.mp3"
main=$window
play_first_tile
wait_tiles 3 '$2 >= 20 && $3 >= 20'
set -- $(tiles | sed -n 3p)
xdotool mousemove $((X + left + 3 + $1 + $2 / 2)) $((Y + row_top + $4 + $3 / 2)) click 1
wait_until "a click on the photo to select it" status_line_like "* | c-photo.jpg"

# Edit, the explorer's menu for the photo: its seventeenth entry.
open_menu 167 Edit
xdotool key Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Return
wait_named "Record audio comments" "Edit > Add audio commentary..."
dialog=$named
eval "$(xdotool getwindowgeometry --shell "$dialog")"
# Record by its place in the 250 x 176 dialog units of the client area,
# below a caption of 20 pixels.
point_and_click $((X + 35 * WIDTH / 250)) $((Y + 20 + 64 * (HEIGHT - 20) / 176))
recording_ended() {
  awk -F'\t' 'index($1, "Record audio comments") == 1 && $2 == "Recording canceled" { found = 1 } END { exit !found }' \
    "$texts" 2>/dev/null
}
wait_until "the second song's start to end the recording" recording_ended
comment="$work/music/c-photo.wav"
[ -s "$comment" ] || fail "no comment beside the photo: $(ls "$work/music")"
seconds=$(soxi -D "$comment" 2>/dev/null) || fail "soxi refuses $comment"
awk "BEGIN { exit !($seconds > 0.5 && $seconds < 10) }" || fail "the comment lasts $seconds s"
grep -F "main window: plays" "$work/err" | grep -q "a-first.mp3" || fail "the first song was not played"

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
echo "the second song's start ended the comment being recorded: $seconds s kept beside the photo, the window said so"
