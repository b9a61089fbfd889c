#!/bin/sh
# Searching the catalogue on a virtual X server: twelve photos of Debian's
# skimage data folder as JPEG, two of them by the artist "Ann Example",
# three by the camera model "TestCam 1", four shot in 2019, and one by
# "Anne Xample" (exiftool). A first run lists the folder, which puts the
# photos into the catalogue; isql-fb then counts the files whose artist
# contains "ann ex". The second run opens Database > Search on its
# database page (the last search, kept in the user's settings, is of that
# kind), "ann ex" is typed as the quick text and Enter starts the search:
# the log counts as many results as isql-fb did, the explorer shows them
# (as many tiles: astronaut.jpg and coins.jpg), and the settings keep the
# new quick text. The second argument, when given, receives a screenshot
# afterwards. Exits 77 (skipped) when the virtual server or the tools are
# missing.
set -u
program="$1"
shot="${2:-}"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/search-photos.sh"
under_xvfb_with_photo_tools "$@"

search_photos_home

# The first run lists the folder: the twelve photos enter the catalogue.
catalogue_run "$work/photos/astronaut.jpg"
photos=$(catalogue_count "SELECT COUNT(*) FROM T_Files f JOIN T_Extension e ON e.C_ExtensionID = f.C_RefExtensionID WHERE e.C_Extension CONTAINING 'jpg';")
[ "$photos" = 12 ] || fail "the catalogue holds ${photos:-no} photos instead of 12"
expected=$(catalogue_count "SELECT COUNT(*) FROM T_Files f JOIN T_Artist a ON a.C_ArtistID = f.C_RefArtistID WHERE a.C_Artist CONTAINING 'ann ex';")
[ "$expected" = 2 ] || fail "isql-fb counts ${expected:-no} files by \"ann ex\" instead of 2"

user=$(find "$XDG_DATA_HOME" -path '*UserData*' -name lumira.ini | head -n 1)
[ -n "$user" ] || fail "the first run made no user settings"
crudini --set "$user" LastSearch Type 24138
crudini --set "$user" LastSearch EasySearch "old text"

text_log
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
# The explorer's first row holds exactly the two photos.
main_layout
two_tiles() { [ "$(tiles | awk '$2 >= 60 && $3 >= 60' | wc -l)" = "$expected" ]; }
wait_until "the explorer to show $expected photos" two_tiles
wait_until "the status line to count $expected files" status_line_like "$expected Files/Folders | *"
[ -n "$shot" ] && import -window root "$shot"

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
[ "$(crudini --get "$user" LastSearch EasySearch)" = "ann ex" ] || fail "the last search was not kept"
[ "$(crudini --get "$user" LastSearch Type)" = "24138" ] || fail "the last search is no longer a database search"
echo "Database > Search > Search the database finds the $expected photos by \"ann ex\" and shows them in the explorer"
exit 0
