#!/bin/sh
# Recording a spoken comment on a virtual X server with SDL's disk driver
# as the sound card: it feeds espeak-ng speech (over faint noise, so that
# the source holds no exact silence) as the capture input and takes the
# output. A photo is selected in the explorer, Edit > Add audio
# commentary... opens the recording window beside the list, Record runs
# for six seconds, Stop and Close end it; a WAV comment of about six
# seconds lies beside the photo, under its name, soxi reads it, it breaks
# (a run of exact silence over 10 ms after its first 50 ms, or a jump on in
# the speech) only where the audio input counted a gap, and between breaks
# it follows the speech within -60 dB. With "Always
# play" as the commentary mode, a double click on the photo shows it and
# its comment is played. The second argument, when given, receives a
# screenshot of the window while it records. Exits 77 (skipped) when the
# virtual server or the tools are missing.
set -u
program="$1"
shot="${2:-}"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb timeout xdotool import convert soxi sox espeak-ng python3 -- "$@"

program_home photos
# Twenty seconds of speech, 44,100 Hz 16-bit stereo as the card delivers it.
espeak-ng -w "$work/speech.wav" "A photo from the holiday at the lake. The sun came out at noon, and we \
walked along the shore until the boats came back in the evening." || fail "espeak-ng made no speech"
sox -n -r 44100 -c 2 -b 16 "$work/noise.wav" synth 20 whitenoise vol 0.002
sox "$work/speech.wav" -r 44100 -c 2 -b 16 "$work/speech44.wav" repeat 3 trim 0 20 ||
  fail "sox could not prepare the speech"
sox -m "$work/speech44.wav" "$work/noise.wav" -t raw -e signed-integer -b 16 -L "$work/input.raw" ||
  fail "sox could not mix the speech"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILEIN="$work/input.raw" SDL_DISKAUDIOFILE="$work/output.raw"
convert -size 320x240 plasma:fractal "$work/photos/IMG_7.jpg"
# The comments are recorded as wave files.
settings="$XDG_DATA_HOME/lumira/common/Tavik/C_app"
mkdir -p "$settings"
printf '[LastRecordingSession]\nEncoderType=1\n[AudioComments]\nPlayLevel=35015\n' >"$settings/lumira.ini"
export LUMIRA_DEBUG=1

text_log
start_program -x "$work/photos/IMG_7.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$window")"
# The list area starts at $left, $top (main_layout), right of the
# navigator and below the photo tab; the first tile is selected once its thumbnail shows.
main_layout
wait_area_colours $((left + 8)) $((top + 4)) 100 100 2000 100000000 || fail "the thumbnail did not appear"
xdotool mousemove $((X + left + 57)) $((Y + top + 57)) click 1
wait_until "the click to select the photo" status_line_like "* | IMG_7.jpg"

# Edit on the menu bar, the explorer's own menu for the photo: after the
# four views, Cut, Copy, Insert (greyed, but the arrows stop on it),
# Delete, Rename, Multiple rename, Select all, Select (check), Send to,
# Hide, Properties and Rebuild preview pictures comes the seventeenth.
open_menu 167 Edit
xdotool key Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Return
wait_named "Record audio comments" "Edit > Add audio commentary..."
dialog=$named
eval "$(xdotool getwindowgeometry --shell "$dialog")"
[ "$X" -ge $((270 - 1)) ] || fail "the recording window is not beside the list (x $X)"

# Buttons by their place in the 250 x 176 dialog units of the window's
# client area, below its caption of 20 pixels.
caption=20
click_at() {
  point_and_click $((X + $1 * WIDTH / 250)) $((Y + caption + $2 * (HEIGHT - caption) / 176))
}
# drawn_within TEXT: some window drew a text that holds TEXT.
drawn_within() { awk -F'\t' -v t="$1" 'index($2, t) { found = 1 } END { exit !found }' "$texts" 2>/dev/null; }
click_at 35 64
# The user speaks for six seconds, as the window counts the recorded time.
wait_until "the recording window to count six recorded seconds" text_drawn "00 : 00 : 06"
[ -n "$shot" ] && import -window root "$shot"
click_at 89 64
wait_until "Stop to end the recording" drawn_within "Recording canceled: IMG_7.wav ("
click_at 216 147

closed_or_gone() { gone "$pid" || ! xdotool getwindowname "$dialog" >/dev/null 2>&1; }
wait_until "Close to close the recording window" closed_or_gone
comment="$work/photos/IMG_7.wav"
holds test -s "$comment" || fail "no comment beside the photo: $(ls "$work/photos")"
seconds=$(soxi -D "$comment" 2>/dev/null) || fail "soxi refuses $comment"
awk "BEGIN { exit !($seconds >= 5.5 && $seconds <= 7.5) }" || fail "the comment lasts $seconds s, not about 6"
sox "$comment" -t raw -e signed-integer -b 16 -L "$work/comment.raw" || fail "sox refuses $comment"
# A gap is allowed only where the audio input counted one (a loaded
# machine can starve SDL's disk driver): a run of silence where the capture
# ran dry, a jump on where the oldest audio was dropped. Between gaps the
# comment is the speech, within -60 dB.
gaps=$(grep -c "^audio input: a gap" "$work/err" || true)
set -- $(python3 "$(dirname "$0")/read-recording.py" "$work/input.raw" "$work/comment.raw")
[ "$1" -le "$gaps" ] || fail "the comment breaks $1 times (silences over 10 ms, jumps), the input counted $gaps gaps"
[ "$4" -ge 0 ] || fail "the comment is not the speech that was fed in"
# Pieces of at least half a second (a loaded machine may leave no longer
# one) cover nearly all the comment's sound.
[ "$2" -ge 22050 ] && [ "$3" -ge 95 ] ||
  fail "the comment follows the speech within -60 dB for $2 frames at most, $3 % of it in all"

eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove $((X + left + 57)) $((Y + top + 57)) click --repeat 2 --delay 80 1
wait_logged "controller: the spoken comment" || fail "showing the photo played no comment"
# The comment plays beside the current song through the play engine,
# which holds SDL's one device.
grep -F "spoken comment" "$work/err" | grep -q "IMG_7.wav plays" ||
  fail "the comment did not play: $(grep -F 'spoken comment' "$work/err")"

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
echo "Add audio commentary... records the speech fed in as a WAV comment of $seconds s beside the photo, which is played when the photo shows"
exit 0
