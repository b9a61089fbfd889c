#!/bin/sh
# Every enabled command of the menu bar, once each, in one run of the real
# program on a virtual X server with a fresh home, on a small folder: four
# photos (one tagged by exiftool, two with a spoken comment beside them),
# a song with a title tag and a rating and a film of espeak-ng speech, and a hidden
# file, and a folder with a photo that is not catalogued yet; one photo is
# put into the album first. The menus are
# read from what the program draws (LUMIRA_TEXT_LOG records every text
# with its place and colour): each entry's row, whether it opens a
# submenu, and whether it is greyed; the pointer then opens each submenu
# and clicks each enabled entry. None may log "is not built", draw a
# sanitizer report or end the program, and each must open a window,
# change 500 pixels of the screen, put something on the clipboard, hand
# something to the desktop to open (a stand-in opener records it) or write
# a file it is meant to write (the catalogue, the thumbnail caches, the
# settings and the logs, which the program writes in the background
# whatever the command, never count); the walk says how each showed its
# effect. A few whose only visible change is their own check mark in the
# menu (a switch for later) are named below with the reason, and for them
# the mark must change. An error box (a message box the program shows as
# an error, which its log names) is a failure, not an effect, unless
# saying so is the command's job (named below with the reason); Copy must fill the clipboard and enable Insert,
# which then acts; Delete must ask, and No must keep every file. A window
# one opens is closed with Escape (a question answered No). The views run
# with "Thumbnails" last, and what changes which files show after the
# others, so that the marks and sorts act on the thumbnails. The
# commands that change the whole window, empty or end things come last,
# alone: "Delete entire database", "Reset program settings", Advanced
# mode (after which the navigator's titles of the expert mode are pressed
# by the buttons' rule), the skins, and Exit, which must end the program
# with 0.
# Exits 77 (skipped) when the virtual server or the tools are missing.
# With "context" as its second argument it walks the file list's context
# menu instead (right-click on a thumbnail), each entry and submenu entry
# once, by the same rules; the toolbar and the last, whole-window commands
# are the bar walk's.
# With "edit" it walks the picture's own "Editing" menu instead: the
# third tile's photo (made dull and bluish, so that the automatic
# corrections have work) is opened large by a double-click, and a
# right-click on the shown picture opens the menu. Each command must
# change the picture itself, below the hint a command writes over it for a
# while; the modes, which wait for the mouse, show their hint. The effects
# add up on the photo; the modes, the entries an effect enables (Undo and
# Repeat) and those that act on the effects before them (Effects active,
# Reset all effects) come after the others, in the order given below.
# With "expert" it walks what the bar walk leaves: the menus of the bar's
# right half (Security and Services), the Tasks and Album buttons in its
# row, and each entry the expert mode adds to the other menus or enables
# there.
# The bar's menus are read first, File > Advanced mode turns the expert
# mode on, and the menus read again give the entries that are new.
set -u
program="$1"
walk="${2:-bar}"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/film-frames.sh"
. "$(dirname "$0")/../support/main-layout.sh"
. "$(dirname "$0")/../support/photo-preview.sh"
under_xvfb Xvfb timeout xdotool import convert compare exiftool espeak-ng ffmpeg mid3v2 -- "$@"

program_home photos
# The log tells what the program did: a command that is not built and the
# message boxes it showed, with their kind.
export LUMIRA_DEBUG=1
i=0
for name in astronaut coffee chelsea horse; do
  i=$((i + 1))
  convert "$skimage_data/$name.png" -resize 640x480 "$work/photos/IMG_$i.jpg" || fail "no photo $name"
done
# The edit walk's photo dull and bluish: the automatic exposure and
# colour correction have levels to stretch.
if [ "$walk" = edit ]; then
  convert "$work/photos/IMG_1.jpg" +level 20%,70% -channel B +level 35%,90% "$work/photos/IMG_1.jpg" || fail "no dull photo"
fi
exiftool -q -overwrite_original -Artist="Test Artist" -Title="Lake" "$work/photos/IMG_1.jpg" || fail "exiftool tagged nothing"
# Two comments: the marks of the additional information cover 500 pixels.
espeak-ng -w "$work/photos/IMG_2.wav" "The coffee on the terrace, in the morning." || fail "espeak-ng made no comment"
espeak-ng -w "$work/photos/IMG_3.wav" "The cat in the sun." || fail "espeak-ng made no comment"
espeak-ng -w "$work/song.wav" "A song about the lake, sung slowly, and then once more." || fail "espeak-ng made no song"
# A title tag: "Name from file information" names the song by it.
ffmpeg -loglevel error -i "$work/song.wav" -c:a libmp3lame -metadata title="Lake Song" -metadata artist="Test Artist" \
  "$work/photos/song.mp3" || fail "ffmpeg made no song"
# A rating (204: four stars): "My rating" sorts it apart, and its mark shows.
mid3v2 --POPM "lumira:204:0" "$work/photos/song.mp3" >/dev/null || fail "mid3v2 rated nothing"
motion_film "$work/photos/film.mp4" 3
# Modified long before it was made: the two date sorts differ.
touch -m -d 2020-01-01 "$work/photos/IMG_3.jpg"
echo hidden >"$work/photos/.hidden"
# A folder for "Add to database" to take in with its progress window.
mkdir "$work/photos/trip"
convert "$skimage_data/camera.png" -resize 640x480 "$work/photos/trip/IMG_5.jpg" || fail "no photo camera"

# What the program hands to the desktop to open (a help page, a folder, a
# web page) is recorded by a stand-in opener, one line a call.
mkdir "$work/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s/opened"\n' "$work" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
: >"$work/opened"
export PATH="$work/bin:$PATH"
log="$work/texts.log"
failures=
export LUMIRA_TEXT_LOG="$log"
start_program -x "$work/photos/IMG_1.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$main")"
wait_idle
# What the start drew: the toolbar's buttons with their colours.
cp "$log" "$work/start-texts.log"

# The first photo (the third tile, after the folder and the film) into the
# album by the "To album" button, its question answered No (the photo stays
# where it is): "New photo album..." then has an album to ask about.
album_question() { other_shown; }
point_and_click $((X + 553)) $((Y + 190))
point_and_click $((X + 488)) $((Y + 67))
wait_until "the question whether to copy the photo into the album's folder" album_question
xdotool windowfocus "$other" 2>/dev/null
xdotool key Escape
wait_no_other "question whether to copy the photo into the album's folder"

# The edit walk's photo, opened large by a double-click on its tile: the
# right-click that opens the menu lands on the shown picture's middle.
if [ "$walk" = edit ]; then
  main_layout album
  xdotool mousemove $((X + 553)) $((Y + 190)) click --repeat 2 --delay 80 1
  wait_shown "$work/shown.png" '$1 > 200 && $2 > 150' "the photo opened by a double-click on its tile"
  picture_x=$((shown_x + shown_w / 2))
  picture_y=$((shown_y + shown_h / 2))
  # The picture view without its top rows, where the hint of a mode or the
  # value a command set is written over the picture for a while: an
  # editing command must change the picture itself.
  hint_rows=26
  preview || fail "the picture view was not found again"
  picture_box="$((WIDTH - left - 24))x$((bottom - top + 1 - hint_rows))+$preview_x+$((preview_y + hint_rows))"
