#!/bin/sh
# A first start asked to end (SIGTERM) while it creates its catalogue, on a
# virtual X server: it ends with exit 0 and no crash report, without
# waiting for the creation, and the next start makes the whole catalogue
# and records the shown photo in it; gfix finds the catalogue sound.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

xvfb_screen=1280x1000x24
. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/catalogue.sh"
under_xvfb Xvfb timeout xdotool convert isql-fb gfix -- "$@"

program_home photos
convert -size 320x240 plasma:fractal "$work/photos/p1.jpg"

catalogue_made() { [ -n "$(catalogue_file)" ]; }
recorded() { [ "$(files_recorded_in "$work/photos")" = 1 ]; }

start_program -x "$work/photos/p1.jpg"
# The file is there as soon as the creation begins; its objects follow.
wait_until "the first start to begin creating its catalogue" catalogue_made
asked=$(date +%s%N)
end_by_sigterm
ended=$(date +%s%N)
echo "the first start ended $(((ended - asked) / 1000000)) ms after SIGTERM"
stop_background_programs
no_crash_report "the first start"

start_program -x "$work/photos/p1.jpg"
wait_until "the next start to record the shown photo in its catalogue" recorded
end_by_sigterm
stop_background_programs
no_crash_report "the next start"
catalogue_sound
echo "SIGTERM during the catalogue's creation: exit 0, no crash report; the next start's catalogue whole and sound"
exit 0
