#!/bin/sh
# The player program on a virtual X server: it shows page 1 of a three-page
# presentation, a click on the element whose command names page 3 shows
# page 3, and Escape ends it with 0. Exits 77 (skipped) when the server or
# the tools are missing.
set -u
glimview="$1"
make_show="$2"

lumira_script="$0"
. "$(dirname "$0")/../../support/xvfb-demo.sh"

show=$("$make_show" "$work") || fail "the fixture was not written"
HOME="$work" XDG_CONFIG_HOME="$work/.config" XDG_DATA_HOME="$work/.local/share" \
  LUMIRA_DISPLAY=sdl ASAN_OPTIONS=detect_leaks=0 \
  "$glimview" "$show" >"$work/out" 2>"$work/err" &
demo_pid=$!

# The 200 × 100 window is centred on the 800 × 600 screen.
shot_shown "$work/page1.png"
[ "$(pixel "$work/page1.png" 498 348)" = "255,0,0" ] || fail "page 1 is not red: $(pixel "$work/page1.png" 498 348)"
[ "$(pixel "$work/page1.png" 320 265)" = "255,255,0" ] || fail "the box of page 1 is missing"

xdotool mousemove 320 265 click 1
shot_changed "the click showed no other page" "$work/page1.png" "$work/page3.png"
[ "$(pixel "$work/page3.png" 498 348)" = "0,0,255" ] || fail "page 3 is not blue: $(pixel "$work/page3.png" 498 348)"

xdotool key Escape
within sh -c "! kill -0 $demo_pid 2>/dev/null" || fail "Escape did not end the program"
wait "$demo_pid"
code=$?
demo_pid=""
[ "$code" -eq 0 ] || fail "the program ended with $code"
echo "glimview: page 1, click to page 3, Escape: passed"
