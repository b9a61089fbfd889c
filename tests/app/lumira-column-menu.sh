#!/bin/sh
# The column header's menu on a virtual X server, over twelve photos of
# Debian's skimage data folder. Window > View > Details shows the
# explorer's rows under its column header; a right click on the header
# opens the menu of the columns a user may add: the searchable ones, never
# "Name", "kBit" or "Tempo". Its "Artist" adds that column to the header,
# which draws it once the list is scrolled to it, and keeps it in the
# user's settings after SIGTERM. (The
# navigator's database tree shows no header: its view is the tree's.) The
# second argument, when given, receives a screenshot of the open menu.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"
shot="${2:-}"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/search-photos.sh"
under_xvfb Xvfb crudini timeout xdotool import convert exiftool -- "$@"

search_photos_home

# header_drew TEXT: the header drew a column titled TEXT since the log
# was emptied.
header_drew() { text_drawn "$1"; }
# menu_entries: the entries the last menu drew, in order, without their
# indent.
menu_entries() { awk -F'\t' '$1 == "(none)" && $2 ~ /^     / { sub(/^ +/, "", $2); print $2 }' "$texts"; }
entries_drawn() { [ "$(menu_entries | wc -l)" -ge 10 ]; }

start_on_photos

# Window (176 to 240 pixels into the bar, which starts 90 pixels into the
# window), W for its views, D for Details.
: >"$texts"
open_menu 298 Window
xdotool key w
views_open() { [ "$(others | wc -l)" -ge 2 ]; }
wait_until "W in the Window menu to open the views" views_open
xdotool key d
wait_no_other "Window menu, after Details,"
wait_until "the explorer's details to draw their header" header_drew "File size"

# The header's row: the top of the list area, right of the Name column.
: >"$texts"
point_and_click $((X + left + 220)) $((Y + top + 9)) 3
wait_other "column menu"
menu=$other
wait_until "the column menu to draw its entries" entries_drawn
[ -n "$shot" ] && import -window root "$shot"
entries=$(menu_entries | tr '\n' ',')
for left_out in Name kBit Tempo; do
  menu_entries | grep -qx "$left_out" && fail "the column menu offers \"$left_out\": $entries"
done
for searchable in Artist Length Year Genre Dimensions "My valuation"; do
  menu_entries | grep -qx "$searchable" || fail "the column menu lacks \"$searchable\": $entries"
done
# Its entries stand 14 pixels apart from 8 below the menu's top.
artist=$(menu_entries | grep -nx Artist | cut -d: -f1)
eval "$(xdotool getwindowgeometry --shell "$menu" | sed 's/^/M_/')"
: >"$texts"
point_and_click $((M_X + 40)) $((M_Y + 8 + 14 * (artist - 1)))
wait_no_other "column menu"
# The column joins at the header's end, right of what the list shows: a
# press on the horizontal bar's track, right of its thumb, pages right
# until the header draws it.
page_right() {
  header_drew Artist && return 0
  point_and_click $((X + list_right - 40)) $((Y + area_bottom - 10))
  header_drew Artist
}
wait_until "the header to draw the added Artist column" page_right

end_by_sigterm
user=$(find "$XDG_DATA_HOME" -path '*UserData*' -name lumira.ini | head -n 1)
crudini --get "$user" LISTBOX_2950 ColNames | grep -q '"Artist"' ||
  fail "the explorer's columns kept are $(crudini --get "$user" LISTBOX_2950 ColNames), without Artist"
echo "the header's menu offers the searchable columns without Name, kBit and Tempo; Artist joins the header and stays"
exit 0
