#!/bin/sh
# Scripts in the player program on a virtual X server: a click command
# (ShowNextPage) and its way back (ShowFormerPage), an element's click
# script that counts and shows page 3 on the second click, and page 3's
# click script that ends the show with Exit (status 0). Exits 77 (skipped)
# when the server or the tools are missing.
set -u
glimview="$1"
make_show="$2"

lumira_script="$0"
. "$(dirname "$0")/../../support/xvfb-demo.sh"

show=$("$make_show" "$work" script) || fail "the fixture was not written"
HOME="$work" XDG_CONFIG_HOME="$work/.config" XDG_DATA_HOME="$work/.local/share" \
  LUMIRA_DISPLAY=sdl ASAN_OPTIONS=detect_leaks=0 \
  "$glimview" "$show" >"$work/out" 2>"$work/err" &
demo_pid=$!

# The 640 × 480 window is centred on the 800 × 600 screen: client (0, 0)
# is screen (80, 60).
shot_shown "$work/one.png"
[ "$(pixel "$work/one.png" 160 120)" = "255,0,0" ] || fail "page 1's button is not red: $(pixel "$work/one.png" 160 120)"
[ "$(pixel "$work/one.png" 480 360)" = "0,0,255" ] || fail "page 1's logo is missing"

xdotool mousemove 480 120 click 1
shot_changed "ShowNextPage showed no other page" "$work/one.png" "$work/two.png"
[ "$(pixel "$work/two.png" 160 120)" = "255,255,0" ] || fail "page 2 is not shown: $(pixel "$work/two.png" 160 120)"

xdotool mousemove 160 120 click 1
shot_changed "ShowFormerPage did not go back" "$work/two.png" "$work/back.png"
[ "$(pixel "$work/back.png" 160 120)" = "255,0,0" ] || fail "page 1 is not back"

# The second click lands well away from the first, inside the same button:
# near it and soon after, it would be a double click.
xdotool mousemove 160 120 click 1
xdotool mousemove 220 170 click 1
shot_changed "the second click's script showed no other page" "$work/back.png" "$work/three.png"
[ "$(pixel "$work/three.png" 400 300)" = "255,0,255" ] || fail "page 3 is not shown: $(pixel "$work/three.png" 400 300)"

xdotool mousemove 400 300 click 1
within sh -c "! kill -0 $demo_pid 2>/dev/null" || fail "the script's Exit did not end the program"
wait "$demo_pid"
code=$?
demo_pid=""
[ "$code" -eq 0 ] || fail "the program ended with $code"
echo "glimview scripts: next, former, counted click to page 3, Exit: passed"
