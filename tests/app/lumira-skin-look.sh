#!/bin/sh
# The default skin's look on a virtual X server of 1600 x 1000: screenshots
# of the main window on a folder of photos, of the explorer's context menu,
# of the navigator with each topic open, of a message box and of the
# options dialog, kept in the artefact folder. Each fails the test when it
# holds a region of the classic system grey larger than 200 pixels; the
# photo buttons, the navigator's topic buttons and the push buttons of the
# message box and the options fail it when their face is one flat colour,
# the explorer's context menu when it does not take the skin's menu colour.
# Usage: lumira-skin-look.sh <program> <artefact folder>
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"
artefacts="$2"
xvfb_screen=1600x1000x24

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb timeout xdotool import convert identify /usr/bin/python3 -- "$@"
/usr/bin/python3 -c 'import numpy' 2>/dev/null || { echo "skipped: python3-numpy is not installed"; exit 77; }
check="/usr/bin/python3 $(dirname "$0")/skin-look.py"

program_home home/.config/Lumira photos
mkdir -p "$artefacts"
for i in 1 2 3 4 5 6 7 8 9 10 11 12; do convert -size 320x240 plasma:fractal "$work/photos/p$i.jpg"; done

shot() { import -window root "$artefacts/$1.png"; }
colours() {  # left, top, width, height from X, Y
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop "${3}x${4}+$((X + $1))+$((Y + $2))" +repage -format "%k" info:
}
thumbnails_shown() { count=$(colours 300 134 $((WIDTH - 320)) $((HEIGHT - foot - 148))) && [ "$count" -ge 3000 ]; }
wait_thumbnails() { holds thumbnails_shown || fail "no thumbnails appeared ($count colours)"; }
# wait_still [WIDTH HEIGHT LEFT TOP]: waits until two screenshots in a
# row show the same, after whatever the last step drew. With a rectangle
# only that part of the screen counts: the scan indicator may turn for as
# long as it likes.
still_now() {
  import -window root "$work/b.png"
  # shellcheck disable=SC2086 # the crop is several words or none
  [ "$(convert "$work/a.png" "$work/b.png" $region -metric AE -compare -format "%[distortion]" info: 2>/dev/null)" = 0 ] &&
    return 0
  mv "$work/b.png" "$work/a.png"
  return 1
}
wait_still() {
  region=${1:+-crop ${1}x${2}+${3}+${4} +repage}
  import -window root "$work/a.png"
  wait_until "the screen to stand still" still_now
}
# The program's other windows, but the main window's decoration layer.
others() {
  for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    [ "$w" = "$main" ] || [ "$(xdotool getwindowname "$w" 2>/dev/null)" = RVLayeredWindow ] || echo "$w"
  done
}
# The largest other window of the program; windows smaller than 30,000
# pixels (tooltips, short popup menus) do not count, nor does the veil that
# darkens the main window behind a dialog (nine tenths of the main window's
# size or more).
largest_other() {
  other=$(for w in $(others); do
    eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null)"
    [ $((WIDTH * HEIGHT)) -ge 30000 ] && [ $((WIDTH * HEIGHT * 10)) -lt $((MAIN_WIDTH * MAIN_HEIGHT * 9)) ] &&
      echo "$((WIDTH * HEIGHT)) $w"
  done | sort -n | tail -n 1 | cut -d' ' -f2)
  [ -n "$other" ]
}
wait_other() {
  eval "$(xdotool getwindowgeometry --shell "$main" 2>/dev/null | sed 's/^/MAIN_/')"
  holds largest_other || fail "no $1 appeared"
}
screen_differs() {
  import -window root "$work/now.png" &&
    [ "$(compare -metric AE "$1" "$work/now.png" null: 2>&1 | cut -d' ' -f1)" != 0 ]
}
main_geometry() { eval "$(xdotool getwindowgeometry --shell "$main")"; }
# A window not yet painted is one colour (black); its texts and buttons
# bring more. The window's geometry in X, Y, WIDTH, HEIGHT.
# With a count, that many colours at least.
colours_at_least() { count=$(colours 0 0 "$WIDTH" "$HEIGHT") && [ "$count" -ge "$1" ]; }
wait_painted() { holds colours_at_least "${2:-10}" || fail "the $1 was not painted ($count colours)"; }
failed=0
grey() {  # shot name, then the rectangle on the screen
  $check grey "$artefacts/$1.png" "$2" "$3" "$4" "$5" || failed=1
}

start_program -x "$work/photos/p1.jpg"
main=$window
main_geometry
wait_thumbnails
# The navigator's titles slide into place after the start.
wait_still 150 $((HEIGHT - foot - 145)) $((X + 10)) $((Y + 135))
wait_still
shot main
grey main "$X" "$Y" "$WIDTH" "$HEIGHT"
# The photo buttons of the layout: 96 x 22 from 10, 26 in steps of 102.
faces=""
n=0
for name in Export Print Burn Slideshow Online Print-service Expert; do
  faces="$faces $name $((X + 10 + 102 * n)) $((Y + 26)) 96 22"
  n=$((n + 1))
done
# The navigator's titles are 24 pixels high and 2 apart in its 260-pixel
# column, which starts 10 pixels in and 135 down (under the photo tab) and ends 10 above the
# status row: the open folder topic's at the top, the closed ones
# stacked at the bottom.
faces="$faces topic-Folder $((X + 10)) $((Y + 135)) 150 24"
n=1
for name in Photos Calendar Categories; do
  faces="$faces topic-$name $((X + 10)) $((Y + HEIGHT - foot - 10 - (4 - n) * 26 + 2)) 150 24"
  n=$((n + 1))
