#!/bin/sh
# The second skin and the window options on a virtual X server: a folder
# named on the command line is shown; Window > "Always on top" puts the
# main window above the others (_NET_WM_STATE_ABOVE); File > "Change skin"
# > "Bright" makes the window again with the light skin (its caption row
# turns light), the user settings name that skin, and a restart keeps it.
# Usage: lumira-skin-switch.sh <program> [screenshot]
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"
shot="${2:-}"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb timeout xdotool xprop crudini import convert -- "$@"

program_home photos
export LUMIRA_DEBUG=1
for i in 1 2 3; do convert -size 320x240 plasma:fractal "$work/photos/p$i.jpg"; done

# The main window of the program (its X window is made anew when it
# changes its layer or its skin), in $main with its geometry.
find_main() {
  find_main_window
  main=$window
  [ -n "$main" ] || fail "no main window within $screen_wait s ($1)"
  eval "$(xdotool getwindowgeometry --shell "$main")"
}
# The mean grey (0-100) of the caption row left of the menu bar.
caption_mean() {
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop "80x16+$((X + 4))+$((Y + 2))" +repage -colorspace Gray -format "%[fx:round(mean*100)]" info:
}
user_settings() { grep -rl "Skin-Path" "$XDG_DATA_HOME" 2>/dev/null | head -n 1; }

# ---- a folder argument shows the folder.
start_program "$work/photos"
find_main "the first start"
wait_logged "a path of the command line is shown: " || fail "the folder of the command line was not shown"
wait_area_colours 300 134 $((WIDTH - 320)) $((HEIGHT - foot - 148)) 2000 1000000 ||
  fail "the folder of the command line showed no thumbnails ($count colours)"
dark=$(caption_mean)
# The desktop shows the program's own 48 x 48 icon for the window.
xprop -id "$main" _NET_WM_ICON 2>/dev/null | grep -q "Icon (48 x 48)" ||
  fail "the main window has no 48 x 48 icon ($(xprop -id "$main" _NET_WM_ICON 2>&1 | head -c 120))"

# ---- Window > "Always on top": the last entry but one.
open_menu 296 Window
xdotool key --delay 150 Down Up Up Return
above() {
  find_main "after Always on top"
  xprop -id "$main" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_ABOVE
}
holds above || fail "Always on top: the window is not above ($(xprop -id "$main" _NET_WM_STATE 2>&1))"

# ---- File > "Change skin" > "Bright" (the skins by name: Bright first);
# "Change skin" stands above "Exit", the last entry, and Return opens it.
open_menu 115 File
xdotool key --delay 150 Down Up Up Return Down Return
wait_other "switch message"
xdotool key Return
turned_light() {
  find_main "after the skin switch"
  bright=$(caption_mean)
  [ "$bright" -gt $((dark + 30)) ]
}
holds turned_light || fail "the caption row did not turn light after the switch ($dark, then $bright)"
# The window made again shows the folder it showed.
wait_area_colours 300 134 $((WIDTH - 320)) $((HEIGHT - foot - 148)) 2000 1000000 ||
  fail "the light window showed no thumbnails ($count colours)"
# The folder tree paints last: the screenshot waits for its light ground.
tree_light() {
  import -window root "$work/screen.png" &&
    [ "$(convert "$work/screen.png" -crop "200x150+$((X + 20))+$((Y + 250))" +repage -colorspace Gray \
      -format "%[fx:round(mean*100)]" info:)" -ge 60 ]
}
holds tree_light || fail "the light window's folder tree was not painted"
[ -n "$shot" ] && cp "$work/screen.png" "$shot"
settings=$(user_settings)
[ -n "$settings" ] || fail "no user settings name a skin"
crudini --get "$settings" Path Skin-Path | grep -q 'Bright' || fail "Skin-Path is $(crudini --get "$settings" Path Skin-Path)"
quit

# ---- a restart keeps the skin.
start_program
light_again() {
  find_main "the restart"
  again=$(caption_mean)
  [ "$again" -gt $((dark + 30)) ]
}
holds light_again || fail "the restart lost the light skin ($dark, then $again)"
quit
echo "folder argument shown; always on top; switched from $dark to $bright grey, kept after a restart ($again)"
exit 0
