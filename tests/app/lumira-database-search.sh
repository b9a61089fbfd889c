#!/bin/sh
# Searching the catalogue on a virtual X server: twelve photos of Debian's
# skimage data folder as JPEG, two of them by the artist "Ann Example",
# three by the camera model "TestCam 1", four shot in 2019, and one by
# "Anne Xample" (exiftool). A first run lists the folder, which puts the
# photos into the catalogue; isql-fb then counts the files whose artist
# contains "ann ex". The second run opens Database > Search, which shows
# the tabs "Search the database" and "Search for EXIF content" beside
# "Search hard drives"; a click on "Search the database", "ann ex" as the
# quick text and Enter start the search: the log counts as many results
# as isql-fb did, the explorer shows them (as many tiles: astronaut.jpg
# and coins.jpg) and names the search, and the settings keep the quick
# text. After a restart Database > Search opens on that page with "ann
# ex" read back. The second argument, when given, receives a screenshot
# of the hits. Exits 77 (skipped) when the virtual server or the tools
# are missing.
set -u
program="$1"
shot="${2:-}"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/search-photos.sh"
under_xvfb_with_photo_tools "$@"

search_photos_home

# The first run lists the folder: the twelve photos enter the catalogue.
catalogue_run "$work/photos/astronaut.jpg" 12
photos=$(catalogue_count "SELECT COUNT(*) FROM T_Files f JOIN T_Extension e ON e.C_ExtensionID = f.C_RefExtensionID WHERE e.C_Extension CONTAINING 'jpg';")
[ "$photos" = 12 ] || fail "the catalogue holds ${photos:-no} photos instead of 12"
expected=$(catalogue_count "SELECT COUNT(*) FROM T_Files f JOIN T_Artist a ON a.C_ArtistID = f.C_RefArtistID WHERE a.C_Artist CONTAINING 'ann ex';")
[ "$expected" = 2 ] || fail "isql-fb counts ${expected:-no} files by \"ann ex\" instead of 2"

user=$(find "$XDG_DATA_HOME" -path '*UserData*' -name lumira.ini | head -n 1)
[ -n "$user" ] || fail "the first run made no user settings"
[ -z "$(crudini --get "$user" LastSearch Type 2>/dev/null)" ] || fail "the first run kept a last search"

# The quick text's place in the dialog (the default skin).
quick_x=250 quick_y=63

start_on_photos
open_search
for tab in "Search the database" "Search hard drives" "Search for EXIF content"; do
  wait_until "the search dialog to draw its tab \"$tab\"" tab_drawn "$tab"
done
choose_tab "Search the database"
wait_until "the database page to show its Audio box" text_drawn "Audio files"
# The tab keeps the keys after the click: a click into the quick text.
point_and_click $((D_X + quick_x)) $((D_Y + quick_y))
xdotool key End shift+Home BackSpace
xdotool type --delay 60 "ann ex"
wait_control_shows 4615 "ann ex"
start_search "$expected" 'Search for: "ann ex"'
# The explorer's first row holds exactly the two photos.
two_tiles() { [ "$(tiles | awk '$2 >= 60 && $3 >= 60' | wc -l)" = "$expected" ]; }
wait_until "the explorer to show $expected photos" two_tiles
wait_until "the status line to count $expected files" status_line_like "$expected Files/Folders | *"
[ -n "$shot" ] && import -window root "$shot"
end_by_sigterm
[ "$(crudini --get "$user" LastSearch EasySearch)" = "ann ex" ] || fail "the last search was not kept"
[ "$(crudini --get "$user" LastSearch Type)" = "24138" ] || fail "the last search kept is no database search"

# The next run reads the last search back: the dialog opens on its page.
start_on_photos
open_search
wait_control_shows 4615 "ann ex"
xdotool key Escape
wait_no_other "search dialog"
end_by_sigterm
echo "Database > Search > Search the database finds the $expected photos by \"ann ex\", shows them in the explorer and keeps the search"
exit 0
