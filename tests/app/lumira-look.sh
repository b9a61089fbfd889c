#!/bin/sh
# How the program looks to a new user, at the screen size given as the
# second argument ("1280x800", "1920x1080"), over a folder of real photos
# and songs with long names. Every drawn text is logged by the program itself
# (LUMIRA_TEXT_LOG: window, text, rectangle, font, measured extent), so the
# checks read no pixels for words:
# - no drawn text is wider or taller than its rectangle, and none is
#   shortened with "..." although it fits;
# - no drawn text holds a drive path ("C:\", "::\") or a backslash pair;
# - the status line stays inside its label (shortened when it must be);
# - the path line shows the folder in Linux form, its own name whole;
# - Properties (Alt+Return) shows the folder's Linux path;
# - F2's name field shows the name typed into it;
# - every dialog it opens stands centred on the main window, unless it was
#   moved to stay on the screen: Properties, the name dialog, the Tasks
#   panel, New folder, Save photo album, Open Photo album, Options,
#   Export, the slideshow monitor and the red-eye message;
# - Open Photo album (Ctrl+O) starts in the pictures folder, which holds
#   the albums' library, and a folder typed from the home folder
#   ("~/Pictures/…") opens there;
# - the keyboard shortcuts page names its commands in words, never by
#   their stored names ("::", "CVazazOR");
# - the file's context menu, opened near the screen's bottom, lies inside
#   the screen;
# - the optimise panel's sliders show their groove and knob before any drag;
# - View > Details titles its columns and lists the photos;
# - every date drawn is written in one style.
# Screenshots of the main window, Properties, the name dialog, the Tasks
# panel, the album save and open dialogs, the shortcuts page, Export, the
# optimise panel, full screen and the details view are kept in
# $LUMIRA_LOOK_SHOTS (else beside the build's test output).
# Exits 77 (skipped) when the virtual server, the tools or the photos are
# missing.
set -u
program="$1"
size="${2:-1280x800}"
xvfb_screen="${size}x24"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb xdotool import convert ffmpeg -- "$@"

photos_from=/usr/lib/python3/dist-packages/skimage/data
for name in astronaut coffee chelsea camera; do
  [ -f "$photos_from/$name.png" ] || { echo "skipped: python3-skimage's photos are not installed"; exit 77; }
done

program_home "home/Pictures/2026-07 Family"
folder="$HOME/Pictures/2026-07 Family"
i=0
for name in astronaut coffee chelsea camera; do
  i=$((i + 1))
  convert "$photos_from/$name.png" "$folder/IMG_020$i Grandmother's garden in the evening light.jpg" ||
    fail "convert made no photo of $name"
done
# Two songs whose names run long, and hold letters that reach below the
# line (their tiles follow the photos').
for name in "Song of the evening by the quiet lake, played slowly.ogg" "Song of the garden party, played by the whole family.mp3"; do
  ffmpeg -loglevel error -f lavfi -i sine=frequency=440:duration=2 "$folder/$name" || fail "ffmpeg made no song $name"
done
shots="${LUMIRA_LOOK_SHOTS:-$(pwd)/look-shots}/$size"
mkdir -p "$shots"
log="$work/text.log"
export LUMIRA_TEXT_LOG="$log"
# The text log of program-window.sh's helpers.
texts=$log

# logged PATTERN: a drawn text matching the extended PATTERN was logged.
logged() { cut -f2 "$log" 2>/dev/null | grep -Eq "$1"; }
# window_logged TITLE TEXT: TEXT was drawn in a window titled TITLE.
window_logged() { awk -F'\t' -v t="$1" -v s="$2" 'index($1, t) == 1 && index($2, s) { found = 1 } END { exit !found }' "$log"; }

