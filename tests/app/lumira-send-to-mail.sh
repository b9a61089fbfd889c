#!/bin/sh
# Send to by e-mail from the file list on a virtual X server: two photos
# selected in the explorer, their context menu, Send to, then "Email
# recipient..." and OK on the e-mail profile's page: the desktop's mail
# program (a recording xdg-email first on PATH) gets both photos, made
# smaller, as attachments. Then "Send .ZIP as email to recipient..." and
# a name for the archive: it gets one ZIP archive that holds both. SIGTERM then ends the program with
# 0. Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
. "$(dirname "$0")/../support/film-frames.sh"
under_xvfb Xvfb timeout xdotool import convert identify unzip -- "$@"

program_home shown shown/photos bin
photos="$work/shown/photos"
convert "$skimage_data/coffee.png" -resize 320x240 "$work/shown/cover.jpg" || fail "no cover photo"
convert "$skimage_data/chelsea.png" -resize '1600x1200!' -quality 92 "$photos/cat.jpg" || fail "no photo cat.jpg"
convert "$skimage_data/astronaut.png" -resize '1600x1200!' -quality 92 "$photos/astronaut.jpg" ||
  fail "no photo astronaut.jpg"
# One argument a line, written whole once the mail program has them all.
mail="$work/mail.log"
cat >"$work/bin/xdg-email" <<STUB
#!/bin/sh
for a in "\$@"; do printf '%s\n' "\$a"; done >"$mail.tmp"
mv "$mail.tmp" "$mail"
STUB
chmod +x "$work/bin/xdg-email"
export PATH="$work/bin:$PATH"

log="$work/texts.log"
export LUMIRA_TEXT_LOG="$log"
start_program -x "$photos/cat.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$main")"
wait_idle
main_layout
wait_tiles 2 '$2 >= 20 && $3 >= 20'

# tile_middle N: the middle of the Nth tile of the first row.
tile_middle() {
  tiles | sed -n "${1}p" | awk -v x="$((X + left + 3))" -v y="$((Y + row_top))" '{ print x + $1 + $2 / 2, y + $4 + $3 / 2 }'
}
set -- $(tile_middle 1)
first_x=$1 first_y=$2
set -- $(tile_middle 2)
second_x=$1 second_y=$2

# menu_windows: the program's menus on screen, "window x y" a line, the
# last opened last (xdotool lists them in stacking order). Menus are
# untitled; the tooltip of a tile carries its text as its name.
menu_windows() {
  for w in $(others); do
    [ -z "$(xdotool getwindowname "$w" 2>/dev/null)" ] || continue
    eval "$(xdotool getwindowgeometry --shell "$w" | sed 's/^/M/')"
    [ "$MHEIGHT" -ge 40 ] && [ "$MWIDTH" -lt 600 ] && echo "$w $MX $MY"
  done
}
menus_are() { [ "$(menu_windows | wc -l)" -eq "$1" ]; }
# entry_row TEXT: the top and bottom of the drawn entry TEXT, in $entry.
entry_row() {
  entry=$(awk -F'\t' -v want="$1" '{ t = $2; sub(/^ +/, "", t) } t == want { split($3, r, ","); print r[2], r[4]; exit }' "$log")
  [ -n "$entry" ]
}
# mailed N: the mail program was started, with N attachments.
mailed() { [ -f "$mail" ] && [ "$(grep -c '^--attach$' "$mail")" = "$1" ]; }

# Both photos selected once the start-up work is done; they stay selected.
xdotool mousemove "$first_x" "$first_y" click 1
xdotool keydown ctrl mousemove "$second_x" "$second_y" click 1 keyup ctrl
wait_idle

# send ENTRY: the photos' context menu, Send to, ENTRY, then OK on the
# e-mail profile's page.
send() {
  want=$1
  rm -f "$mail"
  : >"$log"
  xdotool mousemove "$second_x" "$second_y" click 3
  wait_until "the photos' context menu" menus_are 1
  set -- $(menu_windows)
  menu_x=$2 menu_y=$3
  wait_until "the context menu to draw \"Send to\"" entry_row "Send to"
  set -- $entry
  : >"$log"
  send_y=$((menu_y + ($1 + $2) / 2))
  xdotool mousemove $((menu_x + 30)) "$send_y"
  wait_until "Send to to open its sub-menu" menus_are 2
  set -- $(menu_windows | tail -n 1)
  sub_x=$2 sub_y=$3
  wait_until "the sub-menu to draw \"$want\"" entry_row "$want"
  set -- $entry
  # Along the row of Send to first, so that the pointer crosses into the
  # sub-menu without leaving the entry that holds it open.
  xdotool mousemove $((sub_x + 10)) "$send_y"
  point_and_click $((sub_x + 30)) $((sub_y + ($1 + $2) / 2))
  wait_named Export "\"$want\" in Send to"
  page=$named
  wait_drawn "$page" "the e-mail profile's page"
  xdotool windowfocus --sync "$page" 2>/dev/null || true
  xdotool key Return
}

entry_text="Email recipient..."
send "$entry_text"
holds mailed 2 || fail "\"$entry_text\" started no mail program with two attachments: $(cat "$mail" 2>/dev/null | tr '\n' ' ')"
echo "--- the mail program got:"
cat "$mail"
for name in cat astronaut; do
  attached=$(grep "/$name\.jpg\$" "$mail")
  [ -n "$attached" ] || fail "$name.jpg was not attached"
  [ "$attached" != "$photos/$name.jpg" ] || fail "$name.jpg was attached as it is, not made smaller"
  identify "$attached" >/dev/null 2>&1 || fail "the attached $name.jpg is no picture"
done

entry_text="Send .ZIP as email to recipient..."
send "$entry_text"
# The archive's name is asked for; no password.
wait_named "Create ZIP archive" "OK on the e-mail profile's page"
zip_box=$named
wait_drawn "$zip_box" "the archive's box"
xdotool windowfocus --sync "$zip_box" 2>/dev/null || true
xdotool type --delay 50 "Two photos"
xdotool key Return
holds mailed 1 || fail "\"$entry_text\" started no mail program with one attachment: $(cat "$mail" 2>/dev/null | tr '\n' ' ')"
echo "--- the mail program got:"
cat "$mail"
archive=$(grep -A1 -x -- '--attach' "$mail" | tail -n 1)
case "$archive" in *.zip | *.ZIP) ;; *) fail "the attachment $archive is no ZIP archive" ;; esac
listing=$(unzip -l "$archive") || fail "unzip cannot read $archive"
echo "$listing"
for name in cat astronaut; do
  echo "$listing" | grep -q "$name\.jpg\$" || fail "the archive does not hold $name.jpg"
done

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
echo "Send to mails both photos, and both photos in one ZIP archive"
exit 0
