#!/bin/sh
# A photo dragged from another program onto the program's explorer on a
# virtual X server: the test's own Xlib peer drags it, with the mouse
# button held as in every real drag, from a folder of the same drive onto
# the listed folder, which then holds it (a move, as the explorer does
# between folders of one drive) while the other folder no longer does; the
# peer hears that nothing is left for it to delete. Exits 77 (skipped) when
# the virtual server or the tools are missing.
set -u
program="$1"
peer="$2"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb timeout xdotool convert -- "$@"

program_home photos other
for i in 1 2 3; do convert -size 320x240 plasma:fractal "$work/photos/p$i.jpg"; done
convert -size 320x240 plasma:fractal "$work/other/dropped.jpg"

fail() {
  [ -n "${pid:-}" ] && kill -9 "$pid" 2>/dev/null
  echo "FAILED: $*"
  echo "--- peer"; cat "$work/peer" 2>/dev/null
  echo "--- program errors"; cat "$work/err" 2>/dev/null
  exit 1
}

start_program -x "$work/photos/p1.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
x=$((X + WIDTH / 2))
y=$((Y + HEIGHT * 2 / 3))

# The listing is there once the folder's thumbnail cache is written (in
# the user's cache folder).
cached() { [ -n "$(find "$XDG_CACHE_HOME/lumira" -name '*.rvc3' -size +0 2>/dev/null | head -n 1)" ]; }
wait_until "the explorer to list the photos" cached

xdotool mousemove "$x" "$y" mousedown 1
timeout 60 "$peer" drag "$x" "$y" "$work/other/dropped.jpg" >"$work/peer" 2>&1
xdotool mouseup 1
grep -q "^STATUS 1" "$work/peer" || fail "the explorer did not accept the dragged photo"
grep -q "^FINISHED 0" "$work/peer" || fail "the peer was not told that nothing is left for it to delete"
wait_until "the dropped photo to arrive in the listed folder" test -f "$work/photos/dropped.jpg"
[ ! -f "$work/other/dropped.jpg" ] || fail "the photo was copied, not moved, within one drive"

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
echo "a photo dragged in from another program moved into the listed folder"
exit 0