fi

# The bar's buttons (File, Edit, Database, Window, Help): their middles,
# counted from the window's left edge.
bar="File:115 Edit:167 Database:229 Window:298 Help:357"
# The context menu opens on the third tile; the pointer rests on File
# between commands, as for the bar. The walk reads and walks the menus of
# $walked; the bar's stay for putting the thumbnails back.
walked=$bar
if [ "$walk" = context ]; then
  bar="$bar Context:115"
  walked="Context:115"
fi
if [ "$walk" = edit ]; then
  bar="$bar Editing:115"
  walked="Editing:115"
fi
if [ "$walk" = expert ]; then
  bar="$bar Security:464 Services:532"
fi
bar_x() { echo "$bar" | tr ' ' '\n' | sed -n "s/^$1://p"; }
# press_opener NAME: the click that opens the menu NAME.
press_opener() {
  if [ "$1" = Context ]; then
    xdotool mousemove $((X + 553)) $((Y + 190)) click 3
  elif [ "$1" = Editing ]; then
    xdotool mousemove "$picture_x" "$picture_y" click 3
  else
    point_and_click "$bx" $((Y + 10))
  fi
}

# The edit walk's commands that act on what the commands before them did,
# walked after all others in this order, and why. One greyed when the
# walk read the menu must be enabled by then.
after_others="Editing > White balance|the modes come after the commands, each of which would end them
Editing > Red-eye-removal|as White balance
Editing > Horizon Straighten|as White balance
Editing > Picture clipping|the rectangle it waits for is drawn for Crop current selection
Editing > Crop current selection|without a rectangle it crops to what the view shows, all of the photo
Editing > Undo|the crop before it is the action it takes back (each value's steps up and then down merge into one action that ends where it began)
Editing > Repeat|Undo before it gave it the crop to do again
Editing > Effects active|the effects before it are what it switches off; the right-click after it must bring them back
Editing > Reset all effects|it takes back what the commands before it did"
reason_in() { printf '%s\n' "$1" | awk -F'|' -v w="$2" '$1 == w { print $2; exit }'; }
# ---- reading the menus from the drawn texts.
tab=$(printf '\t')
# The log, for the window a menu is drawn in (each draws into a buffer of
# its own, logged without a window): a row belongs to the menu whose width
# its rectangle ends in. menu_rows WIDTH: its entries as the log has them
# drawn first (not highlighted), one a line: "top<TAB>bottom<TAB>colour<TAB>
# text<TAB>sub" (sub when the row's ">>" opens a submenu).
menu_rows() {
  awk -F'\t' -v w="$1" '
    { split($3, r, ","); if (r[3] < w - 12 || r[3] > w) next }
    r[1] == 0 && $2 ~ /^>>/ { opens[r[2]] = 1; next }
    r[1] == 3 || r[1] == 22 {
      t = $2; sub(/^ +/, "", t)
      if (t != "" && !(r[2] in text)) { text[r[2]] = t; bottom[r[2]] = r[4]; colour[r[2]] = $7; order[++n] = r[2] }
    }
    END { for (i = 1; i <= n; i++) { k = order[i]; print k "\t" bottom[k] "\t" colour[k] "\t" text[k] "\t" (k in opens ? "sub" : "") } }
  ' "$log"
}
# greyed COLOUR: a greyed entry is drawn dark ("#787E8A" in the skin, where
# an enabled one is "#E6E9EF").
greyed() {
  printf '%s' "$1" | awk '{ r = substr($0, 2, 2); g = substr($0, 4, 2); b = substr($0, 6, 2)
    exit !(("0x" r) + ("0x" g) + ("0x" b) < 480) }'
}
# remade_main: a window of the main one's title and about its width that is
# not $main: the main window made anew by a change of skin, shown while the
# old one may still stand. Never a menu nor a dialog of a command.
main_title=$(xdotool getwindowname "$main")
remade_main() {
  for w in $(others); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$main_title" ] || continue
    RWIDTH=0
    eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null | sed 's/^/R/')"
    [ "$RWIDTH" -ge 600 ] && echo "$w"
  done
}
# The program's other windows but the panels a command left open (moved
# aside, in $kept) and a main window made anew.
shown_others() {
  others | grep -vx "$(printf '%s\n' ${kept:-none} $(remade_main))" || true
}
# The open menus: windows without a name. A tooltip is named by its text:
# one that a busy program shows late beside an opened menu (a tool bar
# button's "Back to", say), or a tile's information box that comes up under
# the pointer once a menu has gone, is never a menu.
open_menus() { for om in $(shown_others); do [ -n "$(xdotool getwindowname "$om" 2>/dev/null)" ] || echo "$om"; done; }
no_menu_left() { [ -z "$(open_menus)" ]; }
window_gone() { ! xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$1"; }
# Escape closes the innermost menu: the next Escape goes as soon as one
# went (a submenu's parent stays open and is no sign of a lost key).
fewer_menus() { [ "$(open_menus | wc -l)" -lt "$1" ]; }
close_menus() {
  for _ in 1 2 3 4; do
    no_menu_left && return 0
    cm_open=$(open_menus | wc -l)
    xdotool key Escape
    holds_within 5 fewer_menus "$cm_open"
  done
  no_menu_left || fail "the menus did not close on Escape"
}
# A menu window besides those in $menus: in $menu, its place in MX, MY and
# size in MWIDTH, MHEIGHT.
new_menu() {
  for menu in $(open_menus | grep -vx "$(printf '%s\n' ${menus:-none})"); do
    eval "$(xdotool getwindowgeometry --shell "$menu" | sed 's/^/M/')"
    # A window as wide as the main one is the main window made anew (a
    # change of skin), never a menu.
    [ "$MWIDTH" -lt 600 ] && return 0
  done
  menu=
  return 1
}
# The log has not grown for three tenths of a second: the menus are drawn.
log_size=-1
log_settled() {
  size=$(wc -c <"$log")
  if [ "$size" = "$log_size" ] && [ "$size" -gt 0 ]; then
    log_still=$((log_still + 1))
  else
    log_still=0
  fi
  log_size=$size
  [ "$log_still" -ge 3 ]
}
settle_log() { log_size=-1 log_still=0; holds_within 10 log_settled; }
# The photo tab's status line ("12 Files/Folders | ...") as last drawn, kept
# in $work/status-last before each emptying of the log.
status_line() { awk -F'\t' '$2 ~ /^[0-9]+ [Ff]iles\/[Ff]olders/ { s = $2 } END { print s }' "$log"; }
empty_log() {
  el_line=$(status_line)
  [ -z "$el_line" ] || printf '%s\n' "$el_line" >"$work/status-last"
  : >"$log"
}
# follow_main WHAT: a change of how the window stands (always on top) or of
# the skin makes the main window anew; the new one is followed.
follow_main() {
  if ! window_gone "$main"; then
    # The new window comes before the old one goes: the old one's end is
    # waited for, so that no click lands on it.
    [ -n "$(remade_main)" ] || return 0
    holds window_gone "$main" || fail "$1: the main window made anew, the old one stays"
  fi
  find_main_window
  [ -n "$window" ] || fail "$1: the main window went"
  main=$window
  eval "$(xdotool getwindowgeometry --shell "$main")"
}
# open_bar NAME: the screen before (in before.png, the pointer on the
# button), then the button's menu, opened by a click: its window in $menu.
open_bar() {
  follow_main "$1"
  bx=$((X + $(bar_x "$1")))
  xdotool mousemove "$bx" $((Y + 10))
  shot_settled "$work/before.png"
  empty_log
  menus=
  # A click the busy program lost is given again.
  ob_end=$(($(date +%s) + screen_wait))
  while :; do
    follow_main "$1"
    bx=$((X + $(bar_x "$1")))
    press_opener "$1"
    holds_within 3 new_menu && break
    [ "$(date +%s)" -lt "$ob_end" ] || fail "$1 opened no menu within $screen_wait s"
  done
  menus=$menu
  settle_log
  top_menu="$MX $MY $MWIDTH"
}
# open_sub TOP BOTTOM: the pointer onto the open menu's row, and its
# submenu's window in $menu.
open_sub() {
  set -- $top_menu "$1" "$2"
  empty_log
  xdotool mousemove $(($1 + 40)) $(($2 + ($4 + $5) / 2 + 1))
  holds new_menu || return 1
  menus="$menus $menu"
  settle_log
  # Along the row into the submenu, so that no other row takes the pointer.
  xdotool mousemove $((MX + 30)) $(($2 + ($4 + $5) / 2 + 1))
}
# click_row TOP BOTTOM: a click on a row of the menu in MX, MY.
click_row() { xdotool mousemove $((MX + 30)) $((MY + ($1 + $2) / 2 + 1)) click 1; }

# read_menus: the entries of the menus of $walked, each enabled one with
# its menu (and submenu) in $work/commands as "menu|entry|subentry", the
# greyed ones in $work/greyed as "menu > entry".
read_menus() {
: >"$work/commands"
: >"$work/greyed"
for entry in $walked; do
  name=${entry%%:*}
  open_bar "$name"
  menu_rows "$MWIDTH" >"$work/rows"
  close_menus
  while IFS="$tab" read -r top bottom colour text opens; do
    if greyed "$colour" && [ -z "$(reason_in "${after_others:-}" "$name > $text")" ]; then
      echo "$name > $text" >>"$work/greyed"
    elif [ "$opens" = sub ]; then
      open_bar "$name"
      if open_sub "$top" "$bottom"; then
        menu_rows "$MWIDTH" | grep -vxF -f "$work/rows" | while IFS="$tab" read -r t2 b2 c2 x2 _; do
          if greyed "$c2"; then
            echo "$name > $text > $x2" >>"$work/greyed"
          else
            printf '%s|%s|%s\n' "$name" "$text" "$x2" >>"$work/commands"
          fi
        done
      else
        failures="${failures:-}
  $name > $text: no submenu opened"
      fi
      close_menus
    else
      printf '%s|%s|\n' "$name" "$text" >>"$work/commands"
    fi
  done <"$work/rows"
done
}
read_menus
# ---- activating each.
# The commands whose only change the walk can see is their own check mark
# (the menu opened again the same way shows the entry otherwise), and why;
# each other command must open, change or write something.
marked_only="Scan... > Autosave|a switch for the pictures scanned later
Window > Show evaluation dialog|the stars come when the pointer rests on a thumbnail (app_lumira_rating_popup)
Window > Link windows|a switch for windows moved later
Window > Always on top|without a window manager the screen's stacking does not change (app_lumira_skin_switch keeps it across a skin change)
Edit > Select (check)|its check boxes show on the selected and hovered thumbnails only, a few pixels
Context > Select (check)|its check boxes show on the selected and hovered thumbnails only, a few pixels
Window > Additional information > Rating|no file of the folder is rated
Window > Additional information > External storage medium|no file of the folder lies on a removable medium
Window > Additional information > Effects|no photo of the folder is edited
Window > Additional information > Web radio recording|no file of the folder is a recording
Window > Additional information > RAW photo|no file of the folder is a RAW photo
Window > Sort by > Manually|the files keep the order they have until one is dragged
Window > Play audio comments > Do not play|a switch for the comments of the photos shown later
Window > Play audio comments > Only in the playlist|as Do not play
Window > Play audio comments > Always play|as Do not play"
# Commands not walked here, and why.
not_walked="Edit > Find similar photos > Identify faces on photos...|its hint that nobody matches the face comes while Escape is meant for the dialog; faces_xvfb_face_dialog_small_screen opens it, answers the hint and closes it
Context > Find similar photos > Identify faces on photos...|as from the Edit menu; faces_xvfb_face_dialog_small_screen opens it from this menu"
# Commands whose effect is off the screen, and why.
unchanged_ok="Window > Additional information > All|every mark is shown from the start
Context > Thumbnails|the thumbnails show already: the bar put them back after each other view, each of which changed them"
# Commands whose effect is which files the list holds, which the photo
# tab's status line counts, and why the screen may show no more of it.
counted="Window > Hide commentary files|the comments it hides, or shows again, may stand below the rows on show, in the group of the unrated files"
# Commands whose effect is an entry of the same menu they enable (greyed
# before), and why: that entry is clicked next and must show an effect.
enables="Edit > Copy|Insert|the files go to the clipboard, which Insert takes
Context > Copy|Insert|the files go to the clipboard, which Insert takes
Context > Cut|Insert|the files go to the clipboard to be moved, which Insert takes"
# Commands whose effect is on the clipboard, and why.
to_clipboard="Edit > Cut|the files go to the clipboard to be moved (Context > Cut moves them by Insert)
Edit > Copy|the files go to the clipboard
Context > Cut|as Edit > Cut
Context > Copy|as Edit > Copy"
# Commands whose job is to say that something is missing, so that their
# error box, with exactly this text, is their answer; and why.
errors_ok="File > CD/DVD burner > CD-R drive info|No burner drive found.|the test machine has no burner drive, which is what the drive's information must say
File > CD/DVD burner > Disc info|No burner drive found.|as CD-R drive info: without a drive there is no disc to tell of
Help > CD-R drive info...|No burner drive found.|as File > CD/DVD burner > CD-R drive info
Help > Disc info...|No burner drive found.|as File > CD/DVD burner > Disc info"
# Commands that must ask first; the question is answered No (Escape), and
# nothing may have changed on the disk then.
asks_first="Edit > Delete|the selected files go to the trash only once the user agrees
Context > Delete|the selected files go to the trash only once the user agrees"
# The editing modes, whose answer is their hint over the picture (what
# they do comes with the mouse on the picture afterwards), and why.
hints="Editing > White balance|it waits for a click on something white in the picture, as its hint says
Editing > Red-eye-removal|it waits for the eyes to be framed with the mouse, as its hint says
Editing > Horizon Straighten|it waits for the horizon to be drawn, as its hint says
Editing > Picture clipping|it waits for the rectangle to be drawn, as its hint says"
hint_only=
# Commands clicked a second time once their effect showed, and what that
# second click must bring (an effect, by the same rule).
again="Editing > Black/White|the colours come back, which the colour commands after it change"
touch "$work/marker"
# The files the program writes in the background whatever the command,
# which count for none: the catalogue (the database file, its start mark and
# the private Firebird root and locks), the thumbnail caches (Cache.rvc3
# beside the photos, the cache folder), the settings (the two registry
# files with their locks, the .ini files of the program's data folder) and
# the logs and crash reports. A command counts by what it wrote only with
# another file: one it is meant to write.
catalogue=$(find "$XDG_DATA_HOME" -name tavik.fdb | head -n 1)
program_data="$XDG_DATA_HOME/lumira"
background_file() {
  case "$1" in
    "${catalogue:-none}" | "${catalogue%.fdb}.init" | "$program_data/firebird/"*) return 0 ;;
    "$XDG_CACHE_HOME/"* | */Cache.rvc3) return 0 ;;
    "$XDG_CONFIG_HOME/lumira/registry/"* | "$program_data/common/registry/"* | "$program_data/common/Tavik/C_app/"*.ini) return 0 ;;
    *.log | */Crash*) return 0 ;;
  esac
  return 1
}
# written_files: the files written, made or renamed since the marker, those
# of the background too (names below $work, one a line): a copy keeps its
# original's modification time, so the change of its inode counts.
written_files() {
  find "$work/home" "$work/photos" -cnewer "$work/marker" -type f 2>/dev/null | sed "s|^$work/||"
}
# written: the first of them a command is meant to write.
written() {
  written_files | while IFS= read -r file; do
    background_file "$work/$file" || { echo "$file"; break; }
  done
}
new_windows() { shown_others | grep -vx "$(printf '%s\n' ${menus:-none})" || true; }
# error_boxes: the error boxes the program showed since before_click, by
# their texts as its log has them.
error_box_lines() { grep -c '^message box (error): ' "$work/err" 2>/dev/null || true; }
error_boxes() {
  grep '^message box (error): ' "$work/err" 2>/dev/null | tail -n +$((boxes_before + 1)) | sed 's/^message box (error): //'
}
faults() {
  grep -E 'is not built|AddressSanitizer|LeakSanitizer|runtime error:' "$work/err" 2>/dev/null | head -n 3
}
menus_closed() {
  for m in $menus; do window_gone "$m" || return 1; done
}
# clipboard: the kinds of data the clipboard offers (the program's copy of
# files offers their records, "tesso QZFileInfo"), and what it holds as
# files and as text; empty when nobody owns it. The owner busy for 5 s
# counts as empty.
clipboard() {
  timeout 5 xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -vx -e TARGETS -e TIMESTAMP | tr '\n' ' '
  echo
  for target in text/uri-list UTF8_STRING; do
    timeout 5 xclip -selection clipboard -t "$target" -o 2>/dev/null | tr -d '\r'
    echo
  done
}
# clipboard_empty: the clipboard holds what xclip offers for an empty
# input, an empty text.
clipboard_empty() { [ "$(clipboard | tr -d '\n ')" = UTF8_STRING ]; }
# answered: the click's effect came; how it showed in $how.
answered() {
  how=
  if gone "$pid"; then how="ended the program"; return 0; fi
  [ -n "$(faults)" ] && return 0
  [ -n "$(new_windows)" ] && return 0
  if [ -n "${picture_box:-}" ] && [ -z "$hint_only" ]; then
    shot "$work/after.png"
    pixels=$(compare -metric AE "$work/before.png[$picture_box]" "$work/after.png[$picture_box]" null: 2>&1 | cut -d' ' -f1)
    how="changed ${pixels%.*} pixels of the picture"
    [ "${pixels%.*}" -ge 500 ] 2>/dev/null
    return
  fi
  # The edit walk's modes count their hint on the screen, never a file.
  if [ -z "${picture_box:-}" ]; then
    file=$(written)
    how="wrote $file"
    [ -n "$file" ] && return 0
    if ! cmp -s "$work/opened-before" "$work/opened"; then
      how="handed to the desktop to open: $(tail -n 1 "$work/opened" | sed "s|$work/||g")"
      return 0
    fi
    # A copy to the clipboard shows nowhere else: what the clipboard holds,
    # for the commands meant to fill it (emptied before them). A clipboard
    # that answers nothing (its owner busy) shows nothing.
    if [ -n "$(reason_in "$to_clipboard" "$clicked")" ]; then
      clipboard >"$work/clip-after"
    else
      cp "$work/clip-before" "$work/clip-after"
    fi
    if [ -n "$(head -n 1 "$work/clip-after" | tr -d ' ')" ] && ! cmp -s "$work/clip-before" "$work/clip-after"; then
      how="put on the clipboard: $(grep -m 1 . "$work/clip-after" | cut -c1-100)"
      return 0
    fi
  fi
  # What the list holds, told by the status line that counts it.
  if [ -n "$(reason_in "$counted" "$clicked")" ]; then
    an_status=$(status_line)
    an_before=$(cat "$work/status-last" 2>/dev/null || true)
    # The count alone: the rest (sizes, dates) may still come in.
    if [ -n "$an_status" ] && [ -n "$an_before" ] && [ "${an_status%% *}" != "${an_before%% *}" ]; then
      how="the status line went from \"$an_before\" to \"$an_status\" ($(reason_in "$counted" "$clicked"))"
      return 0
    fi
  fi
  shot "$work/after.png"
  pixels=$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1 | cut -d' ' -f1)
  how="changed ${pixels%.*} pixels"
  [ "${pixels%.*}" -ge 500 ] 2>/dev/null
}
# what_else: for a command that showed nothing, the program's own files it
# wrote in the background, which count for no command.
what_else() {
  own=$(written_files | tr '\n' ' ')
  [ -z "$own" ] || echo " (it wrote only the program's own files: $own)"
}
# picture_as_before: the picture shows what it showed before the last
# command (below the hints).
picture_as_before() {
  shot "$work/now.png"
  pixels=$(compare -metric AE "$work/before.png[$picture_box]" "$work/now.png[$picture_box]" null: 2>&1 | cut -d' ' -f1)
  how="${pixels%.*} pixels of the picture differ from before"
  [ "${pixels%.*}" -lt 500 ] 2>/dev/null
}
# The program's "Progress" box may close by itself only to hand on to the
# command's own window (the backup's counting, then the backup dialog; the
# statistics' gathering, then their dialog). Once such a box has gone (by
# itself, often before the walk looked at the windows), the walk waits for
# that window, or for the main window to have the keyboard back after the
# box and nothing shown for two seconds after. Going on while a box was
# handing on, the walk met the modal dialog that came next at the menu
# bar, which it kept from the menus; the program's rest was no sign of the
# end either (a media scan in the background keeps it busy).
progress_since_click() { log_after "${click_lines:-0}" | grep -q '^lumira: display: shows 0x[0-9a-f]* "Progress" '; }
progress_back_at_main() {
  log_after "${click_lines:-0}" | awk '
    /^lumira: display: shows 0x[0-9a-f]+ "Progress" / { box = $4; ended = 0; back = 0; next }
    box != "" && $0 == "lumira: display: destroyed " box { ended = 1; next }
    ended && /^lumira: display: (gives the keyboard (back )?to|leaves the keyboard elsewhere for) / {
      # The main window is the one at least 600 pixels wide.
      for (i = 1; i <= NF; i++)
        if ($i ~ /^[1-9][0-9]*x[0-9]+$/) { split($i, size, "x"); if (size[1] >= 600) back = 1; break }
    }
    END { exit !back }'
}
nothing_logged_for_2s() {
  nl_before=$(wc -c <"$work/err")
  sleep 2
  [ "$(wc -c <"$work/err")" -eq "$nl_before" ]
}
progress_handed_on() { [ -n "$(new_windows)" ] || { progress_back_at_main && nothing_logged_for_2s; }; }
# close_windows: Escape on each window the command opened (a question is
# answered No or Cancel this way). One that stays, a panel of its own, is
# moved aside, off the menu bar: never Alt+F4, which the main window would
# take once the other has gone.
close_windows() {
  for _ in 1 2 3 4 5 6; do
    w=$(new_windows | head -n 1)
    if [ -z "$w" ]; then
      progress_since_click || return 0
      wait_until "the command to show its window or rest after its progress box" progress_handed_on
      [ -n "$(new_windows)" ] || return 0
      continue
    fi
    cw_title=$(xdotool getwindowname "$w" 2>/dev/null)
    xdotool windowfocus "$w" 2>/dev/null
    xdotool key Escape
    if holds_within 5 window_gone "$w"; then
      [ "$cw_title" != Progress ] || wait_until "the command to show its window or rest after its progress box" progress_handed_on
      continue
    fi
    echo "    (the window \"$(xdotool getwindowname "$w")\" stays open: moved aside)"
    xdotool windowmove "$w" 700 520 2>/dev/null
    kept="${kept:-} $w"
    return 0
  done
}

