#!/bin/sh
# The player program on a virtual X server lets the viewer type into a
# text field: a click puts the caret into the empty field, "abc" and
# Backspace are typed, a click beside it ends the typing, and the field
# then shows "ab" exactly as the fixed text "ab" beside it does. Exits 77
# (skipped) when the server, the tools or the DejaVu Sans font are missing.
set -u
glimview="$1"
make_show="$2"

lumira_script="$0"
. "$(dirname "$0")/../../support/xvfb-demo.sh"

show=$("$make_show" "$work" edit) || { echo "DejaVu Sans is not installed"; exit 77; }
HOME="$work" XDG_CONFIG_HOME="$work/.config" XDG_DATA_HOME="$work/.local/share" \
  LUMIRA_DISPLAY=sdl ASAN_OPTIONS=detect_leaks=0 \
  "$glimview" "$show" >"$work/out" 2>"$work/err" &
demo_pid=$!

# The 640 × 480 window is centred on the 800 × 600 screen: the page's
# origin lies at (80, 60), the field at (160, 120) and the fixed text at
# (400, 120), both 160 × 60.
box() { convert "$1" -crop "160x60+$2+120" +repage "$3"; }
# Pixels of the field that differ from the fixed text, in the newest shot.
field_differs() {
  shot "$work/now.png"
  box "$work/now.png" 160 "$work/field.png"
  box "$work/now.png" 400 "$work/fixed.png"
  compare -metric AE "$work/field.png" "$work/fixed.png" null: 2>&1 | cut -d' ' -f1
}
field_ink() {
  shot "$work/now.png"
  box "$work/now.png" 160 "$work/field.png"
  convert -size 160x60 xc:white "$work/white.png"
  compare -metric AE "$work/field.png" "$work/white.png" null: 2>&1 | cut -d' ' -f1
}
fixed_ink() {
  box "$work/shown.png" 400 "$work/fixed-shown.png"
  convert -size 160x60 xc:white "$work/white.png"
  compare -metric AE "$work/fixed-shown.png" "$work/white.png" null: 2>&1 | cut -d' ' -f1
}
shows_caret() { [ "$(field_ink)" -gt 0 ]; }
# "abc" and the caret hold clearly more ink than "ab" alone.
shows_abc() { [ "$(field_ink)" -gt $(($(fixed_ink) + 60)) ]; }
shows_ab() { [ "$(field_differs)" = "0" ]; }

shot_shown "$work/shown.png"
[ "$(field_ink)" = "0" ] || fail "the field is not empty at the start"
[ "$(field_differs)" -gt 100 ] || fail "the fixed text \"ab\" is not shown beside the field"

xdotool mousemove 180 150 click 1
wait_for "no caret came into the field after the click" shows_caret
xdotool key a b c
wait_for "the typed \"abc\" did not show in the field" shows_abc
xdotool key BackSpace
xdotool mousemove 600 500 click 1
wait_for "the field does not show \"ab\" after typing abc and Backspace ($(field_differs) pixels differ)" shows_ab

xdotool key Escape
within sh -c "! kill -0 $demo_pid 2>/dev/null" || fail "Escape did not end the program"
wait "$demo_pid"
code=$?
demo_pid=""
[ "$code" -eq 0 ] || fail "the program ended with $code"
echo "glimview: typed abc and Backspace into the field, it shows ab; Escape: passed"
