#!/bin/sh
# "Identify faces on photos..." on a virtual X server: photos of two persons
# (one face in a1, a2 and a3, another in b) selected in the explorer, the
# command picked from the context menu by keyboard. The face dialog frames
# the face of a1 (the screenshot, the second argument, shows it) and tells
# that nobody matches it; the test makes the new person "Ann" for it, and
# the frame gets Ann's label. Then the dialog still takes clicks: confirming
# Ann again is refused with a message box, and "Next image" shows a2 with
# its face framed. After the program ended, the catalogue holds
# the person "Ann" (flag bit 1) with the face's region, stored as a face
# given by its box (AssignFlags 1).
# With FACE_DATABASE=hmm the installation settings ask for the HMM face
# database in its slow and accurate form (MIRVO DBType 1, DBParam 1): the
# face is then learnt through the HMM library's database and face analyzer,
# whose neural face finder looks for the face inside the box.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"
screenshot="${2:-}"
faces="$(dirname "$0")/../detect/faces"

xvfb_screen=1280x1024x24
. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb timeout xdotool import convert compare identify getconf isql-fb -- "$@"

program_home photos
cp "$faces/astronaut.jpg" "$work/photos/a1.jpg"
# The same person once more, a little darker.
convert "$faces/astronaut.jpg" -modulate 92 "$work/photos/a2.jpg"
convert "$faces/astronaut.jpg" -modulate 108 "$work/photos/a3.jpg"
cp "$faces/messi.jpg" "$work/photos/b.jpg"
hmm=
if [ "${FACE_DATABASE:-}" = hmm ]; then
  hmm=1
  for setting in "DBType 1" "DBParam 1"; do
    # shellcheck disable=SC2086
    timeout 60 "$program" --cfgentry MIRVO $setting >"$work/out" 2>"$work/err" || fail "--cfgentry MIRVO $setting failed"
  done
fi

. "$(dirname "$0")/../support/explorer-tiles.sh"
database() { find "$XDG_DATA_HOME" -name tavik.fdb | head -n 1; }
isql() { env -u FIREBIRD isql-fb -q -user SYSDBA "$(database)" | tr -d ' ' | grep -v '^$' | tail -n 1; }
dump() { [ -n "${LUMIRA_FACES_DUMP:-}" ] && import -window root "$LUMIRA_FACES_DUMP/$1.png"; true; }
# The modal dialog's window, by its title.
face_dialog() { for w in $(others); do [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "Identify persons" ] && echo "$w"; done; }
start_program 120 -x "$work/photos/a1.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$main")"
wait_thumbnails
wait_idle
dump start

eval "$(tile 0 | awk '{ print "ax=" $1 "; ay=" $2 }')"
eval "$(tile 1 | awk '{ print "bx=" $1 "; by=" $2 }')"
eval "$(tile 2 | awk '{ print "cx=" $1 "; cy=" $2 }')"
eval "$(tile 3 | awk '{ print "dx=" $1 "; dy=" $2 }')"
xdotool mousemove "$bx" "$by" click 1
wait_idle
for x in "$cx" "$dx"; do
  xdotool keydown ctrl mousemove "$x" "$cy" click 1 keyup ctrl
  wait_idle
done
# a1 last, so that it is the focused row the dialog begins with.
xdotool keydown ctrl mousemove "$ax" "$ay" click 1 keyup ctrl
wait_idle
xdotool mousemove "$ax" "$ay" click 3
wait_window "context menu" '[ "$HEIGHT" -ge 100 ]'
dump menu
# Down then Up reaches the last entry, the archive submenu; above it stand
# "Create panorama..." and then "Identify faces on photos...".
xdotool key --delay 150 Down Up Up Up Return
wait_gone "context menu"

i=0
while [ -z "$(face_dialog)" ]; do
  i=$((i + 1)); [ $i -lt 600 ] || fail "the face dialog did not open"
  sleep 0.1
done
dialog=$(face_dialog)
# settle: screenshots until two in a row are the same (the main window
# keeps its display timer going behind the dialog, so the program is never
# idle while it is open).
settle() {
  import -window root "$work/settle.png"
  i=0
  while :; do
    sleep 0.5
    import -window root "$work/settle.next.png"
    [ "$(compare -metric AE "$work/settle.png" "$work/settle.next.png" null: 2>&1)" = 0 ] && break
    mv "$work/settle.next.png" "$work/settle.png"
    i=$((i + 1)); [ $i -lt 60 ] || fail "the dialog did not settle within 30 s"
  done
}
# Places in the face dialog by its template's dialog units (668 x 430 in
# its client area, which fills the window).
eval "$(xdotool getwindowgeometry --shell "$dialog")"
dX=$X dY=$Y dW=$WIDTH dH=$HEIGHT
at() { echo "$((dX + $1 * dW / 668)) $((dY + $2 * dH / 430))"; }
new_person=$(at 603 233) next_image=$(at 155 355) confirm=$(at 552 295)

# a1: the detector's face is framed and nobody is known yet.
wait_hint() {
  i=0
  while [ $i -lt 300 ]; do
    for w in $(others); do
      [ "$(xdotool getwindowname "$w" 2>/dev/null)" = Lumira ] || continue
      xdotool windowfocus --sync "$w" key Return 2>/dev/null
      return 0
    done
    i=$((i + 1)); sleep 0.1
  done
}
# red_pixels: the pure red of the selected frame in the dialog's left half.
red_pixels() {
  shot
  convert "$work/screen.png" -crop "$((dW / 2))x$((dH * 3 / 4))+$dX+$dY" +repage -fill black +opaque "rgb(255,0,0)" \
    -fill white -opaque "rgb(255,0,0)" -format "%[fx:int(mean*w*h)]" info:
}
i=0
while [ "$(red_pixels)" -lt 40 ]; do
  i=$((i + 1)); [ $i -lt 120 ] || fail "the dialog shows no framed face within 60 s"
  sleep 0.5
