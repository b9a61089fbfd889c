#!/bin/sh
# Searching a folder on a virtual X server: a folder of two PNG pictures and
# a JPEG; the last search, kept in the user's settings by the first run,
# names that folder. Database > Search opens the search dialog on it,
# "*.png" is typed and Enter starts the search: the log counts 2 results
# and the explorer's 2 rows, and the settings keep the new search. The second
# argument, when given, receives a screenshot of the explorer afterwards.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"
shot="${2:-}"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb crudini timeout xdotool import convert -- "$@"

program_home photos
export LUMIRA_DEBUG=1
for name in a b; do convert -size 320x240 plasma:fractal "$work/photos/$name.png"; done
convert -size 320x240 plasma:fractal "$work/photos/c.jpg"

# The first run makes the user's settings; the last search is put there.
start_program -x "$work/photos/a.png"
kill -TERM "$pid"
finish_program SIGTERM
user=$(find "$XDG_DATA_HOME" -path '*UserData*' -name lumira.ini | head -n 1)
[ -n "$user" ] || fail "the first run made no user settings"
folder="C:$(printf '%s' "$work/photos/" | tr '/' '\\')"
crudini --set "$user" LastSearch Type 24137
crudini --set "$user" LastSearch Root "$folder"
crudini --set "$user" LastSearch Searchstring "x"
crudini --set "$user" LastSearch MaxResults 50

text_log
start_program -x "$work/photos/a.png"
main=$window
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_idle

# Database on the menu bar (the third button, 104 to 174 pixels into the
# bar, which lies 90 pixels into the caption row); its first item.
open_menu 229 Database
xdotool key Down Return
holds titled "Search for files and folders" || fail "Database > Search opened no search dialog"

# The search text has the keys: its old text is replaced.
xdotool key End shift+Home BackSpace
xdotool type --delay 60 "*.png"
xdotool key Return
wait_logged "file search: 2 results" || fail "the log counts no 2 results"
wait_logged "file search: the explorer shows 2 rows" || fail "the explorer does not show 2 rows"
wait_no_other "search dialog"
if [ -n "$shot" ]; then
  # The rows' names drawn, the explorer is worth a picture.
  wait_until "the explorer to draw a.png" text_drawn a.png
  wait_until "the explorer to draw b.png" text_drawn b.png
  import -window root "$shot"
fi

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
[ "$(crudini --get "$user" LastSearch Searchstring)" = "*.png" ] || fail "the last search was not kept"
[ "$(crudini --get "$user" LastSearch ParsesLikeWin)" = "1" ] || fail "the last search was not kept whole"
echo "Database > Search finds the folder's 2 PNG pictures and shows them in the explorer"
exit 0
