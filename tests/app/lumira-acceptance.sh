#!/bin/sh
# The lumira program on a virtual X server with a temporary home: it opens
# its main window from the default skin, which Escape does not close and
# SIGTERM ends with exit 0; a run leaves its settings behind and keeps a [GUI]
# section of the same build; a picture argument is handed to the running
# program without a window of its own; --cfgentry writes only the overlay
# Installation.ini, never the shipped Install.cfg. Exits 77 (skipped) when
# the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb crudini sha256sum timeout xdotool import convert -- "$@"

program_home

run() { timeout 60 "$program" "$@" >"$work/out" 2>"$work/err"; }

start() { start_program; }
finish() { finish_program "$1"; }

# Waits up to 30 s for a visible window of the program whose caption starts
# with $1; its id in $found, empty when none came.
wait_named() {
  found=
  i=0
  while [ -z "$found" ] && [ $i -lt 300 ]; do
    found=$(xdotool search --all --onlyvisible --pid "$pid" --name "^$1" 2>/dev/null | head -n 1)
    [ -n "$found" ] || { sleep 0.1; i=$((i + 1)); }
  done
}

start
eval "$(xdotool getwindowgeometry --shell "$window")"
# The main area is the list area, in the skin's list colour (31, 34, 40)
# while no list covers it; above it the dialog's own panel (43, 47, 55).
colour_at() {
  convert "$work/screen.png" -format \
    "%[fx:int(255*p{$1,$2}.r+0.5)] %[fx:int(255*p{$1,$2}.g+0.5)] %[fx:int(255*p{$1,$2}.b+0.5)]" info:
}
i=0
while :; do
  import -window root "$work/screen.png"
  colour=$(colour_at $((X + WIDTH / 2)) $((Y + HEIGHT / 2)))
  echo "$colour" | awk '{ exit !(($1-31)^2 + ($2-34)^2 + ($3-40)^2 <= 12) }' && break
  i=$((i + 1))
  [ $i -lt 50 ] || fail "the list area is not on the screen (found $colour)"
  sleep 0.2
done
# The photo buttons under the caption show their skinned face: neither left
# black nor the bare panel behind them.
i=0
while :; do
  colour=$(colour_at $((X + 16)) $((Y + 29)))
  echo "$colour" | awk '{ exit !($1 >= 40 && $2 >= 40 && $3 >= 40 && ($1-43)^2 + ($2-47)^2 + ($3-55)^2 > 12) }' && break
  i=$((i + 1))
  [ $i -lt 25 ] || fail "the photo buttons are not drawn (found $colour)"
  sleep 0.2
  import -window root "$work/screen.png"
done
[ "$(xdotool getwindowname "$window")" = Lumira ] || fail "the main window's caption is not the program's"
printf 'P6\n1 1\n255\n\377\0\0' >"$work/picture.ppm"
# A hand-over that waited for the running program in vain would end with
# the time-out's status 124.
run "$work/picture.ppm"; status=$?
[ "$status" -eq 0 ] || fail "a start with a picture ended with $status"
xdotool key Escape
# The main window never closes on Escape: the program still runs a second on.
sleep 1
kill -0 "$pid" 2>/dev/null || fail "Escape closed the main window"
kill -TERM "$pid"
finish "SIGTERM"
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"

settings=$(find "$XDG_DATA_HOME" -path '*UserData*' -prune -o -name lumira.ini -print | head -n 1)
user=$(find "$XDG_DATA_HOME" -path '*UserData*' -name lumira.ini | head -n 1)
[ -n "$settings" ] || fail "no program settings were written"
[ -n "$user" ] || fail "no user settings were written"
[ "$(crudini --get "$settings" Main StartupMode)" = 7 ] || fail "Main/StartupMode is not 7"
[ "$(crudini --get "$settings" FirstStart BuildCount)" = 466 ] || fail "FirstStart/BuildCount is not 466"
[ "$(crudini --get "$user" LISTBOX_2951 BigIconsisze)" = 100 ] || fail "LISTBOX_2951/BigIconsisze is not 100"

crudini --set "$settings" GUI Layout wide
start
kill -TERM "$pid"
finish "SIGTERM on the second start"
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
[ "$(crudini --get "$settings" GUI Layout)" = wide ] || fail "the [GUI] section did not survive a run of the same build"

# Shift+F12 shows the performance window and hides it again; Alt+F4 closes
# the program like its close box, saving the window's state.
start
xdotool key shift+F12
wait_named Performance
[ -n "$found" ] || fail "Shift+F12 did not open the performance window"
sleep 1
xdotool key shift+F12
i=0
while xdotool search --all --onlyvisible --pid "$pid" --name "^Performance" >/dev/null 2>&1 && [ $i -lt 100 ]; do
  sleep 0.1; i=$((i + 1))
done
[ $i -lt 100 ] || fail "a second Shift+F12 did not hide the performance window"
crudini --set "$settings" Setup Minimode 7
xdotool key alt+F4
finish "Alt+F4"
[ "$status" -eq 0 ] || fail "Alt+F4 ended the program with $status"
[ "$(crudini --get "$settings" Setup Minimode)" = 0 ] || fail "closing did not save Setup/Minimode"
crudini --get "$settings" GUI _TransportBar >/dev/null 2>&1 || fail "closing did not save GUI/_TransportBar"
crudini --get "$user" LISTBOX_2950 Viewmode >/dev/null 2>&1 || fail "closing did not save the explorer's list state"

# The user's own shortcuts replace the built-in keys.
mkdir -p "$XDG_CONFIG_HOME/Lumira"
printf '[Shortcuts_Global]\nActivatePerformanceDialog=0x3b-Ctrl\n' >"$XDG_CONFIG_HOME/Lumira/shortcuts.ini"
start
xdotool key shift+F12
wait_named Performance
[ -z "$found" ] || fail "Shift+F12 still opened the performance window"
xdotool key ctrl+F1
wait_named Performance
[ -n "$found" ] || fail "the user's Ctrl+F1 did not open the performance window"
kill -TERM "$pid"
finish "SIGTERM with the user's shortcuts"
rm -f "$XDG_CONFIG_HOME/Lumira/shortcuts.ini"

shipped="$(dirname "$program")/Install.cfg"
before=$(sha256sum <"$shipped")
run --cfgentry Product Edition "Home Plus"; status=$?
[ "$status" -eq 0 ] || fail "--cfgentry ended with $status"
overlay=$(find "$XDG_DATA_HOME" -name Installation.ini | head -n 1)
[ "$(crudini --get "$overlay" Product Edition)" = "Home Plus" ] || fail "--cfgentry did not reach Installation.ini"
[ "$(sha256sum <"$shipped")" = "$before" ] || fail "--cfgentry changed the shipped Install.cfg"

echo "lumira starts and ends, keeps its settings and writes entries to the overlay"
exit 0