# row_of TEXT: the row of the open menu (in MX, MY, MWIDTH) that shows
# TEXT, as "top bottom", read from what was drawn (a change of skin moves
# every row).
row_of() {
  menu_rows "$MWIDTH" | grep -vxF -f "$work/parent" | awk -F'\t' -v t="$1" '$4 == t { print $1, $2; exit }'
}
# open_entry NAME ENTRY SUBENTRY: the menu (and submenu) of the entry open,
# its row in $row; status 1 when the menu shows no ENTRY or SUBENTRY (an
# album's name in an entry changes with the album).
open_entry() {
  open_bar "$1"
  : >"$work/parent"
  row=$(row_of "$2")
  [ -n "$row" ] || return 1
  if [ -n "$3" ]; then
    menu_rows "$MWIDTH" >"$work/parent"
    # shellcheck disable=SC2086
    open_sub $row || fail "$what: its submenu did not open again"
    row=$(row_of "$3")
    [ -n "$row" ] || return 1
  fi
}
# row_shot FILE: the open menu's row $row as the screen shows it.
row_shot() {
  # shellcheck disable=SC2086
  set -- "$1" $row
  shot "$work/screen.png"
  convert "$work/screen.png" -crop "${MWIDTH}x$(($3 - $2))+$MX+$((MY + $2))" +repage "$1"
}
# mark_changed: the entry, its menu opened again the same way, looks
# otherwise than before its click (its check mark came or went).
mark_changed() {
  open_entry "$1" "$2" "$3" || return 1
  row_shot "$work/row-after.png"
  close_menus
  changed=$(compare -metric AE "$work/row-before.png" "$work/row-after.png" null: 2>&1 | cut -d' ' -f1)
  [ "${changed%.*}" -ge 10 ] 2>/dev/null
}
# The photos folder and the trash, as names: what a delete changed.
disk_state() {
  ls -A "$work/photos"
  find "$work/home" -path '*/Trash/files/*' 2>/dev/null
}
asked() { gone "$pid" || [ -n "$(new_windows)" ] || [ -n "$(faults)" ]; }
# asked_first WHAT REASON: the command's question came, Escape (No) closed
# it, and the disk holds what it held before the click.
asked_first() {
  holds asked || { failures="$failures
  $1: asked nothing ($2)"; return 0; }
  if gone "$pid"; then fail "$1 ended the program"; fi
  [ -z "$(faults)" ] || fail "$1: $(faults)"
  question=$(new_windows | head -n 1)
  title=$(xdotool getwindowname "$question")
  how=
  told_error "$1"
  [ -z "$how" ] || echo "  $1:$how"
  xdotool windowfocus "$question" 2>/dev/null
  xdotool key Escape
  holds window_gone "$question" || fail "$1: its question \"$title\" did not take No"
  close_windows
  close_menus
  disk_state >"$work/disk-after"
  cmp -s "$work/disk-before" "$work/disk-after" || failures="$failures
  $1: answered No, yet the disk changed: $(diff "$work/disk-before" "$work/disk-after" | grep '^[<>]' | tr '\n' ' ')"
  echo "  $1: asked \"$title\", No kept every file"
}
# await_effect WHAT [SHORT]: waits for a click's effect (in $effect:
# "seen", or empty; how it showed in $how, with the titles of the windows
# it opened) and closes the windows and the menus. A command that must
# show an effect gets the one bound: a loaded machine once took more than
# 10 s to show "To album"'s. One the lists above expect to show nothing
# (its check mark, or nothing at all; SHORT is its name without its menu)
# gets a short look, which passes it either way.
await_effect() {
  effect=seen
  ae_bound=$screen_wait
  if [ -n "$(reason_in "$marked_only" "$1")$(reason_in "$marked_only" "${2:-}")$(reason_in "$unchanged_ok" "$1")" ]; then
    # One that is to show nothing but its mark, or nothing, is looked at
    # once, after the File menu has opened: the program takes input in
    # order, so what the click did is done by then. (Waiting ten seconds
    # for an effect that was not to come took a third of the walk.) The
    # File menu, whatever the walk: the context menu's click would leave the
    # pointer on a tile, whose information box then comes up.
    cp "$work/before.png" "$work/before-click.png"
    open_bar File
    close_menus
    mv "$work/before-click.png" "$work/before.png"
    ae_bound=0
  fi
  holds_within "$ae_bound" answered || effect=
  if gone "$pid"; then fail "$1 ended the program"; fi
  [ -z "$(faults)" ] || fail "$1: $(faults)"
  follow_main "$1"
  titles=$(for w in $(new_windows); do printf '"%s" ' "$(xdotool getwindowname "$w")"; done)
  [ -z "$titles" ] || how="opened $titles"
  told_error "$1"
  close_windows
  close_menus
}
# told_error WHAT: an error box since the click fails WHAT, unless saying
# so is its job ($errors_ok) and every box since says what it must.
told_error() {
  te_boxes=$(error_boxes | head -n 3 | sed 's/.*/"&"/' | tr '\n' ' ')
  [ -n "$te_boxes" ] || return 0
  te_expected=$(printf '%s\n' "$errors_ok" | awk -F'|' -v w="$1" '$1 == w { print $2; exit }')
  te_reason=$(printf '%s\n' "$errors_ok" | awk -F'|' -v w="$1" '$1 == w { print $3; exit }')
  if [ -n "$te_expected" ] && [ -z "$(error_boxes | grep -vxF "$te_expected")" ]; then
    how="$how; its error box $te_boxes is its answer ($te_reason)"
  else
    how="$how; an error box: $te_boxes"
    failures="$failures
  $1: an error box $te_boxes"
  fi
}
# before_click COMMAND: what the click on COMMAND is measured against, but
# the screen: the clipboard, what was handed to the desktop and the marker
# of the files written after it.
before_click() {
  clicked=$1
  # The clipboard is read only around a command that fills it, emptied
  # before it: a copy of the same files as the copy before still shows.
  : >"$work/clip-before"
  if [ -n "$(reason_in "$to_clipboard" "$1")" ]; then
    xclip -selection clipboard -i /dev/null
    holds_within 5 clipboard_empty
    clipboard >"$work/clip-before"
  fi
  cp "$work/opened" "$work/opened-before"
  boxes_before=$(error_box_lines)
  click_lines=$(wc -l <"$work/err")
  touch "$work/marker"
}
# follow_up NAME ENTRY REASON [HOW]: the menu NAME shows ENTRY enabled
# now, and a click on it opens, changes or writes something (in $titles);
# HOW says how the command before led to it ("enabled by it").
follow_up() {
  # Said of the command when the entry cannot be reached: the failure
  # itself is counted below.
  followed="$1 > $2 not reached"
  if ! open_entry "$1" "$2" ""; then
    close_menus
    failures="$failures
  $what: $1 > $2 is not shown after it ($3)"
    return 0
  fi
  colour=$(menu_rows "$MWIDTH" | awk -F'\t' -v t="$2" '$4 == t { print $3; exit }')
  if greyed "$colour"; then
    close_menus
    failures="$failures
  $what: $1 > $2 stayed greyed after it ($3)"
    return 0
  fi
  before_click "$1 > $2"
  # shellcheck disable=SC2086
  click_row $row
  # shellcheck disable=SC2086
  holds_within 5 menus_closed || click_row $row
  holds menus_closed || fail "$1 > $2: the menu stayed open after two clicks on its entry"
  xdotool mousemove "$bx" $((Y + 10))
  await_effect "$1 > $2"
  followed="$1 > $2, ${4:-enabled by it}, then: $how ($3)"
  [ -n "$effect" ] || failures="$failures
  $what: $1 > $2 after it showed no effect ($3; $how)$(what_else)"
}
activate() {  # NAME ENTRY SUBENTRY
  what="$1 > $2${3:+ > $3}"
  # LUMIRA_WALK_ONLY (an extended regular expression) walks only the
  # commands it matches: to look into a few quickly.
  if [ -n "${LUMIRA_WALK_ONLY:-}" ] && ! printf '%s\n' "$what" | grep -Eq "$LUMIRA_WALK_ONLY"; then return 0; fi
  # Named without its menu, as the lists above name it.
  short=${what#* > }
  reason=$(reason_in "$not_walked" "$what")
  if [ -n "$reason" ]; then
    echo "  $what: not walked ($reason)"
    return 0
  fi
  # The commands on the active list act on the explorer's thumbnails: a
  # click on the third tile makes the explorer the active list again (a
  # command before may have left the album or a panel active, where the
  # sorts do nothing). "Add to database" takes in the first tile, the
  # folder that is not catalogued yet.
  case "$1|$2" in
    "Window|Additional information" | "Window|Sort by" | "Window|View")
      follow_main "$what"
      point_and_click $((X + 553)) $((Y + 190)) ;;
    "Database|Add to database")
      follow_main "$what"
      point_and_click $((X + 327)) $((Y + 190)) ;;
  esac
  # The crop to the selection gets a rectangle drawn in the picture, the
  # clipping started by the command before it waiting for one.
  if [ "$what" = "Editing > Crop current selection" ]; then
    drag $((shown_x + shown_w / 4)) $((shown_y + shown_h / 4)) $((shown_x + shown_w * 3 / 4)) $((shown_y + shown_h * 3 / 4))
    xdotool mousemove "$bx" $((Y + 10))
  fi
  # An Edit entry a command before took away with the selection (in the
  # check mode a click takes a tile out of it) comes back with a click on
  # the third tile.
  entry_shown=yes
  open_entry "$1" "$2" "$3" || entry_shown=
  if [ -z "$entry_shown" ] && { [ "$1" = Edit ] || [ "$1" = Context ]; }; then
    close_menus
    follow_main "$what"
    point_and_click $((X + 553)) $((Y + 190))
    open_entry "$1" "$2" "$3" && entry_shown=yes
  fi
  if [ -z "$entry_shown" ]; then
    # A choice made before (hidden comment files, say) may take an entry away.
    echo "  $what: not shown any more"
    close_menus
    return 0
  fi
  colour=$(menu_rows "$MWIDTH" | awk -F'\t' -v t="${3:-$2}" '$4 == t { print $3; exit }')
  # A skin of dark text on a bright face draws its live entries dark: the
  # colour most of the menu's entries share is never the greyed one.
  common=$(menu_rows "$MWIDTH" | awk -F'\t' '{ n[$3]++ } END { for (c in n) if (n[c] > best) { best = n[c]; k = c }; print k }')
  if [ -n "$colour" ] && [ "$colour" != "$common" ] && greyed "$colour" && [ -n "$(reason_in "$after_others" "$what")" ]; then
    failures="$failures
  $what: still greyed after the commands before it ($(reason_in "$after_others" "$what"))"
    close_menus
    return 0
  fi
  if [ -n "$colour" ] && [ "$colour" != "$common" ] && greyed "$colour"; then
    # Or grey it: a state left by an earlier command (no selection, say).
    echo "  $what: greyed now"
    close_menus
    return 0
  fi
  row_shot "$work/row-before.png"
  disk_state >"$work/disk-before"
  before_click "$what"
  # shellcheck disable=SC2086
  click_row $row
  # A press the loaded program lost leaves the menu open: once more.
  # shellcheck disable=SC2086
  holds_within 5 menus_closed || click_row $row
  holds menus_closed || fail "$what: the menu stayed open after two clicks on its entry"
  # The pointer back where the screen before was taken: no tile's hover
  # counts as the command's change.
  xdotool mousemove "$bx" $((Y + 10))
  hint_only=$(reason_in "$hints" "$what")
  ask=$(reason_in "$asks_first" "$what")
  if [ -n "$ask" ]; then
    asked_first "$what" "$ask"
    return 0
  fi
  await_effect "$what" "$short"
  told=$how
  enabled=$(printf '%s\n' "$enables" | awk -F'|' -v w="$what" '$1 == w { print $2; exit }')
  # A right-click on the picture ends the bypass by itself (as it ends
  # every mode) and opens no menu: the picture must show its effects again.
  if [ -n "$effect" ] && [ "$what" = "Editing > Effects active" ]; then
    bypassed=$how
    xdotool mousemove "$picture_x" "$picture_y" click 3
    if holds picture_as_before; then
      told="$bypassed; a right-click on the picture brought the effects back"
    else
      failures="$failures
  $what: a right-click on the picture ended it, yet the effects did not come back ($how)"
    fi
    close_menus
    xdotool mousemove "$bx" $((Y + 10))
  fi
  twice=$(reason_in "$again" "$what")
  if [ -n "$effect" ] && [ -n "$twice" ]; then
    follow_up "$1" "$2" "$twice" "clicked again"
    told="$told; $followed"
  elif [ -n "$enabled" ]; then
    # Its own effect (the files on the clipboard) and the entry it enables.
    [ -n "$effect" ] || failures="$failures
  $what: it showed nothing of its own ($how)$(what_else)"
    follow_up "$1" "$enabled" "$(printf '%s\n' "$enables" | awk -F'|' -v w="$what" '$1 == w { print $3; exit }')"
    told="$told; $followed"
  elif [ -z "$effect" ]; then
    reason=$(reason_in "$marked_only" "$what")
    [ -n "$reason" ] || reason=$(reason_in "$marked_only" "$short")
    if [ -n "$reason" ]; then
      if mark_changed "$1" "$2" "$3"; then
        told="its check mark changed ($reason)"
      else
        failures="$failures
  $what: not even its check mark changed"
      fi
    else
      reason=$(reason_in "$unchanged_ok" "$what")
      if [ -n "$reason" ]; then
        told="nothing to change ($reason)"
      else
        failures="$failures
  $what: nothing opened, changed or was written ($how)$(what_else)"
        keep_screen "$(basename "$0" .sh)-$(printf '%s' "$short" | tr -c 'A-Za-z0-9' '-')"
      fi
    fi
  fi
  echo "  $what: ${told:-no effect}"
  # Another view moves the tiles the context menu is opened on: the bar
  # puts the thumbnails back (a command of its own, which must act too).
  case "$1|$2|$3" in
    "Context|Details|" | "Context|Thumbnails without text|" | "Context|Movie strip|")
      activate Window View Thumbnails ;;
  esac
}

