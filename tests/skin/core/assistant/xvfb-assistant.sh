#!/bin/sh
# The assistant demo on a virtual X server: three topic buttons show; a
# click on the second closes its topic, and once the panel has come to rest
# the screen differs where that topic's content was and the third topic
# has moved up. A click on the third button ends the demo. Every wait polls
# with a time limit. Exits 77 (skipped) when the virtual server or the X
# tools are missing.
set -u
demo="$1"

lumira_script="$0"
. "$(dirname "$0")/../../../support/xvfb-demo.sh"

LUMIRA_DISPLAY=sdl ASAN_OPTIONS=detect_leaks=0 "$demo" >"$work/out" 2>"$work/err" &
demo_pid=$!

wait_for "the demo did not report its topics" said "^READY done"
[ "$(grep -c '^READY [0-9]' "$work/out")" -eq 3 ] || fail "not three topic buttons"
set -- $(last "READY 1"); bx=$3; by=$4; bw=$5; bh=$6
set -- $(last "CONTENT 1"); cx=$3; cy=$4; cw=$5; ch=$6
set -- $(last "READY 2"); third_top=$4
shot_shown "$work/open.png"
# The three buttons show checked (their pressed face) on the screen.
for i in 0 1 2; do
  set -- $(last "READY $i")
  colour=$(pixel "$work/open.png" $(($3 + 10)) $(($4 + $6 / 2)))
  [ "$colour" = "160,30,30" ] || fail "topic button $i shows $colour"
done

xdotool mousemove $((bx + bw / 2)) $((by + bh / 2)) click 1
wait_for "the second topic did not close" said "^CLOSED 1"
wait_for "the panel did not come to rest" said "^SETTLED done"
shot_changed "closing the topic changed nothing on the screen" "$work/open.png" "$work/closed.png"
set -- $(last "SETTLED 1")
colour=$(pixel "$work/closed.png" $(($3 + 10)) $(($4 + $6 / 2)))
[ "$colour" = "30,30,160" ] || fail "the closed topic's button shows $colour"
set -- $(last "SETTLED 2"); moved_top=$4
[ "$moved_top" -lt "$third_top" ] || fail "the third topic stayed at $moved_top (was $third_top)"
set -- $(changed "$work/open.png" "$work/closed.png")
[ "$#" -eq 4 ] || fail "closing the topic changed nothing on the screen"
# The changed box covers the middle of the former content.
mid=$((cy + ch / 2))
[ "$4" -le "$mid" ] && [ $(($4 + $2)) -ge "$mid" ] || fail "the screen changed only at $1 x $2 at $3,$4"

set -- $(last "SETTLED 2")
xdotool mousemove $(($3 + $5 / 2)) $(($4 + $6 / 2)) click 1
wait_for "the demo did not end" said ENDED
wait "$demo_pid"; status=$?
demo_pid=""
[ "$status" -eq 0 ] || fail "the demo ended with $status"
echo "three topic buttons; the second topic closed and the third moved up from $third_top to $moved_top"
exit 0
