#!/bin/sh
# The controls demo on a virtual X server: text typed by the desktop's
# keyboard arrives as UTF-8 and one Backspace removes one character; the
# combo box's third entry is picked with the mouse (SELENDOK before
# SELCHANGE); the scroll bar's thumb is dragged (THUMBTRACK ... ENDSCROLL);
# a list-view row is clicked; and the typing changes the screen only inside
# the edit. Every wait polls with a time limit. Exits 77 (skipped) when the
# virtual server or the X tools are missing.
set -u
demo="$1"
command -v xmodmap >/dev/null 2>&1 || { echo "skipped: xmodmap is not installed"; exit 77; }

lumira_script="$0"
. "$(dirname "$0")/../../support/xvfb-demo.sh"

LUMIRA_DISPLAY=sdl ASAN_OPTIONS=detect_leaks=0 "$demo" >"$work/out" 2>"$work/err" &
demo_pid=$!

wait_for "the demo did not report its controls" said "^ROW "
set -- $(last "READY edit"); ex=$3; ey=$4; ew=$5; eh=$6
set -- $(last "READY combo"); cx=$3; cy=$4; cw=$5; ch=$6
set -- $(last "READY bar"); bx=$3; by=$4; bw=$5; bh=$6
set -- $(last ROW); rx=$2; ry=$3; rw=$4; rh=$5
shot_shown "$work/idle.png"

# Typing into the edit; the screen changes inside it only.
xdotool mousemove $((ex + 5)) $((ey + eh / 2)) click 1
shot_settled "$work/before.png"
# A key event names a key, not a character: the program reads the key's
# character from the keymap when it handles the event. xdotool binds a
# character missing from the keymap to a spare key only for a few
# milliseconds, so a busy program read an unbound key and lost it; the
# characters get keys of their own for the whole run instead.
spare=$(xmodmap -pke | awk '$1 == "keycode" && NF == 3 { print $2 }' | tail -n 4)
set -- $spare
[ "$#" -eq 4 ] || fail "the virtual server's keymap has no four spare keys"
xmodmap -e "keycode $1 = udiaeresis" -e "keycode $2 = ssharp" -e "keycode $3 = U6771" -e "keycode $4 = U4EAC" ||
  fail "the keys could not be bound"
# One character at a time, each waited for, so that a lost one is named.
typed=""
for character in G r ü ß e " " 東 京; do
  typed="$typed$character"
  xdotool type -- "$character"
  expected=$(printf '%s' "$typed" | od -An -tx1 | tr -d ' \n')
  wait_for "'$typed' did not arrive as UTF-8 (last: $(last TEXT))" sh -c "grep -q '^TEXT $expected\$' '$work/out'"
done
shot_changed "the typing changed nothing on the screen" "$work/before.png" "$work/after.png"
set -- $(changed "$work/before.png" "$work/after.png")
[ "$#" -eq 4 ] || fail "the typing changed nothing on the screen"
dw=$1; dh=$2; dx=$3; dy=$4
[ "$dx" -ge "$ex" ] && [ "$dy" -ge "$ey" ] && [ $((dx + dw)) -le $((ex + ew)) ] && [ $((dy + dh)) -le $((ey + eh)) ] ||
  fail "the typing changed the screen outside the edit: $dw x $dh at $dx,$dy"
xdotool key BackSpace
shorter=$(printf 'Grüße 東' | od -An -tx1 | tr -d ' \n')
wait_for "one Backspace did not remove one character (last: $(last TEXT))" sh -c "grep -q '^TEXT $shorter\$' '$work/out'"

# The combo box's third entry, with the mouse, once its list shows.
shot_settled "$work/closed.png"
xdotool mousemove $((cx + cw - 8)) $((cy + ch / 2)) click 1
shot_changed "the combo box's list did not open" "$work/closed.png" "$work/open.png"
xdotool mousemove $((cx + 20)) $((cy + ch + 2 + 2 * (ch - 8) + (ch - 8) / 2)) click 1
wait_for "the combo box did not report the pick" said "COMBO SELCHANGE"
grep "^COMBO" "$work/out" | tr '\n' ' ' | grep -q "COMBO SELENDOK 2 COMBO SELCHANGE 2" ||
  fail "the third entry was not picked with SELENDOK before SELCHANGE: $(grep '^COMBO' "$work/out" | tr '\n' ' ')"

# The scroll bar's thumb, dragged to the right.
tx=$((bx + bh + 4)); ty=$((by + bh / 2))
# Each step of the thumb waits for the track it reports.
tracks() { [ "$(grep -c '^SCROLL 5 ' "$work/out")" -ge "$1" ]; }
xdotool mousemove $tx $ty mousedown 1
xdotool mousemove $((tx + 40)) $ty
wait_for "the thumb did not follow the drag" tracks 1
xdotool mousemove $((tx + 80)) $ty
wait_for "the thumb did not follow the drag on" tracks 2
xdotool mouseup 1
wait_for "the drag did not end the scroll" said "^SCROLL 8 "
codes=$(grep "^SCROLL" "$work/out" | awk '{print $2}' | tr '\n' ' ')
case "$codes" in
  "5 "*"4 8 ") ;;
  *) fail "the drag did not go THUMBTRACK ... THUMBPOSITION, ENDSCROLL: $codes" ;;
esac

# A list-view row.
xdotool mousemove $((rx + 20)) $((ry + rh / 2)) click 1
wait_for "the list view did not report the click" said "^LVCLICK 1"

set -- $(last "READY close")
xdotool mousemove $(($3 + $5 / 2)) $(($4 + $6 / 2)) click 1
wait_for "the demo did not end" said ENDED
wait "$demo_pid"; status=$?
demo_pid=""
[ "$status" -eq 0 ] || fail "the demo ended with $status"
echo "typed text, the combo pick, the thumb drag and the row click all arrived"
exit 0