start_program "$folder"
main=$window
eval "$(xdotool getwindowgeometry --shell "$main")"
MX=$X MY=$Y MW=$WIDTH MH=$HEIGHT
screen_w=${size%x*} screen_h=${size#*x}
# centred WINDOW WHAT: WINDOW stands with its centre within 8 px of the
# main window's; where it would not fit on the screen there, it lies
# inside the screen instead. Its geometry is left in X, Y, WIDTH, HEIGHT.
# A window is mapped where it was made and then moved to its place, which
# a loaded machine shows a moment apart: the judgement waits for the place.
placed() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  c_dx=$((X + WIDTH / 2 - (MX + MW / 2))) c_dy=$((Y + HEIGHT / 2 - (MY + MH / 2)))
  c_x=$((MX + MW / 2 - WIDTH / 2)) c_y=$((MY + MH / 2 - HEIGHT / 2))
  c_fits=0
  [ "$c_x" -ge 0 ] && [ "$c_y" -ge 0 ] && [ $((c_x + WIDTH)) -le "$screen_w" ] && [ $((c_y + HEIGHT)) -le "$screen_h" ] &&
    c_fits=1
  if [ "$c_fits" = 1 ]; then
    [ "${c_dx#-}" -le 8 ] && [ "${c_dy#-}" -le 8 ]
  else
    [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le "$screen_w" ] && [ $((Y + HEIGHT)) -le "$screen_h" ]
  fi
}
centred() {
  if holds placed "$1"; then
    [ "$c_fits" = 1 ] || echo "$2 stands $c_dx, $c_dy px from the main window's centre, moved to stay on the screen"
  elif [ "$c_fits" = 1 ]; then
    fail "$2 stands $c_dx, $c_dy px from the main window's centre"
  else
    fail "$2, too large to stand centred, leaves the screen at $X,$Y ${WIDTH}x$HEIGHT"
  fi
}
# The path line may shorten the folders before the folder's own name.
wait_until "the path line to show the folder in Linux form" logged "^/[^\\\\]*/2026-07 Family/?\$"
wait_until "the list to count the four photos and two songs" logged "^6 Files/Folders"
# The photos' thumbnails give the list area thousands of colours.
main_layout
wait_area_colours "$left" "$top" 300 120 1000 100000000 || fail "the photos' thumbnails did not show"
import -window root "$shots/main.png"

# Properties of the first photo: the list has the focus and the first
# photo is selected once it is clicked.
xdotool mousemove $((MX + left + 57)) $((MY + top + 57)) click 1
# The pointer leaves the photo: resting on it, it brings the photo's
# tooltip, which the dialogs' waits would take for a window of theirs.
xdotool mousemove 5 5
import -window root "$work/before-properties.png"
xdotool key alt+Return
wait_named "Properties of..." "Alt+Return on the first photo"
properties=$named
wait_until "Properties to draw the photo's folder" window_logged "Properties of..." "$HOME/Pictures/2026-07 Family/"
centred "$properties" "Properties"
# The dialog fades in over the list: the shot waits until most of its area
# differs from the screen before it opened (the dialog's grey and the
# list's are a few shades apart).
covers_list() {
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$work/properties-now.png"
  convert "$work/before-properties.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$work/properties-before.png"
  cl_differ=$(compare -metric AE -fuzz 2% "$work/properties-before.png" "$work/properties-now.png" null: 2>&1)
  awk -v d="$cl_differ" -v half=$((WIDTH * HEIGHT / 2)) 'BEGIN { exit !(d + 0 >= half) }'
}
wait_until "Properties to stand over the list" covers_list
cp "$work/properties-now.png" "$shots/properties.png"
keyboard_mark
xdotool key Escape
wait_no_other "Properties"
wait_keyboard_back "Properties"

# F2 on the selected photo: the name field shows what is typed. The old
# name comes selected (light on the selection's colour); Backspace empties
# the field, and the typed name must bring the field's text colour back
# into the dialog: drawn, and seen.
xdotool key F2
wait_other "name dialog after F2"
name_dialog=$other
wait_until "the name field to show the old name" window_logged "Lumira#1796" "IMG_0201"
centred "$name_dialog" "F2's name dialog"
light() { import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage png:- |
  convert png:- -colorspace Gray -threshold 70% -format "%[fx:int(mean*w*h)]" info:; }
named_light=$(light)
xdotool key BackSpace
emptied() { empty_light=$(light) && [ "$empty_light" -lt $((named_light - 15)) ]; }
wait_until "the emptied name field to be seen" emptied
xdotool type --delay 40 "Garden"
wait_until "the typed name to be drawn" window_logged "Lumira#1796" "Garden"
typed_seen() { [ "$(light)" -gt $((empty_light + 15)) ]; }
wait_until "the typed name to be seen in the name field" typed_seen
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$shots/rename.png"
xdotool key Escape
wait_no_other "name dialog"
[ -e "$folder/IMG_0201 Grandmother's garden in the evening light.jpg" ] || fail "Escape in the name dialog renamed the photo"

