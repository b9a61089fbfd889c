#!/bin/sh
# The menu bar on a virtual X server: Alt+E opens the Edit popup, Right walks
# to the next visible button and wraps from the last to the first, Escape
# closes; the play key reaches the remote-key consumers as a press and a
# release of remote key 42. Every wait polls with a time limit. Exits 77
# (skipped) when the virtual server or the X tools are missing.
set -u
demo="$1"

lumira_script="$0"
. "$(dirname "$0")/../../support/xvfb-demo.sh"
opened() { [ "$(grep -c '^OPEN ' "$work/out")" -ge "$1" ]; }
closed() { [ "$(grep -c '^CLOSED' "$work/out")" -ge "$1" ]; }
# Gives the keyboard to the bar, as a window manager would once a popup has
# gone (with none, nobody does), and types the keys; keys typed while the
# toolkit is still taking the focus in are lost, so an unanswered Alt+E is
# typed again after the focus is given again.
give_bar_keys() { xdotool windowfocus --sync "$bar_window" 2>/dev/null || xdotool windowfocus "$bar_window"; }
alt_e_answered() {
  opened "$1" && return 0
  give_bar_keys
  xdotool key alt+e
  holds_within 2 opened "$1"
}
alt_e_opens() { holds alt_e_answered "$1"; }

LUMIRA_DISPLAY=sdl ASAN_OPTIONS=detect_leaks=0 "$demo" >"$work/out" 2>"$work/err" &
demo_pid=$!

wait_for "the demo did not report its bar" said "^READY bar"
set -- $(last "READY bar"); bx=$3; by=$4; bw=$5
# Before any popup the bar is the demo's only visible window.
bar_window=$(xdotool search --onlyvisible --pid "$demo_pid" 2>/dev/null | head -n 1)
[ -n "$bar_window" ] || fail "the bar's window was not found"
# The pointer rests on the bar right of its buttons, so that only the keys
# move from button to button (and, with no window manager, the keys go to
# the window under the pointer).
rx=$((bx + bw - 20)); ry=$((by + 10))
xdotool mousemove --sync $rx $ry
xdotool mousemove $((bx + 5)) $((by + 5)) click 1 mousemove $rx $ry
# The click opened File; close it, then drive the bar by keys.
wait_for "a click did not open its popup" opened 1
xdotool key Escape
wait_for "Escape did not close the popup" closed 1
alt_e_opens 2 || fail "Alt+E opened no popup"
xdotool key Right
wait_for "Right did not move on" opened 3
xdotool key Right
wait_for "Right did not wrap round" opened 4
xdotool key Escape
wait_for "Escape did not close the popup" closed 4
give_bar_keys
xdotool key XF86AudioPlay
wait_for "the play key reached no consumer" said "^REMOTE 42 -1"
# The demo handles the keys in order: once the play key is answered, no
# popup of the keys before it is still to come.
got=$(grep '^OPEN ' "$work/out" | tr '\n' ' ')
[ "$got" = "OPEN 6426 OPEN 6427 OPEN 5324 OPEN 6426 " ] || fail "popups in the wrong order: $got"
remote=$(grep '^REMOTE ' "$work/out" | tr '\n' ' ')
[ "$remote" = "REMOTE 42 0 REMOTE 42 -1 " ] || fail "the play key arrived as: $remote"

xdotool key q
wait_for "the demo did not end" said ENDED
wait "$demo_pid"; status=$?
demo_pid=""
[ "$status" -eq 0 ] || fail "the demo ended with $status"
echo "Alt+E, Right and the play key drove the bar and the consumers"
exit 0
