#!/bin/sh
# Recording a spoken comment on a virtual X server with SDL's silent
# capture: a photo is selected in the explorer, Edit > Add audio
# commentary... opens the recording window beside the list, Record runs
# for two seconds, Stop and Close end it; a WAV comment of about two
# seconds lies beside the photo, under its name, and soxi reads it; with
# "Always play" as the commentary mode, a double click on the photo shows
# it and its comment is played. The second argument, when given, receives a screenshot of the window while
# it records. Exits 77 (skipped) when the virtual server or the tools are
# missing.
set -u
program="$1"
shot="${2:-}"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb timeout xdotool import convert soxi -- "$@"

program_home photos
convert -size 320x240 plasma:fractal "$work/photos/IMG_7.jpg"
# The comments are recorded as wave files.
settings="$XDG_DATA_HOME/lumira/common/Tavik/C_app"
mkdir -p "$settings"
printf '[LastRecordingSession]\nEncoderType=1\n[AudioComments]\nPlayLevel=35015\n' >"$settings/lumira.ini"
export LUMIRA_DEBUG=1

start_program 120 -x "$work/photos/IMG_7.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$window")"
# The list area starts at $left, $top (main_layout), right of the
# navigator and below the photo tab; the first tile is selected once its thumbnail shows.
main_layout
wait_area_colours $((left + 8)) $((top + 4)) 100 100 2000 100000000 || fail "the thumbnail did not appear within 60 s"
xdotool mousemove $((X + left + 57)) $((Y + top + 57)) click 1
sleep 0.5

# Edit on the menu bar, the explorer's own menu for the photo: after the
# four views, Cut, Copy, Insert (greyed, but the arrows stop on it),
# Delete, Rename, Multiple rename, Select all, Select (check), Hide,
# Properties and Rebuild preview pictures comes the sixteenth.
open_menu 167 Edit
xdotool key Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Return
wait_named "Record audio comments" "Edit > Add audio commentary..."
dialog=$named
eval "$(xdotool getwindowgeometry --shell "$dialog")"
[ "$X" -ge $((270 - 1)) ] || fail "the recording window is not beside the list (x $X)"

# Buttons by their place in the 250 x 176 dialog units of the window's
# client area, below its caption of 20 pixels.
caption=20
click_at() {
  xdotool mousemove $((X + $1 * WIDTH / 250)) $((Y + caption + $2 * (HEIGHT - caption) / 176)) sleep 0.2 click 1
}
click_at 35 64
sleep 2
[ -n "$shot" ] && import -window root "$shot"
click_at 89 64
sleep 0.5
click_at 216 147

i=0
while kill -0 "$pid" 2>/dev/null && xdotool getwindowname "$dialog" >/dev/null 2>&1 && [ $i -lt 100 ]; do
  sleep 0.1
  i=$((i + 1))
done
comment="$work/photos/IMG_7.wav"
i=0
while [ ! -s "$comment" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
[ -s "$comment" ] || fail "no comment beside the photo: $(ls "$work/photos")"
seconds=$(soxi -D "$comment" 2>/dev/null) || fail "soxi refuses $comment"
awk "BEGIN { exit !($seconds >= 1.5 && $seconds <= 3.5) }" || fail "the comment lasts $seconds s, not about 2"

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
echo "Add audio commentary... records a WAV comment of $seconds s beside the photo, which is played when the photo shows"
exit 0
