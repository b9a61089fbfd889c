#!/bin/sh
# The welcome dialog of the first starts on a virtual X server, in a fresh
# home: a start with --mediascan shows none; a plain start shows it and
# "Continue..." keeps it for the next start, which shows it again; ticking
# "Don't show this message again" there writes "FirstStart"/"PlayTutorial"
# = 1, and the fourth start shows none.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb timeout xdotool crudini import convert -- "$@"

program_home photos
export LUMIRA_DEBUG=1
convert -size 320x240 plasma:fractal "$work/photos/p1.jpg"
user="$XDG_DATA_HOME/lumira/common/Tavik/C_app/UserData/lumira.ini"
# This test is the one that starts without the welcome turned off.
rm -f "$user"

# welcome_shown: the welcome dialog is on screen (in $welcome).
welcome_shown() {
  welcome=
  for w in $(others); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = Welcome ] && welcome=$w
  done
  [ -n "$welcome" ]
}
welcome_gone() { ! others | grep -qx "$welcome"; }
# The check box and "Continue..." are the last two controls: Tab reaches
# them from the first. The dialog is modal: the start-up requests are done
# only once it has closed and the answer has been stored.
answer() {  # tick (1) or not (0)
  xdotool windowfocus --sync "$welcome" 2>/dev/null || true
  if [ "$1" = 1 ]; then
    xdotool key --delay 150 shift+Tab shift+Tab space
  fi
  xdotool key --delay 150 Escape
  wait_until "Escape to close the welcome dialog" welcome_gone
  tick_passed
}
# The first visible tick, which shows the welcome, has passed.
tick_passed() { wait_logged "the start-up requests are done" || fail "the start-up requests were not done"; }
start() {
  start_program "$@"
  main=$window
}

# ---- a start that asked for a scan: no welcome.
start --mediascan
tick_passed
! welcome_shown || fail "the welcome dialog showed on a start with --mediascan"
quit

# ---- the first plain start: welcome; Continue keeps it.
start
holds welcome_shown || fail "the first start showed no welcome dialog"
answer 0
[ "$(crudini --get "$user" FirstStart PlayTutorial 2>/dev/null)" = 0 ] || fail "Continue did not keep the welcome"
quit

# ---- again; "Don't show this message again".
start
holds welcome_shown || fail "the second start showed no welcome dialog"
answer 1
[ "$(crudini --get "$user" FirstStart PlayTutorial 2>/dev/null)" = 1 ] || fail "the tick was not stored"
quit

# ---- no welcome any more.
start
tick_passed
! welcome_shown || fail "the welcome dialog came back after \"Don't show this message again\""
quit
echo "welcome dialog shown until ticked away, never with --mediascan"
exit 0
