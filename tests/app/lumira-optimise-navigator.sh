#!/bin/sh
# The photo tab's optimise view on a virtual X server: on a folder with the
# plasma photo P, P is selected and "Optimize" (the tab's ID_EDIT_PHOTOFX,
# its place from "Tabs\ExplorerTab.ini") turns the navigator side into the
# photo navigator, with P above the strip, and dragging the Brightness
# slider brightens P on show, the header's Undo brings P back within 1 %
# and Redo brightens it again; the header's close shows the folder topics
# again. SIGTERM ends the program with 0 and P is byte for
# byte as before, its side file holding the raised gamma.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

xvfb_screen=1280x1000x24
. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb crudini timeout xdotool import convert compare md5sum -- "$@"

program_home photos
convert -size 640x480 -seed 7 plasma:fractal "$work/photos/P.jpg"
p_sum=$(md5sum <"$work/photos/P.jpg")
# The edits are kept beside the photo.
user_settings="$XDG_DATA_HOME/lumira/common/Tavik/C_app/UserData/lumira.ini"
crudini --set "$user_settings" Setup DestructiveVuvoFX 0
skin="$(dirname "$program")/Skins/Default/RVGUI"
layout="$skin/Tabs/ExplorerTab.ini"
[ -f "$layout" ] || fail "the skin has no $layout"

# The tab's place, the navigator side and the lists come from
# main_layout.
main_layout
row_top=$top
side_x=$nav_left
# The photo navigator: the header strip, the basic panel's title bar and
# the panel below it; places within each from their layouts.
header_height=$(crudini --get "$skin/Dialogs/KDTNaviHeaderOpDlg.ini" dialog position | tr -d '\r' | cut -d, -f4)
[ -n "$header_height" ] || fail "the skin has no layout of the optimise header"
place() {  # ini section: the centre of the control, "x y" within its dialog
  crudini --get "$skin/Dialogs/$1" "$2" position | tr -d '\r' | awk -F, '{ print int(($1 + $3) / 2), int(($2 + $4) / 2) }'
}
tab_click() {
  set -- $(tab_control "$1")
  xdotool mousemove $((X + $1)) $((Y + $2)) click 1
}
header_click() {
  set -- $(place KDTNaviHeaderOpDlg.ini "$1")
  xdotool mousemove $((X + side_x + $1)) $((Y + top + $2)) click 1
}
side_shot() {
  import -window root "$work/screen.png" 2>/dev/null
  convert "$work/screen.png" -crop "250x400+$((X + side_x))+$((Y + top + header_height + 10))" +repage "$1"
}
# The mean of the preview above the strip (0 to 1).
mean() {
  crop_preview "$top" || return 1
  convert "$work/preview.png" -format '%[fx:mean]' info:
}
# wait_mean WHAT CONDITION: waits until the preview's mean ($1 in awk)
# meets CONDITION; the mean in $m.
mean_meets() { m=$(mean) && echo "$m" | awk "{ exit !($1) }"; }
wait_mean() {
  m=
  holds mean_meets "$2" || fail "$1 (mean ${m:-none})"
}

# wait_side WHAT CONDITION: waits until the root mean square difference
# ($1 in awk) of the navigator side from the folder topics seen at start
# meets CONDITION.
side_meets() {
  side_shot "$work/side.png" &&
    d=$(compare -metric RMSE "$work/topics.png" "$work/side.png" null: 2>&1 | sed 's/.*(\(.*\)).*/\1/') &&
    echo "$d" | awk "{ exit !($1) }"
}
wait_side() {
  d=
  holds side_meets "$2" || fail "$1 (difference ${d:-none})"
}

start_program -x "$work/photos/P.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_idle
wait_tiles 1 '$2 >= 60 && $3 >= 40'
side_shot "$work/topics.png"
set -- $(tiles | head -n 1)
xdotool mousemove $((X + left + 3 + $1 + $2 / 2)) $((Y + row_top + $4 + $3 / 2)) click 1
wait_idle
tab_click ID_EDIT_PHOTOFX
# The optimise view's side takes the skin's optimise width.
opti_width=$(crudini --get "$(dirname "$program")/Skins/Default/surface.ini" TAB_EXPLORER TAB_EXPLORER_OPTI_MIN_WIDTH | tr -d '\r' | cut -d, -f1)
[ -n "$opti_width" ] || fail "the skin has no optimise width"
left=$((side_x + opti_width + bar))
wait_mean "\"Optimize\" did not show P above the strip" '$1 > 0.05'
wait_side "the navigator side still shows the folder topics" '$1 > 0.05'

# Dragging the Brightness slider's thumb (0 stands in the middle) to the
# right brightens P on show. The basic panel stands under the header and
# its 24-pixel title bar; its last row (Reset) is drawn once it is whole.
panel_top=$((top + header_height + 24))
set -- $(place NaviOptiExposureDlg.ini IDC_BTN_AREA_RESET)
wait_area_colours $((side_x + $1 - 20)) $((panel_top + $2 - 8)) 40 16 6 100000 ||
  fail "the basic panel was not drawn (colours $count)"
before=$(mean)
set -- $(place NaviOptiExposureDlg.ini IDC_SLIDER_GAMMA)
slider_x=$((X + side_x + $1)) slider_y=$((Y + panel_top + $2))
drag "$slider_x" "$slider_y" $((slider_x + 40)) "$slider_y"
wait_mean "dragging the Brightness slider did not brighten P (before: $before)" "\$1 > $before + 0.03"

# The drag is one action: Undo takes the whole of it back.
header_click IDC_BTN_UNDO
wait_mean "Undo did not bring P back (before the drag: $before)" "\$1 >= $before * 0.99 && \$1 <= $before * 1.01"
# Redo brings the drag back, and the photo's side file keeps it.
header_click IDC_BTN_REDO
wait_mean "Redo did not brighten P again (before the drag: $before)" "\$1 > $before + 0.03"

header_click ID_CLOSE
wait_side "close did not bring the folder topics back" '$1 < 0.02'

quit
[ "$(md5sum <"$work/photos/P.jpg")" = "$p_sum" ] || fail "P changed on disc"
gamma=$(crudini --get "$work/photos/P.jpx" BrightnessTrafos Gamma 2>/dev/null | tr -d '\r')
[ "${gamma:-0}" -gt 0 ] 2>/dev/null || fail "P.jpx holds gamma '${gamma:-}' after the redone drag"
echo "the optimise view shows the panels over the strip with P, its Brightness slider brightens P, Undo and Redo take it back and forth, and it closes again"
exit 0
