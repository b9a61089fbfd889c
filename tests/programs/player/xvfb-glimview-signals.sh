#!/bin/sh
# The player program ends on SIGTERM and on SIGINT (Ctrl+C in a terminal)
# as on Escape: a show left running at logout or started from a terminal
# closes, with status 0. Exits 77 (skipped) when the server or the tools
# are missing.
set -u
glimview="$1"
make_show="$2"

lumira_script="$0"
. "$(dirname "$0")/../../support/xvfb-demo.sh"

show=$("$make_show" "$work") || fail "the fixture was not written"
for signal in TERM INT; do
  HOME="$work" XDG_CONFIG_HOME="$work/.config" XDG_DATA_HOME="$work/.local/share" \
    LUMIRA_DISPLAY=sdl ASAN_OPTIONS=detect_leaks=0 \
    "$glimview" "$show" >"$work/out" 2>"$work/err" &
  demo_pid=$!
  # Page 1 is on the screen: the show runs.
  shot_shown "$work/page1-$signal.png"
  [ "$(pixel "$work/page1-$signal.png" 498 348)" = "255,0,0" ] || fail "page 1 is not shown before SIG$signal"
  sent=$(date +%s.%N)
  kill "-$signal" "$demo_pid"
  within sh -c "! kill -0 $demo_pid 2>/dev/null" || fail "SIG$signal did not end the program"
  wait "$demo_pid"
  code=$?
  demo_pid=""
  [ "$code" -eq 0 ] || fail "the program ended with $code on SIG$signal"
  echo "SIG$signal ended glimview with 0 after $(awk "BEGIN { print $(date +%s.%N) - $sent }") s"
done
echo "glimview: SIGTERM and SIGINT end the show with 0: passed"
