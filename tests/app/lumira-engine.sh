#!/bin/sh
# The rendering engine in the lumira program on a virtual X server: start-up
# starts the "VideoEngine" thread, the main window's initialisation gets the
# engine's answer to its handshake after the effect catalogue is built, and
# SIGTERM ends the program, the engine thread with it (the catalogue torn
# down), with exit 0 within 15 s. Exits 77 (skipped) when the virtual server
# or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb timeout xdotool -- "$@"

program_home
export LUMIRA_DEBUG=1

# Waits up to 30 s for the program's log to hold $1.
wait_logged() {
  i=0
  while ! grep -qF "$1" "$work/err" 2>/dev/null; do
    i=$((i + 1))
    [ $i -lt 300 ] || return 1
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
}

start_program 120
wait_logged "VideoEngine: started" || fail "the engine thread was not started"
wait_logged "the rendering engine answered the handshake" || fail "the handshake was not answered"
grep -qF "VideoEngine: effect catalogue built" "$work/err" || fail "the handshake did not build the effect catalogue"
grep -qF "the rendering thread is not part of this build" "$work/err" && fail "start-up still skips the rendering thread"

kill -TERM "$pid"
i=0
while kill -0 "$pid" 2>/dev/null && [ $i -lt 150 ]; do sleep 0.1; i=$((i + 1)); done
kill -0 "$pid" 2>/dev/null && fail "the program did not end within 15 s after SIGTERM"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
grep -qF "VideoEngine: ended" "$work/err" || fail "the engine thread did not end"
echo "engine started, handshake answered, SIGTERM ended the program with 0"
