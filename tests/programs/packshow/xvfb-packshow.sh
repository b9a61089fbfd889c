#!/bin/sh
# The packager on a virtual X server: a description of three photos makes
# a self-running program through the dialog (its test run starts it), the
# program shows the first photo, then the second, and Escape ends it; then a screensaver made
# the same way shows the photo and ends on a key, and draws into a window a
# screensaver daemon hands it. Exits 77 (skipped) when the server or the
# tools are missing.
set -u
packshow="$1"

lumira_script="$0"
. "$(dirname "$0")/../../support/xvfb-demo.sh"

env_run() {
  HOME="$work" XDG_CONFIG_HOME="$work/.config" XDG_DATA_HOME="$work/.local/share" \
    LUMIRA_DISPLAY=sdl ASAN_OPTIONS=detect_leaks=0 "$@"
}
# reddish FILE X Y: the pixel is clearly red.
reddish() {
  set -- $(pixel "$1" "$2" "$3" | tr , ' ')
  [ "$#" -eq 3 ] && [ "$1" -gt 200 ] && [ "$2" -lt 60 ] && [ "$3" -lt 60 ]
}
describe() {
  mkdir -p "$work/$1"
  convert -size 64x48 xc:red "$work/$1/0001.jpg"
  convert -size 64x48 xc:lime "$work/$1/0002.jpg"
  convert -size 64x48 xc:blue "$work/$1/0003.jpg"
  printf '[Size]\nWidth=64\nHeight=48\n[Description]\nComment=a{b}\\c\n' >"$work/$1/0001.jpx"
  printf '0001.jpg, 4000, 1, 2\r\n0002.jpg, 5000\r\n0003.jpg, 6000, 1, 2\r\n' >"$work/$1/desc.r3v"
}

reddish_now() { shot "$work/show.png"; reddish "$work/show.png" 400 300; }
# greenish_now: the second photo (lime) is on show.
greenish_now() {
  shot "$work/show.png"
  set -- $(pixel "$work/show.png" 400 300 | tr , ' ')
  [ "$#" -eq 3 ] && [ "$1" -lt 60 ] && [ "$2" -gt 200 ] && [ "$3" -lt 60 ]
}

describe program
env_run "$packshow" "$work/program/desc.r3v" /e "Show" >"$work/out" 2>"$work/err" &
demo_pid=$!
shot_shown 60 "$work/dialog.png"
# The first tab stop is the target's "..." button, the next "test after
# creation"; Return presses start.
xdotool key Tab space
shot_changed 30 "the test box was not checked" "$work/dialog.png" "$work/checked.png"
xdotool key Return
within 120 sh -c "! kill -0 $demo_pid 2>/dev/null" || fail "the packager did not end after start"
wait "$demo_pid"
demo_pid=""
[ -x "$work/program/Show" ] || fail "no program was made"
[ ! -e "$work/program/desc.r3v" ] || fail "the description was kept after a made show"
[ ! -e "$work/program/0001.jpg" ] || fail "the pictures were kept after a made show"

# The test run: the made program, full screen, on the first photo.
wait_for 60 "the made program did not start" pgrep -f "$work/program/Show"
show_pid=$(pgrep -f "$work/program/Show" | head -n 1)
demo_pid=$show_pid
wait_for 60 "the made program shows no red first photo: $(pixel "$work/show.png" 400 300)" reddish_now
# Its page script goes on to the second photo once the first one's four
# seconds are over.
wait_for 60 "the made program did not go on to the green second photo" greenish_now
xdotool key Escape
within 30 sh -c "! kill -0 $show_pid 2>/dev/null" || fail "Escape did not end the made program"
demo_pid=""

# A screensaver, made for this user.
describe saver
shot "$work/before-saver.png"
env_run "$packshow" "$work/saver/desc.r3v" /s "Saver" >"$work/out" 2>"$work/err" &
demo_pid=$!
shot_changed 60 "the screensaver dialog did not show" "$work/before-saver.png" "$work/saver-dialog.png"
xdotool key Return
within 120 sh -c "! kill -0 $demo_pid 2>/dev/null" || fail "the packager did not end after start"
wait "$demo_pid"
demo_pid=""
saver="$work/.local/share/lumira/screensavers/Saver"
[ -x "$saver" ] || fail "no screensaver was made"
# Started as a screensaver daemon starts its own program; the pointer's
# first report does not end it, one pixel of movement does, and so does a
# key.
for ending in "mousemove_relative 1 0" "key a"; do
  env_run "$saver" >"$work/out" 2>"$work/err" &
  demo_pid=$!
  rm -f "$work/show.png"
  wait_for 60 "the screensaver shows no red first photo" reddish_now
  kill -0 "$demo_pid" 2>/dev/null || fail "the screensaver ended by itself"
  xdotool $ending
  within 30 sh -c "! kill -0 $demo_pid 2>/dev/null" || fail "xdotool $ending did not end the screensaver"
  wait "$demo_pid"
  code=$?
  demo_pid=""
  [ "$code" -eq 0 ] || fail "the screensaver ended with $code"
  shot "$work/gone.png"
  reddish "$work/gone.png" 400 300 && fail "the screensaver's picture stayed after xdotool $ending"
done

# Handed a window by a screensaver daemon (here one of xmessage's), it
# draws its show into that window, the window's size its screen, and
# leaves the ending to the daemon, which ends it with SIGTERM.
if command -v xmessage >/dev/null 2>&1; then
  xmessage -geometry 320x240+300+200 -title saverhost "host" &
  host_pid=$!
  host=""
  host_window() { host=$(xdotool search --name '^saverhost$' 2>/dev/null | head -n 1); [ -n "$host" ]; }
  wait_for 30 "xmessage showed no window" host_window
  # host_reddish: the middle of the host window shows the red first photo.
  host_reddish() { import -window "$host" "$work/host.png" 2>/dev/null && reddish "$work/host.png" 160 120; }
  env_run "$saver" -window-id "$host" >"$work/out" 2>"$work/err" &
  demo_pid=$!
  wait_for 60 "the screensaver did not draw into the window it was given: $(pixel "$work/host.png" 160 120)" host_reddish
  # Nothing of its own came up over the screen beside the host window.
  shot "$work/beside.png"
  reddish "$work/beside.png" 700 550 && fail "the screensaver covered the screen instead of drawing into its window"
  kill -0 "$demo_pid" 2>/dev/null || fail "the screensaver in a given window ended by itself"
  kill -TERM "$demo_pid"
  within 30 sh -c "! kill -0 $demo_pid 2>/dev/null" || fail "SIGTERM did not end the screensaver in its window"
  demo_pid=""
  kill "$host_pid" 2>/dev/null
fi
echo "packshow: program made, test run on photo 1, Escape; screensaver on photo 1, a move and a key; in a given window: passed"
