#!/bin/sh
# Recording a comment on a machine without a sound card (SDL's silent
# driver, which "captures" only silence): Edit > Add audio commentary...
# says "No sound driver available." as the window opens, Record says it
# again and starts nothing, and after Close no comment lies beside the
# photo. Exits 77 (skipped) when the virtual server or the tools are
# missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb timeout xdotool convert -- "$@"

program_home photos
convert -size 320x240 plasma:fractal "$work/photos/IMG_7.jpg"
settings="$XDG_DATA_HOME/lumira/common/Tavik/C_app"
mkdir -p "$settings"
printf '[LastRecordingSession]\nEncoderType=1\n' >"$settings/lumira.ini"
export LUMIRA_DEBUG=1 SDL_AUDIODRIVER=dummy

text_log
start_program -x "$work/photos/IMG_7.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
main_layout
wait_area_colours $((left + 8)) $((top + 4)) 100 100 2000 100000000 || fail "the thumbnail did not appear"
xdotool mousemove $((X + left + 57)) $((Y + top + 57)) click 1
wait_until "the click to select the photo" status_line_like "* | IMG_7.jpg"

# Edit > Add audio commentary..., the seventeenth entry (see lumira-audio-comment.sh).
open_menu 167 Edit
xdotool key Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Return
wait_named "Audio input" "opening the recording window without a sound card"
no_driver_said() {
  awk -F'\t' 'index($1, "Audio input") == 1 && index($2, "No sound driver available.") { found = 1 } END { exit !found }' \
    "$texts" 2>/dev/null
}
wait_until "the box to say \"No sound driver available.\"" no_driver_said
xdotool windowfocus --sync "$named" 2>/dev/null || true
xdotool key Return
wait_named "Record audio comments" "Edit > Add audio commentary..."
dialog=$named
eval "$(xdotool getwindowgeometry --shell "$dialog")"
caption=20
click_at() {
  point_and_click $((X + $1 * WIDTH / 250)) $((Y + caption + $2 * (HEIGHT - caption) / 176))
}
click_at 35 64
wait_logged "record audio: no capture device runs; no recording is made" || fail "Record did not refuse to record silence"
wait_named "Record audio" "Record without a sound card"
xdotool windowfocus --sync "$named" 2>/dev/null || true
xdotool key Return
eval "$(xdotool getwindowgeometry --shell "$dialog")"
click_at 216 147
dialog_closed() { ! xdotool getwindowname "$dialog" >/dev/null 2>&1; }
wait_until "Close to close the recording window" dialog_closed
made=$(ls "$work/photos" | grep -v '^IMG_7.jpg$' || true)
[ -z "$made" ] || fail "a recording without a sound card left: $made"

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
echo "Without a sound card, Add audio commentary... says \"No sound driver available.\" and records nothing"
exit 0
