#!/bin/sh
# Importing a camera card on a virtual X server: "lumira /k <card>" (as the
# desktop's media handler starts it) opens the import window on the card,
# whose three photos it lists, each with its picture; a double-click on
# the first opens "Preview" with that photo, which Escape closes; "Advanced >>" shows
# the options of the page and "Import all" copies them: they land in the
# photo folder's sub folder named after today, each cmp-equal to its source
# and with the photo's Exif time as its modification time, and ("Add to
# album") in a new album saved in that folder; Yes ends the import and the
# explorer shows that folder (the screenshot, the first argument after the
# program). The destination
# heads the path history and the page keeps its advanced form. A second
# start with "/k <card>" is handed over to the running program, and "Import
# new only" then finds nothing new and copies nothing. The buttons are
# clicked at their places in the window. The database records the three
# copies with the import flag (isql-fb), and the temporary backup holds a
# copy of each. Converting the new photos, once with the move on: the
# originals of the converted photos leave the card for the temporary
# backup, the others stay.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"
screenshot="${2:-}"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/dated-photos.sh"
under_xvfb Xvfb timeout xdotool import convert exiftool isql-fb crudini -- "$@"

program_home card/DCIM/100TEST
make_dated_photos "$work/card/DCIM/100TEST"

# wait_question WHAT: a box over the import window ($dialog), in $question.
question_shown() {
  question=$(others | grep -v "^$dialog\$" | grep -v "^${preview:-none}\$" | head -n 1)
  [ -n "$question" ]
}
wait_question() { holds question_shown || fail "$1"; }

# convert_and_finish WHAT [PAST]: once "Import new only" was clicked with
# converting on: Return on the word on converting (a window besides
# $dialog and PAST, a box already answered), Return on the picture
# settings (OK keeps the photo's format). The conversion's progress box
# comes and goes before the question does, a box titled "Lumira"; Yes
# ends the import.
convert_and_finish() {
  past="${2:-none}"
  notice_shown() {
    notice=$(others | grep -v "^$dialog\$" | grep -v "^$past\$" | head -n 1)
    [ -n "$notice" ]
  }
  holds notice_shown || fail "no word on converting came before $1"
  xdotool key Return
  settings_shown() {
    settings_window=$(others | grep -v "^$dialog\$" | grep -v "^$notice\$" | grep -v "^$past\$" | head -n 1)
    [ -n "$settings_window" ]
  }
  holds settings_shown || fail "the picture settings of $1 did not open"
  # Return goes to the window with the focus, once it is drawn.
  wait_drawn "$settings_window" "the picture settings of $1"
  xdotool windowfocus --sync "$settings_window" 2>/dev/null || true
  xdotool key Return
  final_question() {
    question=
    for w in $(others); do
      case " $dialog $notice $settings_window $past " in *" $w "*) continue ;; esac
      [ "$(xdotool getwindowname "$w" 2>/dev/null)" = Lumira ] && question=$w
    done
    [ -n "$question" ]
  }
  holds final_question || fail "no question ended $1"
  wait_drawn "$question" "the question after $1"
  xdotool windowfocus --sync "$question" 2>/dev/null || true
  xdotool key Return
  wait_no_other "import window after $1"
}