# The expert walk: the bar read in the easy mode, then in the expert mode;
# an entry of both is the bar walk's. The mode shows at once in the
# navigator, which then offers "File information".
expert_drawn() { awk -F'\t' '$2 == "File information" { found = 1 } END { exit !found }' "$log"; }
if [ "$walk" = expert ]; then
  mv "$work/commands" "$work/easy-commands"
  open_entry File "Advanced mode" "" || fail "the File menu shows no Advanced mode"
  empty_log
  # shellcheck disable=SC2086
  click_row $row
  # shellcheck disable=SC2086
  holds_within 5 menus_closed || click_row $row
  holds menus_closed || fail "File > Advanced mode: the menu stayed open after two clicks on its entry"
  xdotool mousemove "$bx" $((Y + 10))
  wait_until "the expert mode's navigator title \"File information\"" expert_drawn
  wait_idle
  walked=$bar
  read_menus
  grep -vxF -f "$work/easy-commands" "$work/commands" >"$work/expert-commands" || true
  mv "$work/expert-commands" "$work/commands"
fi
echo "--- the enabled commands of the menu bar"
sed 's/|$//; s/|/ > /g' "$work/commands"
echo "--- greyed"
cat "$work/greyed"
least=40
[ "$walk" = context ] && least=15
[ "$walk" = edit ] && least=20
[ "$walk" = expert ] && least=5
[ "$(wc -l <"$work/commands")" -ge "$least" ] || fail "the walk found only $(wc -l <"$work/commands") commands"

