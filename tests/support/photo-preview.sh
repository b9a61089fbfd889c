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
# strip_tiles: the tiles of the strip below the preview, left to right, a
# line each "x width height y" from the strip's top left corner at the
# list's left edge (163 pixels above the status row). A tile is a run of
# columns that differ somewhere from the strip's background: the cells
# touch, and a chosen cell's background reaches its neighbour's frame, but
# a column of background stands between any two.
strip_tiles() {
  import -window root "$work/screen.png"
  st_width=$((WIDTH - left - 24))
  convert "$work/screen.png" -crop "${st_width}x130+$((X + left + 3))+$(strip_top)" +repage "$work/strip.png"
  # The background is the strip's commonest colour: a photo has thousands.
  st_background=$(convert "$work/strip.png" -format %c histogram:info:- | sort -rn | head -n 1 |
    sed 's/.*\(#[0-9A-Fa-f]\{6\}\).*/\1/')
  convert "$work/strip.png" -fill black -fuzz 10% -opaque "$st_background" -fill white +opaque black \
    -colorspace Gray "$work/strip-mask.png"
  convert "$work/strip-mask.png" -filter box -resize "${st_width}x1!" -depth 8 txt:- |
    awk -F'[,:() ]+' '/^[0-9]/ { on = $3 > 0 }
      on && start == "" { start = $1 }
      !on && start != "" { if ($1 - start >= 40) print start, $1 - start; start = "" }
      END { if (start != "" && $1 + 1 - start >= 40) print start, $1 + 1 - start }' |
    while read -r st_x st_w; do
      convert "$work/strip-mask.png" -crop "${st_w}x130+${st_x}+0" +repage -filter box -resize "1x130!" -depth 8 txt:- |
        awk -F'[,:() ]+' -v x="$st_x" -v w="$st_w" '/^[0-9]/ && $4 > 0 { if (top == "") top = $2; last = $2 }
          END { if (top != "") print x, w, last - top + 1, top }'
    done
}
# strip_tile N: waits for the strip's Nth tile and leaves the middle of it
# on the screen in $tile_x $tile_y.
strip_tile_seen() {
  # A tooltip lying over the strip would join two tiles into one.
  no_other || return 1
  st_tile=$(strip_tiles | sed -n "${1}p")
  [ -n "$st_tile" ] || return 1
  set -- $st_tile
  tile_x=$((X + left + 3 + $1 + $2 / 2)) tile_y=$(($(strip_top) + $4 + $3 / 2))
}
strip_tile() { wait_until "the strip's tile $1 to be drawn" strip_tile_seen "$1"; }
# open_strip_tile N: double-clicks the strip's Nth tile.
open_strip_tile() {
  strip_tile "$1"
  # The pointer leaves the tile after the double-click: resting there, it
  # brings the tile's tooltip, which may stand over the shown photo (an
  # edits check once compared a photo with a tooltip over it for 120 s).
  xdotool mousemove "$tile_x" "$tile_y" click --repeat 2 --delay 80 1 mousemove 5 5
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
