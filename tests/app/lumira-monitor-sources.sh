#!/bin/sh
# The video monitor's extended panel on a virtual X server: photo P opened
# from the explorer and the monitor key (V) show the compact monitor; the
# handle in the middle of its bottom edge opens the panel below the frame
# (the window grows by its 168 rows) with the source labels, the visual
# preset and the slides' time showing text;
# source A's AVI button opens the video dialog and Cancel (Escape) closes
# it; A's streaming button opens the streaming dialog, whose OK makes A an
# Internet stream; A's effect button then opens the effect dialog, closed
# with Cancel; a right click on A's label opens A's stream settings; B's
# label opens B's source menu, whose "AVI file" opens the video dialog;
# the zoom menu beside them zooms the picture to 1:1 and fits it again;
# A's slideshow button opens the slideshow dialog, whose OK makes A a
# slideshow, so that a right click on A's label opens that dialog again;
# B's visualisation button makes B the visualisation, whose settings a
# right click on B's label opens; the source label's menu entry "Video
# file" asks for a film (made by ffmpeg), which then plays in the monitor
# in place of P; the handle closes the panel again.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

xvfb_screen=1280x1000x24
. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb timeout xdotool import convert compare ffmpeg -- "$@"

program_home photos
# The program's log tells what "Go to track" did.
export LUMIRA_DEBUG=1
convert -size 800x600 -seed 11 plasma:fractal "$work/photos/P.jpg"
ffmpeg -v error -f lavfi -i testsrc=rate=25:size=320x240 -frames:v 250 -c:v mjpeg -y "$work/film.avi" ||
  fail "ffmpeg made no film"

start_program -x "$work/photos/P.jpg"
main=$window
wait_idle

main_layout
wait_tiles 1 '$2 >= 60 && $3 >= 60'
open_tile $(tiles | sed -n 1p)
wait_preview P

show_monitor
[ "$WIDTH" -eq 416 ] && [ "$HEIGHT" -eq 342 ] || fail "the compact monitor is $WIDTH x $HEIGHT, not 416 x 342"

# wait_height H WHAT: waits for the monitor to be H rows high.
height_is() {
  eval "$(xdotool getwindowgeometry --shell "$monitor")"
  [ "$HEIGHT" -eq "$1" ]
}
wait_height() { holds height_is "$1" || fail "$2 left the monitor $HEIGHT rows high, not $1"; }
# menu_from X Y WHAT: a click at X, Y of the monitor opens a menu (in
# $popup), drawn before its rows are chosen.
new_popup() {
  popup=$(others | sort | comm -13 "$work/others.txt" - | head -n 1)
  [ -n "$popup" ]
}
menu_from() {
  others | sort >"$work/others.txt"
  point_and_click $((mx + $1)) $((my + $2))
  wait_until "$3 to open its menu" new_popup
  wait_drawn "$popup" "the menu of $3"
}
# dialog_from X Y PATTERN WHAT [BUTTON]: a click (of BUTTON, else the left
# one) at X, Y of the monitor opens a window whose title matches PATTERN
# (in $dialog); with BUTTON "menu" the left click opens a menu first,
# whose second row is taken.
dialog_from() {
  case "${5:-1}" in
    menu)
      menu_from "$1" "$2" "$4"
      xdotool key --delay 150 Down Down Return ;;
    *) point_and_click $((mx + $1)) $((my + $2)) "${5:-1}" ;;
  esac
  wait_title_like "$3" "$4"
}
# close_with KEY WHAT: KEY on the dialog ($dialog) closes it.
dialog_closed() {
  ! xdotool getwindowname "$dialog" >/dev/null 2>&1 || [ -z "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep "^$dialog\$")" ]
}
close_with() {
  xdotool windowactivate --sync "$dialog" 2>/dev/null || xdotool windowfocus "$dialog" 2>/dev/null
  xdotool key "$1"
  holds dialog_closed || fail "$1 did not close the $2"
}
# label_lit LEFT TOP [WIDTH]: the label at LEFT, TOP of the monitor (WIDTH,
# else 76, x 18) holds light text: some of its pixels are brighter than
# the panel.
label_lit() {
  import -window root "$work/screen.png" 2>/dev/null
  convert "$work/screen.png" -crop "${3:-76}x18+$((mx + $1))+$((my + $2))" +repage -colorspace Gray \
    -format '%[fx:maxima]' info: 2>/dev/null
}

# The handle: the grip in the middle of the bottom edge.
point_and_click $((mx + 208)) $((my + 338))
wait_height 510 "the handle"
# The grown window is painted a moment later.
label_a_lit() {
  lit=$(label_lit 8 351)
  awk -v l="${lit:-0}" 'BEGIN { exit !(l > 0.6) }'
}
holds label_a_lit || fail "source A's label shows no text (brightest $lit)"

# The preset row names the engine's setup and the last row the slides'
# time ("7 s").
for place in "8 447 104 the visual preset" "356 479 52 the slides' time"; do
  set -- $place
  lit=$(label_lit "$1" "$2" "$3")
  shift 3
  awk -v l="${lit:-0}" 'BEGIN { exit !(l > 0.6) }' || fail "the label of $* shows no text (brightest $lit)"
done