# The import window's answers are waited for by what it draws.
text_log
# tick X Y WHAT: a click (or, with KEY, that key) ticks the check box at X, Y
# of the import window ($dialog): its box looks other than before.
box_look() {
  eval "$(xdotool getwindowgeometry --shell "$dialog" | sed 's/^/T_/')"
  import -window root "$work/tick.png" 2>/dev/null &&
    convert "$work/tick.png" -crop "16x16+$((T_X + $1 - 8))+$((T_Y + $2 - 8))" +repage rgb:- | md5sum
}
box_changed() { [ "$(box_look "$1" "$2")" != "$box_before" ]; }
tick() {
  box_before=$(box_look "$1" "$2")
  if [ "${4:-}" ]; then xdotool key "$4"; else point_and_click_in "$dialog" "$1" "$2"; fi
  wait_until "$3 to tick its box" box_changed "$1" "$2"
}
# import_window_drawn WHAT: a start handed over ($named, the import window
# it opened, in $dialog) drew the window whole, its last button too.
import_window_drawn() {
  dialog=$named
  wait_until "the import window of $1 to be drawn" drawn_in_since Import Close
}
start_program /k "$work/card"
main=$window
wait_named "Import" "a /k start"
dialog=$named
# The list shows the card's photos before anything is copied.
shot() { import -window root "$work/screen.png"; }
# Each of the three tiles of the list shows its photo's picture above its
# name, made by the list's background work: the plasma's colours vary left
# of the middle of the tile, where the file-type icon shown until then
# leaves the tile's plain background, of no spread at all. A loaded machine
# draws them later.
# spread_within LEFT TOP WIDTH HEIGHT [LEAST]: the grey spread of that part
# of the screen (in $spread) is above LEAST (0.05 unless given): a picture.
spread_within() {
  shot
  spread=$(convert "$work/screen.png" -crop "${3}x$4+$1+$2" -colorspace gray -format "%[fx:standard_deviation]" info:)
  awk -v s="$spread" -v least="${5:-0.05}" 'BEGIN { exit !(s > least) }'
}
# tile_drawn N: the Nth tile (from 0) shows a picture.
tile_drawn() {
  eval "$(xdotool getwindowgeometry --shell "$dialog")"
  spread_within $((X + 33 + $1 * 108)) $((Y + 124)) 30 70 0.01
}
tiles_drawn() { tile_drawn 0 && tile_drawn 1 && tile_drawn 2; }
holds tiles_drawn || fail "a tile of the list shows no picture (spread $spread)"
[ -n "$screenshot" ] && cp "$work/screen.png" "${screenshot%.png}-card.png"
# A double-click on the first photo shows it in the main window and opens
# "Preview", which shows the engine's picture of it: the plasma's colours,
# not the black of an empty preview. A random plasma can be nearly even in
# grey over the middle of the window (0.044 once, with the photo shown), so
# the least spread is the tiles' own.
xdotool mousemove --window "$dialog" 80 160 click --repeat 2 --delay 60 1
wait_named "Preview" "a double-click on the first photo"
preview=$named
preview_drawn() {
  eval "$(xdotool getwindowgeometry --shell "$preview")"
  spread_within $((X + WIDTH / 4)) $((Y + HEIGHT / 4)) $((WIDTH / 2)) $((HEIGHT / 2)) 0.01
}
holds preview_drawn || fail "the Preview window shows no photo (spread $spread)"
[ -n "$screenshot" ] && cp "$work/screen.png" "${screenshot%.png}-preview.png"
# Escape in it closes it; the import window stays.
preview_focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$preview" ]; }
xdotool mousemove --window "$preview" 20 20 click 1
wait_until "a click to give Preview the keys" preview_focused
xdotool key Escape
preview_gone() { ! xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -q "^$preview\$"; }
holds preview_gone || fail "Escape left the Preview window on screen"
# "Advanced >>" left of "Close", "Add to album" above the buttons, then
# "Import all" at the window's bottom left.
text_mark
point_and_click_in "$dialog" 458 466
wait_until "\"Advanced >>\" to show the advanced page" drawn_in_since Import "<< Simple"
tick 30 442 "\"Add to album\""
point_and_click_in "$dialog" 85 466
# The question after the copy: Yes (the default) ends the import.
wait_question "no question followed the import"
xdotool key Return
wait_no_other "import window"

today=$(find "$work/home" -type d -name "$(date +%Y-%m-%d), *" | head -n 1)
[ -n "$today" ] || fail "no folder named after today: $(find "$work/home" -type d | tr '\n' ' ')"
check_dated_copies "$today" "$work/card/DCIM/100TEST"
# The new album in the dated folder holds the three copies.
album="$today/New photo album.alb"
[ -f "$album" ] || fail "no album was saved in $today: $(ls "$today" | tr '\n' ' ')"
for i in 1 2 3; do
  grep -aq "IMG_000$i.jpg" "$album" || fail "the album does not hold IMG_000$i.jpg"
done
# The explorer then shows that folder: its name, and its three photos
# with the album.
today_shown() { text_drawn "$(basename "$today")" && status_line_like '4 Files/Folders | *'; }
wait_until "the explorer to show $today" today_shown
xdotool mousemove 5 5
shot
[ -n "$screenshot" ] && cp "$work/screen.png" "$screenshot"

# A second start hands the card over; nothing on it is new.
text_mark
"$program" /k "$work/card" >"$work/out2" 2>"$work/err2" || fail "the second start failed: $(cat "$work/err2")"
wait_named "Import" "a handed-over /k start"
import_window_drawn "the second start"
xdotool mousemove --window "$dialog" 217 466 click 1
wait_question "\"Import new only\" showed no message"
xdotool key Return
question_gone() { ! others | grep -qx "$question"; }
wait_until "Return to close the message of \"Import new only\"" question_gone
# "Close" at the bottom right.
xdotool mousemove --window "$dialog" 550 466 click 1
wait_no_other "import window"
[ "$(find "$work/home" -name 'IMG_000*.jpg' -not -path '*Backup copies*' | wc -l)" = 3 ] ||
  fail "new only copied again: $(find "$work/home" -name 'IMG_*')"
# The temporary backup (on by default) holds one copy of each photo.
backup=$(find "$work/home" -type d -name '*Backup copies' | head -n 1)
[ -n "$backup" ] || fail "no backup folder was made"
for i in 1 2 3; do
  cmp "$backup/IMG_000$i.jpg" "$work/card/DCIM/100TEST/IMG_000$i.jpg" || fail "the backup of IMG_000$i.jpg differs"
done

