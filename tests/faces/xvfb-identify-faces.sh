#!/bin/sh
# "Identify faces on photos..." on a virtual X server: photos of two persons
# (one face in a1, a2 and a3, another in b) selected in the explorer, the
# command picked from the context menu by keyboard. The face dialog frames
# the face of a1 (the screenshot, the second argument, shows it), its bar
# fills as the photos are searched, and it tells that nobody matches the
# face; the test makes the new person "Ann" for it, and the frame gets
# Ann's label. Then the dialog still takes clicks: confirming Ann again is
# refused with a message box, and "Next image" shows a2 with its face
# framed. There Ann is picked from the persons list and confirmed, which
# gives the face database its second face to learn from; on a3 the
# database suggests Ann by itself ("Is that Ann?" on the frame), and
# confirming takes the suggestion; the persons list's menu opens on Ann.
# Then "Search for similar motifs" on a1 opens the search dialog on its
# similar-photo page, showing a1 as the sample, and its search ends with
# the dialog closed and the settings in section "SearchLentix".
# After the program ended, the catalogue
# holds the person "Ann" (flag bit 1) with the three faces' regions (a1's
# given by its box, AssignFlags 1; a2's and a3's confirming the top person,
# 5), and the three photos carry the named-faces flag.
# A third argument "hmm" makes the installation choose the HMM face
# database: the saved face database is then the model gallery, with Ann's
# model under her category's id.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"
screenshot="${2:-}"
kind="${3:-}"
faces="$(dirname "$0")/../libs/detect/faces"

xvfb_screen=1280x1024x24
. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb timeout xdotool import convert compare identify getconf isql-fb crudini -- "$@"

program_home photos
# The terminal is checked at the end, as a user sees it: no display trace,
# and the sound library left to find no card.
unset LUMIRA_TRACE_DISPLAY
export SDL_AUDIODRIVER=alsa
cp "$faces/astronaut.jpg" "$work/photos/a1.jpg"
# The same person once more, a little darker.
convert "$faces/astronaut.jpg" -modulate 92 "$work/photos/a2.jpg"
convert "$faces/astronaut.jpg" -modulate 108 "$work/photos/a3.jpg"
cp "$faces/messi.jpg" "$work/photos/b.jpg"

. "$(dirname "$0")/../support/explorer-tiles.sh"
. "$(dirname "$0")/../support/face-dialog.sh"
if [ "$kind" = hmm ]; then
  timeout 60 "$program" --cfgentry MIRVO DBType 1 >"$work/cfg.out" 2>&1 || fail "--cfgentry MIRVO DBType 1 failed"
fi
database() { find "$XDG_DATA_HOME" -name tavik.fdb | head -n 1; }
isql() { env -u FIREBIRD isql-fb -q -user SYSDBA "$(database)" | tr -d ' ' | grep -v '^$' | tail -n 1; }
dump() { [ -n "${LUMIRA_FACES_DUMP:-}" ] && import -window root "$LUMIRA_FACES_DUMP/$1.png"; true; }
# The dialog's answers are waited for by what it draws: the photo's name
# over the picture, the status of the selected face, the name typed.
text_log
start_program -x "$work/photos/a1.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$main")"
wait_thumbnails
wait_idle
dump start

eval "$(tile 0 | awk '{ print "ax=" $1 "; ay=" $2 }')"
eval "$(tile 1 | awk '{ print "bx=" $1 "; by=" $2 }')"
eval "$(tile 2 | awk '{ print "cx=" $1 "; cy=" $2 }')"
eval "$(tile 3 | awk '{ print "dx=" $1 "; dy=" $2 }')"
# The status line counts the selected photos (with one selected, it names
# it): each click is seen taken before the next.
selected_count() { status_line | awk -F' [|] ' -v n="$1" '{ exit !(NF == 3 && $1 == n " Files/Folders") }'; }
xdotool mousemove "$bx" "$by" click 1
wait_until "the click on a2 to select it" status_line_like '* | a2.jpg'
wait_idle
count=2
for x in "$cx" "$dx"; do
  xdotool keydown ctrl mousemove "$x" "$cy" click 1 keyup ctrl
  wait_until "the Ctrl-click to select $count photos" selected_count $count
  count=$((count + 1))
done
# a1 last, so that it is the focused row the dialog begins with.
xdotool keydown ctrl mousemove "$ax" "$ay" click 1 keyup ctrl
wait_until "the Ctrl-click on a1 to select the four photos" selected_count 4
wait_idle
xdotool mousemove "$ax" "$ay" click 3
wait_window "context menu" '[ "$HEIGHT" -ge 100 ]'
dump menu
# Down then Up reaches the last entry, the archive submenu; above it stand
# "Create panorama..." and then the "Find similar photos" submenu, whose
# second entry is "Identify faces on photos...".
xdotool key --delay 150 Down Up Up Up Return Down Down Return
wait_gone "context menu"