done
[ -n "$screenshot" ] && cp "$work/screen.png" "$screenshot"
# The hint that nobody matches the face comes up over the dialog.
wait_hint
settle

xdotool mousemove $new_person sleep 0.3 click 1
wait_named "Add new person" "New person"
person=$named
settle
# Keys one by one: a letter typed twice in a row may arrive once.
xdotool windowfocus --sync "$person" key --delay 300 shift+a n
settle
xdotool key --delay 300 n
settle
eval "$(xdotool getwindowgeometry --shell "$person")"
dump person
# click_closes WINDOW X Y WHAT: a click at X, Y must close WINDOW within 10 s.
click_closes() {
  xdotool mousemove "$2" "$3" sleep 0.3 click 1
  i=0
  while xdotool getwindowname "$1" >/dev/null 2>&1; do
    i=$((i + 1)); [ $i -lt 100 ] || fail "$4 stayed open"
    sleep 0.1
  done
}
# OK at (154, 117) of the name dialog's 240 x 131 dialog units.
click_closes "$person" $((X + WIDTH * 154 / 240)) $((Y + HEIGHT * 117 / 131)) "the name dialog"
settle
dump named

# The label under the frame now names Ann: red behind yellow text.
[ "$(red_pixels)" -ge 100 ] || fail "the named face has no label"
dump named

# The dialog is in front again and takes clicks where it lies over the
# main window: confirming Ann once more is refused with a message box.
xdotool mousemove $confirm sleep 0.3 click 1
wait_named Lumira "Confirming the named face"
box=$named
eval "$(xdotool getwindowgeometry --shell "$box")"
click_closes "$box" $((X + WIDTH - 54)) $((Y + HEIGHT - 18)) "the message box over the face dialog"
settle
# "Next image": a2, a little darker than a1, takes the picture's place.
picture() {
  shot
  convert "$work/screen.png" -crop "$((dW / 2))x$((dH * 3 / 4))+$dX+$dY" +repage "$work/$1.png"
}
picture first
xdotool mousemove $next_image sleep 0.3 click 1
# A hint may come when nobody matches the next face. The dialog may wait
# for the save thread, which trains the HMM database first: the next photo
# is looked for until it shows.
tries=0
while :; do
  i=0
  while [ $i -lt 30 ]; do
    for w in $(others); do
      [ "$(xdotool getwindowname "$w" 2>/dev/null)" = Lumira ] && xdotool windowfocus --sync "$w" key Return 2>/dev/null
    done
    i=$((i + 1)); sleep 0.1
  done
  settle
  picture second
  change=$(compare -metric RMSE "$work/first.png" "$work/second.png" null: 2>&1 | sed 's/.*(\(.*\)).*/\1/')
  awk -v d="$change" 'BEGIN { exit !(d > 0.01) }' && break
  tries=$((tries + 1))
  [ $tries -lt 40 ] || fail "\"Next image\" did not show the next photo (RMSE $change)"
done
dump next
[ "$(red_pixels)" -ge 40 ] || fail "the next photo shows no framed face"
xdotool mousemove $(at 631 415) sleep 0.3 click 1
i=0
while [ -n "$(face_dialog)" ]; do
  i=$((i + 1)); [ $i -lt 300 ] || fail "the face dialog did not close"
  sleep 0.1
done
kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
stop_background_programs

flags=$(isql <<'SQL'
SELECT BIN_AND(C_CategoryFlags, 1) FROM T_Category WHERE C_Category = 'Ann';
SQL
)
[ "$flags" = 1 ] || fail "no person Ann with flag bit 1 in the catalogue ($flags)"
stored=$(isql <<'SQL'
SELECT d.C_GXR_AssignFlags FROM T_CatAssign a JOIN T_Category c ON c.C_CategoryID = a.C_RefCategoryID
  JOIN T_CatAssignDesc d ON d.C_CatAssignDescID = a.C_RefCatAssignDescID
  JOIN T_Files f ON f.C_FileID = a.C_RefFileID JOIN T_Filename n ON n.C_FilenameID = f.C_RefFilenameID
  WHERE c.C_Category = 'Ann' AND n.C_Filename = 'a1.jpg';
SQL
)
[ "$stored" = 1 ] || fail "a1's face is not stored for Ann as a box (AssignFlags: $stored)"
[ -n "$(find "$XDG_DATA_HOME" -name QHGXR.GXRB)" ] || fail "the face database was not saved"
if [ -n "$hmm" ]; then
  # The HMM library tells on the program's output which of its objects the
  # program asked for, what its face finder did, and that the database was
  # trained and written.
  for line in "GetHmmDatabase(IHmmDatabase\*& db, EHC_SLOW_ACCURATE)" "GetFaceAnalyzer(IFaceAnalyzer\*& analyzer)" \
      "RowleyFaceFinder::faceFind no downscale needed" "CIHmmDatabase::Train" \
      "CIHmmDatabase::Save Write to IGXR_CBStream sucessfull."; do
    grep -q "$line" "$work/out" || fail "the program's output lacks \"$line\""
  done
  echo "the HMM face database learnt a1's face through the face analyzer"
fi
echo "the person Ann has a1's face (screenshot: $screenshot)"
exit 0
