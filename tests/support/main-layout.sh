# Shell functions that find the parts of the main window from the default
# skin's ini files and the window's size, for the program's tests on a
# virtual X server; sourced after program-window.sh. They need $program
# and, for the right and bottom edges, the window's geometry (eval of
# xdotool's getwindowgeometry --shell: $WIDTH $HEIGHT; without it the
# skin's window size).
#
# The main window's area (the skin's IDC_MAIN_AREA, which keeps its
# margins as the window is sized) holds the main splitter: the photo tab
# in its first pane, the album panel in the second while album mode is on.
# The tab's tools take its top (TAB_EXPLORER_STRIP_HEIGHT); below them the
# tab's splitter (TABSPLITTERFRAME) holds the navigator at its left and
# the list area right of it. Each splitter's bar takes 4 pixels.

skin_folder() { echo "$(dirname "$program")/Skins/Default"; }

# ini_value FILE SECTION KEY [DEFAULT]: the value without its line end.
ini_value() {
  ml_value=$(awk -v section="[$2]" -v key="$3" '
    { sub(/\r$/, "") }
    /^\[/ { inside = ($0 == section); next }
    inside && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }' "$1" 2>/dev/null)
  echo "${ml_value:-${4:-}}"
}

# ini_field FILE SECTION KEY N: the Nth comma-separated field of the value.
ini_field() { ini_value "$1" "$2" "$3" | cut -d, -f"$4" | tr -d ' '; }

# user_value SECTION KEY DEFAULT: the user's stored value, else DEFAULT.
user_value() {
  ml_user=$(find "${XDG_DATA_HOME:-/nonexistent}" -path '*UserData*' -name lumira.ini 2>/dev/null | head -n 1)
  ml_stored=
  [ -n "$ml_user" ] && ml_stored=$(ini_value "$ml_user" "$1" "$2")
  echo "${ml_stored:-$3}"
}

# main_layout [album]: sets, in window offsets,
#   area_left area_top area_right area_bottom  the main area
#   tab_x tab_y tab_right                       the photo tab
#   strip                                       the height of its tools
#   nav_left nav_top nav_right                  the navigator
#   left top list_right                         the list area (the explorer)
#   album_left album_top                        the album panel ("album")
# With "album" the album panel takes the right of the main area.
main_layout() {
  ml_skin=$(skin_folder)
  ml_dialog="$ml_skin/RVGUI/Dialogs/MainDlg.ini"
  ml_surface="$ml_skin/surface.ini"
  [ -f "$ml_dialog" ] && [ -f "$ml_surface" ] || fail "the skin has no $ml_dialog or $ml_surface"
  ml_dw=$(ini_field "$ml_dialog" dialog position 3)
  ml_dh=$(ini_field "$ml_dialog" dialog position 4)
  area_left=$(ini_field "$ml_dialog" IDC_MAIN_AREA position 1)
  area_top=$(ini_field "$ml_dialog" IDC_MAIN_AREA position 2)
  area_right=$((${WIDTH:-$ml_dw} - ml_dw + $(ini_field "$ml_dialog" IDC_MAIN_AREA position 3)))
  area_bottom=$((${HEIGHT:-$ml_dh} - ml_dh + $(ini_field "$ml_dialog" IDC_MAIN_AREA position 4)))
  bar=4
  tab_x=$area_left
  tab_y=$area_top
  tab_right=$area_right
  album_left=$area_right
  album_top=$area_top
  if [ "${1:-}" = album ]; then
    ml_aw=$(user_value MAINSPLITTERFRAME CurRight "$(ini_value "$ml_surface" MAINSPLITTERFRAME MinRight 80)")
    album_left=$((area_right - ml_aw))
    tab_right=$((album_left - bar))
  fi
  strip=$(ini_field "$ml_surface" TAB_EXPLORER TAB_EXPLORER_STRIP_HEIGHT 1)
  strip=${strip:-78}
  ml_nw=$(user_value TABSPLITTERFRAME CurLeft "$(ini_value "$ml_surface" TABSPLITTERFRAME MinLeft 640)")
  nav_left=$tab_x
  nav_top=$((tab_y + strip))
  nav_right=$((nav_left + ml_nw))
  left=$((nav_right + bar))
  top=$nav_top
  list_right=$tab_right
}

# album_x DX, album_y DY: the window offsets of a place in the album panel
# given by its offsets from the panel's top left corner; needs
# main_layout album.
album_x() { echo $((album_left + $1)); }
album_y() { echo $((album_top + $1)); }

# tab_control NAME: the window offsets "x y" of the centre of the photo
# tab's control NAME (placed by the skin's "Tabs\ExplorerTab.ini");
# needs main_layout.
tab_control() {
  ml_position=$(ini_value "$(skin_folder)/RVGUI/Tabs/ExplorerTab.ini" "$1" position)
  [ -n "$ml_position" ] || fail "the photo tab's layout does not place $1"
  echo "$ml_position" | awk -F, -v x="$tab_x" -v y="$tab_y" '{ print x + int(($1 + $3) / 2), y + int(($2 + $4) / 2) }'
}

# details_view: View > Details, the first entry of the photo tab's view
# menu; the text log is marked just before the choice (text_mark), so that
# the texts after the mark are what the details view drew. Needs
# main_layout and the main window's $X, $Y.
details_view() {
  set -- $(tab_control IDC_EXPLORER_VIEW_MENU_DOWN)
  point_and_click $((X + $1)) $((Y + $2))
  wait_other "view menu"
  eval "$(xdotool getwindowgeometry --shell "$other" | sed 's/^/V_/')"
  text_mark
  point_and_click $((V_X + 20)) $((V_Y + 7))
}

# The navigator's topic titles: 24 pixels high, 2 apart (the default skin's
# "MenuPlacement" and "TopicSpace"), from the navigator's top.
nav_title=24
nav_gap=2
# blue_rows PICTURE: "FIRST COUNT" of the rows of a picture's one-pixel
# column that show the open title's blue.
blue_rows() {
  convert "$1" -depth 8 txt:- |
    awk -F'[ ,:()]+' '/^[0-9]/ && $5 > 140 && $3 < 90 && $4 > 80 { if (!n++) first = $2 } END { print first + 0, n + 0 }'
}
# open_face: blue_rows of the skin's open title face, in $face_first and
# $face_rows (its frame is darker).
open_face() {
  convert "$(skin_folder)/RVGUI/down.png" -crop 1x$nav_title+230+0 +repage "$work/face.png"
  set -- $(blue_rows "$work/face.png")
  face_first=$1 face_rows=$2
  [ "$face_rows" -gt 10 ] || fail "the skin's open title face shows no blue"
}
# open_titles: blue_rows of the navigator as shown now, counted from its
# top (a column right of the titles' words); needs main_layout and the
# window's geometry.
open_titles() {
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop "1x$((HEIGHT - foot - 10 - nav_top))+$((X + nav_left + 230))+$((Y + nav_top))" +repage \
    "$work/column.png"
  blue_rows "$work/column.png"
}
# open_title_at N: the only open title is the navigator's Nth (from 0).
open_title_at() { [ "$(open_titles)" = "$(($1 * (nav_title + nav_gap) + face_first)) $face_rows" ]; }
# open_export WHAT: clicks the Export button of the main window's command
# bar (the main window's corner at $mx $my) and waits for the window it
# opens, WHAT, focused and drawn: its id in $export_window, its geometry
# in X Y WIDTH HEIGHT.
open_export() {
  xdotool mousemove $((mx + 58)) $((my + 37)) click 1
  wait_named Export "the Export button ($1)"
  export_window=$named
  xdotool windowfocus --sync "$export_window" 2>/dev/null || true
  wait_drawn "$export_window" "$1"
  eval "$(xdotool getwindowgeometry --shell "$export_window")"
}
