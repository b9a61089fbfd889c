#!/bin/sh
# Sorting by dragging and rating with the stars in the running program, on
# a virtual X server: folder A holds three photos and sub folder B one. A
# thumbnail dragged with the mouse (button down, moves in steps, button
# up) onto B's row in the "Photos & Videos" topic is moved there once Enter
# answers the question; another dragged onto a category of the categories
# topic joins it; with "ShowRatingDlg" set in the explorer's list state,
# the pointer resting on a thumbnail's rating band opens the five stars,
# and a click on the fourth rates the photo 4 (stored as 204). The
# catalogue is read with isql-fb once the program ended.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb timeout xdotool import convert crudini isql-fb -- "$@"

program_home A/B
export LUMIRA_DEBUG=1
for i in 1 2 3; do convert -size 320x240 plasma:fractal "$work/A/p$i.jpg"; done
convert -size 320x240 plasma:fractal "$work/A/B/b1.jpg"

database() { find "$XDG_DATA_HOME" -name tavik.fdb | head -n 1; }
isql() { env -u FIREBIRD isql-fb -q -user SYSDBA "$(database)" | tr -d ' ' | grep -v '^$' | tail -n 1; }

# The catalogue learns B, then A, from the folder each start shows; the
# explorer keeps its list state for the next start.
start_program -x "$work/A/B/b1.jpg"
wait_idle
quit
start_program -x "$work/A/p1.jpg"
wait_idle
quit
user=$(find "$XDG_DATA_HOME" -path '*UserData*' -name lumira.ini | head -n 1)
[ -n "$user" ] || fail "no user settings were written"
crudini --ini-options=nospace --set "$user" LISTBOX_2950 ShowRatingDlg 1
# A category that p1 already has, so that the topic shows it.
isql <<'SQL' >/dev/null
INSERT INTO T_Category(C_Category, C_ParentID) VALUES ('Harbour', NULL);
INSERT INTO T_CatAssign(C_RefFileID, C_RefCategoryID)
  SELECT f.C_FileID, (SELECT C_CategoryID FROM T_Category WHERE C_Category = 'Harbour')
  FROM T_Files f JOIN T_Filename n ON n.C_FilenameID = f.C_RefFilenameID WHERE n.C_Filename = 'p1.jpg';
COMMIT;
SQL
harbour() {
  isql <<'SQL'
SELECT COUNT(*) FROM T_CatAssign a JOIN T_Category c ON c.C_CategoryID = a.C_RefCategoryID
  JOIN T_Files f ON f.C_FileID = a.C_RefFileID JOIN T_Filename n ON n.C_FilenameID = f.C_RefFilenameID
  WHERE c.C_Category = 'Harbour' AND n.C_Filename = 'p3.jpg';
SQL
}
[ "$(harbour)" = 0 ] || fail "p3 has the category before the drag"

text_log
start_program -x "$work/A/p1.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_until "the list to show B and the three photos" status_line_like "4 Files/Folders | *"
wait_idle
# The explorer's row: B, then p1, p2, p3 (cells of 108 pixels from 287,
# thumbnails at the cell's top). The navigator's topics stand at the left:
# the "Photos & Videos" title below the open folder topic, B the second
# row of its list once it is open.
cell() { echo $((X + 277 + 108 * $1 + 54)); }
thumb_y=$((Y + 190))
navigator_click $((X + 60)) $((Y + HEIGHT - foot - 100)) "the \"Photos & Videos\" title"
wait_until "\"Photos & Videos\" to open its list with B" topic_drawn B

drag "$(cell 2)" "$thumb_y" $((X + 100)) $((Y + 278))
wait_until "the drop onto B to ask about the move" other_shown
# There is no window manager: the question gets the keyboard from here.
wait_drawn "$other" "the question about the move"
xdotool windowfocus --sync "$other" 2>/dev/null || true
xdotool key Return
p2_in_b() { [ -f "$work/A/B/p2.jpg" ]; }
holds p2_in_b || fail "p2 did not arrive in B ($(ls "$work/A/B" | tr '\n' ' '))"
[ ! -f "$work/A/p2.jpg" ] || fail "p2 is still in A after the move"
# p3 now stands in the second file cell, selected.
wait_until "the list to show B, p1 and p3 after the move" status_line_like "3 Files/Folders | * | p3.jpg"

# The categories topic is the last title but the albums'; "Harbour" is its first entry
# below the rating branch.
navigator_click $((X + 60)) $((Y + HEIGHT - foot - 48)) "the categories title"
wait_until "the categories topic to open with \"Harbour\"" topic_drawn Harbour
drag "$(cell 2)" "$thumb_y" $((X + 100)) $((Y + 310))

# The rating band: the lowest 20 pixels of p1's cell, 102 wide from its
# left. Resting there opens the stars; the fourth is the fourth fifth.
band_left=$((X + 381))
band_y=$((Y + 267))
# stars_window: the program's window of the popup's size, if one shows.
stars_window() {
  for w in $(main=$window others); do
    eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null | sed 's/^/S/')"
    [ "${SWIDTH:-0}" -eq 102 ] && [ "${SHEIGHT:-0}" -eq 20 ] && echo "$w" && return 0
  done
  return 0
}
# A tooltip may come first on a busy machine: the pointer rests again,
# a pixel aside, while no stars came within a few seconds of its last
# rest.
stars_shown() { stars=$(stars_window) && [ -n "$stars" ]; }
rest_step=0
stars_after_rest() {
  stars_shown && return 0
  rest_step=$((1 - rest_step))
  xdotool mousemove $((band_left + 30 + rest_step)) "$band_y"
  holds_within 5 stars_shown
}
wait_until "the stars to open over the rating band" stars_after_rest
# The stars close once the pointer leaves them; input is taken in order,
# so the click on the fourth came before.
point_and_click $((band_left + 3 * 102 / 5 + 10)) "$band_y"
xdotool mousemove $((X + 700)) $((Y + 500))
stars_gone() { [ -z "$(stars_window)" ]; }
wait_until "the stars to close after the click on the fourth" stars_gone
quit
rating=$(isql <<'SQL'
SELECT COALESCE(f.C_UserRating, -1) FROM T_Files f JOIN T_Filename n ON n.C_FilenameID = f.C_RefFilenameID
  WHERE n.C_Filename = 'p1.jpg';
SQL
)
[ "$(harbour)" = 1 ] || fail "p3 did not join the category it was dropped on"
[ "$rating" = 204 ] || fail "p1's stored rating is ${rating:-none} instead of 204 (four stars)"
echo "a photo dragged onto a folder moved there, another joined a category, and four stars rated a third"
exit 0
