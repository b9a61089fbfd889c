#!/bin/sh
# The RAW settings of a camera RAW photo on a full disk, on a virtual X
# server: a DNG (made by the tests' DNG writer) with an edit file holding
# a brightness of 12 lies on a 3 MB tmpfs of the check's own, filled up
# before the program starts. A brightness of 25 applied in "RAW import
# settings..." (the photo's context menu) cannot be kept: a message names
# the photo and the reason (read from the texts the program draws; the
# screen is kept as a screenshot), and the photo, its edit file and the
# rest of the folder keep their bytes (md5), with no file left beside
# them. With room again the same dialog writes the brightness: the program
# went on. Exits 77 (skipped) when the virtual server, the tools or the
# rights to mount are missing.
set -u
program="$1"
make_dng="$2"
screenshot="${3:-}"

. "$(dirname "$0")/../support/small-disk.sh"
own_mounts "$@"
xvfb_screen=1280x1000x24
. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb crudini timeout xdotool import convert md5sum -- "$@"

program_home photos
small_disk "$work/photos" 3m
"$make_dng" "$work/photos/a.dng" 640 480 || fail "the DNG was not written"
convert -size 320x240 -seed 3 plasma:fractal "$work/photos/b.jpg"
printf '[RawParameter]\r\nBrightness=12\r\n' >"$work/photos/a.jpx"
fill_disk "$work/photos"
folder_state "$work/photos" >"$work/before"
text_log

start_program -x "$work/photos/a.dng"
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_idle
main_layout
wait_tiles 2 '$2 >= 90 && $3 >= 60'
set -- $(tiles | sed -n 1p)
tile_x=$1 tile_w=$2 tile_h=$3 tile_y=$4
xdotool mousemove $((X + left + 3 + tile_x + tile_w / 2)) $((Y + row_top + tile_y + tile_h / 2)) click 1

# open_raw_settings: the tile's context menu; the pointer on its first
# entry highlights it, up from there wraps to the archive submenu, and
# once more reaches the RAW settings (in $settings, with the focus).
context_menu_shown() {
  for w in $(others); do
    eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null | sed 's/^/c_/')"
    [ "${c_HEIGHT:-0}" -ge 100 ] && [ "$(xdotool getwindowname "$w" 2>/dev/null)" != RVLayeredWindow ] && return 0
  done
  return 1
}
open_raw_settings() {
  xdotool mousemove $((X + left + 3 + tile_x + tile_w / 2)) $((Y + row_top + tile_y + tile_h / 2)) click 3
  wait_until "a right click on the DNG's tile to open its menu" context_menu_shown
  point_then_keys $((c_X + 30)) $((c_Y + 7)) Up Up Return
  wait_named "RAW import settings" "the context menu's RAW settings"
  settings=$named
  wait_drawn "$settings" "the RAW settings"
  xdotool windowfocus --sync "$settings" 2>/dev/null || true
}
# apply_brightness VALUE: the brightness slider has the focus, its edit
# comes next; Apply is the default button.
apply_brightness() { xdotool key --delay 150 Tab ctrl+a type --delay 60 "$1"; xdotool key Return; }

open_raw_settings
apply_brightness 25
message="The edits of $work/photos/a.dng could not be written to its edit file. There is not enough space on the disk."
message_shown() { drawn_line | grep -qF "$message"; }
wait_until "a message naming a.dng and the full disk" message_shown
# The message is a box of its own over the settings.
message_box() { box=$(others | grep -vx "$settings" | head -n 1) && [ -n "$box" ]; }
wait_until "the message's box" message_box
wait_drawn "$box" "the message's box"
[ -n "$screenshot" ] && import -window root "$screenshot"
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key Return
no_message_box() { ! message_box; }
wait_until "the message to leave the screen" no_message_box
folder_unchanged "$work/photos"
xdotool windowfocus --sync "$settings" 2>/dev/null || true
xdotool key Escape
wait_no_other "RAW settings"

# Room again: the same steps keep the brightness.
free_disk "$work/photos"
open_raw_settings
apply_brightness 25
kept() { [ "$(crudini --get "$work/photos/a.jpx" RawParameter Brightness 2>/dev/null)" = 25 ]; }
wait_until "Apply to write the brightness once the disk has room" kept
xdotool key Escape
wait_no_other "RAW settings"
end_by_sigterm
echo "RAW settings on a full disk: a message names a.dng and the reason, nothing changed; with room they are kept"
exit 0
