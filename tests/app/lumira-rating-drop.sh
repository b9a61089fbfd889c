#!/bin/sh
# Rating photos by a drop onto the rating branch of the categories topic,
# on a virtual X server: folder A holds three photos. With the topic open,
# a thumbnail dragged with the mouse onto "My rating" itself is refused
# with a message that says to sort it into a star class; dragged onto "3
# stars" it is rated 3 (stored as 153), and another dragged onto "5 stars"
# 5 (255). The catalogue is read with isql-fb once the program ended.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb timeout xdotool import convert isql-fb -- "$@"

program_home A
export LUMIRA_DEBUG=1
for i in 1 2 3; do convert -size 320x240 plasma:fractal "$work/A/p$i.jpg"; done

database() { find "$XDG_DATA_HOME" -name tavik.fdb | head -n 1; }
isql() { env -u FIREBIRD isql-fb -q -user SYSDBA "$(database)" | tr -d ' ' | grep -v '^$' | tail -n 1; }
# rating NAME: the stored rating of the photo NAME, -1 for none.
rating() {
  isql <<SQL
SELECT COALESCE(f.C_UserRating, -1) FROM T_Files f JOIN T_Filename n ON n.C_FilenameID = f.C_RefFilenameID
  WHERE n.C_Filename = '$1';
SQL
}

text_log
start_program -x "$work/A/p1.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_until "the list to show the three photos" status_line_like "3 Files/Folders | *"
wait_idle
# The explorer's row of thumbnails (cells of 108 pixels from 287, the
# thumbnails at the cell's top).
cell() { echo $((X + 277 + 108 * $1 + 54)); }
thumb_y=$((Y + 190))
# The categories topic is the last title but the albums'.
navigator_click $((X + 60)) $((Y + HEIGHT - foot - 48)) "the categories title"
wait_until "the categories topic to open with \"My rating\"" topic_drawn "My rating"
# The rating branch opens with a click on its button.
point_and_click $((X + 25)) "$(topic_row "My rating")"
wait_until "the rating branch to open with \"5 stars\"" topic_drawn "5 stars"
wait_idle

rating_y=$(topic_row "My rating") three_y=$(topic_row "3 stars") five_y=$(topic_row "5 stars")
: >"$texts"
drag "$(cell 0)" "$thumb_y" $((X + 110)) "$rating_y"
wait_until "the drop onto \"My rating\" to be refused with a message" other_shown
wait_until "the message to say why" eval 'drawn_line | grep -q "could not be added to the \"My rating\" folder"'
xdotool windowfocus --sync "$other" 2>/dev/null || true
xdotool key Return
wait_no_other "the refusal"
drag "$(cell 0)" "$thumb_y" $((X + 130)) "$three_y"
drag "$(cell 1)" "$thumb_y" $((X + 130)) "$five_y"
wait_idle
quit
[ "$(rating p1.jpg)" = 153 ] || fail "p1 dropped on \"3 stars\" is rated $(rating p1.jpg) instead of 153"
[ "$(rating p2.jpg)" = 255 ] || fail "p2 dropped on \"5 stars\" is rated $(rating p2.jpg) instead of 255"
[ "$(rating p3.jpg)" = -1 ] || fail "p3, never dropped, is rated $(rating p3.jpg)"
echo "a drop on \"My rating\" asks for a star class; drops on \"3 stars\" and \"5 stars\" rate the photos 153 and 255"
exit 0