last=
elsewhere=
held_back=
shown=
# A view shows its change from the view before it; each menu's views run
# with "Thumbnails" last, so that every other command acts on the
# thumbnails.
awk -F'|' '
  function view() { return ($3 == "" && $2 ~ /^(Details|Thumbnails|Thumbnails without text|Movie strip)$/) || $2 == "View" }
  function thumbnails() { return ($3 == "" && $2 == "Thumbnails") || ($2 == "View" && $3 == "Thumbnails") }
  held != "" && !view() { print held; held = "" }
  thumbnails() { held = $0; next }
  { print }
  END { if (held != "") print held }
' "$work/commands" >"$work/walk-order"
echo "--- activated"
while IFS='|' read -r name entry subentry; do
  case "$entry" in
    # What changes the whole window, or empties or ends things, comes last.
    "Advanced mode" | "Change skin" | Exit | "Delete entire database"* | "Reset program settings"*)
      last="$last$name|$entry|$subentry
" ;;
    # What takes the explorer away from the walk's folder comes after the
    # commands that act on its files.
    *) case "$entry|$subentry" in
         "Go to|"* | "Show backups from import|" | *"|Show backups from import" | "Up one level|")
           elsewhere="$elsewhere$name|$entry|$subentry
" ;;
         # What changes which files the folder shows comes after the
         # commands that show the files' marks and order.
         "Show hidden files|" | "Hide commentary files|" | "Hide|")
           shown="$shown$name|$entry|$subentry