face_dialog_open() { [ -n "$(face_dialog)" ]; }
face_dialog_closed() { [ -z "$(face_dialog)" ]; }
holds face_dialog_open || fail "the face dialog did not open"
dialog=$(face_dialog)
# box_shown: a message box (titled as the program) stands over the dialog.
box_shown() {
  for w in $(others); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = Lumira ] && return 0
  done
  return 1
}
no_box_shown() { ! box_shown; }
# Places in the face dialog by its template's dialog units (668 x 430 in
# its client area, which fills the window).
eval "$(xdotool getwindowgeometry --shell "$dialog")"
dX=$X dY=$Y dW=$WIDTH dH=$HEIGHT
at() { echo "$((dX + $1 * dW / 668)) $((dY + $2 * dH / 430))"; }
new_person=$(at 603 233) next_image=$(at 155 355) confirm=$(at 552 295)

# a1: the detector's face is framed and nobody is known yet.
wait_hint() { holds hint_answered || fail "no hint that nobody matches the face came up"; }
# pixels COLOUR [GEOMETRY]: how many pixels of COLOUR the screen shows in
# the dialog's left half (or in GEOMETRY).
pixels() {
  shot
  convert "$work/screen.png" -crop "${2:-$((dW / 2))x$((dH * 3 / 4))+$dX+$dY}" +repage -fill black +opaque "$1" \
    -fill white -opaque "$1" -format "%[fx:int(mean*w*h)]" info:
}
# red_pixels: the pure red of the selected frame.
red_pixels() { pixels "rgb(255,0,0)"; }
face_framed() { [ "$(red_pixels)" -ge 40 ]; }
holds face_framed || fail "the dialog shows no framed face"
[ -n "$screenshot" ] && cp "$work/screen.png" "$screenshot"
# The detection bar under the status text: lit LEDs over most of its width
# once the four photos are searched (the search runs the face finder on
# each photo: minutes under the sanitizers on a loaded machine).
eval "$(at 444 370 | awk '{ print "px=" $1 "; py=" $2 }')"
eval "$(at 661 378 | awk '{ print "qx=" $1 "; qy=" $2 }')"
# The part of the bar the screen shows: the dialog may reach past its edge.
[ "$qx" -le "${xvfb_screen%%x*}" ] || qx=${xvfb_screen%%x*}
lit() { echo $(($(pixels "rgb(90,160,230)" "$((qx - px))x$((qy - py))+$px+$py") * 100 / ((qx - px) * (qy - py)))); }
bar_filled() { [ "$(lit)" -ge 60 ]; }
holds bar_filled || fail "the detection bar did not fill ($(lit) % lit)"
# The hint that nobody matches the face comes up over the dialog.
wait_hint
wait_until "the hint to leave the dialog" no_box_shown

point_and_click $new_person
wait_named "Add new person" "New person"
person=$named
wait_until "the name dialog to draw its buttons" drawn_in "Add new person" Cancel
# Keys one by one, each once the last is drawn: a letter typed twice in a
# row may arrive once.
xdotool windowfocus --sync "$person" key shift+a
wait_until "the name field to show A" drawn_in "Add new person" A
xdotool key n
wait_until "the name field to show An" drawn_in "Add new person" An
xdotool key n
wait_until "the name field to show Ann" drawn_in "Add new person" Ann
eval "$(xdotool getwindowgeometry --shell "$person")"
dump person
# click_closes WINDOW X Y WHAT: a click at X, Y must close WINDOW.
window_gone() { ! xdotool getwindowname "$1" >/dev/null 2>&1; }
click_closes() {
  point_and_click "$2" "$3"
  holds window_gone "$1" || fail "$4 stayed open"
}
# OK at (154, 117) of the name dialog's 240 x 131 dialog units.
click_closes "$person" $((X + WIDTH * 154 / 240)) $((Y + HEIGHT * 117 / 131)) "the name dialog"

# The label under the frame now names Ann: red behind yellow text.
wait_until "the frame's label to name Ann" drawn_in "Identify persons" Ann
label_shown() { [ "$(red_pixels)" -ge 100 ]; }
holds label_shown || fail "the named face has no label"
dump named
# "Next image" must change this picture, a1 with its labelled frame.
picture() {
  shot
  convert "$work/screen.png" -crop "$((dW / 2))x$((dH * 3 / 4))+$dX+$dY" +repage "$work/$1.png"
}
picture first

