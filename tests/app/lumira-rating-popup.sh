#!/bin/sh
# The rating popup over a thumbnail, on a virtual X server: with Window >
# "Show evaluation dialog" on, the pointer resting in the band at the
# bottom left of photo P's tile opens the five stars there; a click on the
# fourth gives P rating 4, byte value 204 in the catalogue (read with
# isql-fb once the program ended).
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

xvfb_screen=1280x1000x24
. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb crudini timeout xdotool import convert isql-fb -- "$@"

program_home photos/sub
convert -size 640x480 -seed 7 plasma:fractal "$work/photos/P.jpg"
convert -size 640x480 -seed 9 plasma:fractal "$work/photos/Q.jpg"
cp "$work/photos/Q.jpg" "$work/photos/sub/S.jpg"

start_program -x "$work/photos/P.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_idle
# Window is the menu bar's fourth menu; "Show evaluation dialog" its fifth
# entry, 74 pixels below the bar.
open_menu 292 "Window"
point_and_click $((X + 340)) $((Y + 83))
wait_no_other "Window menu"
# popup: the program's visible 102 x 20 window, or nothing.
popup() {
  for w in $(others); do
    eval "$(xdotool getwindowgeometry --shell "$w" | sed 's/^/P/')"
    [ "$PWIDTH" -eq 102 ] && [ "$PHEIGHT" -eq 20 ] && echo "$w" && return
  done
}
# The tiles are "sub", P and Q; P's band lies 266 pixels below the
# window's top, from 381 pixels right of its left edge. The popup opens
# once the pointer moved and rests there: the pointer moves in again
# while none came within a few seconds of its last rest (a tile still
# being laid out when the pointer came takes no hover).
popup_shown() { [ -n "$(popup)" ]; }
popup_after_rest() {
  popup_shown && return 0
  xdotool mousemove --sync $((X + 410)) $((Y + 262))
  xdotool mousemove --sync $((X + 418)) $((Y + 266))
  holds_within 5 popup_shown
}
wait_until "the pointer resting on P's band to open the rating popup" popup_after_rest
# The fourth star: 70 pixels into the popup.
star=$(popup)
eval "$(xdotool getwindowgeometry --shell "$star" | sed 's/^/P/')"
point_and_click $((PX + 70)) $((PY + 10))
xdotool mousemove $((X + 700)) $((Y + 600))
wait_no_other "rating popup"

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
stop_background_programs
database=$(find "$XDG_DATA_HOME" -name tavik.fdb | head -n 1)
[ -n "$database" ] || fail "no database was made"
rating=$(env -u FIREBIRD isql-fb -q -user SYSDBA "$database" <<'SQL' | tr -d ' ' | grep -E '^[0-9]+$'
SELECT f.C_UserRating FROM T_Files f JOIN T_Filename n ON n.C_FilenameID = f.C_RefFilenameID WHERE n.C_Filename = 'P.jpg';
SQL
)
[ "$rating" = 204 ] || fail "the fourth star of the popup gave P the rating ${rating:-none} instead of 204"
echo "The popup's fourth star gave P 204 in the catalogue"
exit 0
