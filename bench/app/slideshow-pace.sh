#!/bin/sh
# The pace of a slideshow on SDL's silent driver, as a user starts one: the
# explorer on a folder of nine photos (Debian's sample photographs,
# python3-skimage), the first opened by a double-click, the slideshow key
# (B) with 3 s slides and no crossfade. The program's log (LUMIRA_DEBUG)
# marks each change as the GUI thread makes it; every line is stamped as it
# arrives. Prints one line: the seconds from the first change to the
# CHANGES-th after it (eight by default), then each change's interval.
# Usage: slideshow-pace.sh PROGRAM [CHANGES]. Exits 77 when the virtual
# server or the tools are missing.
set -u
program="$1"
changes="${2:-8}"
lumira_support="$(cd "$(dirname "$0")/../../tests/support" && pwd)"
xvfb_screen=1280x1000x24
. "$lumira_support/program-window.sh"
. "$lumira_support/main-layout.sh"
under_xvfb Xvfb crudini xdotool import convert perl tail -- "$@"

program_home photos
samples=/usr/lib/python3/dist-packages/skimage/data
n=0
for name in astronaut chelsea coffee rocket retina hubble_deep_field motorcycle_left camera coins; do
  for source in "$samples/$name.png" "$samples/$name.jpg"; do
    [ -f "$source" ] || continue
    n=$((n + 1))
    convert "$source" -quality 90 "$work/photos/$(printf '%02d' "$n")-$name.jpg" 2>/dev/null || fail "convert made no photo of $source"
    break
  done
done
[ "$n" -ge 2 ] || { echo "skipped: the sample photographs of python3-skimage are missing"; exit 77; }
user_settings="$XDG_DATA_HOME/lumira/common/Tavik/C_app/UserData/lumira.ini"
crudini --set "$user_settings" Slideshow DurationInSamples 132300
crudini --set "$user_settings" Slideshow FadeBetweenBitmaps 0
crudini --set "$user_settings" Slideshow FadeTime 0
crudini --set "$user_settings" Slideshow Loop 1
export LUMIRA_DEBUG=1 SDL_AUDIODRIVER=dummy

start_program -x "$work/photos/01-astronaut.jpg"
tail -n +1 -F "$work/err" 2>/dev/null | perl -MTime::HiRes=time -ne '$| = 1; printf "%.3f %s", time, $_' >"$work/stamped" &
stamper=$!
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_idle
main_layout
wait_tiles 1 '$2 >= 60 && $3 >= 60'
open_tile $(tiles | sed -n 1p)
wait_preview "the first photo"
xdotool key b
changed() { [ "$(grep -c 'Slideshow: the next slide' "$work/stamped")" -gt "$changes" ]; }
# Each slide may take a while on a loaded machine: the bound is the
# slideshow's whole length and then some.
screen_wait=$((changes * 3 * 4 + 60))
holds changed || fail "fewer than $changes slide changes came"
xdotool key b
kill "$stamper" 2>/dev/null
grep 'Slideshow: the next slide' "$work/stamped" | awk -v n="$changes" '
  NR == 1 { first = $1; last = $1; next }
  NR <= n + 1 { line = line sprintf(" %.3f", $1 - last); last = $1 }
  END { printf "%.3f%s\n", last - first, line }'
kill -TERM "$pid"
finish_program SIGTERM
exit 0
