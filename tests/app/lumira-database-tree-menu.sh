#!/bin/sh
# The database tree's context menu on a virtual X server, over the twelve
# tagged photos of Debian's skimage data folder. A first run lists their
# folder, which puts them into the catalogue. The second run starts in the
# easy mode: the Expert button brings the navigator's Database topic,
# whose tree holds Photos, Videos and Audio. A right click on Photos opens
# the tree's menu: Rename, Hide (not Show: Photos is not hidden), "Expand
# all", "Close all" and "Hide web radio and podcast". "Expand all" opens
# the three folders (Audio's Album, Artist and Genre, Photos' Album and
# Year show a level down); "Close all", from the menu opened again, closes
# them: Videos comes back to the tree's third row. The menu's texts and
# the tree's rows are read from the text log. With LUMIRA_CHECK_SHOTS
# naming a folder, a screenshot of each step goes there. Exits 77
# (skipped) when the virtual server or the tools are missing.
set -u
program="$1"
shots="${LUMIRA_CHECK_SHOTS:-}"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/search-photos.sh"
. "$(dirname "$0")/../support/database-topic.sh"
under_xvfb_with_photo_tools "$@"

search_photos_home
snap() { [ -n "$shots" ] && import -window root "$shots/$1.png"; return 0; }
catalogue_run "$work/photos/astronaut.jpg" 12

# menu_entries: the entries the last menu drew, without their indent;
# entry_top TEXT: the top of that entry in the menu.
menu_entries() { awk -F'\t' '$1 == "(none)" && $2 ~ /^     / { sub(/^ +/, "", $2); print $2 }' "$texts"; }
entry_top() {
  awk -F'\t' -v t="     $1" '$1 == "(none)" && $2 == t { split($3, r, ","); y = r[2] } END { if (y == "") exit 1; print y }' "$texts"
}
entries_drawn() { entry_top "Hide web radio and podcast" >/dev/null; }
# tree_row TEXT: "left top" of the row the tree drew TEXT in last (its rows
# end 236 pixels into the tree; a level down starts further right).
tree_row() {
  awk -F'\t' -v t="$1" '$1 == "(memory)" && $2 == t { split($3, r, ","); if (r[3] == 236) at = r[1] " " r[2] }
    END { if (at == "") exit 1; print at }' "$texts"
}
# a_level_down TEXT: the tree drew TEXT one level below a top folder.
a_level_down() { [ "$(tree_row "$1" | cut -d' ' -f1)" = 78 ]; }
# in_row N TEXT: the tree drew TEXT last in its Nth row (19 pixels each).
in_row() { [ "$(tree_row "$2" | cut -d' ' -f2)" = $((2 + 19 * ($1 - 1))) ]; }

# tree_menu: a right click on the tree's first row opens its menu (in
# $menu, its place in M_X, M_Y), its entries drawn.
tree_menu() {
  : >"$texts"
  point_and_click $((X + 80)) $((Y + $(row 1))) 3
  wait_other "context menu of the database tree"
  menu=$other
  wait_until "the tree's menu to draw its entries" entries_drawn
  eval "$(xdotool getwindowgeometry --shell "$menu" | sed 's/^/M_/')"
}
# choose ENTRY: a click on ENTRY of the open menu, which closes.
choose() {
  ch_top=$(entry_top "$1") || fail "the tree's menu has no \"$1\": $(menu_entries | tr '\n' ',')"
  : >"$texts"
  point_and_click $((M_X + 40)) $((M_Y + ch_top + 8))
  wait_no_other "tree's menu, after $1,"
}

start_on_photos
expert_mode
database_topic
row_band 3 20 1000000 || fail "the Database topic did not show its Audio folder ($count colours)"
snap 1-database

tree_menu
snap 2-menu
entries=$(menu_entries | tr '\n' ',')
for offered in Rename Hide "Expand all" "Close all" "Hide web radio and podcast"; do
  menu_entries | grep -qx "$offered" || fail "the tree's menu lacks \"$offered\": $entries"
done
menu_entries | grep -qx Show && fail "the tree's menu offers Show for a folder that is not hidden: $entries"

choose "Expand all"
for below in Album Artist Genre Year; do
  wait_until "the tree to show $below a level down" a_level_down "$below"
done
snap 3-expanded
in_row 3 Videos && fail "Videos stays in the third row after \"Expand all\""

tree_menu
choose "Close all"
wait_until "Videos to come back to the tree's third row" in_row 3 Videos
snap 4-closed
end_by_sigterm
echo "the database tree's menu opens its folders with \"Expand all\" and closes them with \"Close all\""
exit 0
