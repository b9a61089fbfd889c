#!/bin/sh
# A watched folder on a virtual X server: Database > "Monitor folder..."
# opens the dialog, "Add" the folder picker, where the folder's path is
# typed and confirmed; OK marks the folder as watched. A JPEG copied into
# it afterwards reaches the database, read with isql-fb while the program
# runs, and the folder's row carries the watch flag 0x10000.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb timeout xdotool convert isql-fb -- "$@"

program_home watched
text_log
start_program
main=$window
eval "$(xdotool getwindowgeometry --shell "$main")"
wait_idle

# The catalogue read by isql-fb beside the running program, through the
# program's own Firebird root and lock folder.
query() {
  conf=$(find "$XDG_DATA_HOME" -name firebird.conf | head -n 1)
  database=$(find "$XDG_DATA_HOME" -name tavik.fdb | head -n 1)
  [ -n "$conf" ] && [ -n "$database" ] || return 1
  root=$(dirname "$conf")
  FIREBIRD="$root" FIREBIRD_LOCK="$(dirname "$root")/lock" isql-fb -q -user SYSDBA "$database" | tr -d ' ' |
    grep -E '^[0-9]+$'
}

# ---- Database (229 pixels into the window): "Monitor folder..." is its
# twelfth entry, after "Exclude folder from database".
open_menu 229 Database
xdotool key --delay 150 Down Down Down Down Down Down Down Down Down Down Down Down Return
wait_named "Monitor folder" "Database > Monitor folder..."
dialog=$named
# "Add" at the list's right.
xdotool mousemove --window "$dialog" 469 68 click 1
wait_named "Select a folder..." "Add"
picker=$named
xdotool windowfocus --sync "$picker" 2>/dev/null || true
# The picker takes a folder as the user knows it, in its field once the
# field shows where the picker starts.
folder="$work/watched"
wait_until "the picker's field to show the folder it starts in" drawn_in "Select a folder..." /
xdotool type --delay 30 "$folder"
# Enter opens the typed folder, which the field then shows with a slash at
# its end; Tab and Space press OK beside the field.
xdotool key Return
wait_until "Enter to open the typed folder in the picker" drawn_in "Select a folder..." "$folder/"
xdotool key Tab space
picker_closed() { ! xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$picker"; }
wait_until "the folder picker to take the folder" picker_closed
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
xdotool key Return
wait_no_other "Monitor folder"

escaped=$(printf '%s/' "$work/watched" | tr '/' '\\' | sed "s/'/''/g")
folder_flagged() {
  [ "$(query <<SQL
SELECT COUNT(*) FROM T_Directory WHERE C_Directory = '$escaped' AND BIN_AND(C_DirectoryFlags, 65536) <> 0;
SQL
)" = 1 ]
}
holds folder_flagged || fail "the folder $escaped carries no watch flag in the catalogue"

convert -size 64x48 plasma:fractal "$work/picture.jpg"
cp "$work/picture.jpg" "$work/watched/arrived.jpg"
photo_recorded() {
  [ "$(query <<'SQL'
SELECT COUNT(*) FROM T_Files f JOIN T_Filename n ON n.C_FilenameID = f.C_RefFilenameID WHERE n.C_Filename = 'arrived.jpg';
SQL
)" = 1 ]
}
# The watch records what arrives as soon as it can; under load that takes
# longer than a person would wait, so the checks' one bound holds here.
holds photo_recorded || fail "the copied photo was not in the catalogue within $screen_wait s"

end_by_sigterm
echo "the watched folder is flagged in the catalogue; a photo copied into it was recorded"
exit 0
