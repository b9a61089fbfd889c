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

# captioned TEXT: a visible window of the program whose caption starts with
# TEXT, in $found.
captioned() {
  found=$(xdotool search --all --onlyvisible --pid "$pid" --name "^$1" 2>/dev/null | head -n 1)
  [ -n "$found" ]
}
not_captioned() { ! captioned "$1"; }

start
eval "$(xdotool getwindowgeometry --shell "$window")"
# The main area is the list area, in the skin's list colour (31, 34, 40)
# while no list covers it; above it the dialog's own panel (43, 47, 55).
colour_at() {
  convert "$work/screen.png" -format \
    "%[fx:int(255*p{$1,$2}.r+0.5)] %[fx:int(255*p{$1,$2}.g+0.5)] %[fx:int(255*p{$1,$2}.b+0.5)]" info:
}
list_area_shown() {
  import -window root "$work/screen.png"
  colour=$(colour_at $((X + WIDTH / 2)) $((Y + HEIGHT / 2)))
  echo "$colour" | awk '{ exit !(($1-31)^2 + ($2-34)^2 + ($3-40)^2 <= 12) }'
}
wait_until "the list area to show in its colour" list_area_shown
# The photo buttons under the caption show their skinned face: neither left
# black nor the bare panel behind them.
photo_buttons_drawn() {
  import -window root "$work/screen.png"
  colour=$(colour_at $((X + 16)) $((Y + 29)))
  echo "$colour" | awk '{ exit !($1 >= 40 && $2 >= 40 && $3 >= 40 && ($1-43)^2 + ($2-47)^2 + ($3-55)^2 > 12) }'
}
wait_until "the photo buttons to be drawn" photo_buttons_drawn
[ "$(xdotool getwindowname "$window")" = Lumira ] || fail "the main window's caption is not the program's"
printf 'P6\n1 1\n255\n\377\0\0' >"$work/picture.ppm"
# A hand-over that waited for the running program in vain would end with
# the time-out's status 124.
run "$work/picture.ppm"; status=$?
[ "$status" -eq 0 ] || fail "a start with a picture ended with $status"
# The main window never closes on Escape: Shift+F12 after it, taken in
# order, still opens the performance window, and the program still runs.
xdotool key Escape shift+F12
wait_until "Shift+F12 after Escape to open the performance window" captioned Performance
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
wait_until "Shift+F12 to open the performance window" captioned Performance
wait_drawn "$found" "the performance window"
xdotool key shift+F12
wait_until "a second Shift+F12 to hide the performance window" not_captioned Performance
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
# Shift+F12 goes first and Ctrl+F1 after it, taken in order: the window
# shows only when Shift+F12 did not open it (Ctrl+F1 would have closed it),
# and Ctrl+F1 once more takes it away.
start
xdotool key shift+F12 ctrl+F1
wait_until "Ctrl+F1 after Shift+F12 to show the performance window" captioned Performance
wait_drawn "$found" "the performance window"
xdotool key ctrl+F1
wait_until "the user's Ctrl+F1 to take the performance window away (else Shift+F12 opened it)" \
  not_captioned Performance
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
