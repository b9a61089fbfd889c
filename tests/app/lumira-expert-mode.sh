#!/bin/sh
# The Expert button on a virtual X server: the navigator, five titles in the
# easy mode, shows the expert mode's eight (Database, File information and
# Preview join), each drawn with its own name: Calendar moves from two rows
# above the bottom title to five, and the Database title now three rows up is not
# the old Calendar (a rebuild that left old pictures showed it there). After SIGTERM the
# user settings hold "Explorer"/"EasyMode" 0. Exits 77 (skipped) when the
# virtual server or the tools are missing.
set -u
program="$1"

xvfb_screen=1280x1024x24
. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb crudini timeout xdotool import convert compare -- "$@"

program_home photos
convert -size 320x240 plasma:fractal "$work/photos/p1.jpg"
start_program -x "$work/photos/p1.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_idle
# title ROWS_ABOVE_BOTTOM NAME: the navigator title that many rows above
# the bottom one, 26 pixels a row, into $work/NAME.png.
title() {
  import -window root "$work/screen.png" 2>/dev/null
  convert "$work/screen.png" -crop 200x16+$((X + 20))+$((Y + HEIGHT - foot - 30 - 26 * $1)) +repage "$work/$2.png"
}
# In the easy mode Calendar is two rows above the bottom title (Albums).
title 2 calendar-easy
# The Expert button of the photo buttons' row, 622-718 by 26-48.
xdotool mousemove $((X + 670)) $((Y + 37)) click 1
# In the expert mode Calendar is five rows up (Categories, Database,
# Albums, File information and Preview below it).
calendar_moved() { title 5 calendar && [ "$(compare -metric AE "$work/calendar.png" "$work/calendar-easy.png" null: 2>&1)" = 0 ]; }
holds calendar_moved || fail "the navigator did not show the expert mode's titles"
# The rebuild paints the other titles after it: a stale Calendar there
# never goes.
database_not_calendar() { title 3 database && [ "$(compare -metric AE "$work/database.png" "$work/calendar-easy.png" null: 2>&1)" != 0 ]; }
holds database_not_calendar || fail "the Database title shows the easy mode's Calendar title"
kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
user=$(find "$XDG_DATA_HOME" -path '*UserData*' -name lumira.ini | head -n 1)
[ -n "$user" ] || fail "the run made no user settings"
[ "$(crudini --get "$user" Explorer EasyMode)" = 0 ] || fail "the expert mode was not kept (EasyMode $(crudini --get "$user" Explorer EasyMode))"
echo "the Expert button shows the expert mode's navigator"
exit 0
