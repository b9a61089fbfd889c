#!/bin/sh
# The menu bar's keys on a virtual X server: the bar shows Security and
# Services beside the other menus; Alt+F opens the File menu and Escape
# closes it; Alt+F then O, the letter "Options" underlines, opens the
# options; a click on Security or Services opens its menu, Escape closes
# it. Every wait polls a condition with a bound.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb timeout xdotool import convert -- "$@"

program_home photos
for i in 1 2 3; do convert -size 320x240 plasma:fractal "$work/photos/p$i.jpg"; done

light_pixels() {  # left, top, width, height
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop "${3}x${4}+$1+$2" +repage -colorspace Gray -threshold 75% \
    -format "%[fx:round(mean*w*h)]" info:
}
start_program -x "$work/photos/p1.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$main")"
wait_idle

# ---- Security and Services stand in the bar (342 to 476 pixels into it).
captions_shown() {
  missing=
  for b in 342:406 408:476; do
    n=$(light_pixels $((X + 90 + ${b%:*})) $((Y + 1)) $((${b#*:} - ${b%:*})) 18)
    [ "$n" -ge 15 ] || missing="$missing $b:$n"
  done
  [ -z "$missing" ]
}
holds captions_shown || fail "the bar shows no Security or Services caption:$missing"

# alt_f: gives the main window the keys and types Alt+F until a menu shows
# (keys typed while the window still takes the focus in are lost).
focus_and_alt_f() {
  xdotool windowfocus --sync "$main" 2>/dev/null || true
  xdotool key alt+f
}
alt_f() { again_at_rest "Alt+F to open a menu" any_other focus_and_alt_f; }

# ---- Alt+F, Escape.
alt_f
xdotool key Escape
wait_no_other "File menu, after Escape,"

# ---- Alt+F, O: the options.
alt_f
xdotool key o
holds titled_like 'Options*' || fail "Alt+F, O opened no options"
options=$dialog
xdotool windowfocus --sync "$options" 2>/dev/null || true
xdotool key Escape
wait_no_other "options, after Escape,"

# ---- Security and Services: a click opens each one's menu, Escape
# closes it.
open_menu 374 Security
xdotool key Escape
wait_no_other "Security menu, after Escape,"
open_menu 442 Services
xdotool key Escape
wait_no_other "Services menu, after Escape,"

end_by_sigterm
echo "Security and Services in the bar and their menus; Alt+F, Escape; Alt+F, O opens the options"
exit 0
