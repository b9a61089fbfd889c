#!/bin/sh
# Saving an optimised photo into itself on a full disk, on a virtual X
# server, in the destructive mode (Setup/DestructiveVuvoFX = 1): photo P
# (plasma) is brightened twice through its editing menu and saved with a
# key bound to "NaviOptiFixEffects", the question answered with OK. The
# full disk is a 3 MB tmpfs of the check's own, filled up before the
# program starts, under
#   (no third argument) the photos' folder: not even P's edit file fits;
#   "originals"         the kept originals' folder: no copy of P can be kept;
#   "photo"             the photos' folder, left 40 KB: P's edit file fits,
#                       its new picture does not.
# The save writes nothing into P: a message names P and the reason (read
# from the texts the program draws; the screen is kept as a screenshot),
# P keeps its bytes (md5), the folder keeps the rest (and P's edit file its
# edits) with no file left beside them, and no original is kept for a save
# that could not start. Without a third argument the key is pressed once
# more on the full disk: the edit file refused before, the message comes
# again. With room again the same key saves P, whose first
# bytes are kept: the program went on. Exits 77 (skipped) when the virtual
# server, the tools or the rights to mount are missing.
set -u
program="$1"
screenshot="${2:-}"
mode="${3:-}"

. "$(dirname "$0")/../support/small-disk.sh"
own_mounts "$@"
xvfb_screen=1280x1000x24
. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb crudini timeout xdotool import convert md5sum -- "$@"

program_home photos
originals="$XDG_DATA_HOME/lumira/common/Tavik/C_app/UserData/Originals"
if [ "$mode" = originals ]; then
  mkdir -p "$originals"
  full="$originals"
  message="$work/photos/P.jpg was not saved: no copy of its original could be kept. There is not enough space on the disk."
elif [ "$mode" = photo ]; then
  full="$work/photos"
  message="$work/photos/P.jpg was not saved: its new picture could not be written. There is not enough space on the disk."
else
  full="$work/photos"
  message="The edits of $work/photos/P.jpg could not be written to its edit file. There is not enough space on the disk."
fi
small_disk "$full" 3m
convert -size 640x480 -seed 7 plasma:fractal -quality 92 "$work/photos/P.jpg"
convert -size 300x480 gradient:navy-orange -quality 92 "$work/photos/Q.jpg"
p_sum=$(md5sum <"$work/photos/P.jpg")
user_settings="$XDG_DATA_HOME/lumira/common/Tavik/C_app/UserData/lumira.ini"
mkdir -p "$(dirname "$user_settings")" "$XDG_CONFIG_HOME/Lumira"
crudini --set "$user_settings" Setup DestructiveVuvoFX 1
# E with Ctrl (set-1 scan code 0x12).
printf '[Shortcuts_Global]\nNaviOptiFixEffects=0x12-Ctrl\n' >"$XDG_CONFIG_HOME/Lumira/shortcuts.ini"
kept_copies() { find "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" -path '*Originals*' -type f ! -name filler 2>/dev/null; }
fill_disk "$full"
# Room for the edit file, not for the photo written anew.
[ "$mode" = photo ] && truncate -s -40K "$full/filler"
folder_state "$work/photos" >"$work/before"
text_log

main_layout
. "$(dirname "$0")/../support/photo-preview.sh"
start_program -x "$work/photos/P.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_idle
wait_tiles 2 '$2 >= 60 && $3 >= 40'
open_tile $(tiles | sed -n 1p)
wait_shown "$work/p0.png" '$1 > 270 && $1 > $2' "P"
shown_mean() { convert "$1" -format '%[fx:mean]' info:; }
brighter() {
  shown "$work/brighter.png" >/dev/null || return 1
  awk -v n="$(shown_mean "$work/brighter.png")" -v b="$1" 'BEGIN { exit !(n > b + 0.005) }'
}
brighten() {
  shown "$work/before-brighter.png" >/dev/null || fail "no picture shown before brightening P"
  before_mean=$(shown_mean "$work/before-brighter.png")
  menu_command Up
  wait_until "P to be shown brighter than its mean $before_mean" brighter "$before_mean"
}
brighten
brighten

# save_with_key: the save key, its question, OK.
save_with_key() {
  xdotool key ctrl+e
  wait_other "question after the save key"
  wait_drawn "$other" "the save question"
  xdotool windowfocus --sync "$other" 2>/dev/null || true
  xdotool key Return
}
# What the program says from here on answers the save.
: >"$texts"
save_with_key
message_shown() { drawn_line | grep -qF "$message"; }
wait_until "a message naming P.jpg and the full disk" message_shown
wait_other "message"
wait_drawn "$other" "the message"
[ -n "$screenshot" ] && import -window root "$screenshot"
xdotool windowfocus --sync "$other" 2>/dev/null || true
xdotool key Return
wait_no_other "message"
if [ -z "$mode" ]; then
  # The edit file was refused once already: a save asked for again must
  # say so again, not fail unheard.
  : >"$texts"
  save_with_key
  wait_until "a second message naming P.jpg and the full disk" message_shown
  wait_other "second message"
  xdotool windowfocus --sync "$other" 2>/dev/null || true
  xdotool key Return
  wait_no_other "second message"
fi
if [ "$mode" = originals ] || [ "$mode" = photo ]; then
  # The photos' disk had room for P's edit file, which keeps the edits.
  [ "$(md5sum <"$work/photos/P.jpg")" = "$p_sum" ] || fail "P was changed by a save that failed"
  # The thumbnail cache of the folder takes some of the room left.
  [ "$(ls -A "$work/photos" | grep -vx -e filler -e Cache.rvc3 | tr '\n' ' ')" = "P.jpg P.jpx Q.jpg " ] ||
    fail "the photos' folder holds more than P, its edit file and Q: $(ls -A "$work/photos" | tr '\n' ' ')"
  crudini --get "$work/photos/P.jpx" BrightnessTrafos >/dev/null 2>&1 ||
    fail "P's edit file does not hold the brightening: $(cat "$work/photos/P.jpx")"
else
  folder_unchanged "$work/photos"
fi
if [ "$mode" = photo ]; then
  # The copy of the original was made before the photo could not be: it
  # holds P's bytes, which P still has.
  [ -z "$(kept_copies)" ] || [ "$(md5sum <"$(kept_copies)")" = "$p_sum" ] || fail "the kept original is not P's: $(kept_copies)"
else
  [ -z "$(kept_copies)" ] || fail "an original was kept for a save that did not happen: $(kept_copies)"
fi
if [ "$mode" = originals ]; then
  # The store's folder for P may stay, empty; no file of the copy may.
  [ -z "$(find "$full" -type f ! -name filler)" ] ||
    fail "the full disk holds more than its filler: $(find "$full" -type f ! -name filler | tr '\n' ' ')"
fi

# Room again: the same key saves P and keeps its first bytes.
free_disk "$full"
save_with_key
p_changed() { [ "$(md5sum <"$work/photos/P.jpg")" != "$p_sum" ]; }
wait_until "the save key to write the edits into P once the disk has room" p_changed
wait_no_other "save question"
[ "$(kept_copies | wc -l)" -eq 1 ] && [ "$(md5sum <"$(kept_copies)")" = "$p_sum" ] ||
  fail "P's first bytes were not kept: $(kept_copies)"
end_by_sigterm
echo "saving P on a full disk: a message names P.jpg and the reason, nothing changed; with room P is saved, its original kept"
exit 0