" ;;
         *) if [ -n "$(reason_in "$after_others" "$name > $entry")" ]; then
              held_back="$held_back$name > $entry
"
            else
              activate "$name" "$entry" "$subentry"
            fi ;;
       esac ;;
  esac
done <"$work/walk-order"
printf '%s\n' "$after_others" >"$work/after-others"
while IFS='|' read -r command _; do
  if printf '%s' "$held_back" | grep -qxF "$command"; then activate "${command%% > *}" "${command#* > }" ""; fi
done <"$work/after-others"
echo "--- what the folder shows"
printf '%s' "$shown" >"$work/shown"
while IFS='|' read -r name entry subentry; do
  activate "$name" "$entry" "$subentry"
done <"$work/shown"
# ---- the toolbar's buttons: their middles counted from the window's
# corner. Expert is the same switch as File > Advanced mode, which comes
# last; the slideshow, which takes the whole screen, comes last here.
toolbar="Export|57|37
Print|160|37
Burn|262|37
Online|466|37
Print service|568|37
Slideshow|365|37"
# press_button NAME X Y: a button the start drew enabled is clicked once;
# it must open, change or write something, as a menu's command.
# A fourth argument "always" presses a button without the start's colour:
# one the start did not draw (the expert mode adds it), or a tab the start
# drew as the chosen one, in the colour of a greyed entry.
press_button() {
  what="Button > $1"
  if [ -n "${LUMIRA_WALK_ONLY:-}" ] && ! printf '%s\n' "$what" | grep -Eq "$LUMIRA_WALK_ONLY"; then return 0; fi
  if [ "${4:-}" != always ]; then
    colour=$(awk -F'\t' -v t="$1" '$2 == t { c = $7 } END { print c }' "$work/start-texts.log")
    if [ -z "$colour" ]; then
      failures="$failures
  $what: the start drew no such button"
      return 0
    fi
    if greyed "$colour"; then
      echo "  $what: greyed"
      return 0
    fi
  fi
  follow_main "$what"
  bx=$((X + $(bar_x File)))
  xdotool mousemove "$bx" $((Y + 10))
  shot_settled "$work/before.png"
  menus=
  disk_state >"$work/disk-before"
  before_click "$what"
  point_and_click $((X + $2)) $((Y + $3))
  echo "$1" >>"$work/pressed"
  xdotool mousemove "$bx" $((Y + 10))
  await_effect "$what"
  if [ -z "$effect" ]; then
    failures="$failures
  $what: nothing opened, changed or was written ($how)$(what_else)"
    keep_screen "$(basename "$0" .sh)-$(printf '%s' "$what" | tr -c 'A-Za-z0-9' '-')"
  fi
  echo "  $what: ${how:-no effect}"
}
echo "--- the toolbar"
: >"$work/pressed"
[ "$walk" = bar ] || toolbar=
# The buttons in the menu bar's row: Tasks opens the task wizard, no
# menu; Album, after it, shows the album in the main area.
[ "$walk" = expert ] && toolbar="Tasks|407|10
Album|602|10"
: >"$work/toolbar"
[ -z "$toolbar" ] || printf '%s\n' "$toolbar" >"$work/toolbar"
while IFS='|' read -r name x y; do
  press_button "$name" "$x" "$y"
