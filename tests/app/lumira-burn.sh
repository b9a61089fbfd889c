#!/bin/sh
# A data disc on a virtual X server: five photos selected in the explorer,
# the Burn button, the data disc chosen in the burn-mode window and "Burn
# disc" pressed with the defaults in the burn window; the recorder is an
# image file ("Burn"/"ImageDrive"), which must then hold the five photos.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb timeout xdotool import convert xorriso -- "$@"

program_home photos
for i in 1 2 3 4 5; do convert -size 400x300 plasma:fractal "$work/photos/p$i.jpg"; done
image="$work/disc.iso"

main_layout
tile() { echo "$((X + left + 57 + 108 * $1)) $((Y + row_top + 63))"; }

# A first start makes the program's settings file; the recorder is named
# in it before the second.
start_program -x "$work/photos/p1.jpg"
sleep 3
wait_idle
kill -TERM "$pid"
finish_program SIGTERM
settings=$(find "$work/home" -name lumira.ini | head -n 1)
[ -n "$settings" ] || fail "the program made no settings file"
printf '\r\n[Burn]\r\nImageDrive=%s\r\n' "$image" >>"$settings"

start_program -x "$work/photos/p1.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$main")"
mx=$X my=$Y
sleep 5
wait_idle
# The five photos: the first row's four tiles and the first of the next.
eval "$(tile 0 | awk '{ print "ax=" $1 "; ay=" $2 }')"
xdotool mousemove "$ax" "$ay" click 1
wait_idle
for k in 1 2 3; do
  eval "$(tile $k | awk '{ print "tx=" $1 "; ty=" $2 }')"
  xdotool keydown ctrl mousemove "$tx" "$ty" click 1 keyup ctrl
  wait_idle
done
eval "$(tile 0 | awk '{ print "tx=" $1 "; ty=" $2 + 142 }')"
xdotool keydown ctrl mousemove "$tx" "$ty" click 1 keyup ctrl
wait_idle

# The Burn button of the main window's command bar.
xdotool mousemove $((mx + 262)) $((my + 37)) click 1
wait_named Burn "the Burn button"
xdotool windowfocus --sync "$named" 2>/dev/null || true
# A loaded machine paints the new window late.
sleep 3
import -window root "$work/mode.png"
[ -n "${LUMIRA_BURN_MODE_SHOT:-}" ] && cp "$work/mode.png" "$LUMIRA_BURN_MODE_SHOT"
# The data disc has the focus.
xdotool key --delay 200 space
wait_named "Burning DVD/CD..." "the data disc"
burn=$named
xdotool windowfocus --sync "$burn" 2>/dev/null || true
sleep 3
import -window root "$work/burn.png"
[ -n "${LUMIRA_BURN_SHOT:-}" ] && cp "$work/burn.png" "$LUMIRA_BURN_SHOT"
# "Burn disc" is the default button.
xdotool key --delay 200 Return
i=0
until [ -s "$image" ] && xorriso -indev "$image" -find / -type f 2>/dev/null | grep -q p5.jpg; do
  i=$((i + 1))
  [ $i -lt 600 ] || fail "no disc image was written within 60 s"
  sleep 0.1
done
sleep 1
import -window root "$work/done.png"
[ -n "${LUMIRA_BURN_DONE_SHOT:-}" ] && cp "$work/done.png" "$LUMIRA_BURN_DONE_SHOT"
files=$(xorriso -indev "$image" -find / -type f 2>/dev/null | grep -c "p[1-5]\.jpg")
[ "$files" = 5 ] || fail "the disc holds $files of the five photos: $(xorriso -indev "$image" -find / 2>/dev/null)"
kill -TERM "$pid"
finish_program SIGTERM
echo "five photos burned to a data disc image"
exit 0
