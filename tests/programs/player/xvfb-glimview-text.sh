#!/bin/sh
# The player program on a virtual X server shows a page of text elements:
# the plain title and the rich paragraph are drawn inside their boxes (the
# pixels there differ from the white page), the red run is red, and the
# page around them stays white; the down arrow of a scroll bar moves its
# text. Exits 77 (skipped) when the server, the
# tools or the DejaVu Sans font are missing.
set -u
glimview="$1"
make_show="$2"
golden="$3"

lumira_script="$0"
. "$(dirname "$0")/../../support/xvfb-demo.sh"

show=$("$make_show" "$work" text) || { echo "DejaVu Sans is not installed"; exit 77; }
HOME="$work" XDG_CONFIG_HOME="$work/.config" XDG_DATA_HOME="$work/.local/share" \
  LUMIRA_DISPLAY=sdl ASAN_OPTIONS=detect_leaks=0 \
  "$glimview" "$show" >"$work/out" 2>"$work/err" &
demo_pid=$!

# Pixels of a W×H box at X,Y of the shot that are not white.
ink() {
  convert "$1" -crop "$2x$3+$4+$5" +repage "$work/box.png"
  convert -size "$2x$3" xc:white "$work/white.png"
  compare -metric AE "$work/box.png" "$work/white.png" null: 2>&1 | cut -d' ' -f1
}

# The 640 × 480 window is centred on the 800 × 600 screen: the page's
# origin lies at (80, 60).
shot_shown "$work/text.png"
[ "$(pixel "$work/text.png" 700 520)" = "255,255,255" ] || fail "the page is not white: $(pixel "$work/text.png" 700 520)"
title=$(ink "$work/text.png" 576 60 112 84)
[ "${title%.*}" -gt 400 ] || fail "the title box holds $title text pixels"
rich=$(ink "$work/text.png" 380 340 112 170)
[ "${rich%.*}" -gt 2000 ] || fail "the rich text box holds $rich text pixels"
outside=$(ink "$work/text.png" 220 230 500 310)
[ "${outside%.*}" -eq 0 ] || fail "$outside pixels drawn outside the text boxes"
red=$(convert "$work/text.png" -crop 380x80+112+170 +repage -fx "r>0.6&&g<0.25&&b<0.25" -format "%[fx:mean*w*h]" info:)
[ "${red%.*}" -gt 300 ] || fail "the red run has $red red pixels"

# The window shows the frame the headless test checks in.
convert "$work/text.png" -crop 640x480+80+60 +repage "$work/window.png"
differ=$(compare -metric AE "$work/window.png" "$golden" null: 2>&1 | cut -d' ' -f1)
[ "${differ%.*}" -le 40 ] || fail "$differ pixels of the window differ from the golden frame"

# The down arrow of the third text's scroll bar moves its lines up.
xdotool mousemove 680 282 click 1
shot_changed "the scroll bar's arrow did not move the text" "$work/text.png" "$work/scrolled.png"

xdotool key Escape
within sh -c "! kill -0 $demo_pid 2>/dev/null" || fail "Escape did not end the program"
wait "$demo_pid"
code=$?
demo_pid=""
[ "$code" -eq 0 ] || fail "the program ended with $code"
echo "glimview: text page drawn inside its boxes, Escape: passed"