done <"$work/toolbar"
# The slideshow runs on in the main window, its button drawn "Stop" once it
# started: pressed again, it ends, so that no picture changes under the
# commands after it. The button is waited for: read once, a slideshow that
# was slow to start ran on under the next rows, whose effects it drew.
slideshow_label() { awk -F'\t' '$2 == "Stop" || $2 == "Slideshow" { c = $2 } END { print c }' "$log"; }
slideshow_runs() { [ "$(slideshow_label)" = Stop ]; }
slideshow_stopped() { [ "$(slideshow_label)" = Slideshow ]; }
if grep -qx "Slideshow" "$work/pressed"; then
  wait_until "the Slideshow button drawn \"Stop\" once its slideshow started" slideshow_runs
  follow_main "Toolbar > Slideshow"
  point_and_click $((X + 365)) $((Y + 37))
  xdotool mousemove "$bx" $((Y + 10))
  wait_until "the button drawn \"Slideshow\" again once its slideshow stopped" slideshow_stopped
  close_windows
  shot_settled "$work/after.png"
fi
# ---- the second and third toolbar rows, the navigator's buttons and its
# topics, and the album panel's disc tabs (Data CD, the one chosen at the
# start, last), by the same rule; their middles counted from the window's
# corner. The drop-down buttons ("V") open a menu, which is closed again;
# Delete asks, and Escape answers No. What changes the navigator's topic
# comes after the navigator's own buttons. Album opens the album panel
# at the window's right, over the rows' right ends: it comes after the
# buttons it covers. New and Rename act on the folder tree's selected
# folder, and the tree starts with none: a click on its Home row selects
# one (and shows it in the explorer) before them.
rows="<<|28|67
>>|74|67
Parent|133|67
Drive list|194|67
To album|479|67
Convert|732|67
-|300|93
+|322|93
Fit|372|93
01:01|414|93
Prev|458|93
Next|500|93
Left|543|93
Right|586|93
Album|605|67
Menu|32|169
Home|107|208|always
New|70|169
Rename|156|169
+Fav|199|169
Favs|237|169
Photos & Videos|64|438
Calendar|64|464
Categories|64|490
Albums|64|516
Folder|44|93
Database|111|93
View|180|93
Audio CD|38|541
DVD|197|541
Data CD|120|541|always"
# Buttons not pressed here, and why.
rows_not_walked="Optimize|it turns the window into the optimising view, whose own checks (app_lumira_optimise_*) walk it
Expert|the same switch as File > Advanced mode, which the walk takes last, alone"
echo "--- the second and third toolbar rows, the navigator"
: >"$work/button-rows"
[ "$walk" = bar ] && printf '%s\n' "$rows" >"$work/button-rows"
while IFS='|' read -r name x y pressed; do
  press_button "$name" "$x" "$y" "$pressed"
