#!/bin/sh
# The program as a user starts it from a terminal, on a virtual X server in
# a fresh home with a photo in the pictures folder: the main window appears,
# the start-up work (the scan, the thumbnail) ends, SIGTERM ends the program
# with status 0, and its terminal stays empty: neither the program nor the
# libraries it loads write to standard output or error unless LUMIRA_DEBUG
# asks for the debug lines. SDL_AUDIODRIVER=alsa on a machine without a
# sound card gives the sound library's complaints their chance.
# .ci/run runs it on the release program, the tests on theirs.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb xdotool convert -- "$@"

program_home
unset LUMIRA_DEBUG LUMIRA_TRACE_DISPLAY
export SDL_AUDIODRIVER="${LUMIRA_QUIET_AUDIO:-alsa}"
mkdir -p "$HOME/Pictures"
convert -size 320x240 plasma:fractal "$HOME/Pictures/p1.jpg" || fail "convert made no photo"

start_program
wait_idle
end_by_sigterm
stop_background_programs
if [ -s "$work/out" ] || [ -s "$work/err" ]; then
  echo "--- standard output"; head -n 40 "$work/out"
  echo "--- standard error"; head -n 40 "$work/err"
  echo "FAILED: the program wrote to its terminal"
  exit 1
fi
echo "passed: main window shown, SIGTERM ended the program with 0, the terminal stayed empty"
