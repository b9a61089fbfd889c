#!/bin/sh
# The folder tree's tool bar in the running program on a virtual X server:
# with "Home" chosen in the tree, "New" asks for a name and makes that
# folder on disk; "+Fav" adds the folder to the
# favourites under the name proposed, which the settings hold after
# SIGTERM; at the next start "Favs" offers it, and choosing it turns the
# explorer from the photos to the home folder.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb crudini timeout xdotool import convert -- "$@"

program_home home/.config/Lumira photos
for i in 1 2 3; do convert -size 320x240 plasma:fractal "$work/photos/p$i.jpg"; done

# The folder topic is open at the start: its title 135 pixels below the
# window's top, the tool bar's buttons (42 pixels apart, "Menu" first)
# under it, and the desktop tree's rows ("Desktop", "Home", ...) below.
buttons=169
new_button=74 add_favourite=200 favourites=242
home_row=208
thumbnails() { wait_area_colours 300 160 300 100 "$@"; }
# The name dialog, the favourites menu: a window of the program on the
# screen that was not there before the click (the progress window comes
# and goes off screen).
main=
new_other() {
  other=
  for w in $(others); do
    case " $before " in *" $w "*) continue ;; esac
    other_X=
    eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null | sed 's/^/other_/')"
    [ -n "${other_X:-}" ] || continue
    [ "$other_X" -ge 0 ] && other=$w
  done
  [ -n "$other" ]
}
click_for() {
  before=$(others | tr '\n' ' ')
  point_and_click $((X + $1)) $((Y + $2))
  holds new_other || fail "no $3 appeared within $screen_wait s"
  # No window manager gives it the keys.
  xdotool windowfocus --sync "$other" 2>/dev/null || true
}
other_gone() { ! xdotool getwindowname "$other" >/dev/null 2>&1 || ! xdotool search --onlyvisible --pid "$pid" | grep -qx "$other"; }
wait_gone() { wait_until "the $1 to leave the screen" other_gone; }

text_log
start_program -x "$work/photos/p1.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$window")"
thumbnails 3000 1000000 || fail "no thumbnails of the photos appeared within $screen_wait s ($count colours)"
wait_idle

xdotool mousemove --window "$window" 107 $home_row click 1
wait_idle
click_for $new_button $buttons "folder name dialog"
# The keys go to the name's field once it shows the name proposed, and
# Return once it shows the whole name typed.
wait_until "the folder name dialog to propose a name" drawn_in Lumira "New folder"
xdotool type --delay 50 Holiday
wait_until "the folder name dialog to show the typed name" drawn_in Lumira Holiday
xdotool key Return
wait_gone "folder name dialog"
holiday_made() { [ -d "$work/home/Holiday" ]; }
holds holiday_made || fail "New on the folder tree's tool bar made no folder Holiday in the home folder"
[ "$(find "$work" -name Holiday | wc -l)" -eq 1 ] || fail "New made more than one folder: $(find "$work" -name Holiday)"

click_for $add_favourite $buttons "favourite name dialog"
wait_until "the favourite name dialog to propose the folder's name" drawn_in "Lumira - New favorite:" home
xdotool key Return
wait_gone "favourite name dialog"

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
# The favourites are the user's own settings.
user=$(find "$XDG_DATA_HOME" -path '*UserData*' -name lumira.ini | head -n 1)
[ -n "$user" ] || fail "no user settings file was written"
# The favourite's index among the defaults that the first start wrote.
index=
for n in $(seq 0 29); do
  [ "$(crudini --get "$user" Favorites "Name_$n" 2>/dev/null)" = home ] && { index=$n; break; }
done
[ -n "$index" ] || fail "the settings hold no favourite named home: $(crudini --get --format=lines "$user" Favorites)"
case "$(crudini --get "$user" Favorites "Path_$index")" in
  *\\home) ;;
  *) fail "the favourite home leads to $(crudini --get "$user" Favorites "Path_$index")" ;;
esac

home_path=$(crudini --get "$user" Favorites "Path_$index")
# The program's own settings keep the explorer's last folder: the photos,
# not the home folder that the tree showed in this run.
settings=$(find "$XDG_DATA_HOME" -path '*UserData*' -prune -o -name lumira.ini -print | head -n 1)
crudini --set "$settings" Path Explorer "$(crudini --get "$settings" Path Explorer | sed 's/home\\$/photos\\/')"

start_program -x "$work/photos/p1.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$window")"
thumbnails 3000 1000000 || fail "no thumbnails appeared after the restart ($count colours)"
wait_idle
click_for $favourites $buttons "favourites menu"
# The menu lists the favourites in order from its first item.
xdotool key --delay 100 $(for n in $(seq 0 "$index"); do printf 'Down '; done) Return
wait_gone "favourites menu"
thumbnails 1 2000 || fail "choosing the favourite home left the photos' thumbnails ($count colours)"
kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the restarted program with $status"
[ "$(crudini --get "$settings" Path Explorer)" = "$home_path\\" ] ||
  fail "the explorer was left in $(crudini --get "$settings" Path Explorer), not in the favourite $home_path"
echo "the folder tree's New makes a folder on disk, and a favourite added there opens at the next start"
exit 0
