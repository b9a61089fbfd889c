#!/bin/sh
# The portable device list of the program on a virtual X server: shortly
# after start the program reads the phones, players and cards once (the
# device plug-ins beside it, which all load, and the removable drives) and
# logs the list; SIGTERM then ends the program cleanly.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb timeout xdotool -- "$@"

program_home home/.config/Lumira
export LUMIRA_DEBUG=1
start_program
wait_logged "portable devices: " || fail "the program did not read its device list"
[ "$(grep -c "^portable devices: " "$work/err")" -eq 1 ] || fail "the device list was read more than once at start"
# The MTP plug-in beside the program loads and passes the handshake.
[ -f "$(dirname "$program")/IRvP_WmDevice.so" ] || fail "no MTP plug-in beside the program"
! grep "^device plug-ins: " "$work/err" || fail "a device plug-in beside the program was refused"
end_by_sigterm
exit 0
