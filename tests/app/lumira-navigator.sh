#!/bin/sh
# The navigator's calendar topic in the running program on a virtual X
# server: the user's shortcut for it (Ctrl+F2 in their shortcuts.ini) opens
# the calendar in a pane at the left of the list area, which then covers the
# photos' thumbnails there while the thumbnails stay to its right; SIGTERM
# still ends the program with exit 0. (The calendar itself stays empty: the
# folder's quick scan does not read the photos' dates.)
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb timeout xdotool import convert -- "$@"

program_home home/.config/Lumira photos
for i in 1 2 3 4 5 6 7 8 9 10 11 12; do convert -size 320x240 plasma:fractal "$work/photos/p$i.jpg"; done
printf '[Shortcuts_Global]\nNav_Calendar=0x3c-Ctrl\n' >"$XDG_CONFIG_HOME/Lumira/shortcuts.ini"

start_program 120 -x "$work/photos/p1.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"

# The distinct colours of a strip of the list area (left offset, width): a
# plasma thumbnail has thousands, a list of texts on its background a few
# hundred at most.
colours() {
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop "${2}x$((HEIGHT - 70))+$((X + $1))+$((Y + 56))" +repage -format "%k" info:
}
wait_strip() {  # left, width, at least, at most
  i=0
  while :; do
    count=$(colours "$1" "$2")
    [ "$count" -ge "$3" ] && [ "$count" -le "$4" ] && return 0
    i=$((i + 1))
    [ $i -lt 120 ] || return 1
    sleep 0.5
  done
}
wait_strip 10 200 3000 1000000 || fail "no thumbnails appeared at the left of the list area within 60 s ($count colours)"

xdotool key --window "$window" ctrl+F2
wait_strip 10 200 1 1000 || fail "the calendar pane did not cover the left of the list area ($count colours)"
wait_strip 300 $((WIDTH - 320)) 3000 1000000 || fail "the thumbnails did not stay right of the pane ($count colours)"

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
echo "the calendar topic opens its pane beside the explorer"
exit 0
