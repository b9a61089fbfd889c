#!/bin/sh
# "Revert to original" after a rename, on a virtual X server, in the
# destructive mode (Setup/DestructiveVuvoFX = 1): photo P (plasma) is
# opened, brightened twice through its editing menu and saved into the
# photo with a key bound to "NaviOptiFixEffects" (the question answered
# with OK): P's bytes change and the original is kept. Brightened once more
# and saved again, P changes and the kept original stays P's first bytes.
# At the next start P
# is renamed in the explorer (Edit > Rename); the picture's menu of the renamed photo still
# offers "Revert to original", which brings the first bytes back under the
# new name, and no copy is left under the old one.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

xvfb_screen=1280x1000x24
. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb crudini timeout xdotool import convert md5sum -- "$@"

program_home photos
convert -size 640x480 -seed 7 plasma:fractal -quality 92 "$work/photos/P.jpg"
convert -size 300x480 gradient:navy-orange -quality 92 "$work/photos/Q.jpg"
p_sum=$(md5sum <"$work/photos/P.jpg")
user_settings="$XDG_DATA_HOME/lumira/common/Tavik/C_app/UserData/lumira.ini"
mkdir -p "$(dirname "$user_settings")" "$XDG_CONFIG_HOME/Lumira"
crudini --set "$user_settings" Setup DestructiveVuvoFX 1
# E with Ctrl (set-1 scan code 0x12).
printf '[Shortcuts_Global]\nNaviOptiFixEffects=0x12-Ctrl\n' >"$XDG_CONFIG_HOME/Lumira/shortcuts.ini"
kept_copies() { find "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" -path '*Originals*' -type f 2>/dev/null; }

main_layout
. "$(dirname "$0")/../support/photo-preview.sh"
start_program -x "$work/photos/P.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_idle
wait_tiles 2 '$2 >= 60 && $3 >= 40'
open_tile $(tiles | sed -n 1p)
wait_shown "$work/p0.png" '$1 > 270 && $1 > $2' "P"
# Each brightening is shown before the next is chosen.
shown_mean() { shown "$work/p-now.png" >/dev/null && convert "$work/p-now.png" -format '%[fx:mean]' info:; }
brighter_than() { m=$(shown_mean) && awk -v m="$m" -v b="$1" 'BEGIN { exit !(m > b + 0.005) }'; }
for step in 1 2; do
  b=$(shown_mean) || fail "the preview did not show P"
  menu_command Up
  wait_until "Increase brightness to brighten P on show" brighter_than "$b"
done

# save_into_p WHICH: the save key, the question answered with OK; P's
# bytes change, and the one kept original is P's first bytes.
p_changed_from() { [ "$(md5sum <"$work/photos/P.jpg")" != "$1" ]; }
save_into_p() {
  before=$(md5sum <"$work/photos/P.jpg")
  xdotool key ctrl+e
  wait_other "question after the $1 save"
  xdotool key Return
  holds p_changed_from "$before" || fail "the $1 save did not write the edits into P.jpg"
  wait_no_other "question of the $1 save"
  [ "$(kept_copies | wc -l)" -eq 1 ] || fail "no single kept original after the $1 save: $(kept_copies)"
  [ "$(md5sum <"$(kept_copies)")" = "$p_sum" ] || fail "the kept original is not P's first bytes after the $1 save"
}
# ---- Save into the photo, then a further brightening saved again: the
# second save keeps the original kept at the first.
save_into_p first
b=$(shown_mean) || fail "the preview did not show P after the save"
menu_command Up
wait_until "Increase brightness to brighten the saved P" brighter_than "$b"
save_into_p second

# ---- The next start: Edit > Rename for P in the explorer, the new name.
kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
start_program -x "$work/photos/Q.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_idle
wait_tiles 2 '$2 >= 60 && $3 >= 40'
xdotool mousemove $((X + left + 57)) $((Y + top + 57)) click 1
# The pointer off the tile onto the list's empty part: the tile's tip goes
# and cannot be taken for the menu.
xdotool mousemove $((X + left + 400)) $((Y + top + 300))
wait_no_other "tile's tip"
# Edit on the menu bar, the explorer's own menu for the photo: Rename
# after the four views, Cut, Copy, Insert (greyed, the arrows stop on it)
# and Delete.
open_menu 167 Edit
wait_menu "Edit on the menu bar"
xdotool key --delay 120 Down Down Down Down Down Down Down Down Down Return
name_dialog_shown() { other=$(others | grep -vx "$menu" | head -n 1) && [ -n "$other" ]; }
holds name_dialog_shown || fail "Edit > Rename opened no name dialog"
xdotool type --delay 60 renamed
xdotool key Return
holds test -e "$work/photos/renamed.jpg" ||
  fail "Rename and a typed name did not rename P.jpg: $(ls "$work/photos" | tr '\n' ' ')"
wait_no_other "name dialog"
[ ! -e "$work/photos/P.jpg" ] || fail "P.jpg is still there beside renamed.jpg"
[ "$(kept_copies | wc -l)" -eq 1 ] && kept_copies | grep -q '/renamed\.jpg$' ||
  fail "the kept original did not follow the rename alone: $(kept_copies)"

# ---- Revert to original (the second item of the picture's menu while a
# kept original exists), OK, and the first bytes come back. The tiles are
# sorted by name: Q, then renamed.
wait_tiles 2 '$2 >= 60 && $3 >= 40'
open_tile $(tiles | sed -n 2p)
wait_shown "$work/r0.png" '$1 > 270 && $1 > $2' "renamed"
menu_command Down Down
wait_other "question of Revert to original"
xdotool key Return
first_bytes_back() { [ "$(md5sum <"$work/photos/renamed.jpg")" = "$p_sum" ]; }
holds first_bytes_back || fail "Revert to original did not bring back the first bytes of the renamed photo"
wait_no_other "revert question"

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
echo "saved into P, renamed to renamed.jpg, reverted: md5 as before; kept original: $(kept_copies | sed "s|$work/||")"
exit 0
