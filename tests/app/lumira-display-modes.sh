#!/bin/sh
# The full-screen display modes travel through the options unchanged: with
# "Setup"/"DDExclSurfaceWidth" 800 in the program's settings, File > Options
# opened and closed with OK, and SIGTERM, the settings still hold 800.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb crudini timeout xdotool import convert -- "$@"

program_home photos
convert -size 320x240 plasma:fractal "$work/photos/p1.jpg"
settings="$XDG_DATA_HOME/lumira/common/Tavik/C_app/lumira.ini"
mkdir -p "$(dirname "$settings")"
crudini --set "$settings" Setup DDExclSurfaceWidth 800

start_program -x "$work/photos/p1.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$main")"
open_options
options_focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$options" ]; }
holds options_focused || fail "the options did not get the keyboard focus"
# Return presses the sheet's default button, OK.
xdotool key Return
wait_no_other "options, after OK,"
end_by_sigterm
width=$(crudini --get "$settings" Setup DDExclSurfaceWidth 2>/dev/null) || fail "the settings lost the width"
[ "$width" = 800 ] || fail "Setup/DDExclSurfaceWidth is $width after the options, not 800"
echo "the display mode's width 800 came back through the options"
exit 0