# The zoom menu beside the sources: "1:1" shows P's middle at its own
# size, so the picture no longer matches P scaled to the interior; "Fit
# to screen" brings the whole of P back.
rmse() { compare -metric RMSE "$1" "$2" null: 2>&1 | sed 's/.*(\(.*\)).*/\1/'; }
convert "$work/photos/P.jpg" -resize '400x300!' "$work/fitted.png"
# wait_picture WHAT TEST: waits for the interior's RMSE against P (d) to
# pass the awk TEST.
picture_passes() {
  import -window root "$work/screen.png" 2>/dev/null
  convert "$work/screen.png" -crop "400x300+$((mx + 8))+$((my + 34))" +repage "$work/shown.png"
  difference=$(rmse "$work/shown.png" "$work/fitted.png")
  awk -v d="${difference:-0}" "BEGIN { exit !($1) }"
}
wait_picture() { holds picture_passes "$2" || fail "$1 left the picture at RMSE $difference from P"; }
# zoom_to DY WHAT TEST: a click on the zoom menu's row DY rows below the
# button's centre (the menu opens centred on it), then wait_picture.
zoom_to() {
  menu_from 296 360 "the zoom button"
  point_and_click $((mx + 276)) $((my + 360 + $1))
  wait_picture "$2" "$3"
}
wait_picture "the monitor" 'd < 0.05'
zoom_to 19 '"1:1" in the zoom menu' 'd > 0.08'
zoom_to 57 '"Fit to screen" in the zoom menu' 'd < 0.05'

# Source A's AVI button: the video dialog; Cancel leaves A empty.
dialog_from 128 360 'Video dialog*' "source A's AVI button"
close_with Escape "video dialog"

# Source A's streaming button: its address and OK make A a stream.
dialog_from 184 360 'Configure Internet Video Streaming' "source A's streaming button"
xdotool type --delay 20 "http://127.0.0.1:9/none"
close_with Return "streaming dialog"

# Source A's effect button: the effect dialog of A's clip.
dialog_from 156 360 'Video effects' "source A's effect button"
close_with Escape "effect dialog"

# A right click on source A's label: the settings of its type, a stream.
dialog_from 60 360 'Configure Internet Video Streaming' "a right click on source A's label" 3
close_with Escape "streaming dialog of A's label"

# A click on source B's label: its source menu, whose "AVI file" opens
# the video dialog.
dialog_from 60 392 'Video dialog*' "\"AVI file\" in source B's menu" menu
close_with Escape "video dialog of B"

# Source A's slideshow button: the slideshow dialog, whose OK with a
# picture makes A a slideshow; a right click on A's label then opens the
# settings of that type, the slideshow dialog again.
dialog_from 268 360 'Slideshow' "source A's slideshow button"
xdotool type --delay 20 'C:\pics\P.jpg'
close_with Return "slideshow dialog"
dialog_from 60 360 'Slideshow' "a right click on source A's slideshow label" 3
close_with Escape "slideshow dialog of A's label"

# Source B's visualisation button makes B the audio visualisation; a right
# click on B's label then opens the settings of that type, the visualiser's.
label_b() { import -window root "$work/screen.png" 2>/dev/null && convert "$work/screen.png" -crop "76x18+$((mx + 8))+$((my + 383))" +repage rgb:- | md5sum; }
label_b_changed() { [ "$(label_b)" != "$label_b_before" ]; }
label_b_before=$(label_b)
point_and_click $((mx + 100)) $((my + 392))
wait_until "source B's visualisation button to rename B's label" label_b_changed
dialog_from 60 392 'Visualizer' "a right click on source B's visualisation label" 3
close_with Escape "visualiser dialog of B's label"

# The source label below them: the engine's source menu, whose "Video
# file" asks for the file; the film then plays in the monitor in place of P.
dialog_from 40 424 'Load Video Setup' '"Video file" in the source menu' menu
xdotool type --delay 20 "C:$(printf '%s' "$work/film.avi" | tr / '\\')"
close_with Return "file dialog"
wait_picture '"Video file" with a film' 'd > 0.15'

# "Go to track" in the last row links the own setup with the album song
# that plays: none does, and the program says so.
point_and_click $((mx + 142)) $((my + 488))
wait_logged "VideoEngine: no playing album song to link the own setup with" ||
  fail '"Go to track" did not try to link the own setup with the playing song'
# Its message box: the window that is neither the monitor nor its console.
message_shown() {
  dialog=
  for w in $(others); do
    case "$(xdotool getwindowname "$w" 2>/dev/null)" in 'Slideshow monitor' | VidMonAVConsole) ;; *) dialog=$w ;; esac
  done
  [ -n "$dialog" ]
}
holds message_shown || fail '"Go to track" showed no message'
close_with Return "refused link's message"

# The handle again: the compact monitor.
point_and_click $((mx + 208)) $((my + 338))
wait_height 342 "the handle a second time"

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
echo "the handle opened the panel; its zoom menu zoomed the picture to 1:1 and back; the AVI, streaming, effect and slideshow buttons of source A, A's label, B's source menu and B's visualisation label opened their dialogs, which closed; the source menu's \"Video file\" played the chosen film; \"Go to track\" said no album song plays; the handle closed the panel"
exit 0