# The Tasks panel (the menu bar's "Tasks") opens centred on the main window.
eval "$(xdotool getwindowgeometry --shell "$main")"
point_and_click $((X + 406)) $((Y + 9))
wait_other "Tasks panel"
centred "$other" "the Tasks panel"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$shots/tasks.png"
xdotool key Escape
wait_no_other "Tasks panel"
# The first photo chosen again for what follows: the panel took the list's
# focus.
lines_before=$(wc -l <"$log")
xdotool mousemove $((MX + left + 57)) $((MY + top + 57)) click 1
chosen_again() { tail -n +$((lines_before + 1)) "$log" | cut -f2 | grep -q "| IMG_0201 Grandmother's garden"; }
wait_until "the first photo to be chosen again" chosen_again
# The pointer leaves the photo: resting on it, it brings the photo's
# tooltip, which the dialogs' waits below would take for a window of theirs.
xdotool mousemove 5 5

# The dialogs of the main window's keys and buttons, each centred. Each
# is waited for drawn, and closed again with Escape.
# dialog_centred KEY TITLE WHAT [SHOT]: KEY opens a window titled TITLE,
# kept as SHOT.png when given.
dialog_centred() {
  xdotool key "$1"
  wait_named "$2" "$3"
  wait_drawn "$named" "$3's window"
  centred "$named" "$3's window"
  [ -z "${4:-}" ] || import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$shots/$4.png"
  keyboard_mark
  xdotool key Escape
  wait_no_other "$3's window"
  # The next step is a key.
  wait_keyboard_back "$3's window"
}
dialog_centred F7 Lumira "New folder (F7)"
dialog_centred ctrl+s "Save Photo album" "Save photo album (Ctrl+S)" album-save
# Open Photo album starts in the pictures folder: the albums' library
# below it is made by the first save, and no album was saved.
lines_before=$(wc -l <"$log")
xdotool key ctrl+o
wait_named "Open Photo album" "Ctrl+O"
look_in() { tail -n +$((lines_before + 1)) "$log" | awk -F'\t' '$1 == "Open Photo album#1137" { shown = $2 } END { if (shown == "") exit 1; print shown }'; }
wait_until "the file dialog to show where it looks" look_in
[ "$(look_in)" = "$HOME/Pictures/" ] || fail "Open Photo album starts in $(look_in), not $HOME/Pictures/"
centred "$named" "Open Photo album"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$shots/album-open.png"
# A folder typed from the home folder, as a user of this system writes it.
# The pointer leaves the first photo first: resting there, it brings the
# photo's tooltip, which stays while the pointer does.
xdotool mousemove 5 5
xdotool type --delay 40 "~/Pictures/2026-07 Family"
xdotool key Return
in_family() { [ "$(look_in)" = "$folder/" ]; }
wait_until "the typed ~/Pictures/2026-07 Family to open in Open Photo album" in_family
xdotool key Escape
wait_no_other "Open Photo album"
eval "$(xdotool getwindowgeometry --shell "$main")"
open_options
centred "$options" "Options"
# The keyboard shortcuts page, by its tab: its list names the commands.
lines_before=$(wc -l <"$log")
options_tab "Keyboard shortcuts"
commands_since() { tail -n +$((lines_before + 1)) "$log" | awk -F'\t' '$1 == "Options#24201" { print $2 }'; }
commands_listed() { [ "$(commands_since | sort -u | wc -l)" -ge 5 ]; }
wait_until "the shortcuts page to list its commands" commands_listed
stored=$(commands_since | grep -E '::|CVazazOR' | sort -u)
[ -z "$stored" ] || fail "the shortcuts page names commands by their stored names: $stored"
import -window root -crop "${OWIDTH}x${OHEIGHT}+${OX}+${OY}" +repage "$shots/shortcuts.png"
xdotool key Escape
wait_no_other "Options"
mx=$MX my=$MY
open_export "Export"
centred "$export_window" "Export"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$shots/export.png"
xdotool key Escape
wait_no_other "Export"
# The file's context menu, opened on the first photo with the main
# window moved down so that the photo lies near the screen's bottom: the
# menu does not fit below the point and lies inside the screen. The
# server tells the program of the move before the click that follows it.
low_y=$((screen_h - 30 - top - 57))
xdotool windowmove "$main" "$MX" "$low_y"
moved_down() { eval "$(xdotool getwindowgeometry --shell "$main")" && [ "$Y" -eq "$low_y" ]; }
wait_until "the main window to move down" moved_down
point_and_click $((MX + left + 57)) $((low_y + top + 57)) 3
# The file's menu is the tallest of the windows then (a photo's tooltip
# may show beside it), with twenty-odd entries; the list's own, on no
# file, has nine.
file_menu_shown() {
  tallest_other
  [ -n "$tallest" ] && eval "$(xdotool getwindowgeometry --shell "$tallest")" && [ "$HEIGHT" -ge 250 ]
}
wait_until "the file's context menu to show" file_menu_shown
wait_drawn "$tallest" "the file's context menu"
[ "$Y" -ge 0 ] && [ $((Y + HEIGHT)) -le "$screen_h" ] && [ $((X + WIDTH)) -le "$screen_w" ] ||
  fail "the file's context menu leaves the screen at $X,$Y ${WIDTH}x$HEIGHT"
