#!/bin/sh
# The optimise panel ends with its tools, on a virtual X server as tall as
# a laptop's screen: on a folder with the photo P, P is selected and
# "Optimize" shows the photo navigator, whose header, basic panel (a new
# user's easy mode shows it alone) and footer stand one under the other.
# The rows right under the basic panel hold the footer's drawn buttons, not
# a blank of the panel's colour; the lower half of the panel (from the
# header's top to the footer's bottom) holds drawn controls, and nothing
# but the panel's plain colour lies below it. A screenshot of the panel is
# kept as $2 when given.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"
shot="${2:-}"

xvfb_screen=1280x1000x24
. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb crudini xdotool import convert -- "$@"

program_home photos
convert -size 640x480 -seed 7 plasma:fractal "$work/photos/P.jpg"
skin="$(dirname "$program")/Skins/Default/RVGUI"
main_layout
row_top=$top
side_x=$nav_left
height_of() { ini_field "$skin/Dialogs/$1" dialog position 4; }
header_height=$(height_of KDTNaviHeaderOpDlg.ini)
basic_height=$(height_of NaviOptiExposureDlg.ini)
footer_height=$(height_of KDTNaviFooterOptiDlg.ini)
title_height=$(ini_field "$(dirname "$program")/Skins/Default/surface.ini" Navigator MenuPlacementOpti 4)
[ -n "$header_height" ] && [ -n "$basic_height" ] && [ -n "$footer_height" ] && [ -n "$title_height" ] ||
  fail "the skin lays out no header, basic panel, footer or topic title"
# The navigator side in window offsets: the header, the basic panel's
# title and page, then the footer.
panel_top=$((top + header_height + title_height))
tools_end=$((panel_top + basic_height))
panel_bottom=$((tools_end + footer_height))
width=250

start_program -x "$work/photos/P.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_tiles 1 '$2 >= 60 && $3 >= 40'
set -- $(tiles | head -n 1)
xdotool mousemove $((X + left + 3 + $1 + $2 / 2)) $((Y + row_top + $4 + $3 / 2)) click 1
set -- $(tab_control ID_EDIT_PHOTOFX)
xdotool mousemove $((X + $1)) $((Y + $2)) click 1

# The basic panel's last row (Reset) is drawn once the panel is whole.
set -- $(crudini --get "$skin/Dialogs/NaviOptiExposureDlg.ini" IDC_BTN_AREA_RESET position | tr -d '\r' |
  awk -F, '{ print int(($1 + $3) / 2), int(($2 + $4) / 2) }')
wait_area_colours $((side_x + $1 - 20)) $((panel_top + $2 - 8)) 40 16 6 100000 ||
  fail "the basic panel was not drawn (colours $count)"
# The footer's buttons (faces and words) right under it.
wait_area_colours "$side_x" "$tools_end" "$width" "$footer_height" 6 100000 ||
  fail "the rows under the basic panel hold no footer but $count colours: a blank between the tools and the footer"
[ -n "$shot" ] && import -window root -crop "${width}x$((panel_bottom - top))+$((X + side_x))+$((Y + top))" +repage "$shot"
half=$(((panel_bottom - top) / 2))
count=$(area_colours "$side_x" $((top + half)) "$width" "$half")
[ "$count" -ge 6 ] || fail "the lower half of the panel holds no drawn controls ($count colours)"
# Below the footer the navigator side is one plain colour down to the
# status row.
below=$((HEIGHT - foot - 12 - panel_bottom))
[ "$below" -gt 20 ] || fail "no room below the panel on a screen this tall ($below rows)"
count=$(area_colours "$side_x" $((panel_bottom + 4)) "$width" $((below - 8)))
[ "$count" -le 2 ] || fail "something is drawn below the panel's footer ($count colours)"

quit
echo "the optimise panel ends with its footer right under its tools"
exit 0
