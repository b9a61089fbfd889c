#!/bin/sh
# The program quit by SIGTERM while it records a folder of photos in its
# catalogue, start after start, on a virtual X server: each run ends with
# exit 0, leaves no crash report, and the catalogue it leaves passes
# gfix's full check.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"
runs="${2:-5}"

xvfb_screen=1280x1000x24
. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/catalogue.sh"
under_xvfb Xvfb timeout xdotool import convert isql-fb gfix -- "$@"

program_home photos
for n in $(seq 40); do
  convert -size 320x240 -seed "$n" plasma:fractal "$work/photos/p$n.jpg"
done

recorded() { [ "$(files_recorded_in "$work/photos")" -gt 0 ] 2>/dev/null; }

run=1
while [ "$run" -le "$runs" ]; do
  # Each start finds the photos changed, so the listing records them again;
  # the program is ended once the catalogue holds the folder's photos, while
  # the listing and the thumbnails still write.
  touch "$work/photos"/*.jpg
  start_program -x "$work/photos/p1.jpg"
  wait_until "run $run to record the changed photos" recorded
  end_by_sigterm
  stop_background_programs
  no_crash_report "run $run"
  run=$((run + 1))
done
catalogue_sound
echo "$runs runs quit by SIGTERM during catalogue work: exit 0, no crash report, the catalogue sound"
exit 0