import -window root "$shots/context-menu.png"
# The pointer leaves the photo first: resting on it after the menu, it
# brings the photo's tooltip, which stays while the pointer does.
xdotool mousemove 5 5
xdotool key Escape
wait_no_other "file's context menu and the photo's tooltip"
xdotool windowmove "$main" "$MX" "$MY"
moved_back() { eval "$(xdotool getwindowgeometry --shell "$main")" && [ "$Y" -eq "$MY" ]; }
wait_until "the main window to move back" moved_back

# The optimise view of the selected photo: before any drag, each slider
# row shows its groove and knob, not one flat colour.
eval "$(xdotool getwindowgeometry --shell "$main")"
set -- $(tab_control ID_EDIT_PHOTOFX)
point_and_click $((X + $1)) $((Y + $2))
wait_until "the optimise panel to name its sliders" logged "^Sharpness\$"
skin="$(skin_folder)/RVGUI"
panel_top=$((top + $(ini_field "$skin/Dialogs/KDTNaviHeaderOpDlg.ini" dialog position 4) + 24))
for slider in IDC_SLIDER_GAMMA IDC_SLIDER_CONTRAST IDC_SLIDER_SHARPNESS; do
  sl=$(ini_field "$skin/Dialogs/NaviOptiExposureDlg.ini" "$slider" position 1)
  st=$(ini_field "$skin/Dialogs/NaviOptiExposureDlg.ini" "$slider" position 2)
  sr=$(ini_field "$skin/Dialogs/NaviOptiExposureDlg.ini" "$slider" position 3)
  sb=$(ini_field "$skin/Dialogs/NaviOptiExposureDlg.ini" "$slider" position 4)
  wait_area_colours $((nav_left + sl)) $((panel_top + st)) $((sr - sl)) $((sb - st)) 3 100000 ||
    fail "the slider $slider shows no groove or knob ($count colours)"
done
# The panel draws before the view around it is laid out: the shot waits
# for the list's strip of photos at the foot of the list, right of the
# column's optimise width, where the thumbnails stood nowhere before.
opti_width=$(ini_value "$(skin_folder)/surface.ini" TAB_EXPLORER TAB_EXPLORER_OPTI_MIN_WIDTH 280)
wait_area_colours $((nav_left + opti_width + bar + 10)) $((area_bottom - 140)) 100 80 1000 100000000 ||
  fail "the optimise view showed no strip of photos under the picture ($count colours)"
import -window root "$shots/optimise.png"
# Red eyes on a photo without any: the message that says so stands
# centred.
sl=$(ini_field "$skin/Dialogs/NaviOptiExposureDlg.ini" IDC_BTN_RED_EYES position 1)
st=$(ini_field "$skin/Dialogs/NaviOptiExposureDlg.ini" IDC_BTN_RED_EYES position 2)
eval "$(xdotool getwindowgeometry --shell "$main")"
point_and_click $((X + nav_left + sl + 10)) $((Y + panel_top + st + 8))
wait_named Lumira "Red eyes"
wait_drawn "$named" "the red-eye message"
centred "$named" "the red-eye message"
xdotool key Escape
wait_no_other "red-eye message"