# A new photo on the card, "Convert imported pictures" ticked: "Import new
# only" tells what converting means, offers the picture settings (OK keeps
# the photo's format) and writes the one new photo, converted, into the
# next dated folder; the card keeps it.
convert -size 320x240 plasma:fractal "$work/card/DCIM/100TEST/IMG_0004.jpg"
text_mark
"$program" /k "$work/card" >"$work/out3" 2>"$work/err3" || fail "the third start failed: $(cat "$work/err3")"
wait_named "Import" "a third /k start"
import_window_drawn "the third start"
tick 387 442 "\"Convert imported pictures\""
xdotool mousemove --window "$dialog" 217 466 click 1
convert_and_finish "the conversion"
converted=$(find "$work/home" -name 'IMG_0004.*' -not -path '*Backup copies*' | head -n 1)
[ -n "$converted" ] || fail "the new photo was not converted into the photo folder"
case "$converted" in
  "$today/"*) fail "the conversion went into the first import's folder" ;;
esac
[ -f "$work/card/DCIM/100TEST/IMG_0004.jpg" ] || fail "the conversion took the photo off the card"

# Another new photo, converting still on and "Delete imported media from
# external device" ticked by its key (Backspace): after the question on
# moving, the notice and the picture settings, "Import new only" converts
# the one new photo (IMG_0004 was imported converted: its original in the
# temporary backup tells so), and its original leaves the card once its
# converted file reads back; the photos imported before stay.
convert -size 320x240 plasma:fractal "$work/card/DCIM/100TEST/IMG_0005.jpg"
cp "$work/card/DCIM/100TEST/IMG_0005.jpg" "$work/IMG_0005.jpg"
text_mark
"$program" /k "$work/card" >"$work/out4" 2>"$work/err4" || fail "the fourth start failed: $(cat "$work/err4")"
wait_named "Import" "a fourth /k start"
import_window_drawn "the fourth start"
# The box of "Delete imported media from external device" above "Add to
# album".
tick 30 373 "BackSpace on \"Delete imported media from external device\"" BackSpace
xdotool mousemove --window "$dialog" 217 466 click 1
wait_question "no question on moving followed \"Import new only\""
moving=$question
xdotool key Return
convert_and_finish "the converting move" "$moving"
moved=$(find "$work/home" -name 'IMG_0005.*' -not -path '*Backup copies*' | head -n 1)
[ -n "$moved" ] || fail "the converting move made no converted photo"
left=$(ls "$work/card/DCIM/100TEST" | tr '\n' ' ')
[ "$left" = "IMG_0001.jpg IMG_0002.jpg IMG_0003.jpg IMG_0004.jpg " ] ||
  fail "after the converting move the card holds $left"
[ "$(find "$work/home" -name 'IMG_0004*' | wc -l)" = 2 ] ||
  fail "IMG_0004 was imported again: $(find "$work/home" -name 'IMG_0004*' | tr '\n' ' ')"
# The original that left the card is kept in the temporary backup.
cmp "$backup/IMG_0005.jpg" "$work/IMG_0005.jpg" || fail "the moved original of IMG_0005.jpg has no equal backup copy"

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
stop_background_programs
# The destination heads the path history; the page kept its advanced form.
settings=$(find "$XDG_DATA_HOME" -path '*UserData*' -prune -o -name lumira.ini -print | head -n 1)
[ -n "$settings" ] || fail "no settings file was written"
photos=$(crudini --get "$settings" CameraImport LastPath 2>/dev/null)
[ -n "$photos" ] && [ "$(crudini --get "$settings" CameraImport Path_0)" = "$photos" ] ||
  fail "the destination \"$photos\" does not head the path history"
[ "$(crudini --get "$settings" CameraImport DialogMode)" = 1 ] || fail "the page did not keep its advanced form"
database=$(find "$XDG_DATA_HOME" -name tavik.fdb | head -n 1)
[ -n "$database" ] || fail "no database was made"
imported=$(env -u FIREBIRD isql-fb -q -user SYSDBA "$database" <<'SQL' | tr -d ' ' | grep -E '^[0-9]+$'
SELECT COUNT(*) FROM T_Files WHERE BIN_AND(C_FileFlags, 524288) <> 0 AND BIN_AND(C_FileFlags, 262144) = 0;
SQL
)
# The backup copies are recorded as backups (0x40000) of the imported files:
# the three copied photos and the originals of the two conversions.
backups=$(env -u FIREBIRD isql-fb -q -user SYSDBA "$database" <<'SQL' | tr -d ' ' | grep -E '^[0-9]+$'
SELECT COUNT(*) FROM T_Files f JOIN T_BackupInfo b ON b.C_BackupFile = f.C_FileID WHERE BIN_AND(f.C_FileFlags, 262144) <> 0;
SQL
)
[ "$backups" = 5 ] || fail "the database records ${backups:-no} backup copies instead of 5"
# The converted photos are recorded as imported too, each once.
if [ "$imported" != 5 ]; then
  env -u FIREBIRD isql-fb -q -user SYSDBA "$database" <<'SQL'
SELECT d.C_Directory, n.C_Filename, f.C_FileFlags FROM T_Files f JOIN T_Filename n ON n.C_FilenameID = f.C_RefFilenameID
JOIN T_Directory d ON d.C_DirectoryID = f.C_RefDirectoryID;
SQL
  fail "the database marks ${imported:-no} files as imported instead of 5"
fi
echo "the card's three photos were imported into $today and recorded; new only found nothing new"
exit 0
