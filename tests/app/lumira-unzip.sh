#!/bin/sh
# Unpacking on a virtual X server: an archive made by zip with a password,
# holding a photo and a text under a folder, lies beside photos in the
# explorer; "Archive" > "Unpack password-protected archive..." from its
# context menu by keyboard, the folder picker accepted (the explorer's
# folder) and the password entered bring both files out under their folder,
# byte for byte as they went in.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb timeout xdotool import convert zip cmp -- "$@"

program_home photos source/set
for i in 1 2 3 4 5; do convert -size 320x240 plasma:fractal "$work/photos/p$i.jpg"; done
convert -size 160x120 plasma:fractal "$work/source/set/inside.jpg"
printf 'a line\nand one more\n' >"$work/source/set/notes.txt"
(cd "$work/source" && zip -q -P secret "$work/photos/archive.zip" set/inside.jpg set/notes.txt) || fail "zip made no archive"

. "$(dirname "$0")/../support/explorer-tiles.sh"

text_log
start_on_first_photo

# The archive sorts before the photos; a click selects it alone.
eval "$(tile 0 | awk '{ print "zx=" $1 "; zy=" $2 }')"
xdotool mousemove "$zx" "$zy" click 1
wait_idle
xdotool mousemove "$zx" "$zy" click 3
wait_window "context menu" '[ "$HEIGHT" -ge 100 ]'
# Down then Up reaches the last entry, the archive submenu; its second
# entry unpacks.
xdotool key --delay 150 Down Up Right Down Down Return
wait_gone "context menu"

wait_window "folder picker" 'case "$name" in Select*) true ;; *) false ;; esac'
# It opens in the explorer's folder with the focus on the typed path; the
# next control is its OK button.
xdotool key --delay 150 Tab space
wait_gone "folder picker"

wait_window "password dialog" '[ "$HEIGHT" -ge 60 ] && [ "$HEIGHT" -lt 500 ]'
# Keys typed before the dialog has drawn its controls would be lost.
wait_until "the password dialog's question to be drawn" drawn_in "Password for archive..." \
  "Please enter the archive password here:"
xdotool windowfocus --sync "$other" 2>/dev/null || true
xdotool type --delay 60 secret
xdotool key Return
wait_gone "password dialog"

unpacked() {
  cmp -s "$work/source/set/inside.jpg" "$work/photos/set/inside.jpg" &&
    cmp -s "$work/source/set/notes.txt" "$work/photos/set/notes.txt"
}
wait_until "the archive's files to come out as they went in" unpacked
[ "$(ls "$work/photos/set" | tr '\n' ' ')" = "inside.jpg notes.txt " ] ||
  fail "the unpacked folder holds more than the archive: $(ls "$work/photos/set" | tr '\n' ' ')"

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
echo "the archive's two files came out under set/, as zip packed them"
exit 0