done
# shellcheck disable=SC2086 # the list is several words
$check face "$artefacts/main.png" $faces || failed=1

# The explorer's context menu on the first photo wears the skin's menu
# look: most of it is the skin's menu colour, none of it the classic grey.
xdotool mousemove $((X + 310)) $((Y + 178)) click 1
point_and_click $((X + 310)) $((Y + 178)) 3
wait_other "context menu"
wait_still
shot context-menu
eval "$(xdotool getwindowgeometry --shell "$other")"
grey context-menu "$X" "$Y" "$WIDTH" "$HEIGHT"
most=$(convert "$artefacts/context-menu.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -format %c histogram:info: |
  sort -rn | head -n 1 | sed 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/')
[ "$most" = "34,37,43" ] || { echo "the context menu's main colour is $most, not the skin's menu colour"; failed=1; }
xdotool key Escape
wait_no_other "context menu"
main_geometry
wait_still

# From the folder topic open: Categories (the last title), then Calendar,
# Photos & Videos and Folder, each then above the open topic.
for topic in categories:$((HEIGHT - foot - 22)) calendar:$((135 + 2 * 26 + 12)) photos:$((135 + 26 + 12)) folder:$((135 + 12)); do
  import -window root "$work/before-topic.png"
  xdotool mousemove $((X + 60)) $((Y + ${topic#*:})) click 1
  wait_until "the title of the topic ${topic%%:*} to open it" screen_differs "$work/before-topic.png"
  wait_still
  shot "topic-${topic%%:*}"
  grey "topic-${topic%%:*}" "$X" "$Y" "$WIDTH" "$HEIGHT"
done

# A message box: Copy with no photo selected asks for a selection.
main_geometry
xdotool mousemove $((X + 900)) $((Y + 600)) click 1
import -window root "$work/before-box.png"
xdotool key ctrl+c
wait_other "message box"
eval "$(xdotool getwindowgeometry --shell "$other")"
wait_painted "message box"
# The box's window may be listed before it is on the screen: the colours
# counted were then those beneath it, and it comes up black, to be painted
# later (over a veil that is still blending in, up to a few seconds in this
# build). It counts as painted once its place differs from the screen
# before it and is no longer mostly black.
convert "$work/before-box.png" -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$work/before-box-region.png"
black= changed=
box_painted() {
  import -window root "$work/screen.png" &&
    convert "$work/screen.png" -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$work/box-region.png" &&
    black=$(convert "$work/box-region.png" -fill white +opaque black -format '%[fx:round(100*(1-mean))]' info:) &&
    changed=$(compare -metric AE "$work/before-box-region.png" "$work/box-region.png" null: 2>&1 | cut -d' ' -f1) &&
    [ "$black" -lt 50 ] && [ "${changed%.*}" -ge $((WIDTH * HEIGHT / 5)) ]
}
holds box_painted || fail "the message box was not painted ($black % black, $changed pixels changed)"
wait_still
shot message-box
grey message-box "$X" "$Y" "$WIDTH" "$HEIGHT"
# Its one button, 94 x 22 in the bottom right corner; the strip checked
# lies inside the focus frame of the default button.
$check face "$artefacts/message-box.png" OK $((X + WIDTH - 101 + 3)) $((Y + HEIGHT - 29 + 3)) 88 16 || failed=1
xdotool windowfocus --sync "$other" 2>/dev/null
xdotool key Return
wait_no_other "message box"
xdotool windowfocus --sync "$main" 2>/dev/null
wait_still
main_geometry

# The options dialog from the File menu, the first item.
open_options
other=$options
eval "$(xdotool getwindowgeometry --shell "$other")"
wait_painted options
wait_still
# The sheet may have moved to its place after it was first shown, and
# comes up over the main window's veil, which may hold its first paint
# back: its texts bring many colours.
eval "$(xdotool getwindowgeometry --shell "$other")"
wait_painted options 100
wait_still
# OK, Cancel and Apply: 74 x 24, 80 apart, in the row 30 pixels above the
# bottom, the last ending 6 pixels in from the right edge. Under load the
# sheet paints its frame and tabs first and its page and buttons seconds
# later, behind the veil that is still blending in: the shot is taken
# again until the buttons are there.
option_buttons() {
  $check face "$artefacts/options.png" OK $((X + WIDTH - 240)) $((Y + HEIGHT - 30)) 74 24 \
    Cancel $((X + WIDTH - 160)) $((Y + HEIGHT - 30)) 74 24 Apply $((X + WIDTH - 80)) $((Y + HEIGHT - 30)) 74 24
}
options_buttons_shown() { shot options && option_buttons >/dev/null 2>&1; }
holds options_buttons_shown || true
grey options "$X" "$Y" "$WIDTH" "$HEIGHT"
option_buttons || failed=1
# The sheet is modal and takes no synthetic click on Cancel here, so the
# run ends hard; nothing of it is checked after this.
kill -9 "$pid"
wait "$pid" 2>/dev/null
[ "$failed" -eq 0 ] || fail "the screenshots in $artefacts show the classic system look"
echo "no classic system look in the screenshots in $artefacts"
exit 0
