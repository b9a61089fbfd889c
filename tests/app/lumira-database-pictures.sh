#!/bin/sh
# The database list's pictures on a virtual X server: four photos of
# Debian's skimage data folder as JPEG, taken in 2019 (exiftool). A first
# run lists their folder, which puts them into the catalogue; isql-fb then
# counts them there (the handshake: the tree can only show what the
# catalogue holds). The second run starts in the easy mode: the Expert
# button brings the navigator's Database topic, whose tree holds Photos,
# Videos and Audio; Photos opens to its Album and Year folders, Year to
# 2019, which is the last level: its four photos show in the explorer and
# as rows below it in the tree. A double click on the explorer's first
# hands it to the picture view with the second loaded ahead (the log says
# so) and the preview shows it; the photo buttons' Next shows the second.
# A double click on the tree's third photo row shows that photo (wider
# than tall) with the fourth ahead, and Next shows the fourth. With
# LUMIRA_CHECK_SHOTS naming a folder, a screenshot of each step goes there.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"
shots="${LUMIRA_CHECK_SHOTS:-}"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
. "$(dirname "$0")/../support/catalogue.sh"
. "$(dirname "$0")/../support/database-topic.sh"
under_xvfb Xvfb crudini timeout xdotool import convert exiftool isql-fb -- "$@"

data=/usr/lib/python3/dist-packages/skimage/data
[ -f "$data/astronaut.png" ] || { echo "skipped: python3-skimage's data folder is missing"; exit 77; }
program_home photos
export LUMIRA_DEBUG=1
i=0
for name in astronaut camera coins chelsea; do
  i=$((i + 1))
  convert "$data/$name.png" "$work/photos/$name.jpg"
  exiftool -q -overwrite_original "-DateTimeOriginal=2019:05:0$i 10:00:00" "$work/photos/$name.jpg" ||
    fail "exiftool could not date the photos"
done
snap() { [ -n "$shots" ] && import -window root "$shots/$1.png"; return 0; }

# The first run lists the folder: the photos enter the catalogue.
catalogue_run "$work/photos/astronaut.jpg" 4
photos=$(catalogue_count "SELECT COUNT(*) FROM T_Files f JOIN T_Extension e ON e.C_ExtensionID = f.C_RefExtensionID WHERE e.C_Extension CONTAINING 'jpg';")
[ "$photos" = 4 ] || fail "the catalogue holds ${photos:-no} photos instead of 4"

start_program -x "$work/photos/astronaut.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$window")"
main_layout
. "$(dirname "$0")/../support/photo-preview.sh"
wait_idle
snap 1-start
expert_mode
snap 2-expert
database_topic
row_band 3 20 1000000 || fail "the Database topic did not show its Audio folder ($count colours)"
snap 3-database
open_row 1 80
row_band 4 20 1000000 || fail "Photos did not open ($count colours)"
snap 4-photos
# Photos holds Album and Year; Year opens to 2019 (Videos moves to the
# sixth row). 2019 is the last level: its photos show in the explorer,
# whose path line names the node, and in the tree as rows below it.
row_band 6 1 6 || fail "the sixth row holds something before Year opened ($count colours)"
open_row 3 110
row_band 6 20 1000000 || fail "Year did not open to 2019 ($count colours)"
snap 5-year
path_line() { shot "$work/path.png" && convert "$work/path.png" -crop 190x16+$((X + 30))+$((Y + 113)) +repage "$work/$1.png"; }
path_changed() { path_line now && [ "$(compare -metric AE "$work/now.png" "$work/year.png" null: 2>&1)" != 0 ]; }
path_line year
open_row 4 150
wait_logged "database list: 2019 holds 4 files" || fail "2019 did not open to its four photos"
wait_until "the explorer to show the photos of 2019" path_changed
# Each photo a line of the tree, the fourth (coins.jpg) on the eighth row.
row_band 8 20 1000000 || fail "the tree does not show the fourth photo of 2019 on its own line ($count colours)"
snap 6-2019
# The first photo of the strip, sorted by name: astronaut.jpg.
xdotool mousemove $((X + 326)) $((Y + 190)) click --repeat 2 --delay 100 1
wait_logged "astronaut.jpg of list 2950 shows, " || fail "the photo of 2019 did not open"
logged "astronaut.jpg of list 2950 shows, none ahead" && fail "the photo opened without the next one ahead"
wait_shown "$work/first.png" '$1 >= 100 && $2 >= 100' "astronaut.jpg"
snap 7-shown
# The photo buttons' Next (500 by 93 into the window) shows the second.
point_and_click $((X + 500)) $((Y + 93))
wait_logged "camera.jpg of list 2950 shows" || fail "Next did not show the second photo of 2019"
other_shown() { shown "$work/second.png" >/dev/null && [ "$(compare -metric AE "$work/first.png" "$work/second.png" null: 2>&1)" != 0 ]; }
wait_until "the preview to show the second photo" other_shown
snap 8-next
# The tree's third photo row, chelsea.jpg (451 x 300): the database list's
# picture, shown with the one below it ahead.
open_row 7 150
wait_logged "chelsea.jpg of list 2954 shows, " || fail "the tree's photo row did not open"
wait_shown "$work/third.png" '$1 > $2 * 1.3' "chelsea.jpg, wider than tall"
grep -q 'chelsea.jpg of list 2954 shows, .*coins.jpg ahead' "$work/err" || fail "the tree's photo opened without the photo below it ahead"
snap 9-tree
point_and_click $((X + 500)) $((Y + 93))
wait_logged "coins.jpg of list 2954 shows" || fail "Next did not step to the tree's next photo"
wait_shown "$work/fourth.png" '$1 > $2 && $1 < $2 * 1.4' "coins.jpg (384 x 303)"
snap 10-tree-next
kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
echo "a photo of the database's 2019, from the explorer and from the tree's rows, shows with the next one ahead, and Next shows it"
exit 0
