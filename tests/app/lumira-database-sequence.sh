#!/bin/sh
# The database list's picture sequence on a virtual X server: a folder of
# 1500 generated pictures (ffmpeg's test pattern, one frame each), all
# shot in 2019 (exiftool). A first run lists the folder, which puts them
# into the catalogue; isql-fb counts 1500 there. The second run brings the
# navigator's Database topic (the Expert button), opens Photos, Year and
# 2019, which holds the 1500 pictures as rows. A double click on the first
# shows it in the preview with the second ahead, in a sequence of 1000
# pictures, the most a sequence takes; the photo buttons' Next shows the
# second. With LUMIRA_CHECK_SHOTS naming a folder, a screenshot of each
# step goes there. Exits 77 (skipped) when the virtual server or the tools
# are missing.
set -u
program="$1"
shots="${LUMIRA_CHECK_SHOTS:-}"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
. "$(dirname "$0")/../support/catalogue.sh"
. "$(dirname "$0")/../support/database-topic.sh"
under_xvfb Xvfb crudini timeout xdotool import convert ffmpeg exiftool isql-fb -- "$@"

program_home sequence
export LUMIRA_DEBUG=1
ffmpeg -loglevel error -f lavfi -i testsrc=size=64x48:rate=25 -frames:v 1500 "$work/sequence/p%04d.jpg" ||
  fail "ffmpeg made no pictures"
exiftool -q -overwrite_original "-DateTimeOriginal=2019:06:01 12:00:00" "$work/sequence" ||
  fail "exiftool could not date the pictures"
snap() { [ -n "$shots" ] && import -window root "$shots/$1.png"; return 0; }

# The first run lists the folder: the pictures enter the catalogue. Reading
# 1500 pictures takes longer than a window takes to come; the bound of the
# other waits stays.
bound=$screen_wait
screen_wait=$((bound * 5))
catalogue_run "$work/sequence/p0001.jpg" 1500
screen_wait=$bound
pictures=$(catalogue_count "SELECT COUNT(*) FROM T_Files f JOIN T_Extension e ON e.C_ExtensionID = f.C_RefExtensionID WHERE e.C_Extension CONTAINING 'jpg';")
[ "$pictures" = 1500 ] || fail "the catalogue holds ${pictures:-no} pictures instead of 1500"

# Where the machine has little memory free, the explorer asks whether a
# view of 1500 files is to show only the first ones; this user answered
# "No" for good (the question's box offers it), so the whole folder shows.
crudini --set "$XDG_DATA_HOME/lumira/common/Tavik/C_app/UserData/lumira.ini" IDsForNotToShowAgain Set1 62309,7

start_program -x "$work/sequence/p0001.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$window")"
main_layout
. "$(dirname "$0")/../support/photo-preview.sh"
wait_idle
expert_mode
database_topic
row_band 3 20 1000000 || fail "the Database topic did not show its Audio folder ($count colours)"
open_row 1 80
row_band 4 20 1000000 || fail "Photos did not open ($count colours)"
# The explorer lists the 1500 pictures of Photos meanwhile, which keeps
# the program busy long after: a double click that came while it was busy
# may be taken as two clicks, which open nothing (a loaded run once left
# Year closed for the whole bound). Another one follows then, until the
# tree shows Year's row of 2019, and the same for 2019 below.
year_opened() { area_colours_within 20 $(($(row 6) - 8)) 200 16 20 1000000; }
open_year() {
  year_opened && return 0
  open_row 3 110
  holds_within 20 year_opened
}
wait_until "a double click on Year to show its row of 2019" open_year
opened_2019() { logged "database list: 2019 holds 1500 files"; }
open_2019() {
  opened_2019 && return 0
  open_row 4 150
  holds_within 20 opened_2019
}
wait_until "a double click on 2019 to open its 1500 pictures" open_2019
snap 1-2019

# The open 2019 scrolls up to the tree's first row to show as many of its
# pictures as fit; the first lies on the row below it.
year_on_top() { [ "$(selected_row)" = 1 ]; }
wait_until "the chosen 2019 to scroll up to the tree's first row" year_on_top
open_row 2 150
wait_logged "p0001.jpg of list 2954 shows, " || fail "the first picture of 2019 did not open"
grep -q 'p0001.jpg of list 2954 shows, .*p0002.jpg ahead' "$work/err" ||
  fail "the first picture opened without the second ahead"
grep -q "database list: the picture sequence holds 1000 pictures, the shown one at 1$" "$work/err" ||
  fail "the sequence is not the first 1000 pictures: $(grep "picture sequence holds" "$work/err" | tail -n 1)"
wait_shown "$work/first.png" '$1 >= 40 && $2 >= 30' "p0001.jpg"
snap 2-first
# The photo buttons' Next (500 by 93 into the window) shows the second.
point_and_click $((X + 500)) $((Y + 93))
wait_logged "p0002.jpg of list 2954 shows" || fail "Next did not show the second picture of 2019"
snap 3-next
end_by_sigterm
echo "2019's 1500 pictures: the first shows in a sequence of 1000, and Next shows the second"
exit 0
