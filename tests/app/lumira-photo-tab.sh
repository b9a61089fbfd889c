#!/bin/sh
# The photo tab on a virtual X server: started on folder A (six plasma
# photos) with a sub folder B (gradient photos, few colours each), a
# double-click on B lists B while the activity icon turns as B's thumbnails
# are made; the tab's back, forward and parent buttons (their places from
# the skin's "Tabs\ExplorerTab.ini") then show A, B and A again, told apart
# by the distinct colours of the list area; "+" makes the tiles larger, so
# fewer fit in a row. Enter on the large photo shows it above the strip;
# "View" leaves the strip and comes back to it; "01:01" shows the photo at
# its pixel size, filling the preview, and "Fit" fits it again; "Next" and
# "Prev" step to the next photo and back; "Fit" outside the strip asks to
# switch to it, and Enter does. After SIGTERM the user
# settings hold the tab's mode ("ExplorerTab"/"Mode") and the folders
# visited ("WorkHistory"), and the program settings A as the explorer's
# start folder.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb crudini timeout xdotool import convert compare -- "$@"

program_home photos/A/B
# p1, the first photo, is larger than the preview.
convert -size 1600x1200 -seed 5 plasma:fractal "$work/photos/A/p1.jpg"
# Seeded, so that "Next" below always meets a p2 unlike p1.
for i in 2 3 4 5 6; do convert -size 320x240 -seed $((i + 20)) plasma:fractal "$work/photos/A/p$i.jpg"; done
# B's photos are large, so that making their thumbnails takes a while.
for i in 1 2 3 4 5 6 7 8; do
  convert -size 2400x1800 "gradient:rgb($((i * 10)),0,0)-blue" "$work/photos/A/B/g$i.jpg"
done

layout="$(dirname "$program")/Skins/Default/RVGUI/Tabs/ExplorerTab.ini"
[ -f "$layout" ] || fail "the skin has no $layout"
# The tab's controls, the navigator and the lists: main_layout.
main_layout
click() {  # control name
  set -- $(tab_control "$1")
  xdotool mousemove $((X + $1)) $((Y + $2)) click 1
}
list() { wait_area_colours "$left" "$top" $((WIDTH - left - 10)) $((HEIGHT - foot - top - 14)) "$@"; }
folder_a() { list 20000 1000000 || fail "$1: the list does not show folder A's photos ($count colours)"; }
folder_b() { list 1 8000 || fail "$1: the list does not show folder B ($count colours)"; }

text_log
start_program -x "$work/photos/A/p1.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$window")"
folder_a "at start"

# The activity icon, the tab's "IDC_BACKGROUND_ACTIVITY", shot into
# $work/iconN.png.
icon_at=$(crudini --get "$layout" IDC_BACKGROUND_ACTIVITY position | tr -d '\r')
[ -n "$icon_at" ] || fail "the layout does not place IDC_BACKGROUND_ACTIVITY"
icon_crop=$(echo "$icon_at" | awk -F, -v x=$((X + tab_x)) -v y=$((Y + tab_y)) \
  '{ printf "%dx%d+%d+%d\n", $3 - $1, $4 - $2, x + $1, y + $2 }')
icon_shot() { import -window root -crop "$icon_crop" +repage "$work/icon$1.png" 2>/dev/null; }

# The sub folder is the first tile, left of the photos.
xdotool mousemove $((X + left + 57)) $((Y + top + 57)) click --repeat 2 --delay 80 1
# While B's thumbnails are made the icon shows one frame, then another.
icon_shot 0
shots=0
icon_moved() {
  shots=$((shots + 1))
  icon_shot 1 && [ -n "$(changed "$work/icon0.png" "$work/icon1.png")" ]
}
holds icon_moved || fail "the activity icon did not move while B's thumbnails were made"
echo "the activity icon moved after $shots shots"
folder_b "double-click on B"

click IDC_BROWSEHISTORY_BACK
folder_a "back"
click IDC_BROWSEHISTORY_FOR
folder_b "forward"
# The "V" beside Back lists the history, and the one beside the thumbnail
# fader offers the sizes: each opens its menu, which Escape closes.
for button in IDC_BROWSEHISTORY_BACK_MENU IDC_FADER_MENU_DOWN; do
  click $button
  wait_other "menu from $button"
  xdotool key Escape
  wait_no_other "menu from $button"
done
click IDC_EXPLORER_PARENT
folder_a "parent"

# The tiles of the first row: runs of pixels other than the empty list's
# colour along a line through the thumbnails.
row_tiles() {
  import -window root "$work/screen.png"
  empty=$(pixel "$work/screen.png" $((X + WIDTH - 40)) $((Y + HEIGHT - foot - 40)))
  convert "$work/screen.png" -crop "$((WIDTH - left - 30))x1+$((X + left))+$((Y + top + 57))" +repage -depth 8 txt:- |
    awk -v empty="srgb($empty)" 'NR > 1 { inside = ($NF != empty); if (inside && !was) runs++; was = inside } END { print runs + 0 }'
}
before=$(row_tiles)
click IDC_TOOLBAR_FILES_THUMB_INC
fewer_tiles() { after=$(row_tiles) && [ "$after" -lt "$before" ]; }
holds fewer_tiles || fail "\"+\" did not make the tiles larger ($before tiles in a row, then $after)"
echo "tiles in a row: $before, after \"+\" $after"

