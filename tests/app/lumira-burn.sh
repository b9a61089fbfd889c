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
# in it before the second. Each start is worked once its list counts the
# five photos (under load the first start holds the list back while the
# catalogue opens) and it is idle.
text_log
start_program -x "$work/photos/p1.jpg"
wait_until "the list to show the five photos" status_line_like "5 Files/Folders | *"
wait_idle
kill -TERM "$pid"
finish_program SIGTERM
settings=$(find "$work/home" -name lumira.ini | head -n 1)
[ -n "$settings" ] || fail "the program made no settings file"
printf '\r\n[Burn]\r\nImageDrive=%s\r\n' "$image" >>"$settings"

text_log
start_program -x "$work/photos/p1.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
mx=$X my=$Y
wait_until "the list to show the five photos" status_line_like "5 Files/Folders | *"
wait_idle
# The five photos: the first row's four tiles and the first of the next,
# each clicked once the status line counts those selected before it.
eval "$(tile 0 | awk '{ print "ax=" $1 "; ay=" $2 }')"
xdotool mousemove "$ax" "$ay" click 1
wait_until "a click on p1 to select it alone" status_line_like "5 Files/Folders | * | p1.jpg"
for k in 1 2 3 4; do
  if [ "$k" -lt 4 ]; then
    eval "$(tile $k | awk '{ print "tx=" $1 "; ty=" $2 }')"
  else
    eval "$(tile 0 | awk '{ print "tx=" $1 "; ty=" $2 + 142 }')"
  fi
  xdotool keydown ctrl mousemove "$tx" "$ty" click 1 keyup ctrl
  wait_until "Ctrl and a click to select photo $((k + 1)) as well" status_line_like "$((k + 1)) Files/Folders | *"
done

# The Burn button of the main window's command bar.
point_and_click $((mx + 262)) $((my + 37))
wait_named Burn "the Burn button"
xdotool windowfocus --sync "$named" 2>/dev/null || true
wait_drawn "$named" "the burn-mode window"
import -window root "$work/mode.png"
[ -n "${LUMIRA_BURN_MODE_SHOT:-}" ] && cp "$work/mode.png" "$LUMIRA_BURN_MODE_SHOT"
# The data disc has the focus.
xdotool key --delay 200 space
wait_named "Burning DVD/CD..." "the data disc"
burn=$named
xdotool windowfocus --sync "$burn" 2>/dev/null || true
wait_drawn "$burn" "the burn window"
import -window root "$work/burn.png"
[ -n "${LUMIRA_BURN_SHOT:-}" ] && cp "$work/burn.png" "$LUMIRA_BURN_SHOT"
# "Burn disc" is the default button.
xdotool key --delay 200 Return
# Read while the burn still writes it, the image once showed p5 and at
# the next read an empty disc (under load): the wait is for the whole
# disc, and a disc that never holds the five fails below.
photos_on_disc() { xorriso -indev "$image" -find / -type f 2>/dev/null | grep -c "p[1-5]\.jpg"; }
image_holds_five() { [ -s "$image" ] && [ "$(photos_on_disc)" = 5 ]; }
holds image_holds_five
import -window root "$work/done.png"
[ -n "${LUMIRA_BURN_DONE_SHOT:-}" ] && cp "$work/done.png" "$LUMIRA_BURN_DONE_SHOT"
files=$(photos_on_disc)
[ "$files" = 5 ] || fail "the disc holds $files of the five photos: $(xorriso -indev "$image" -find / 2>/dev/null)"
kill -TERM "$pid"
finish_program SIGTERM
echo "five photos burned to a data disc image"
exit 0
