#!/bin/sh
# A spoken comment recorded onto a small disk that fills while it records,
# on a virtual X server with SDL's disk driver as the sound card (faint
# noise as its capture input): the photo's folder is a tmpfs of its own
# (in a mount namespace of this check), Edit > Add audio commentary...
# records, and once three seconds of the comment are on the disk another
# program fills it. A box tells that the recording stopped (the window's
# watch of the space left, or the failed write itself, whichever comes
# first); the comment beside the photo is read by soxi, lasts
# at least 2.5 s, and its header's sizes match the file. Exits 77
# (skipped) when the virtual server, the tools or a mount namespace are
# missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb timeout xdotool import convert sox soxi unshare od -- "$@"
# The small disk is this check's alone: a mount namespace of its own.
if [ -z "${LUMIRA_OWN_MOUNTS:-}" ]; then
  unshare -m --propagation private true 2>/dev/null || { echo "skipped: no mount namespace can be made here"; exit 77; }
  LUMIRA_OWN_MOUNTS=1 exec unshare -m --propagation private sh "$0" "$@"
fi

program_home photos
mount -t tmpfs -o size=4m lumira-test "$work/photos" || { echo "skipped: no tmpfs can be mounted here"; exit 77; }
trap 'end_background_programs; umount "$work/photos"; rm -rf "$work"' EXIT
convert -size 320x240 plasma:fractal "$work/photos/IMG_7.jpg"
sox -n -r 44100 -c 2 -b 16 -t raw -e signed-integer -L "$work/input.raw" synth 60 whitenoise vol 0.01
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILEIN="$work/input.raw" SDL_DISKAUDIOFILE="$work/output.raw"
settings="$XDG_DATA_HOME/lumira/common/Tavik/C_app"
mkdir -p "$settings"
printf '[LastRecordingSession]\nEncoderType=1\n' >"$settings/lumira.ini"
export LUMIRA_DEBUG=1

text_log
start_program -x "$work/photos/IMG_7.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
main_layout
wait_area_colours $((left + 8)) $((top + 4)) 100 100 2000 100000000 || fail "the thumbnail did not appear"
xdotool mousemove $((X + left + 57)) $((Y + top + 57)) click 1
wait_until "a click on the photo to select it" status_line_like "* | IMG_7.jpg"

# Edit > Add audio commentary..., the seventeenth entry (see lumira-audio-comment.sh).
open_menu 167 Edit
xdotool key Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Return
wait_named "Record audio comments" "Edit > Add audio commentary..."
dialog=$named
eval "$(xdotool getwindowgeometry --shell "$dialog")"
caption=20
click_at() {
  point_and_click $((X + $1 * WIDTH / 250)) $((Y + caption + $2 * (HEIGHT - caption) / 176))
}
click_at 35 64
comment="$work/photos/IMG_7.wav"
# The recording may go to a file of another name until it ends: what
# the folder holds beside the photo counts.
recorded_bytes() { find "$work/photos" -type f ! -name IMG_7.jpg -printf '%s\n' | awk '{ n += $1 } END { print n + 0 }'; }
three_seconds_written() { [ "$(recorded_bytes)" -ge $((46 + 3 * 176400)) ]; }
wait_until "three seconds of the comment to reach the disk" three_seconds_written
# Another program takes what is left of the disk.
dd if=/dev/zero of="$work/photos/filler" bs=64k 2>/dev/null || true
wait_named "Record audio" "the full disk to stop the recording"
told=$named
said_stopped() {
  awk -F'\t' 'index($1, "Record audio") == 1 && index($1, "Record audio comments") != 1 &&
    (index($2, "The file keeps the first") || index($2, "There is not enough space")) { found = 1 }
    END { exit !found }' "$texts" 2>/dev/null
}
wait_until "the box to say that the recording stopped" said_stopped
xdotool windowfocus --sync "$told" 2>/dev/null || true
xdotool key Return
eval "$(xdotool getwindowgeometry --shell "$dialog")"
click_at 216 147

[ -s "$comment" ] || fail "the comment was not kept: $(ls "$work/photos")"
seconds=$(soxi -D "$comment" 2>/dev/null) || fail "soxi refuses $comment"
# About what was on the disk when it was filled: three seconds, and
# what the recorder still held then.
awk "BEGIN { exit !($seconds >= 2.5 && $seconds < 10) }" || fail "the comment keeps $seconds s"
size=$(stat -c %s "$comment")
riff=$(od -An -tu4 -j4 -N4 "$comment" | tr -d ' ')
data=$(od -An -tu4 -j42 -N4 "$comment" | tr -d ' ')
[ "$riff" -eq $((size - 8)) ] && [ "$data" -eq $((size - 46)) ] ||
  fail "the header's sizes ($riff, $data) do not match the file of $size bytes"

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
echo "a comment recorded onto a disk filled after three seconds keeps $seconds s, its header whole, and a box said it stopped"