# The preview (crop_preview), looked for below the tab: its buttons may
# still be unpainted (black) just after the strip came.
preview_below_tab() { crop_preview "$top"; }
# The picture's "width height": what is not black in the preview.
picture_in() {
  convert "$1" -bordercolor black -border 1 -fuzz 1% -trim +repage -format '%w %h' info: 2>/dev/null
}
shown() { preview_below_tab && picture_in "$work/preview.png"; }
# same_place FILE: a new screenshot of the place of the last preview seen
# into FILE; covered: the picture there, which a photo larger than the
# preview covers without a black row.
same_place() {
  import -window root "$work/screen.png" 2>/dev/null
  convert "$work/screen.png" -crop "$((WIDTH - left - 24))x$((preview_bottom - preview_top + 1))+$((X + left + 3))+$preview_top" \
    +repage "$1" 2>/dev/null
}
covered() { same_place "$work/covered.png" && picture_in "$work/covered.png"; }
# wait_shown WHAT CONDITION [MEASURE]: waits until the picture's size (awk
# fields $1 and $2) meets CONDITION; the size in $size.
size_meets() { size=$(${2:-shown}) && echo "$size" | awk "{ exit !($1) }"; }
wait_shown() { holds size_meets "$2" "${3:-shown}" || fail "$1 (the preview shows ${size:-nothing})"; }
# wait_no_preview WHAT: waits until the list takes the whole area.
no_preview() { ! preview_below_tab; }
wait_no_preview() { holds no_preview || fail "$1"; }

# B is the first tile, p1 the next: Enter opens p1 above the strip.
xdotool mousemove $((X + left + 57)) $((Y + top + 57)) click 1
wait_until "a click on B to select it" status_line_like "* | B"
xdotool key Right Return
wait_shown "Enter on p1 did not show it above the strip" '$1 > 100 && $2 > 100'
fitted=$size
click IDC_EXPLORER_VIEW_MENU
wait_no_preview "\"View\" did not leave the strip"
click IDC_EXPLORER_VIEW_MENU
wait_shown "\"View\" did not come back to the strip with p1" '$1 > 100 && $2 > 100'
# wait_shown measures in a subshell: the place of the preview, which
# "covered" looks at again below, is taken here.
preview_below_tab || fail "the preview's place could not be found"
set -- $fitted
click IDC_TOOLBAR_SIZE_IMAGE
wait_shown "\"01:01\" did not show p1 larger than fitted ($fitted)" "\$1 >= $1 && \$2 >= $2 && \$1 + \$2 > $1 + $2 + 20" covered
actual=$size
set -- $fitted
click IDC_TOOLBAR_FIT_IMAGE
wait_shown "\"Fit\" did not fit p1 again ($fitted before)" "\$1 == $1 && \$2 == $2"
# "Next" shows p2 in place of p1, "Prev" p1 again: the middle of the
# preview, which no line of text reaches, against the fitted p1's.
preview_below_tab || fail "the preview went"
middle() { convert "$1" -gravity center -crop 80x80+0+0 +repage "$2"; }
middle "$work/preview.png" "$work/p1-middle.png"
# wait_middle WHAT CONDITION: waits until the root mean square difference
# $1 of the preview's middle from p1's meets CONDITION.
middle_meets() {
  same_place "$work/now.png" && middle "$work/now.png" "$work/middle.png" &&
    d=$(compare -metric RMSE "$work/middle.png" "$work/p1-middle.png" null: 2>&1 | sed 's/.*(\(.*\)).*/\1/') &&
    echo "$d" | awk "{ exit !($1) }"
}
wait_middle() { holds middle_meets "$2" || fail "$1 (difference ${d:-none})"; }
click IDC_PHOTOFX_MOVE_NEXT
wait_middle "\"Next\" did not show p2" '$1 > 0.1'
click IDC_PHOTOFX_MOVE_PREV
wait_middle "\"Prev\" did not show p1 again" '$1 < 0.02'

# Outside the strip "Fit" asks first; Enter answers yes.
click IDC_EXPLORER_VIEW_MENU
wait_no_preview "\"View\" did not leave the strip a second time"
click IDC_TOOLBAR_FIT_IMAGE
wait_other "question for the strip"
xdotool key Return
wait_shown "yes to the question did not switch to the strip" '$1 > 100 && $2 > 100'
echo "p1 fitted $fitted, at 1:1 $actual"

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
stop_background_programs

user=$(find "$XDG_DATA_HOME" -path '*UserData*' -name lumira.ini | head -n 1)
[ -n "$user" ] || fail "no user settings were written"
mode=$(crudini --get "$user" ExplorerTab Mode 2>/dev/null)
[ -n "$mode" ] || fail "the tab's mode was not kept"
# Every folder the explorer went to joined the work history, B among them.
work_history=$(crudini --get --format=lines "$user" WorkHistory 2>/dev/null | tr -d '\r')
case "$work_history" in
*'photos\A\B'*) ;;
*) fail "the work history does not hold B: $work_history" ;;
esac
# The explorer's start folder is a program setting ("Path"/"Explorer").
settings=$(grep -rl '^Explorer=' "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" 2>/dev/null | head -n 1)
path=$(crudini --get "${settings:-/dev/null}" Path Explorer 2>/dev/null)
case "$path" in
*photos\\A\\ | *photos\\A) ;;
*) fail "the explorer's folder was kept as \"$path\", not A" ;;
esac

echo "the photo tab goes back, forward and up, sizes the tiles, switches the strip and fits the photo"
exit 0
