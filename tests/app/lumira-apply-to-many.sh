#!/bin/sh
# Applying the edits of the photo on show to other photos, on a virtual X
# server, with the edits kept beside the photos: photo P (its side file
# holds a crop) is opened large, photos A and B are chosen in the strip
# below it, and a key bound to "NaviOptiApplyAll" in shortcuts.ini opens
# the dialog over the main window. The keyboard ticks "Clipping" and
# presses OK, which writes P's crop into the side files of A and B; they
# keep it after SIGTERM, and no photo was written.
# With "full-disk" the photos' folder is a 3 MB tmpfs of the check's own
# (a mount namespace of its own, so nothing else sees it), filled up before
# the program starts: OK shows a message naming A and B (read
# from the texts the program draws; the screen is kept as SCREENSHOT), and
# the folder keeps its files (md5) with no edit file or temporary added.
# Exits 77 (skipped) when the virtual server, the tools or (with
# "full-disk") the rights to mount are missing.
set -u
program="$1"
mode="${2:-}"
screenshot="${3:-}"

if [ "$mode" = full-disk ]; then
  . "$(dirname "$0")/../support/small-disk.sh"
  own_mounts "$@"
fi
xvfb_screen=1280x1000x24
. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb crudini timeout xdotool import convert md5sum -- "$@"

program_home photos
[ "$mode" = full-disk ] && small_disk "$work/photos" 3m
convert -size 640x480 -seed 3 plasma:fractal "$work/photos/A.jpg"
convert -size 640x480 -seed 5 plasma:fractal "$work/photos/B.jpg"
convert -size 640x480 -seed 7 plasma:fractal "$work/photos/P.jpg"
sums=$(cat "$work/photos/"*.jpg | md5sum)
printf '[Detail]\nLeft=0.125\nRight=0.75\nTop=0.25\nBottom=0.875\n' >"$work/photos/P.jpx"
user_settings="$XDG_DATA_HOME/lumira/common/Tavik/C_app/UserData/lumira.ini"
mkdir -p "$(dirname "$user_settings")" "$XDG_CONFIG_HOME/Lumira"
crudini --set "$user_settings" Setup DestructiveVuvoFX 0
# A with Ctrl (set-1 scan code 0x1E).
printf '[Shortcuts_Global]\nNaviOptiApplyAll=0x1E-Ctrl\n' >"$XDG_CONFIG_HOME/Lumira/shortcuts.ini"
if [ "$mode" = full-disk ]; then
  fill_disk "$work/photos"
  folder_state "$work/photos" >"$work/before"
fi

main_layout
. "$(dirname "$0")/../support/photo-preview.sh"
text_log
main=
start_program -x "$work/photos/P.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_idle
wait_tiles 3 '$2 >= 60 && $3 >= 40'
open_tile $(tiles | sed -n 3p)
wait_shown "$work/p0.png" '$1 > 270 && $1 > $2' "P"
# The status line names the photo on show once its view is laid out.
wait_until "the status line to name P on show" status_line_like '*| P.jpg'
# A and B, the first two tiles of the strip below the picture.
preview || fail "no preview to find the strip below"
strip_y=$((bottom + 70))
# The strip's first two tiles hold their thumbnails (plasma: thousands of
# colours) before they are clicked; a click earlier meets a strip still
# being filled.
wait_area_colours $((left + 3)) $((strip_y - Y - 40)) 350 80 2000 1000000 ||
  fail "the strip below the picture showed no thumbnails of A and B within a minute (colours: $count)"
# The status line names the one photo chosen, and counts two chosen.
strip_tile 1
xdotool mousemove "$tile_x" "$tile_y" click 1
wait_until "a click on A in the strip to choose it" status_line_like '*| A.jpg'
strip_tile 2
xdotool keydown ctrl mousemove "$tile_x" "$tile_y" click 1 keyup ctrl
wait_until "Ctrl and a click on B to choose A and B" status_line_like '2 Files/Folders | *'
xdotool mousemove 5 5
import -window root "$work/chosen.png"

xdotool key ctrl+a
wait_title_like "*multiple photos*" "the key bound to NaviOptiApplyAll"
other=$dialog
# The dialog counts the photos it found chosen once its list is made.
dialog_drew() { awk -F'\t' -v t="$1" 'index($1, "Apply effects to multiple photos#") == 1 && $2 == t { found = 1 } END { exit !found }' "$texts"; }
wait_until "the dialog to count the two chosen photos" dialog_drew "2 file(s)"
eval "$(xdotool getwindowgeometry --shell "$other" | sed 's/^/d_/')"
import -window root "$work/dialog.png"
[ "$d_WIDTH" -ge 300 ] || fail "the window that opened is no dialog of its size (${d_WIDTH}x$d_HEIGHT)"
# The first tab stop is the colours box; two tabs further lies "Clipping".
# The keys go where the input focus is: on the dialog.
xdotool windowfocus --sync "$other" 2>/dev/null || true
: >"$texts"
xdotool key --delay 150 Tab Tab space Return
if [ "$mode" = full-disk ]; then
  named="The effect settings could not be saved for: $work/photos/A.jpg $work/photos/B.jpg"
  message_shown() { drawn_line | grep -qF "$named"; }
  wait_until "a message naming A.jpg and B.jpg" message_shown
  [ -n "$screenshot" ] && import -window root "$screenshot"
  folder_unchanged "$work/photos"
  message=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -vx -e "$main" -e "$other" | head -n 1)
  xdotool windowfocus --sync "$message" 2>/dev/null || true
  xdotool key Return
fi
dialog_closed() { ! xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$other"; }
wait_until "OK to close the dialog to apply the edits to many photos" dialog_closed
if [ "$mode" = full-disk ]; then
  folder_unchanged "$work/photos"
  end_by_sigterm
  echo "applying P's crop on a full disk names A and B and leaves the folder as it was"
  exit 0
fi
# OK writes the side files before the dialog closes.
crop_of() {
  crop="$(crudini --get "$work/photos/$1.jpx" Detail Left 2>/dev/null) $(crudini --get "$work/photos/$1.jpx" Detail Bottom 2>/dev/null)"
  echo "$crop" | awk '{ exit !($1 == 0.125 && $2 == 0.875) }'
}
for name in A B; do
  holds crop_of "$name" ||
    fail "$name.jpx holds no crop of P (left bottom: '$crop'; $(cat "$work/photos/$name.jpx" 2>/dev/null))"
done

end_by_sigterm
# The end keeps them.
for name in A B; do
  crop_of "$name" ||
    fail "$name.jpx holds no crop of P (left bottom: '$crop'; $(cat "$work/photos/$name.jpx" 2>/dev/null))"
done
[ "$(cat "$work/photos/"*.jpg | md5sum)" = "$sums" ] || fail "a photo was written"
echo "A and B got P's crop"
