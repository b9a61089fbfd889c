# Shell functions for the program's tests that look at the photo shown in
# the main window's preview, sourced after program-window.sh. They need
# $work, $X, $Y, $WIDTH, $HEIGHT of the main window, $window and $pid,
# and $left, where the list area starts in the window.

# The strip stands where it always does, 163 pixels above the status row.
strip_top() { echo $((Y + HEIGHT - foot - 163)); }
# The preview: the black rows of the list area's left margin, between the
# tool bar above and the strip below, cropped into $work/preview.png, its
# top-left corner on the screen in $preview_x $preview_y. The margin is
# looked at above the strip only: a strip scrolled to a later photo shows
# the edge of an earlier tile there, which may be black.
black_rows() {
  convert "$work/screen.png" -crop "1x$(($(strip_top) - Y - 40))+$((X + left + 8))+$((Y + 40))" +repage -depth 8 txt:- |
    awk -F'[,:]' '/^[0-9]/ && /#000000/ { print $2 }'
}
preview() {
  import -window root "$work/screen.png" 2>/dev/null
  rows=$(black_rows)
  [ -n "$rows" ] || return 1
  top=$(($(echo "$rows" | head -n 1) + Y + 40))
  bottom=$(($(echo "$rows" | tail -n 1) + Y + 40))
  [ $((bottom - top)) -gt 200 ] || return 1
  preview_x=$((X + left + 3))
  preview_y=$top
  convert "$work/screen.png" -crop "$((WIDTH - left - 24))x$((bottom - top + 1))+$preview_x+$top" +repage \
    "$work/preview.png" 2>/dev/null
}
# The shown picture: what is not black in the preview, into $1; its size
# and its top-left corner on the screen as "width height x y".
shown() {
  preview || return 1
  box=$(convert "$work/preview.png" -fuzz 1% -format '%@' info: 2>/dev/null) || return 1
  convert "$work/preview.png" -crop "$box" +repage "$1" 2>/dev/null || return 1
  echo "$box" | awk -F'[x+]' -v px="$preview_x" -v py="$preview_y" '{ print $1, $2, px + $3, py + $4 }'
}
# wait_shown FILE CONDITION WHAT: waits until the shown picture's "width
# height x y" meet the awk condition; sets them as $1..$4.
shown_meets() { geometry=$(shown "$1") && echo "$geometry" | awk "{ exit !($2) }"; }
wait_shown() {
  geometry=
  holds shown_meets "$1" "$2" || fail "the preview did not show $3 within $screen_wait s (${geometry:-no preview})"
  set -- $geometry
  shown_w=$1 shown_h=$2 shown_x=$3 shown_y=$4
}
# menu_command KEYS...: a right click on the shown picture opens the
# editing menu; the keys choose an item (the first Up the last but one,
# "Increase brightness") and Return carries it out.
menu_command() {
  xdotool mousemove $((shown_x + shown_w / 2)) $((shown_y + shown_h / 2)) click 3
  wait_until "a right click on the picture to open the editing menu" editing_menu_shown
  xdotool key --delay 120 "$@" Return
  wait_until "the editing menu to close" editing_menu_closed
}
editing_menu_shown() {
  menu=
  for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    [ "$w" = "$window" ] && continue
    eval "$(xdotool getwindowgeometry --shell "$w" | sed 's/^/m_/')"
    [ "${m_HEIGHT:-0}" -ge 300 ] && [ "$m_WIDTH" -lt 600 ] && menu=$w
  done
  [ -n "$menu" ]
}
editing_menu_closed() {
  ! { xdotool getwindowgeometry "$menu" >/dev/null 2>&1 &&
    xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$menu"; }
}
# open_strip_tile N: in the strip view the tiles stand in a strip below
# the preview, touching each other; double-clicks the Nth, whose middle
# lies about 85 + 177 (N - 1) pixels right of the strip's start and 70
# below its top.
# Before a photo is opened the preview plays a visual, which is not black:
# the strip's place then stands in for it.
open_strip_tile() {
  preview || bottom=$(strip_top)
  xdotool mousemove $((X + left + 3 + 85 + 177 * ($1 - 1))) $((bottom + 70)) click --repeat 2 --delay 80 1
}

# open_optimise_panel: "Optimize" in the tool bar (545, 67 into the main
# window at $X, $Y), once the photo shown there has been drawn; waits for
# the optimise panel, whose "Basic functions" bar is blue where the
# explorer's tree is dark.
optimise_panel_shown() {
  import -window root "$work/screen.png"
  [ "$(convert "$work/screen.png" -format "%[pixel:p{$((X + 142)),$((Y + 217))}]" info:)" = "srgb(41,111,173)" ]
}
open_optimise_panel() {
  point_and_click $((X + 545)) $((Y + 67))
  wait_until "\"Optimize\" to show the optimise panel" optimise_panel_shown
}
