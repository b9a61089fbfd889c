#!/bin/sh
# A camera RAW photo like any other, on a virtual X server: in a folder
# with a DNG (made by the tests' DNG writer) and a JPEG, both tiles show
# thumbnails wider than high, the DNG's with the colours of its picture
# (not a blank tile); a double-click shows the DNG large; "RAW import
# settings..." in its context menu opens the RAW settings, where a
# brightness typed and applied is written to section RawParameter of the
# photo's edit file and the large picture brightens. A third photo, a DNG
# whose embedded preview is plain magenta, gets its tile from that preview
# rather than from its developed picture (a gradient). Exits 77 (skipped) when the virtual server or the tools
# are missing.
set -u
program="$1"
make_dng="$2"

xvfb_screen=1280x1000x24
. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb crudini timeout xdotool import convert -- "$@"

program_home photos
"$make_dng" "$work/photos/a.dng" 640 480 || fail "the DNG was not written"
convert -size 320x240 -seed 3 plasma:fractal "$work/photos/b.jpg"
convert -size 640x480 xc:'#c020c0' -quality 95 "$work/preview.jpg"
"$make_dng" "$work/photos/c.dng" 640 480 1 "$work/preview.jpg" 640 480 || fail "the DNG with a preview was not written"

start_program -x "$work/photos/a.dng"
main=$window
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_idle

# The list area's corner ($left, $top: main_layout); tiles reads its first row.
main_layout
wait_tiles 2 '$2 >= 90 && $3 >= 60 && $2 > $3'
set -- $(tiles | sed -n 1p)
tile_x=$1 tile_w=$2 tile_h=$3 tile_y=$4
# The DNG's tile: a gradient of many colours, not one flat colour.
colours=$(convert "$work/screen.png" -crop "${tile_w}x${tile_h}+$((X + left + 3 + tile_x))+$((Y + row_top + tile_y))" \
  +repage -format '%k' info:)
[ "$colours" -gt 50 ] || fail "the DNG's tile shows $colours colours only"
# The third tile, one tile step right of the second, shows the preview's
# magenta in its middle.
set -- $(tiles | sed -n 2p)
third_x=$(($1 + ($1 - tile_x)))
middle() {
  import -window root "$work/screen.png" 2>/dev/null
  convert "$work/screen.png" -crop "20x20+$((X + left + 3 + third_x + tile_w / 2 - 10))+$((Y + row_top + tile_y + tile_h / 2 - 10))" \
    +repage -format '%[fx:int(255*mean.r)] %[fx:int(255*mean.g)] %[fx:int(255*mean.b)]' info:
}
magenta_middle() { rgb=$(middle) && echo "$rgb" | awk '{ exit !($1 > 160 && $2 < 70 && $3 > 160) }'; }
holds magenta_middle || fail "the third DNG's tile does not show its preview (middle: ${rgb:-nothing})"

# Shown large: the black rows of the list area's left margin, between the
# tool bar and the strip, frame a picture that is not black.
open_tile "$tile_x" "$tile_w" "$tile_h" "$tile_y"
column=$((X + left + 8))
large() {
  import -window root "$work/screen.png" 2>/dev/null
  rows=$(convert "$work/screen.png" -crop "1x$((HEIGHT - foot - 40))+$column+$((Y + 40))" +repage -depth 8 txt:- |
    awk -F'[,:]' '/^[0-9]/ && /#000000/ { print $2 }')
  [ -n "$rows" ] || return 1
  top=$(($(echo "$rows" | head -n 1) + Y + 40))
  bottom=$(($(echo "$rows" | tail -n 1) + Y + 40))
  [ $((bottom - top)) -gt 200 ] || return 1
  convert "$work/screen.png" -crop "$((WIDTH - left - 24))x$((bottom - top + 1))+$((X + left + 3))+$top" +repage \
    -bordercolor black -border 1 -fuzz 1% -trim +repage -format '%w %h' info: 2>/dev/null
}
shown_large() { size=$(large) && set -- $size && [ "$1" -gt 200 ] && [ "$2" -gt 150 ]; }
holds shown_large || fail "the DNG was not shown large (shown: ${size:-nothing})"

# The brightness of a part of the large picture that no dialog covers.
brightness() {
  import -window root "$work/screen.png" 2>/dev/null
  convert "$work/screen.png" -crop "200x200+$((X + 700))+$((Y + 400))" +repage -colorspace gray -format '%[fx:mean]' info:
}
before=$(brightness)

# The context menu of the DNG's tile, now in the strip below the picture:
# its RAW settings stand above the archive submenu, the last entry.
window_like() {
  other=
  for w in $(others); do
    name=$(xdotool getwindowname "$w" 2>/dev/null)
    high=$(xdotool getwindowgeometry --shell "$w" 2>/dev/null | sed -n 's/^HEIGHT=//p')
    eval "$1" && other=$w
  done
  [ -n "$other" ]
}
wait_window() { holds window_like "$2" || fail "no $1 appeared"; }
# The strip's first tile (the DNG, still selected) stands as the list's
# did, its middle 93 pixels above the status row.
xdotool mousemove $((X + left + 3 + tile_x + tile_w / 2)) $((Y + HEIGHT - foot - 93)) click 3
wait_window "context menu" '[ "${high:-0}" -ge 100 ] && [ "$name" != RVLayeredWindow ]'
# The pointer on the first entry highlights it; up from there wraps to the
# archive submenu, and once more reaches the RAW settings.
menu_at=$(xdotool getwindowgeometry --shell "$other" | sed -n 's/^[XY]=//p' | tr '\n' ' ')
set -- $menu_at
wait_drawn "$other" "the context menu"
shot "$work/menu.png"
xdotool mousemove $(($1 + 30)) $(($2 + 7))
wait_until "the pointer to highlight the menu's first entry" differs_from "$work/menu.png" "$work/hovered.png"
xdotool key --delay 150 Up Up Return
wait_window "RAW settings" '[ "$name" = "RAW import settings" ]'
xdotool windowfocus --sync "$other" 2>/dev/null || true
# The brightness slider has the focus; its edit comes next. Apply is the
# default button.
xdotool key --delay 150 Tab ctrl+a
xdotool type --delay 60 25
xdotool key --delay 150 Return
brightness_written() { [ "$(crudini --get "$work/photos/a.jpx" RawParameter Brightness 2>/dev/null)" = 25 ]; }
holds brightness_written || fail "Apply wrote no brightness (edit file: $(cat "$work/photos/a.jpx" 2>/dev/null))"
# Closed, the dialog's veil over the main window goes too; the picture has
# been developed again, two and a half times as bright.
xdotool key Escape
brighter() { after=$(brightness) && awk -v a="$after" -v b="$before" 'BEGIN { exit !(a > b + 0.1) }'; }
holds brighter || fail "the picture view did not develop the DNG again (brightness $before, then $after)"

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
echo "the DNG shows in the explorer and large, and its RAW settings are written; a DNG's preview makes its tile"
exit 0
