#!/bin/sh
# Edit > Find similar photos > "Search for similar motifs" on a 12 MP photo
# (4000 x 3000, skimage's cat made large by ImageMagick), among four photos
# of Debian's skimage data folder, one of them the same cat a little
# darker, on a virtual X server. With the large photo selected the search
# dialog opens on its similar-photo page, which names the photo and its
# folder and shows the photo (its thumbnail matches ImageMagick's fit of
# it); "Start search" lists four photos in the explorer under the
# search's name, each named after its likeness in the details view
# ("(0.83) chelsea.jpg"), and no error box comes. With LUMIRA_CHECK_SHOTS
# naming a folder, a screenshot of each step goes there. Exits 77 (skipped)
# when the virtual server, the tools or the photos are missing.
set -u
program="$1"
shots="${LUMIRA_CHECK_SHOTS:-}"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/search-photos.sh"
under_xvfb Xvfb timeout xdotool import convert compare -- "$@"
snap() { [ -n "$shots" ] && import -window root "$shots/$1.png"; return 0; }

program_home photos
export LUMIRA_DEBUG=1
data=/usr/lib/python3/dist-packages/skimage/data
[ -f "$data/chelsea.png" ] || { echo "skipped: python3-skimage's data folder is missing"; exit 77; }
convert "$data/chelsea.png" -resize '4000x3000!' -quality 92 "$work/photos/big.jpg" || fail "convert made no big.jpg"
convert "$data/chelsea.png" -modulate 95 "$work/photos/chelsea.jpg" || fail "convert made no chelsea.jpg"
for name in astronaut coffee camera; do
  convert "$data/$name.png" "$work/photos/$name.jpg" || fail "convert made no $name.jpg"
done

text_log
start_program -x "$work/photos/big.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_idle
main_layout
# The large photo is the second tile of the first row (by name: astronaut,
# big, camera, chelsea; coffee in the next row): a click selects it.
wait_tiles 4 '$2 >= 60 && $3 >= 60'
set -- $(tiles | sed -n 2p)
point_and_click $((X + left + 3 + $1 + $2 / 2)) $((Y + row_top + $4 + $3 / 2))
wait_until "the click to select big.jpg" status_line_like "5 Files/Folders | * | big.jpg"

# menu_row MENU TEXT: the top of the row TEXT in the menu window MENU (in
# M_X, M_Y), as the text log has it drawn.
menu_row_top() {
  awk -F'\t' -v t="     $1" '$1 == "(none)" && $2 == t { split($3, r, ","); y = r[2] } END { if (y == "") exit 1; print y }' "$texts"
}
menu_row_drawn() { menu_row_top "$1" >/dev/null; }
: >"$texts"
open_menu 167 Edit
wait_until "the Edit menu to draw \"Find similar photos\"" menu_row_drawn "Find similar photos"
wait_menu "Edit on the menu bar"
eval "$(xdotool getwindowgeometry --shell "$menu" | sed 's/^/M_/')"
row_y=$((M_Y + $(menu_row_top "Find similar photos") + 8))
: >"$texts"
xdotool mousemove $((M_X + 40)) "$row_y"
submenu_shown() { untitled_other "$menu" && submenu=$untitled; }
wait_until "the pointer on \"Find similar photos\" to open its submenu" submenu_shown
wait_until "the submenu to draw \"Search for similar motifs\"" menu_row_drawn "Search for similar motifs"
eval "$(xdotool getwindowgeometry --shell "$submenu" | sed 's/^/S_/')"
snap 1-submenu
# Along the row into the submenu, then down to the entry.
xdotool mousemove --sync $((S_X + 30)) "$row_y"
point_and_click $((S_X + 30)) $((S_Y + $(menu_row_top "Search for similar motifs") + 8))
wait_named "$search_title" "Search for similar motifs"
search_dialog=$named
wait_drawn "$search_dialog" "the search dialog"
eval "$(xdotool getwindowgeometry --shell "$search_dialog" | sed 's/^/D_/')"

# The page names the photo and its folder (the log writes a backslash as
# two).
wait_control_shows 5035 big.jpg
wait_control_shows 5034 "$(printf 'C:%s/' "$work/photos" | sed 's|/|\\\\|g')"
# The sample's thumbnail stands 38, 58 into the dialog in a box of 84 x
# 77 (the default skin), the photo in its middle between dark bars: what
# is not dark there matches ImageMagick's fit of the photo.
sample_difference() {
  import -window root "$work/screen.png" 2>/dev/null
  convert "$work/screen.png" -crop "84x77+$((D_X + 38))+$((D_Y + 58))" +repage -bordercolor black -border 1 \
    -fuzz 12% -trim +repage "$work/sample.png" 2>/dev/null || return 1
  size=$(convert "$work/sample.png" -format '%wx%h' info:)
  convert "$work/photos/big.jpg" -resize "$size!" "$work/expected.png"
  difference=$(compare -metric RMSE "$work/sample.png" "$work/expected.png" null: 2>&1 | sed 's/.*(\(.*\)).*/\1/')
}
sample_shown() {
  sample_difference || return 1
  awk -v d="$difference" -v s="$size" 'BEGIN { split(s, w, "x"); exit !(w[1] >= 60 && w[2] >= 40 && d < 0.08) }'
}
holds sample_shown || fail "the page does not show the photo (what stands in its box, $size, differs from it by RMSE $difference)"
snap 2-page

start_search 4 "" button
# The explorer names the search above the hits, as much as its place
# holds of the name.
search_named() { awk -F'\t' 'index($2, "Search for photos similar to \"big") == 1 { found = 1 } END { exit !found }' "$texts"; }
holds search_named || fail "the explorer does not name the search (it drew: $(cut -f2 "$texts" | grep -i search | sort -u | tr '\n' ';'))"
snap 3-results
# View > Details (the first entry of the view menu): each hit's name comes
# after its likeness to the photo, "(0.83) chelsea.jpg"; the three rows the
# view has room for show it.
scored_hits() {
  tail -n +$((text_marked + 1)) "$texts" | cut -f2 |
    grep -E '^\([01]\.[0-9]{2}\) (astronaut|big|camera|chelsea|coffee)\.jpg$' | sort -u | wc -l |
    awk '{ exit !($1 >= 3) }'
}
eval "$(xdotool getwindowgeometry --shell "$main")"
details_view
wait_until "the details view to name the four hits after their likeness" scored_hits
snap 4-details
boxes=$(grep '^message box (error): ' "$work/err")
[ -z "$boxes" ] || fail "the search showed an error box: $boxes"
end_by_sigterm
echo "the Edit menu's similar-photo search on a 12 MP photo showed it ($size, RMSE $difference) and listed 4 photos after their likeness"
exit 0