# The dialog is in front again and takes clicks where it lies over the
# main window: confirming Ann once more is refused with a message box.
point_and_click $confirm
wait_named Lumira "Confirming the named face"
box=$named
eval "$(xdotool getwindowgeometry --shell "$box")"
click_closes "$box" $((X + WIDTH - 54)) $((Y + HEIGHT - 18)) "the message box over the face dialog"
# "Next image": a2, a little darker than a1, takes the picture's place.
point_and_click $next_image
# Until the next photo shows (a busy machine may take a while): a hint may
# come when nobody matches its face.
next_photo_shown() {
  for w in $(others); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = Lumira ] && xdotool windowfocus --sync "$w" key Return 2>/dev/null
  done
  picture second
  change=$(compare -metric RMSE "$work/first.png" "$work/second.png" null: 2>&1 | sed 's/.*(\(.*\)).*/\1/')
  awk -v d="$change" 'BEGIN { exit !(d > 0.01) }'
}
holds next_photo_shown || fail "\"Next image\" did not show the next photo (RMSE $change)"
wait_until "the dialog to name a2 over its picture" drawn_in "Identify persons" '"a2.jpg" -- (2/4)'
holds face_framed || fail "the next photo shows no framed face"
dump next

# a2: nobody is suggested yet (the database holds one face); Ann is picked
# from the persons list and confirmed.
text_mark
point_and_click $(at 500 24)
wait_until "the pick of Ann to offer her for the face" drawn_in_since "Identify persons" 'Assign "Ann"'
dump picked
text_mark
point_and_click $confirm
wait_until "confirming Ann on a2 to assign her" drawn_in_since "Identify persons" 'That is "Ann"'
# no_box_before TEXT WHAT: the answer to a later input, the dialog drawing
# TEXT, comes with no message box before it: a box that confirming
# brought up would stand first.
answer_or_box() { box_shown || drawn_in_since "Identify persons" "$1"; }
no_box_before() {
  wait_until "$2" answer_or_box "$1"
  if box_shown; then dump box; fail "a message box came before $2"; fi
}
dump confirmed
text_mark
point_and_click $next_image
no_box_before '"a3.jpg" -- (3/4)' "the dialog to name a3 over its picture after confirming Ann on a2"
# a3: the suggestion's label, yellow on navy, stands at the selected frame.
wait_until "a3's frame to ask for Ann" drawn_in_since "Identify persons" 'Is that "Ann"?'
suggested() { [ "$(pixels "rgb(0,0,128)")" -ge 100 ]; }
holds suggested || { dump unsuggested; fail "a3 shows no suggestion"; }
dump suggested
text_mark
point_and_click $confirm
wait_until "confirming the suggestion on a3 to assign Ann" drawn_in_since "Identify persons" 'That is "Ann"'
# The persons list's own menu opens on Ann and closes with Escape; a box
# the confirmation brought up would come before it.
point_and_click $(at 500 24) 3
wait_window "persons menu" '[ "$name" = Lumira ] || { [ "$w" != "$dialog" ] && [ "$HEIGHT" -ge 60 ] && [ "$HEIGHT" -lt 300 ]; }'
if box_shown; then dump box; fail "confirming the suggestion on a3 brought up a message box"; fi
dump persons-menu
xdotool key Escape
wait_gone "persons menu"
point_and_click $(at 631 415)
holds face_dialog_closed || fail "the face dialog did not close"
# The main window takes clicks again once the face search has stopped:
# the dialog's end shows a progress box saying so, which keeps the main
# window from input until it is gone. The pointer rests where no tooltip
# comes.
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove $((X + WIDTH - 40)) $((Y + HEIGHT - 60))
wait_until "the dialog's end to say the face search stops" text_drawn \
  "Face recognition has been stopped. Please wait until the process ends."
no_window_beside_main() { [ -z "$(others)" ]; }
wait_until "the face search to stop after Close" no_window_beside_main
# "Search for similar motifs" on a1 alone opens the search dialog on its
# similar-photo page (the first entry of "Find similar photos");
# Start search closes it once the look-alikes are found: a search that
# fails keeps it open.
# The status line names a1 once it stands alone in the selection: then
# "Find similar photos" offers both its entries, two rows high (with more
# photos selected only "Identify faces on photos...").
a1_alone() { tail -n +$((text_marked + 1)) "$texts" | cut -f2 | grep -q ' Files/Folders | .* | a1\.jpg$'; }
text_mark
xdotool mousemove "$ax" "$ay" click 1
wait_until "the click on a1 to select it alone" a1_alone
xdotool mousemove "$ax" "$ay" click 3
wait_window "context menu" '[ "$HEIGHT" -ge 100 ]'
dump similar-menu
menu=$other
eval "$(xdotool getwindowgeometry --shell "$menu" | sed 's/^/menu_/')"
xdotool key --delay 150 Down Up Up Up Return
# The submenu stands at the menu's right edge, within its rows.
wait_window "submenu of Find similar photos" \
  '[ "$w" != "$menu" ] && [ "$X" -ge $((menu_X + menu_WIDTH - 8)) ] && [ "$Y" -ge "$menu_Y" ] && [ "$HEIGHT" -lt 100 ]'
