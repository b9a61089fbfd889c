#!/bin/sh
# The expert rows of the search dialog's database page on a virtual X
# server, over the twelve tagged photos of Debian's skimage data folder
# (the quick search's check has the same). A first run lists their folder,
# which puts them into the catalogue; isql-fb counts the photos larger
# than 500 pixels either way, and those of them whose artist contains
# "ann". The second run opens Database > Search on its database page (the
# last search kept in the user's settings is of that kind). With the keys
# alone: Tab from the quick text to the first row, "d" for Dimensions,
# "larger than" as it comes, 500 as the value, and a click on "Start
# search": the log counts as many results as isql-fb, the explorer shows
# them and its status line counts them. Opened again, the page shows that
# row; the second row gets Artist ("a" twice), "contains" as it comes and
# "ann", "And" is clicked, and the search finds the photos that meet both
# rows. The settings keep both rows and "And". With LUMIRA_CHECK_SHOTS
# naming a folder, a screenshot of each step goes there. Exits 77
# (skipped) when the virtual server or the tools are missing.
set -u
program="$1"
shots="${LUMIRA_CHECK_SHOTS:-}"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/search-photos.sh"
under_xvfb_with_photo_tools "$@"

search_photos_home
snap() { [ -n "$shots" ] && import -window root "$shots/$1.png"; return 0; }

catalogue_run "$work/photos/astronaut.jpg" 12
sizes="FROM T_Files f JOIN T_VisualInfo v ON v.C_RefFileID = f.C_FileID"
large=$(catalogue_count "SELECT COUNT(*) $sizes WHERE v.C_HRes > 500 OR v.C_VRes > 500;")
# Seven of the twelve are 512 or 600 pixels wide.
[ "$large" = 7 ] || fail "isql-fb counts ${large:-no} photos larger than 500 pixels instead of 7"
by_ann=$(catalogue_count "SELECT COUNT(*) $sizes JOIN T_Artist a ON a.C_ArtistID = f.C_RefArtistID
  WHERE (v.C_HRes > 500 OR v.C_VRes > 500) AND a.C_Artist CONTAINING 'ann';")
# astronaut.jpg by Ann Example and camera.jpg by Anne Xample; coins.jpg,
# Ann's too, is smaller.
[ "$by_ann" = 2 ] || fail "isql-fb counts ${by_ann:-no} large photos by \"ann\" instead of 2"

user=$(find "$XDG_DATA_HOME" -path '*UserData*' -name lumira.ini | head -n 1)
[ -n "$user" ] || fail "the first run made no user settings"
crudini --set "$user" LastSearch Type 24138

start_on_photos
# The explorer counts the hits in its status line and shows them as tiles,
# four a row: the folder's twelve photos, which it showed before, fill its
# first two rows.
shows_hits() {
  status_line_like "$1 Files/Folders | *" && [ "$(tiles 2 | awk '$2 >= 60 && $3 >= 60' | wc -l)" = "$1" ]
}

# The quick text has the focus; the Audio, Photos and Videos boxes, the
# And/Or group and the maximum stand before the first row's column (its
# condition and value wait, disabled, for a column).
open_search
wait_control_shows 4597 "- no search -"
xdotool key Tab Tab Tab Tab Tab Tab
xdotool type d
wait_control_shows 4597 Dimensions
wait_control_shows 4598 "larger than"
xdotool key Tab Tab End shift+Home BackSpace
xdotool type --delay 60 500
wait_control_shows 4600 500
snap 1-one-row
start_search "$large" "" button
wait_until "the explorer to show the $large large photos" shows_hits "$large"
snap 2-large

# The second row after the first row's condition and value.
open_search
wait_control_shows 4597 Dimensions
wait_control_shows 4600 500
xdotool key Tab Tab Tab Tab Tab Tab Tab Tab Tab
xdotool type a
wait_control_shows 4601 Album
xdotool type a
wait_control_shows 4601 Artist
wait_control_shows 4602 contains
xdotool key Tab Tab
xdotool type --delay 60 ann
wait_control_shows 4603 ann
# "And", right of "Expert search:".
point_and_click $((D_X + 370)) $((D_Y + 110))
wait_control_shows 4610 and
snap 3-two-rows
start_search "$by_ann" "" button
wait_until "the explorer to show the $by_ann large photos by \"ann\"" shows_hits "$by_ann"
snap 4-large-by-ann

end_by_sigterm
kept() { crudini --get "$user" LastSearch "$1"; }
# 59662 is Dimensions, 3 larger than; 33452 Artist, 6 contains; Logic 1 And.
[ "$(kept XpertColEline0) $(kept XpertOpEline0) $(kept XpertComparandEline0)" = "59662 3 500" ] ||
  fail "the first row kept is $(kept XpertColEline0) $(kept XpertOpEline0) \"$(kept XpertComparandEline0)\""
[ "$(kept XpertColEline1) $(kept XpertOpEline1) $(kept XpertComparandEline1)" = "33452 6 ann" ] ||
  fail "the second row kept is $(kept XpertColEline1) $(kept XpertOpEline1) \"$(kept XpertComparandEline1)\""
[ "$(kept Logic)" = 1 ] || fail "the rows kept are joined by Logic $(kept Logic), not And"
echo "the database page's rows find the $large photos larger than 500 pixels and the $by_ann of them by \"ann\""
exit 0
