#!/bin/sh
# Drag and drop between the program and another program (the test's own
# Xlib peer) on a virtual X server: files dragged in from the peer reach the
# window's drop target in drive form with the Shift key held; files dragged
# out of the program reach the peer as a uri-list (made once, when first
# asked for) and the peer's copy comes back as the drag's effect, and
# Escape gives a drag up; a peer that takes the drop and never finishes
# it lets the drag end with no effect; a peer that never hands out its
# data is refused; a drag inside the program reaches the window's own drop
# target, also when the drag begins only after the button was let go
# over it (the program was busy). Every wait polls with a time limit.
# Exits 77 (skipped) when the virtual server or the X tools are missing.
set -u
demo="$1"
peer="$2"

export ASAN_OPTIONS=detect_leaks=0
lumira_script="$0"
. "$(dirname "$0")/../../support/xvfb-demo.sh"

peer_pid=""
stop_peer() { [ -n "$peer_pid" ] && kill "$peer_pid" 2>/dev/null; peer_pid=""; }
trap 'stop_peer; cleanup' EXIT
peer_said() { grep -q "$1" "$work/peer"; }

mkdir -p "$work/files"
: >"$work/files/a b.jpg"
: >"$work/files/c.png"
first="$work/files/a b.jpg"
second="$work/files/c.png"
# Drive form of a Linux path outside any mounted volume.
drive() { printf 'C:%s' "$1" | tr '/' '\\'; }

LUMIRA_DISPLAY=sdl "$demo" "$first" "$second" >"$work/out" 2>"$work/err" &
demo_pid=$!
wait_for "the demo did not show its window" said "^READY "
set -- $(last READY); wx=$2; wy=$3; ww=$4; wh=$5

# (a) Dropped in from the peer, Shift held.
xdotool keydown shift
"$peer" drag $((wx + ww / 2)) $((wy + wh / 2)) "$first" "$second" >"$work/peer" 2>&1
xdotool keyup shift
grep -q "^FOUND 5 proxied" "$work/peer" || fail "the window did not offer drops through a proxy: $(cat "$work/peer")"
grep -q "^FINISHED 1 XdndActionCopy" "$work/peer" || fail "the peer's drop did not finish as a copy: $(cat "$work/peer")"
expected="DROP 4 $(drive "$first")|$(drive "$second")"
grep -qxF "$expected" "$work/out" || fail "the drop target did not get both files with Shift: expected '$expected'"

# A peer that never hands out its files: the window refuses once the wait
# for them is over, and its drop target never sees the drag.
entered=$(grep -c "^ENTER" "$work/out")
"$peer" mute-drag $((wx + ww / 2)) $((wy + wh / 2)) "$first" >"$work/peer" 2>&1
grep -q "^ASKED" "$work/peer" || fail "the window did not ask the mute peer for its files: $(cat "$work/peer")"
grep -q "^STATUS 0 None" "$work/peer" || fail "the window did not refuse the mute peer: $(cat "$work/peer")"
[ "$(grep -c "^ENTER" "$work/out")" -eq "$entered" ] || fail "the drop target saw a drag without data"

# (b) Dragged out onto the peer's window, which copies.
px=$((wx + ww + 50)); py=$wy
"$peer" target $px $py 200 200 >"$work/peer" 2>&1 &
peer_pid=$!
wait_for "the peer did not show its window" peer_said "^READY"
drag_out() {
  xdotool mousemove $((wx + ww / 2)) $((wy + wh / 2))
  xdotool mousedown 1
  xdotool mousemove $((wx + ww / 2 + 20)) $((wy + wh / 2))
  xdotool mousemove $((px + 100)) $((py + 100))
  wait_for "the drag never reached the peer" peer_said "^POSITION"
  xdotool mousemove $((px + 110)) $((py + 110))
  xdotool mouseup 1
}
drag_out
wait_for "the drag did not end" said "^DRAGGED"
uris="file://$work/files/a%20b.jpg file://$work/files/c.png"
wait_for "the peer did not receive the files" peer_said "^DROPPED"
grep -q "^DROPPED $uris" "$work/peer" || fail "the peer received other files: $(grep DROPPED "$work/peer"), not $uris"
grep -qx "DRAGGED 1" "$work/out" || fail "the drag did not return the peer's copy: $(last DRAGGED)"
# The window's own target looks at the list as the drag enters it; the
# peer's request at the drop takes the same list.
[ "$(grep -c "^RENDERED" "$work/out")" -eq 1 ] || fail "the dropped file list was not made once"