eval "$(xdotool getwindowgeometry --shell "$other")"
[ "$HEIGHT" -ge 24 ] || fail "with a1 alone selected, \"Find similar photos\" offers one entry ($HEIGHT rows high)"
other=$menu
xdotool key --delay 150 Down Return
wait_gone "context menu"
wait_window "search dialog" '[ "$name" = "Search for files and folders" ]' 30
search_dialog=$other
# The page shows over the tab control, with the sample's thumbnail: the
# dialog's picture holds the photo's many colours.
eval "$(xdotool getwindowgeometry --shell "$search_dialog")"
sample_shown() {
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" "$work/search.png"
  colours=$(identify -format %k "$work/search.png")
  [ "$colours" -ge 1000 ]
}
holds sample_shown || fail "the similar-photo page does not show its sample ($colours colours)"
dump search
xdotool key Return
search_ended() {
  for w in $(others); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = Lumira ] && { dump box; fail "the similar-photo search brought up a message box"; }
  done
  ! xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -q "^$search_dialog\$"
}
holds search_ended || fail "the similar-photo search did not end"
eval "$(xdotool getwindowgeometry --shell "$main")"
no_window_follows "the similar-photo search brought up a message box"
kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
stop_background_programs
# The face finder's own lines go to the debug output only: a user's
# terminal stays empty through a whole face search.
if [ -z "${LUMIRA_DEBUG:-}" ] && { [ -s "$work/out" ] || [ -s "$work/err" ]; }; then
  echo "--- standard output"; head -n 20 "$work/out"
  echo "--- standard error"; head -n 20 "$work/err"
  fail "the program wrote to its terminal during the face search"
fi

flags=$(isql <<'SQL'
SELECT BIN_AND(C_CategoryFlags, 1) FROM T_Category WHERE C_Category = 'Ann';
SQL
)
[ "$flags" = 1 ] || fail "no person Ann with flag bit 1 in the catalogue ($flags)"
# assign_flags PHOTO: the AssignFlags of Ann's region for PHOTO.jpg.
assign_flags() {
  isql <<SQL
SELECT d.C_GXR_AssignFlags FROM T_CatAssign a JOIN T_Category c ON c.C_CategoryID = a.C_RefCategoryID
  JOIN T_CatAssignDesc d ON d.C_CatAssignDescID = a.C_RefCatAssignDescID
  JOIN T_Files f ON f.C_FileID = a.C_RefFileID JOIN T_Filename n ON n.C_FilenameID = f.C_RefFilenameID
  WHERE c.C_Category = 'Ann' AND n.C_Filename = '$1.jpg';
SQL
}
for row in "a1 1 a face given by its box" "a2 5 the confirmed top person" "a3 5 the confirmed suggestion"; do
  set -- $row
  photo=$1 expected=$2
  shift 2
  stored=$(assign_flags "$photo")
  [ "$stored" = "$expected" ] || fail "$photo's face is not stored for Ann as $* (AssignFlags: $stored)"
done
named=$(isql <<'SQL'
SELECT COUNT(*) FROM T_Files f JOIN T_Filename n ON n.C_FilenameID = f.C_RefFilenameID
  WHERE BIN_AND(f.C_FileFlags, 8388608) <> 0 AND n.C_Filename IN ('a1.jpg', 'a2.jpg', 'a3.jpg');
SQL
)
[ "$named" = 3 ] || fail "$named of the three named photos carry the named-faces flag"
saved=$(find "$XDG_DATA_HOME" -name QHGXR.GXRB | head -n 1)
[ -n "$saved" ] || fail "the face database was not saved"
if [ "$kind" = hmm ]; then
  ann=$(isql <<'SQL'
SELECT C_CategoryID FROM T_Category WHERE C_Category = 'Ann';
SQL
)
  grep -qx "id: $ann" "$saved" || fail "the saved HMM gallery holds no model for Ann (id $ann)"
fi
# The similar-photo search keeps its settings for the next one.
settings=$(grep -rl '^\[SearchLentix\]' "$work/home" 2>/dev/null | head -n 1)
[ -n "$settings" ] || fail "no settings file holds the section SearchLentix"
case "$(crudini --get "$settings" SearchLentix Searchstring)" in
  *a1.jpg) ;;
  *) fail "SearchLentix does not name the sample a1.jpg" ;;
esac
[ "$(crudini --get "$settings" SearchLentix Type)" = 1106 ] || fail "SearchLentix is not of the similar-photo kind"
echo "the person Ann has the faces of a1, a2 and a3 (screenshot: $screenshot)"
exit 0
