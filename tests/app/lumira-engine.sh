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

start_program
wait_logged "VideoEngine: started" || fail "the engine thread was not started"
wait_logged "the rendering engine answered the handshake" || fail "the handshake was not answered"
grep -qF "VideoEngine: effect catalogue built" "$work/err" || fail "the handshake did not build the effect catalogue"
grep -qF "the rendering thread is not part of this build" "$work/err" && fail "start-up still skips the rendering thread"

end_by_sigterm
grep -qF "VideoEngine: ended" "$work/err" || fail "the engine thread did not end"
echo "engine started, handshake answered, SIGTERM ended the program with 0"
