#!/bin/sh
# Adding the shown folder from the Database menu keeps its photos'
# categories, on a virtual X server: folder A holds three photos, p1 in the
# categories "Harbour" and "Hills"; with the categories topic open, p2 is
# dragged onto "Harbour" and p3 onto "Hills". Then every entry of the
# Database menu that offers to add (its label begins with "Add", the CD's
# aside) and "Search for media files" is clicked, each question or dialog
# it brings answered with Enter as a user says OK. Read with isql-fb once
# the program ended, every one of the folder's four category rows remains.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/catalogue.sh"
under_xvfb Xvfb timeout xdotool import convert isql-fb -- "$@"

program_home A
export LUMIRA_DEBUG=1
for i in 1 2 3; do convert -size 320x240 plasma:fractal "$work/A/p$i.jpg"; done

folder=$(printf '%s/' "$work/A" | tr '/' '\\' | sed "s/'/''/g")
# assignments: the folder's category rows, "photo:category" each, sorted.
assignments() {
  catalogue_values "SELECT '>>' || n.C_Filename || ':' || c.C_Category || '<<' FROM T_CatAssign a
  JOIN T_Category c ON c.C_CategoryID = a.C_RefCategoryID JOIN T_Files f ON f.C_FileID = a.C_RefFileID
  JOIN T_Filename n ON n.C_FilenameID = f.C_RefFilenameID JOIN T_Directory d ON d.C_DirectoryID = f.C_RefDirectoryID
  WHERE d.C_Directory = '$folder';" | sort | tr '\n' ' '
}
expected="p1.jpg:Harbour p1.jpg:Hills p2.jpg:Harbour p3.jpg:Hills "

# The catalogue learns A from the folder the first start shows.
start_program -x "$work/A/p1.jpg"
wait_idle
quit
# Categories that p1 already has, so that the topic shows them.
beside_program isql-fb -q -user SYSDBA "$(catalogue_file)" <<'SQL' >/dev/null
INSERT INTO T_Category(C_Category, C_ParentID) VALUES ('Harbour', NULL);
INSERT INTO T_Category(C_Category, C_ParentID) VALUES ('Hills', NULL);
INSERT INTO T_CatAssign(C_RefFileID, C_RefCategoryID)
  SELECT f.C_FileID, c.C_CategoryID FROM T_Files f JOIN T_Filename n ON n.C_FilenameID = f.C_RefFilenameID,
  T_Category c WHERE n.C_Filename = 'p1.jpg' AND c.C_Category IN ('Harbour', 'Hills');
COMMIT;
SQL
[ "$(assignments)" = "p1.jpg:Harbour p1.jpg:Hills " ] || fail "p1's categories were not stored: $(assignments)"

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
wait_until "the categories topic to open with \"Harbour\"" topic_drawn Harbour
wait_until "the categories topic to show \"Hills\"" topic_drawn Hills
wait_idle
drag "$(cell 1)" "$thumb_y" $((X + 110)) "$(topic_row Harbour)"
drag "$(cell 2)" "$thumb_y" $((X + 110)) "$(topic_row Hills)"
assigned() { [ "$(assignments)" = "$expected" ]; }
holds assigned || fail "the drops did not sort p2 and p3 into their categories: $(assignments)"
wait_idle

# menu_rows: the rows the Database menu drew ("top bottom label" each).
database_menu() {
  text_mark
  open_menu 229 Database
  other_shown || fail "the Database menu went at once"
  menu=$other
  wait_until "the Database menu to draw its last entry" drawn_in_since "(none)" "     Show backups from import"
}
menu_rows() {
  tail -n +$((text_marked + 1)) "$texts" |
    awk -F'\t' '$1 == "(none)" { t = $2; sub(/^ +/, "", t); split($3, r, ","); if (t != "" && r[1] > 0) print r[2], r[4], t }'
}
database_menu
adding=$(menu_rows | awk '{ t = $0; sub(/^[0-9]+ [0-9]+ /, "", t) } t ~ /^Add/ && t !~ /CD/ || t == "Search for media files" { print t }')
echo "the Database menu's entries that add: $(echo "$adding" | tr '\n' ';')"
xdotool key Escape
wait_no_other "Database menu"
echo "$adding" >"$work/adding"
while read -r entry; do
  database_menu
  set -- $(menu_rows | awk -v e="$entry" '{ t = $0; sub(/^[0-9]+ [0-9]+ /, "", t) } t == e { print $1, $2 }')
  [ $# = 2 ] || fail "the Database menu did not draw \"$entry\" again"
  eval "$(xdotool getwindowgeometry --shell "$menu" | sed 's/^/M/')"
  point_and_click $((MX + 40)) $((MY + ($1 + $2) / 2))
  # What the entry brings up is answered as a user says OK (a question
  # with Return; the media scan's progress box goes by itself); the entry is done once
  # what it brought up has gone, or, when it brought up nothing, once the
  # program rests.
  menu_gone() { ! xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$menu"; }
  wait_until "the Database menu to close after \"$entry\"" menu_gone
  brought=
  settled() {
    if other_shown; then
      brought=$other
      [ "$(xdotool getwindowname "$other" 2>/dev/null)" != "Media scan" ] &&
        xdotool windowfocus --sync "$other" 2>/dev/null && xdotool key Return
      return 1
    fi
    [ -n "$brought" ] || idle_for_2s
  }
  wait_until "\"$entry\" to end" settled
  echo "\"$entry\" brought up: ${brought:-nothing}"
  echo "after \"$entry\": $(assignments)"
done <"$work/adding"
quit
[ "$(assignments)" = "$expected" ] || fail "the folder's category rows are now \"$(assignments)\", not \"$expected\""
echo "adding the shown folder from the Database menu kept its four category rows"
exit 0
