#!/bin/sh
# The Database menu and the task wizard on a virtual X server: Database >
# "Save database..." opens the save dialog in the catalogue's folder, and
# "mydb" typed there with Enter writes "mydb.rvcdb" beside the catalogue;
# the bar's "Tasks" shows the task wizard and Escape hides it again; its
# archive topic starts the archive.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb timeout xdotool import convert -- "$@"

program_home photos
convert -size 320x240 plasma:fractal "$work/photos/a.jpg"
start_program -x "$work/photos/a.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$main")"
wait_idle

# ---- Database (104 to 174 pixels into the bar, which lies 90 pixels into
# the window): its sixth entry, past the two searches, the statistics, the
# optimisation and the print export, is "Save database...".
open_menu 229 Database
xdotool key --delay 150 Down Down Down Down Down Down Return
wait_named "Save As" "Database > Save database..."
dialog=$named
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
xdotool type --delay 50 mydb
xdotool key Return
backup_written() {
  backup=$(find "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" -name mydb.rvcdb 2>/dev/null | head -n 1)
  [ -n "$backup" ]
}
holds backup_written || fail "no mydb.rvcdb was written"
find "$(dirname "$backup")" -maxdepth 1 -iname '*.fdb' | grep -q . ||
  fail "the backup $backup does not lie beside the catalogue"
[ -z "$(find "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" -name 'mydb.fbk' 2>/dev/null)" ] || fail "a mydb.fbk was written"
wait_no_other "save dialog and progress box"

# ---- Tasks (294 to 340 pixels into the bar) shows the wizard; Escape
# hides it.
# A click the program lost while still busy is tried again once it rests
# (again_at_rest).
tasks_shown() { titled Tasks; }
again_at_rest "Tasks on the menu bar to show the task wizard" tasks_shown point_and_click $((X + 90 + 317)) $((Y + 10))
wizard=$named
wizard_shown() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$wizard"; }
wizard_hidden() { ! wizard_shown; }
xdotool key Escape
holds wizard_hidden || fail "Escape did not hide the task wizard"

# ---- A topic runs its action: the wizard again, a click on its second
# category ("Protect photos", rows of 24 pixels below a margin of 10 at the
# window's corner) opens it, and a click on its topic below starts the
# password-protected archive: with the revealed photo selected its folder
# picker comes, without a selection the hint that asks for one.
again_at_rest "Tasks to show the task wizard again" wizard_shown point_and_click $((X + 90 + 317)) $((Y + 10))
eval "$(xdotool getwindowgeometry --shell "$wizard" | sed 's/^/wizard_/')"
closed_height=$wizard_HEIGHT
xdotool mousemove $((wizard_X + 80)) $((wizard_Y + 10 + 24 + 12)) click 1
category_open() {
  eval "$(xdotool getwindowgeometry --shell "$wizard" | sed 's/^/wizard_/')" &&
    [ "$wizard_HEIGHT" -gt "$closed_height" ]
}
holds category_open || fail "the wizard's category did not open"
xdotool mousemove $((wizard_X + 80)) $((wizard_Y + 10 + 2 * 24 + 10)) click 1
action_shown() {
  action=
  for w in $(others); do
    [ "$w" = "$wizard" ] && continue
    case "$(xdotool getwindowname "$w" 2>/dev/null)" in Select* | Lumira* | Tasks*) ;; *) continue ;; esac
    action=$w
  done
  [ -n "$action" ]
}
holds action_shown || fail "the wizard's archive topic opened neither the folder picker nor its hint"
echo "the archive topic opened \"$(xdotool getwindowname "$action")\""
xdotool windowfocus --sync "$action" 2>/dev/null || true
xdotool key Escape
wait_no_other "archive topic's window"

end_by_sigterm
echo "Save database writes mydb.rvcdb beside the catalogue; Tasks shows the wizard and Escape hides it; its archive topic runs"
exit 0
