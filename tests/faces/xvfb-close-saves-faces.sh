#!/bin/sh
# Closing the program with unsaved face data, on a virtual X server: the
# store's test hook opens the face database at start and marks it changed
# (a person edited), and makes each save pass last 4 s longer. Alt+F4 then
# shows the main window's progress box ("You recently worked on the
# Mirvo...", a screenshot is kept) while the save runs, and the face
# database file appears, owner-only, before the process ends.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"
screenshot="$2"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb timeout xdotool import convert stat -- "$@"

program_home home/.config/Lumira
export LUMIRA_TEST_MIRVO_CHANGE=4000
faces_file() { find "$XDG_DATA_HOME" -name QHGXR.GXRB 2>/dev/null | head -n 1; }

start_program
main=$window
wait_idle
[ -z "$(faces_file)" ] || fail "the face database was written before anything asked for it"
shot_settled "$work/before.png"

xdotool key --window "$main" alt+F4
wait_other "progress box while the face data is saved"
shot_changed "the progress box changed nothing on the screen" "$work/before.png" "$work/box.png"
cp "$work/box.png" "$screenshot" || fail "no screenshot"
box=$(changed "$work/before.png" "$screenshot")
set -- $box
[ "$#" -eq 4 ] && [ "$1" -ge 150 ] && [ "$2" -ge 50 ] || fail "the screenshot shows no progress box (changed: $box)"
kill -0 "$pid" 2>/dev/null || fail "the program ended before its face data was saved"

# The save ends while the program still runs, and only then does it close.
saved_or_gone() { [ -n "$(faces_file)" ] || gone "$pid"; }
wait_until "the face data to be saved" saved_or_gone
file=$(faces_file)
[ -n "$file" ] || fail "the program ended without writing its face data"
[ "$(stat -c %a "$file")" = 600 ] || fail "the face database is not the user's alone ($(stat -c %a "$file"))"
[ "$(stat -c %a "$(dirname "$file")")" = 700 ] || fail "the folder $(dirname "$file") is open to others"
finish_program "Alt+F4 with unsaved face data"
[ "$status" -eq 0 ] || fail "the program ended with $status"
[ -f "$file.idx" ] || fail "no number file beside the face database"
echo "the close waited for the face data (screenshot: $screenshot), saved as $file"
exit 0
