#!/bin/sh
# The packager on a virtual X server: four photos of different shapes
# make a self-running program through the dialog, which shows its target
# as a Linux path and takes one typed from the home folder in its
# chooser; its test run starts the program, which shows the first photo
# and then the second where ImageMagick's centred fit of each puts them,
# and Escape ends it. Then a screensaver made the same way shows the first
# photo so and ends on a key, and draws into a window a screensaver daemon
# hands it. A script library that marks its loading lies beside the
# programs, and copies of it beside the made program and the screensaver:
# both load the first, never a copy. Exits 77 (skipped) when the server,
# the tools or the photos are missing.
set -u
packshow="$1"
marker="${2:-}"

lumira_script="$0"
. "$(dirname "$0")/../../support/xvfb-demo.sh"
. "$(dirname "$0")/slideshow-photos.sh"

# env_run PROGRAM... &: the program, for this user, in place of the
# background shell, so that $! is its own process (a signal sent there
# reaches it, and wait gives its status).
env_run() {
  exec env HOME="$work" XDG_CONFIG_HOME="$work/.config" XDG_DATA_HOME="$work/.local/share" \
    LUMIRA_DISPLAY=sdl ASAN_OPTIONS=detect_leaks=0 LUMIRA_TEST_MARKERS="$work/markers" "$@"
}
[ -f "$marker" ] && [ "$(dirname "$marker")" = "$(dirname "$packshow")" ] ||
  fail "no marking library beside $packshow was given: '$marker'"
mkdir -p "$work/markers" "$work/.local/share/lumira/screensavers"
cp "$marker" "$work/beside-show.gvx"
cp "$marker" "$work/.local/share/lumira/screensavers/beside-saver.gvx"
installed="$work/markers/$(basename "$marker")"
# loaded_by PROGRAM: the library of the programs' folder was loaded by
# PROGRAM, and no copy beside a made program ever.
loaded_by() {
  grep -qxF "$1" "$installed" 2>/dev/null || fail "$1 did not load the library of the programs' folder: $(cat "$installed" 2>/dev/null)"
  [ -z "$(ls "$work/markers" | grep -v -xF "$(basename "$marker")")" ] ||
    fail "a library beside a made program was loaded: $(cd "$work/markers" && grep -r . .)"
}
# The packager's debug output names the target its dialog shows.
shows_target() { grep -qx "packshow: the target shown is $1" "$work/err"; }

# The photos as the packager gets them, the fits of them to the screen,
# and a copy of them for the window a screensaver daemon hands over.
make_slide_photos "$work"
make_slide_references "$work" 800 600
describe_slide_photos "$work/program"
env_run env LUMIRA_DEBUG=1 "$packshow" "$work/program/desc.r3v" /e "Show" >"$work/out" 2>"$work/err" &
demo_pid=$!
shot_shown 60 "$work/dialog.png"
wait_for 30 "the dialog does not show its target as $work/program/Show: $(grep packshow: "$work/err")" \
  shows_target "$work/program/Show"
# The first tab stop is the target's "..." button; its chooser takes a
# name typed from the home folder.
xdotool key space
shot_changed 30 "the target's chooser did not show" "$work/dialog.png" "$work/chooser.png"
xdotool type "~/Show2"
xdotool key Return
wait_for 30 "the dialog does not show the typed target as $work/Show2: $(grep packshow: "$work/err")" \
  shows_target "$work/Show2"
shot_settled 30 "$work/dialog.png"
# The next tab stop is "test after creation"; Return presses start.
xdotool key Tab space
shot_changed 30 "the test box was not checked" "$work/dialog.png" "$work/checked.png"
xdotool key Return
within 120 sh -c "! kill -0 $demo_pid 2>/dev/null" || fail "the packager did not end after start"
wait "$demo_pid"
demo_pid=""
made="$work/Show2"
[ -x "$made" ] || fail "no program was made at the typed ~/Show2: $(ls "$work")"
[ ! -e "$work/program/desc.r3v" ] || fail "the description was kept after a made show"
[ ! -e "$work/program/1.jpg" ] || fail "the pictures were kept after a made show"

# The test run: the made program, full screen, on the first photo.
wait_for 60 "the made program did not start" pgrep -f "$made"
show_pid=$(pgrep -f "$made" | head -n 1)
demo_pid=$show_pid
within 60 slide_is 1 "$work/show.png" ||
  fail "the made program does not show the first photo where its fit stands: $slide_judged"
# Its page script goes on to the second photo once the first one's time
# is over.
within 60 slide_is 2 "$work/show.png" ||
  fail "the made program did not go on to the second photo where its fit stands: $slide_judged"
xdotool key Escape
within 30 sh -c "! kill -0 $show_pid 2>/dev/null" || fail "Escape did not end the made program"
demo_pid=""
loaded_by "$made"

# A screensaver, made for this user.
describe_slide_photos "$work/saver"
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
  within 60 slide_is 1 "$work/show.png" ||
    fail "the screensaver does not show the first photo where its fit stands: $slide_judged"
  kill -0 "$demo_pid" 2>/dev/null || fail "the screensaver ended by itself"
  xdotool $ending
  within 30 sh -c "! kill -0 $demo_pid 2>/dev/null" || fail "xdotool $ending did not end the screensaver"
  wait "$demo_pid"
  code=$?
  demo_pid=""
  [ "$code" -eq 0 ] || fail "the screensaver ended with $code"
  shot "$work/gone.png"
  [ "$(judge_slide "$work/gone.png" | cut -d' ' -f1)" = 1 ] && fail "the screensaver's picture stayed after xdotool $ending"
done
loaded_by "$saver"

# Handed a window by a screensaver daemon (here one of xmessage's), it
# draws its show into that window, the window's size its screen, and
# leaves the ending to the daemon, which ends it with SIGTERM.
if command -v xmessage >/dev/null 2>&1; then
  xmessage -geometry 320x240+300+200 -title saverhost "host" &
  host_pid=$!
  host=""
  host_window() { host=$(xdotool search --name '^saverhost$' 2>/dev/null | head -n 1); [ -n "$host" ]; }
  wait_for 90 "xmessage showed no window" host_window
  # host_shows: the host window shows one of the photos, fitted to it.
  # Where it stands is not judged here: in a 320 x 240 window the pixel
  # by which two scalers may differ weighs more than that judgement allows.
  make_slide_references "$work" 320 240
  host_shows() {
    import -window "$host" "$work/host.png" 2>/dev/null || return 1
    slide_judged=$(judge_slide "$work/host.png")
    case "${slide_judged%% *}" in [1-4]) return 0 ;; esac
    return 1
  }
  env_run "$saver" -window-id "$host" >"$work/out" 2>"$work/err" &
  demo_pid=$!
  within 60 host_shows || fail "the screensaver did not draw its photos into the window it was given: $slide_judged"
  # Nothing of its own came up over the screen beside the host window.
  shot "$work/beside.png"
  [ "$(pixel "$work/beside.png" 700 550)" = "$(pixel "$work/empty.png" 700 550)" ] ||
    fail "the screensaver covered the screen instead of drawing into its window"
  kill -0 "$demo_pid" 2>/dev/null || fail "the screensaver in a given window ended by itself"
  kill -TERM "$demo_pid"
  within 30 sh -c "! kill -0 $demo_pid 2>/dev/null" || fail "SIGTERM did not end the screensaver in its window"
  demo_pid=""
  kill "$host_pid" 2>/dev/null
fi
echo "packshow: Linux target, ~/Show2 typed, program made, test run on photos 1 and 2 in place, Escape; screensaver on photo 1, a move and a key; in a given window; only the programs' own script library loaded: passed"