done <"$work/button-rows"
[ "$walk" = bar ] && printf '%s\n' "$rows_not_walked" | while IFS='|' read -r name reason; do
  echo "  $name: not pressed ($reason)"
done
echo "--- away from the folder"
# Two commands go to the backups' folder: the second would find the
# explorer there already, so each follows a "Go to", which leaves it.
printf '%s' "$elsewhere" | awk -F'|' '
  $2 == "Show backups from import" || $3 == "Show backups from import" { held[++n] = $0; next }
  { print; if ($2 == "Go to" && i < n) print held[++i] }
  END { while (i < n) print held[++i] }' >"$work/elsewhere"
while IFS='|' read -r name entry subentry; do
  activate "$name" "$entry" "$subentry"
done <"$work/elsewhere"
echo "--- last, alone"
# Emptying and resetting first, then the changes of the whole window.
printf '%s' "$last" | grep -v '|Exit|$' | awk -F'|' '{ print ($2 ~ /^(Advanced mode|Change skin)$/) "\t" $0 }' |
  sort -s -k1,1n | cut -f2- >"$work/last"
# The navigator's titles that only the expert mode shows, below Categories
# (the bottom title keeps its place, 26 pixels a row): pressed once the
# mode is on, before a skin remakes the window.
expert_titles="Database|64|438
File information|64|490
Preview|64|516"
while IFS='|' read -r name entry subentry; do
  activate "$name" "$entry" "$subentry"
  if [ "$walk" = bar ] && [ "$entry" = "Advanced mode" ]; then
    echo "--- the expert mode's navigator titles"
    printf '%s\n' "$expert_titles" >"$work/expert-titles"
    while IFS='|' read -r title x y; do
      press_button "$title" "$x" "$y" always
    done <"$work/expert-titles"
  fi
done <"$work/last"

# Exit ends the program, its settings saved.
open_bar File
: >"$work/parent"
row=$(row_of Exit)
[ -n "$row" ] || fail "the File menu shows no Exit"
# shellcheck disable=SC2086
click_row $row
finish_program "File > Exit"
[ "$status" -eq 0 ] || fail "File > Exit ended the program with $status"
[ -z "$(faults)" ] || fail "File > Exit: $(faults)"
echo "  File > Exit: the program ended with 0"
[ -z "$failures" ] || fail "commands that showed no effect or failed their check:$failures"
