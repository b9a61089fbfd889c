#!/bin/sh
# The keys a desktop teaches, on a virtual X server and with no shortcut
# file: Backspace in the explorer goes up from a folder to the one holding
# it; in the optimise view Ctrl+Z after "Auto brightness" gives back the
# picture as it was (RMSE under 0.001 against a screenshot from before)
# and Ctrl+Shift+Z brings the brightening back; Enter ends a crop frame,
# whose orange handles then go while the picture stays clipped.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

xvfb_screen=1280x1000x24
. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb crudini timeout xdotool import convert compare -- "$@"

program_home photos/sub
# A grey ramp: brightening changes it, and it holds no orange of its own.
convert -size 640x480 gradient:gray35-gray80 -colorspace sRGB -type TrueColor "$work/photos/P.jpg"
convert -size 320x240 -seed 3 plasma:fractal "$work/photos/sub/S.jpg"
user_settings="$XDG_DATA_HOME/lumira/common/Tavik/C_app/UserData/lumira.ini"
crudini --set "$user_settings" Setup DestructiveVuvoFX 0

main_layout
. "$(dirname "$0")/../support/photo-preview.sh"
text_log
start_program -x "$work/photos/P.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_idle
# path_shot FILE: the folder's path above the list.
path_shot() { import -window root -crop "210x16+$((X + 230))+$((Y + 59))" +repage "$1"; }
# path_is SAME|OTHER REFERENCE: the path shows as REFERENCE, or differs
# from it.
path_is() {
  path_shot "$work/path.png" || return 1
  r=$(compare -metric AE "$2" "$work/path.png" null: 2>&1)
  if [ "$1" = SAME ]; then [ "$r" = 0 ]; else [ "$r" != 0 ]; fi
}

# tile N: double-clicks the Nth tile of the first row (120 pixels apart).
tile() { xdotool mousemove $((X + left + 57 + 120 * ($1 - 1))) $((Y + top + 57)) click --repeat 2 --delay 80 1; }
# Backspace: from "sub" back up to "photos", whose path then shows again.
# The folder comes first, P second; the list is clicked once its status
# line counts them (under load the first start holds the list back while
# the catalogue opens).
wait_until "the list to show \"sub\" and P" status_line_like "2 Files/Folders | *"
path_shot "$work/photos.png"
tile 1
wait_until "a double click on \"sub\" to open it" status_line_like "1 Files/Folders | *"
xdotool key BackSpace
wait_until "Backspace to go up from \"sub\"" status_line_like "2 Files/Folders | * | sub"
wait_until "the path above the list to be that of \"photos\" again" path_is SAME "$work/photos.png"

# The optimise view of P; its panel's "Basic functions" bar is blue where
# the explorer's tree is dark.
tile 2
wait_shown "$work/p0.png" '$1 > 270 && $1 > $2' "P"
# The middle of the view, well inside P (the optimise panel moves the view
# a few pixels to the right).
mid_x=$((shown_x + shown_w / 2 - 100)) mid_y=$((shown_y + shown_h / 2 - 75))
# P is shown: the program has drawn its answer to the double click, and
# takes the next click as it comes.
open_optimise_panel
# rmse A B: the normalised RMSE of two screenshots of the same size.
rmse() { compare -metric RMSE "$1" "$2" null: 2>&1 | sed 's/.*(\(.*\))/\1/'; }
view_shot() { import -window root -crop "200x150+${mid_x}+${mid_y}" +repage "$1"; }
# picture_meets REFERENCE TEST: the middle of the view holds still (alike
# in this shot and the last), shows P (not black) and its RMSE r against
# REFERENCE meets the awk TEST. wait_picture REFERENCE TEST WHAT waits for
# it.
picture_meets() {
  view_shot "$work/now.png"
  still=$(rmse "$work/last.png" "$work/now.png")
  r=$(rmse "$1" "$work/now.png")
  # While it draws anew the view may show black for a moment.
  mean=$(convert "$work/now.png" -format '%[fx:mean]' info:)
  awk -v s="$still" -v r="$r" -v m="$mean" "BEGIN { exit !(s < 0.001 && m > 0.1 && $2) }" && return 0
  mv "$work/now.png" "$work/last.png"
  return 1
}
wait_picture() {
  view_shot "$work/last.png"
  holds picture_meets "$1" "$2" || fail "$3 (RMSE $r)"
}
view_shot "$work/before.png"
wait_picture "$work/before.png" 'r < 1' "the optimise view did not settle"
cp "$work/now.png" "$work/before.png"
point_and_click $((X + 75)) $((Y + 243))
wait_picture "$work/before.png" 'r > 0.02' "\"Auto brightness\" did not change the picture"
cp "$work/now.png" "$work/bright.png"
xdotool mousemove $((mid_x + 100)) $((mid_y + 75))
xdotool key ctrl+z
wait_picture "$work/before.png" 'r < 0.001' "Ctrl+Z did not give back the picture"
xdotool key ctrl+shift+z
wait_picture "$work/bright.png" 'r < 0.01' "Ctrl+Shift+Z did not bring the brightening back"

# The crop: "Clipping", a drag over the middle, then Enter. orange counts
# the orange pixels of the hint's line over the picture (hint) or of the
# frame's handles below it (handles); P itself has none.
orange() {
  if [ "$1" = hint ]; then area="${shown_w}x40+${shown_x}+${shown_y}"; else
    area="${shown_w}x$((shown_h - 40))+${shown_x}+$((shown_y + 40))"; fi
  import -window root -crop "$area" +repage "$work/crop.png"
  convert "$work/crop.png" -depth 8 txt:- | awk -F'[()]' '/^[0-9]/ { print $2 }' |
    awk -F, '$1 > 230 && $2 > 100 && $2 < 200 && $3 < 60' | wc -l
}
orange_more_than() { [ "$(orange "$1")" -gt "$2" ]; }
orange_none() { [ "$(orange handles)" -eq 0 ]; }
point_and_click $((X + 125)) $((Y + 395))
wait_until "\"Clipping\" to show the hint to draw the rectangle" orange_more_than hint 20
x0=$((shown_x + shown_w / 4)) y0=$((shown_y + shown_h / 4))
drag $x0 $y0 $((x0 + shown_w / 2)) $((y0 + shown_h / 2))
wait_until "a drag to draw a crop frame" orange_more_than handles 20
view_shot "$work/framed.png"
xdotool key Return
holds orange_none || fail "Enter did not end the crop frame ($(orange handles) orange pixels left)"
r=$(rmse "$work/before.png" "$work/framed.png")
awk -v r="$r" 'BEGIN { exit !(r > 0.02) }' || fail "the picture was not clipped (RMSE $r)"

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
echo "Backspace went up, Ctrl+Z and Ctrl+Shift+Z undid and redid, Enter ended the crop"
exit 0
