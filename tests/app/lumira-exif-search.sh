#!/bin/sh
# The search dialog's EXIF page on a virtual X server, over twelve photos
# of Debian's skimage data folder, three of them by the camera model
# "TestCam 1" and two by the artist "Ann Example" (exiftool). Database >
# Search, the tab "Search for EXIF content", the photos' folder and
# "TestCam" in all fields: the log counts 3 results and the explorer shows
# them. The dialog opened again shows that search; "Search in following
# field:" with Model (the field list's keys: M, then Down until the field
# shows Model) finds the 3 again, with Artist none. After a restart the
# dialog opens on the EXIF page with the last search, Artist and
# "TestCam", read back from the user's settings. With LUMIRA_CHECK_SHOTS
# naming a folder, a screenshot of each step goes there. Exits 77
# (skipped) when the virtual server or the tools are missing.
set -u
program="$1"
shots="${LUMIRA_CHECK_SHOTS:-}"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/search-photos.sh"
under_xvfb Xvfb crudini timeout xdotool import convert exiftool -- "$@"

program_home photos
export LUMIRA_DEBUG=1
make_search_photos "$work/photos"
snap() { [ -n "$shots" ] && import -window root "$shots/$1.png"; return 0; }
# Places in the dialog (the default skin): the radio buttons' column, the
# "Folder:" row, the search text and the row of the field list.
folder_x=28 folder_y=113 text_x=177 text_y=63 list_x=377 field_y=191

# choose_field NAME LETTER: "Search in following field:", a click that
# opens the field list, LETTER lights its first entry of that letter and
# Enter takes it; then Down until the field shows NAME.
field_drawings() { awk -F'\t' -v w="$search_title#801" '$1 == w { n++ } END { print n + 0 }' "$texts"; }
list_open() { [ "$(others | wc -l)" -ge 2 ]; }
choose_field() {
  point_and_click $((D_X + folder_x)) $((D_Y + field_y))
  point_and_click $((D_X + list_x)) $((D_Y + field_y))
  wait_until "a click on the field list to open it" list_open
  xdotool type "$2"
  xdotool key Return
  wait_until "Enter to close the field list" eval '! list_open'
  cf_tries=0
  until control_shows 801 "$1"; do
    cf_tries=$((cf_tries + 1))
    [ $cf_tries -le 30 ] || fail "the field list did not come to $1 (it shows \"$(control_text 801)\")"
    # Each Down waits for the field's own drawing: a wait on any drawing
    # let a second Down follow before the first was taken, which stepped
    # past the field asked for.
    cf_lines=$(field_drawings)
    xdotool key Down
    cf_drew() { [ "$(field_drawings)" -gt "$cf_lines" ]; }
    wait_until "the field list to draw its next entry" cf_drew
  done
}

text_log
start_program -x "$work/photos/astronaut.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_idle

open_search
choose_tab "Search for EXIF content"
wait_label_drawn "Search for EXIF content:"
wait_control_shows 5079 "Search in following field:"
snap 1-exif-page
# The photos' folder, the explorer's, stands in the folder field: its radio
# button, then the search text.
point_and_click $((D_X + folder_x)) $((D_Y + folder_y))
point_and_click $((D_X + text_x)) $((D_Y + text_y))
xdotool key End shift+Home BackSpace
xdotool type --delay 60 "TestCam"
wait_control_shows 1294 "TestCam"
start_search 3 'Search for: "TestCam"'
snap 2-all-fields

# Opened again, the page shows that search.
open_search
wait_control_shows 1294 "TestCam"
# The log writes a backslash as two.
wait_control_shows 1298 "$(printf 'C:%s/' "$work/photos" | sed 's|/|\\\\|g')"
choose_field Model m
snap 3-model
start_search 3 'Search for: Model = "TestCam"'
open_search
wait_control_shows 1294 "TestCam"
choose_field Artist a
start_search 0 'Search for: Artist = "TestCam"'
snap 4-artist
end_by_sigterm
user=$(find "$XDG_DATA_HOME" -path '*UserData*' -name lumira.ini | head -n 1)
[ "$(crudini --get "$user" LastSearch Type)" = 24153 ] || fail "the last search kept is no EXIF search"
# 315 is the Artist field's tag.
[ "$(crudini --get "$user" LastSearch ExifTag)" = 315 ] || fail "the last search kept the field $(crudini --get "$user" LastSearch ExifTag)"

# After a restart the dialog opens on the EXIF page with the last search.
start_program -x "$work/photos/astronaut.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_idle
open_search
wait_control_shows 1294 "TestCam"
wait_control_shows 801 "Artist"
snap 5-restarted
xdotool key Escape
wait_no_other "search dialog"
end_by_sigterm
echo "the EXIF page finds the 3 photos of TestCam in all fields and in Model, none in Artist, and keeps its last search"
exit 0
