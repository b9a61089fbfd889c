#!/bin/sh
# The archive command on a virtual X server: two photos selected in the
# explorer, "Archive" > "Create password-protected archive..." from the
# context menu by keyboard, the folder picker accepted, the archive named
# in the parameter dialog with a password; unzip accepts the archive, which
# holds both photos and the first one's edit file.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb timeout xdotool import convert unzip getconf -- "$@"

program_home photos
for i in 1 2 3 4 5 6; do convert -size 320x240 plasma:fractal "$work/photos/p$i.jpg"; done
printf '[Description]\nComment=edited\n' >"$work/photos/p1.jpx"

. "$(dirname "$0")/../support/explorer-tiles.sh"

start_on_first_photo

eval "$(tile 0 | awk '{ print "ax=" $1 "; ay=" $2 }')"
eval "$(tile 1 | awk '{ print "bx=" $1 "; by=" $2 }')"
# The start selects p1; a click on a selected name may start renaming it,
# so the selection starts from p2.
# On a busy machine a click may still be on its way when the next one
# comes: each is handled before the next.
xdotool mousemove "$bx" "$by" click 1
wait_idle
xdotool keydown ctrl mousemove "$ax" "$ay" click 1 keyup ctrl
wait_idle
xdotool mousemove "$ax" "$ay" click 3
wait_window "context menu" '[ "$HEIGHT" -ge 100 ]'
# Down then Up reaches the last entry, the archive submenu.
xdotool key --delay 150 Down Up Right Down Return
wait_gone "context menu"

wait_window "folder picker" 'case "$name" in Select*) true ;; *) false ;; esac'
# It opens in the explorer's folder with the focus on the typed path; the
# next control is its OK button.
xdotool key --delay 150 Tab space
wait_gone "folder picker"

wait_window "archive dialog" '[ "$HEIGHT" -ge 120 ] && [ "$HEIGHT" -lt 500 ]'
xdotool type --delay 60 photos
xdotool key Tab
xdotool type --delay 60 secret
xdotool key Tab
xdotool type --delay 60 secret
xdotool key Return
wait_gone "archive dialog"
echo "packing from $(date +%T)"

# The program's first minute (the folder's scan, the thumbnails) shares
# the window's thread with the archive's progress, so this may take a while.
wait_window "success message" '[ "$HEIGHT" -ge 60 ] && case "$name" in Progress | RVLayeredWindow | Created*) false ;; *) true ;; esac' 180
echo "success message at $(date +%T)"
xdotool key Return
wait_gone "success message"

archive="$work/photos/photos.ZIP"
[ -f "$archive" ] || fail "no archive was made: $(ls "$work/photos" | tr '\n' ' ')"
listing=$(unzip -P secret -t "$archive" 2>&1) || fail "unzip refused the archive: $listing"
for name in p1.jpg p2.jpg p1.jpx; do
  echo "$listing" | grep -q "$name" || fail "the archive lacks $name: $listing"
done
unzip -P wrong -t "$archive" >/dev/null 2>&1 && fail "the archive opened without its password"

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
echo "the archive command packed the selection: $(echo "$listing" | grep -c 'OK$') entries tested"
exit 0