# Full screen: the optimise panel's "Full" covers the screen with the
# photo (the photo's thousands of colours in the screen's middle).
# (Once the slideshow monitor was shown, "Full" shows the monitor
# instead: it comes after.)
fl=$(ini_field "$skin/Dialogs/KDTNaviHeaderOpDlg.ini" IDC_BTN_FULLSCREEN position 1)
ft=$(ini_field "$skin/Dialogs/KDTNaviHeaderOpDlg.ini" IDC_BTN_FULLSCREEN position 2)
eval "$(xdotool getwindowgeometry --shell "$main")"
point_and_click $((X + nav_left + fl + 10)) $((Y + top + ft + 8))
fullscreen_view || fail "no full-screen window came after the optimise panel's Full"
eval "$(xdotool getwindowgeometry --shell "$view")"
[ "$X $Y $WIDTH $HEIGHT" = "0 0 $screen_w $screen_h" ] ||
  fail "the full-screen window is $WIDTH x $HEIGHT at $X,$Y, not the screen's $screen_w x $screen_h"
wait_area_colours $((screen_w / 2 - 100)) $((screen_h / 2 - 100)) 200 200 1000 100000000 ||
  fail "the full-screen view did not show the photo ($count colours)"
import -window root "$shots/fullscreen.png"
keyboard_mark
xdotool key Escape
wait_fullscreen_gone "Escape"
wait_keyboard_back "full-screen view"

# The slideshow monitor (Window > Slideshow monitor, the key V) stands
# centred until it is moved; its Exit at the right end of its strip hides
# it.
xdotool key v
wait_monitor "the monitor key"
wait_drawn "$monitor" "the slideshow monitor"
centred "$monitor" "the slideshow monitor"
point_and_click $((X + WIDTH - 20)) $((Y + 17))
monitor_hidden() { [ -z "$(monitor_visible)" ]; }
wait_until "Exit to hide the slideshow monitor" monitor_hidden

# View > Details (the first entry of the view menu): the list shows its
# titled columns and a row for each photo.
eval "$(xdotool getwindowgeometry --shell "$main")"
set -- $(tab_control IDC_EXPLORER_VIEW_MENU_DOWN)
point_and_click $((X + $1)) $((Y + $2))
wait_other "view menu"
eval "$(xdotool getwindowgeometry --shell "$other")"
lines_before=$(wc -l <"$log")
point_and_click $((X + 20)) $((Y + 7))
# Drawn since the click: a column's title, and a photo's name on one line
# (the tiles break their names into lines).
drawn_since() { tail -n +$((lines_before + 1)) "$log" | cut -f2 | grep -Eq "$1"; }
wait_until "the details view to title its columns" drawn_since "^File size\$"
wait_until "the details view to list the photos" drawn_since "^IMG_0202 Grandmother's"
import -window root "$shots/details.png"
kill "$pid"

# The text lines of the whole run.
faults=$(cut_texts "$log"
  awk -F'\t' '
  NF < 6 { next }
  {
    split($3, r, ",")
    if ($2 ~ /[A-Za-z]:\\\\/ || index($2, "::\\\\") || index($2, "\\\\\\\\")) print "a drive path: " $1 " | " $2
    # A centred line longer than its label was drawn from left of it,
    # losing both ends.
    if ($2 ~ /^[0-9]+ Files\/Folders [|]/ && r[1] < 0) print "the status line runs out of its label: " $2
  }' "$log" | sort -u)
[ -z "$faults" ] || fail "drawn texts at $size:
$faults"
# One date style: every date drawn is written alike (the user's order and
# separator, the year whole), whatever shows it.
date_styles=$(cut -f2 "$log" | grep -oE '[0-9]{1,4}[./-][0-9]{1,2}[./-][0-9]{2,4}' | sed 's/[0-9]/n/g' | sort -u)
[ "$(echo "$date_styles" | grep -c .)" -le 1 ] || fail "dates drawn in more than one style at $size: $(echo $date_styles)"
echo "at $size: $(wc -l <"$log") texts drawn, none cut or in drive form; shots in $shots"
