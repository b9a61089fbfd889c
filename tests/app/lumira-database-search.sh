#!/bin/sh
# Searching the catalogue on a virtual X server: four photos of Debian's
# skimage data folder as JPEG, two of them by the artist "Ann Example"
# (exiftool). A first run lists the folder, which puts the photos into the
# catalogue; isql-fb then counts the files whose artist contains "ann ex".
# The second run opens Database > Search on its database page (the last
# search, kept in the user's settings, is of that kind), "ann ex" is typed
# as the quick text and Enter starts the search: the log counts as many
# results as isql-fb did, the explorer shows them, and the settings keep
# the new quick text. The second argument, when given, receives a
# screenshot afterwards. Exits 77 (skipped) when the virtual server or the
# tools are missing.
set -u
program="$1"
shot="${2:-}"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb crudini timeout xdotool import convert exiftool isql-fb -- "$@"

data=/usr/lib/python3/dist-packages/skimage/data
[ -f "$data/astronaut.png" ] || { echo "skipped: python3-skimage's data folder is missing"; exit 77; }
program_home photos
export LUMIRA_DEBUG=1
for name in astronaut camera coins chelsea; do convert "$data/$name.png" "$work/photos/$name.jpg"; done
exiftool -q -overwrite_original -Artist="Ann Example" "$work/photos/astronaut.jpg" "$work/photos/coins.jpg"
exiftool -q -overwrite_original -Artist="Anne Xample" "$work/photos/camera.jpg"

catalogue() {
  database=$(find "$XDG_DATA_HOME" -name tavik.fdb | head -n 1)
  [ -n "$database" ] || fail "no database was made"
  env -u FIREBIRD isql-fb -q -user SYSDBA "$database" <<SQL | tr -d ' ' | grep -E '^[0-9]+$'
$1
SQL
}

# The first run lists the folder: the four photos enter the catalogue.
start_program -x "$work/photos/astronaut.jpg"
# Listing the folder reads the photos' tags into the catalogue; the
# program is idle once it did.
wait_idle
kill -TERM "$pid"
finish_program SIGTERM
stop_background_programs
photos=$(catalogue "SELECT COUNT(*) FROM T_Files f JOIN T_Extension e ON e.C_ExtensionID = f.C_RefExtensionID WHERE e.C_Extension CONTAINING 'jpg';")
[ "$photos" = 4 ] || fail "the catalogue holds ${photos:-no} photos instead of 4"
expected=$(catalogue "SELECT COUNT(*) FROM T_Files f JOIN T_Artist a ON a.C_ArtistID = f.C_RefArtistID WHERE a.C_Artist CONTAINING 'ann ex';")
[ "$expected" = 2 ] || fail "isql-fb counts ${expected:-no} files by \"ann ex\" instead of 2"

user=$(find "$XDG_DATA_HOME" -path '*UserData*' -name lumira.ini | head -n 1)
[ -n "$user" ] || fail "the first run made no user settings"
crudini --set "$user" LastSearch Type 24138
crudini --set "$user" LastSearch EasySearch "old text"

start_program -x "$work/photos/astronaut.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_idle

# Database on the menu bar (the third button, 104 to 174 pixels into the
# bar, which lies 90 pixels into the caption row); its first item.
open_menu 229 Database
xdotool key Down Return
wait_named "Search for files and folders" "Database > Search"

# The quick text has the keys, its old text selected: typing replaces it.
xdotool key End shift+Home BackSpace
xdotool type --delay 60 "ann ex"
xdotool key Return
wait_logged "file search: $expected results" || fail "the log counts no $expected results"
wait_logged "file search: the explorer shows $expected rows" || fail "the explorer does not show $expected rows"
wait_no_other "search dialog"
[ -n "$shot" ] && import -window root "$shot"

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
[ "$(crudini --get "$user" LastSearch EasySearch)" = "ann ex" ] || fail "the last search was not kept"
[ "$(crudini --get "$user" LastSearch Type)" = "24138" ] || fail "the last search is no longer a database search"
echo "Database > Search > Search the database finds the $expected photos by \"ann ex\" and shows them in the explorer"
exit 0
