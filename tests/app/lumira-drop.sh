#!/bin/sh
# A photo dragged from another program onto the program's explorer on a
# virtual X server: the test's own Xlib peer drags it, with the mouse
# button held as in every real drag, from a folder of the same drive onto
# the listed folder, which then holds it (a move, as the explorer does
# between folders of one drive) while the other folder no longer does; the
# peer hears that nothing is left for it to delete. Then the other way: the
# explorer's first tile dragged onto the peer's window, which lies over the
# program's own list, reaches the peer as that photo's file, and the list
# beneath takes nothing (no new order, the folder as it was). Exits 77
# (skipped) when the virtual server or the tools are missing.
set -u
program="$1"
peer="$2"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb timeout xdotool convert import -- "$@"

program_home photos other
for i in 1 2 3; do convert -size 320x240 plasma:fractal "$work/photos/p$i.jpg"; done
convert -size 320x240 plasma:fractal "$work/other/dropped.jpg"

fail() {
  [ -n "${pid:-}" ] && kill -9 "$pid" 2>/dev/null
  echo "FAILED: $*"
  echo "--- peer"; cat "$work/peer" 2>/dev/null
  echo "--- peer target"; cat "$work/target" 2>/dev/null
  echo "--- program errors"; cat "$work/err" 2>/dev/null
  exit 1
}

export LUMIRA_DEBUG=1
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

# Out: the peer's window over the right part of the list, the first tile
# dragged onto it.
wait_idle
main_layout
wait_tiles 1 '$2 >= 20 && $3 >= 20'
set -- $(tiles | sed -n 1p)
tx=$((X + left + 3 + $1 + $2 / 2))
ty=$((Y + row_top + $4 + $3 / 2))
px=$((X + WIDTH - 260))
py=$((Y + 100))
listed=$(ls "$work/photos")
log_mark
"$peer" target "$px" "$py" 200 200 >"$work/target" 2>&1 &
target_pid=$!
peer_ready() { grep -q "^READY" "$work/target"; }
wait_until "the peer to show its window" peer_ready
drag "$tx" "$ty" $((px + 100)) $((py + 100))
peer_dropped() { grep -q "^DROPPED" "$work/target"; }
wait_until "the photo dragged out to reach the peer's window over the list" peer_dropped
kill "$target_pid" 2>/dev/null
grep -Eq "^DROPPED file://$work/photos/[a-z0-9]+\.jpg \$" "$work/target" ||
  fail "the peer got other than one photo of the listed folder: $(grep '^DROPPED' "$work/target")"
# What the drop's end did to the list beneath is done once the program
# is at rest (a reorder there would have told of the new order).
wait_idle
boxes=$(log_after "$log_marked" | grep "^message box")
[ -z "$boxes" ] || fail "the list beneath the peer took the drop: $boxes"
[ "$(ls "$work/photos")" = "$listed" ] || fail "the listed folder changed: $(ls "$work/photos")"

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
echo "a photo dragged in from another program moved into the listed folder, and one dragged out onto another"
echo "program's window over the list reached it"
exit 0