# Escape gives the drag up over the peer: it hears a leave, not a drop.
before=$(grep -c "^DRAGGED" "$work/out")
positions=$(grep -c "^POSITION" "$work/peer")
xdotool mousemove $((wx + ww / 2)) $((wy + wh / 2))
xdotool mousedown 1
xdotool mousemove $((px + 100)) $((py + 100))
wait_for "the second drag never reached the peer" sh -c "[ \$(grep -c '^POSITION' '$work/peer') -gt $positions ]"
# Held until the drag ends: the drag looks at the keys as it follows the
# pointer, as a person's key press is long enough for.
xdotool keydown Escape
wait_for "Escape did not end the drag" sh -c "[ \$(grep -c '^DRAGGED' '$work/out') -gt $before ]"
xdotool keyup Escape
xdotool mouseup 1
[ "$(last DRAGGED)" = "DRAGGED 0" ] || fail "the drag given up reported an effect: $(last DRAGGED)"
wait_for "the peer heard no leave" peer_said "^LEAVE"
[ "$(grep -c "^DROP$" "$work/peer")" -eq 1 ] || fail "the peer got a drop from the drag given up"
stop_peer

# (c) A peer that takes the drop and never answers again.
"$peer" target $px $py 200 200 silent >"$work/peer" 2>&1 &
peer_pid=$!
wait_for "the silent peer did not show its window" peer_said "^READY"
before=$(grep -c "^DRAGGED" "$work/out")
drag_out
wait_for "the drag onto a silent peer never ended" sh -c "[ \$(grep -c '^DRAGGED' '$work/out') -gt $before ]"
[ "$(last DRAGGED)" = "DRAGGED 0" ] || fail "the drag onto a silent peer reported an effect: $(last DRAGGED)"
stop_peer

# A drag inside the program's window reaches its own drop target.
dropped=$(grep -c "^DROP " "$work/out")
before=$(grep -c "^DRAGGED" "$work/out")
entered=$(grep -c "^ENTER" "$work/out")
xdotool mousemove $((wx + 40)) $((wy + 40))
xdotool mousedown 1
xdotool mousemove $((wx + 60)) $((wy + 60))
wait_for "the drag inside the window never entered its target" sh -c "[ \$(grep -c '^ENTER' '$work/out') -gt $entered ]"
xdotool mousemove $((wx + 80)) $((wy + 70))
xdotool mouseup 1
wait_for "the drag inside the window did not end" sh -c "[ \$(grep -c '^DRAGGED' '$work/out') -gt $before ]"
[ "$(last DRAGGED)" = "DRAGGED 1" ] || fail "the drag inside the window did not copy: $(last DRAGGED)"
[ "$(grep -c "^DROP " "$work/out")" -gt "$dropped" ] || fail "the window's own target did not get the drop"
grep "^DROP " "$work/out" | tail -n 1 | grep -qF "$(drive "$first")|$(drive "$second")" ||
  fail "the window's own target got other files: $(grep '^DROP ' "$work/out" | tail -n 1)"

# Gone before the next demo shows its window at the same place.
kill -KILL "$demo_pid" 2>/dev/null
wait "$demo_pid" 2>/dev/null

# A drag inside the window that the window begins only after the button
# was let go: it drops where the pointer was let go, on the window's own
# target. The demo holds the drag until the script writes to its input.
mkfifo "$work/go"
exec 3<>"$work/go"
# Emptied here, not by the demo's redirection, which its own process
# makes: the wait below would otherwise find the first demo's READY.
: >"$work/out"
LUMIRA_XDND_DEMO_HOLD=1 LUMIRA_DISPLAY=sdl "$demo" "$first" "$second" <"$work/go" >>"$work/out" 2>"$work/err" &
demo_pid=$!
wait_for "the holding demo did not show its window" said "^READY "
set -- $(last READY); wx=$2; wy=$3; ww=$4; wh=$5
xdotool mousemove $((wx + 40)) $((wy + 40))
xdotool mousedown 1
wait_for "the holding demo did not see the button go down" said "^PRESSED"
xdotool mousemove $((wx + 60)) $((wy + 60))
xdotool mousemove $((wx + 80)) $((wy + 70))
xdotool mouseup 1
echo go >&3
wait_for "the late drag did not end" said "^DRAGGED"
[ "$(last DRAGGED)" = "DRAGGED 1" ] || fail "the late drag did not copy: $(last DRAGGED)"
grep "^DROP " "$work/out" | tail -n 1 | grep -qF "$(drive "$first")|$(drive "$second")" ||
  fail "the late drag's drop did not reach the window's own target: $(grep -E '^(ENTER|DROP|LEAVE)' "$work/out" | tr '\n' ';')"
exec 3>&-
kill "$demo_pid" 2>/dev/null
echo "files dropped in, dragged out, onto a silent peer and in a late drag all ended as they should"
exit 0
