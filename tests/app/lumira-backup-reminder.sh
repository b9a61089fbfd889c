#!/bin/sh
# The backup reminder on a virtual X server: with the last backup 40 days
# ago and a 30-day rule the reminder comes a few seconds after the start;
# "No more reminders" and OK switch both rules off in the settings, and the
# next start decides that no reminder is due and shows none. Exits 77
# (skipped) when the virtual server or the tools are missing.
set -u
program="$1"
shot="${2:-}"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb crudini timeout xdotool import convert -- "$@"

program_home photos
for i in 1 2 3; do convert -size 320x240 plasma:fractal "$work/photos/p$i.jpg"; done
export LUMIRA_DEBUG=1
# The program's settings (the user's are in UserData/).
settings="$XDG_DATA_HOME/lumira/common/Tavik/C_app/lumira.ini"

# "LastBackup": a UTC SYSTEMTIME of 40 days ago, eight little-endian words.
word() { printf '%02X%02X' $(($1 % 256)) $(($1 / 256)); }
set -- $(date -u -d '40 days ago' '+%Y %-m %w %-d %-H %-M %-S')
last="$(word "$1")$(word "$2")$(word "$3")$(word "$4")$(word "$5")$(word "$6")$(word "$7")$(word 0)"
printf '[Backup]\r\nRegTimeInterval=30\r\nSizeLimit=600\r\nNoRemind=0\r\nFirstRemind=0\r\nLastBackup=%s\r\n' \
  "$last" >>"$settings"

title="Reminder - Backup to CD/DVD"
# reminder_shown: the reminder is on screen (in $reminder); the delayed
# start-up work waits five seconds and opens the database first.
reminder_shown() {
  reminder=
  for w in $(others); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$title" ] && reminder=$w
  done
  [ -n "$reminder" ] && return 0
  kill -0 "$pid" 2>/dev/null || fail "the program ended before the reminder came"
  return 1
}
wait_reminder() { holds reminder_shown || { program_windows; fail "no reminder came"; }; }
# icon_blue: the reminder's information icon is blue, as once the dialog
# has faded in fully.
icon_blue() { shot "$work/reminder.png" && [ "$(pixel "$work/reminder.png" $((X + 26)) $((Y + 24)))" = "30,100,200" ]; }
reminder_gone() { ! xdotool getwindowname "$reminder" >/dev/null 2>&1; }
# decided: the second start's log says no reminder is due (fails at once
# when it says one is).
decided() {
  grep -qF "main window: a backup reminder is due" "$work/err" && fail "the reminder was due again"
  grep -qF "main window: no backup reminder is due" "$work/err"
}

start_program "$work/photos"
main=$window
wait_reminder
grep -qF "main window: a backup reminder is due" "$work/err" || fail "the reminder came without being due"
xdotool windowfocus --sync "$reminder" 2>/dev/null || true
# The dialog fades in: its information icon, blue once fully shown, says
# when it is on the screen.
eval "$(xdotool getwindowgeometry --shell "$reminder")"
holds icon_blue || fail "the reminder was not painted"
shot_settled "$work/reminder.png"
[ -n "$shot" ] && cp "$work/reminder.png" "$shot"
# "No more reminders", the fourth choice, then OK (the default button),
# once the choice shows checked: a loaded machine may take its time.
xdotool mousemove $((X + 140)) $((Y + 202))
shot_settled "$work/pointed.png"
xdotool click 1
shot_changed "the fourth choice did not show checked after its click" "$work/pointed.png" "$work/chosen.png"
xdotool key --delay 200 Return
holds reminder_gone || fail "the reminder stayed open after OK"
end_by_sigterm
interval=$(crudini --get "$settings" Backup RegTimeInterval 2>/dev/null) || fail "the settings lost RegTimeInterval"
limit=$(crudini --get "$settings" Backup SizeLimit 2>/dev/null) || fail "the settings lost SizeLimit"
[ "$interval" = 0 ] && [ "$limit" = 0 ] || fail "\"No more reminders\" left RegTimeInterval=$interval SizeLimit=$limit"
stop_background_programs

start_program "$work/photos"
main=$window
holds decided || fail "the second start decided nothing about the reminder"
end_by_sigterm
echo "the reminder came on day 40 and stayed away after \"No more reminders\""
exit 0
