#!/bin/sh
# The main window's menu bar on a virtual X server, without a window
# manager: its five buttons show their captions; File > Options opens the
# options, which get the keyboard (Escape closes them and the main window
# has the keys again); and SIGTERM while the options are open ends the
# program with 0, its settings saved.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"
shot="${2:-}"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb timeout xdotool import convert -- "$@"

program_home photos
for i in 1 2 3; do convert -size 320x240 plasma:fractal "$work/photos/p$i.jpg"; done

# The bar lies in the caption row, 90 pixels into the window; its buttons
# (File, Edit, Database, Window, Help) at these places within it.
buttons="0:50 52:102 104:174 176:240 242:292"
# Light pixels (the captions' colour, 232,234,239) in a region of the screen.
light_pixels() {  # left, top, width, height
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop "${3}x${4}+$1+$2" +repage -colorspace Gray -threshold 75% \
    -format "%[fx:round(mean*w*h)]" info:
}
start_program -x "$work/photos/p1.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$main")"

# ---- the captions: each button's region holds light text pixels.
captions_shown() {
  missing=
  for b in $buttons; do
    left=${b%:*}
    right=${b#*:}
    n=$(light_pixels $((X + 90 + left)) $((Y + 1)) $((right - left)) 18)
    [ "$n" -ge 15 ] || missing="$missing $left-$right:$n"
  done
  [ -z "$missing" ]
}
holds captions_shown || fail "menu bar buttons without a caption (left-right:light pixels):$missing"
[ -n "$shot" ] && cp "$work/screen.png" "$shot"

# ---- File > Options gets the keys; Escape closes it and gives them back.
open_options
focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
holds focused "$options" || fail "the options did not get the keyboard focus"
xdotool key Escape
wait_no_other "options, after Escape,"
holds focused "$main"
f=$(xdotool getwindowfocus 2>/dev/null); [ "$f" = "$main" ] || fail "the main window did not get the keyboard back (focus $f, main $main, options $options)"

# ---- SIGTERM while the options are open.
open_options
settings="$XDG_DATA_HOME/lumira/common/Tavik/C_app/lumira.ini"
rm -f "$settings"
kill -TERM "$pid"
holds gone "$pid" || fail "the program did not end after SIGTERM with the options open"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || fail "SIGTERM with the options open ended the program with $status"
grep -q '^Minimode=' "$settings" 2>/dev/null || fail "the settings were not saved at the end"

echo "menu bar captions; the options get the keys; SIGTERM ends a modal dialog's program"
exit 0
