#!/bin/sh
# Later starts of the lumira program on a virtual X server, while the first
# is still starting and once its main window is up: "lumira -x FOLDER/photo"
# exits 0 and the running explorer shows that folder with the photo
# selected; --mediascan starts its scan; a plain start and --help exit 0
# without a second program; a photo that takes the program down inside its
# decoding is named at the next start, and SIGTERM while that start's box
# waits ends the program. Exits 77 (skipped) when the virtual server or the
# tools are missing.
set -u
program="$1"
shot="${2:-}"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb crudini timeout xdotool import convert pgrep -- "$@"

program_home photos other
for i in 1 2 3 4 5 6; do convert -size 320x240 plasma:fractal "$work/photos/p$i.jpg"; done
convert -size 320x240 plasma:fractal "$work/other/photo.jpg"
export LUMIRA_DEBUG=1

# A later start hands its arguments over and ends; one that hangs is ended
# after the checks' one bound.
later() { timeout "$screen_wait" "$program" "$@" >"$work/later.out" 2>"$work/later.err"; }

# wait_shown PATH WHAT: waits for the running program to log that it shows
# PATH, handed over by WHAT.
wait_shown() { wait_until "$2 to be shown by the running program" logged "a later start's path is shown: $1"; }
drive() { printf 'C:%s' "$1" | tr / '\\'; }
# How many of the program's processes run for this test's user: other tests
# may run the same program at the same time, each with its own folders.
ours() {
  n=0
  for p in $(pgrep -f "^$program"); do
    grep -qzx "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR" "/proc/$p/environ" 2>/dev/null && n=$((n + 1))
  done
  echo "$n"
}

"$program" --help >"$work/help.out" 2>&1 || fail "--help ended with $?"
grep -q -- "--resetdialogs" "$work/help.out" || fail "--help printed no switches"
"$program" --frobnicate >"$work/unknown.out" 2>&1 && fail "an unknown switch was accepted"
grep -q 'unknown switch "--frobnicate"' "$work/unknown.out" || fail "an unknown switch was not named"

# The first start: a later start handed over while it starts (its channel
# is open, its main window not yet shown) waits for the window.
"$program" "$work/photos" >"$work/out" 2>"$work/err" &
pid=$!
channel_open() { [ -S "$XDG_RUNTIME_DIR/lumira/instance" ] || gone "$pid"; }
holds channel_open
[ -S "$XDG_RUNTIME_DIR/lumira/instance" ] || fail "the first start opened no single-instance channel"
# Handed over before the main window is shown: the check sees it logged
# only once the window is up, whenever that comes under load.
later -x "$work/other/photo.jpg"; status=$?
[ "$status" -eq 0 ] || fail "a later start during the first one's start ended with $status"
wait_shown "$(drive "$work/other/photo.jpg")" "the photo handed over during the start"

find_main_window
[ -n "$window" ] || fail "no main window appeared within $screen_wait s"
main=$window
xdotool windowfocus --sync "$window" 2>/dev/null || true

# Once the window is up.
later -x "$work/photos/p3.jpg"; status=$?
[ "$status" -eq 0 ] || fail "a later start with the window up ended with $status"
wait_shown "$(drive "$work/photos/p3.jpg")" "the photo handed over to the shown window"

# --mediascan is handed over and starts the running program's scan.
later --mediascan; status=$?
[ "$status" -eq 0 ] || fail "a later start with --mediascan ended with $status"
wait_until "--mediascan to start the running program's scan" logged "the media scan of unread files starts"

# A plain later start hands over and ends; no second program stays.
later; status=$?
[ "$status" -eq 0 ] || fail "a plain later start ended with $status"
[ "$(ours)" -le 1 ] || fail "a second program is still running"

# The menu bar in the caption row, kept as a picture.
import -window root "$work/menu.png"
[ -n "$shot" ] && cp "$work/menu.png" "$shot"
kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"

# A photo whose decoding takes the program down is named at the next start:
# the fault is a real one, which the crash guard ends with -1 once its
# report is written, or by its alarm (SIGALRM, 142) when the report ran
# past the guard's bound: seen under load, where this build's report took
# more than its 12 s. Either way the guard caught the fault.
cp "$work/photos/p1.jpg" "$work/photos/fatal-photo.jpg"
LUMIRA_TEST_FATAL_FILE=fatal-photo timeout "$screen_wait" "$program" -x "$work/photos/p1.jpg" >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 255 ] || [ "$status" -eq 142 ] || fail "the marked decoding did not fault the program (status $status)"
rm "$work/photos/fatal-photo.jpg"
# The marked fault's report is expected; this run must leave none.
run_begins
"$program" "$work/other" >"$work/out" 2>"$work/err" &
pid=$!
kept_copy() { copy=$(find "$XDG_DATA_HOME" -name Last_Failed_Critical_Operation.log | head -n 1) && [ -n "$copy" ]; }
wait_until "the next start to keep the failed operation's log" kept_copy
grep -q "fatal-photo.jpg" "$copy" || fail "the kept log does not name the photo"
# The start waits for the user to read the box that names the photo.
box_shown() { box=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1) && [ -n "$box" ]; }
wait_until "a box to name the photo" box_shown
# SIGTERM while the box waits, before any main window exists: nobody will
# answer it now, and the program ends.
end_by_sigterm

echo "later starts reach the running program; a fatal photo is named"
exit 0
