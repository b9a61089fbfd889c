#!/bin/sh
# A backup from the reminder on a virtual X server: 30 catalogued photos,
# the last backup 40 days ago, the recorder an image file ("Burn"/
# "ImageDrive"). The reminder comes; "Create a backup copy now" (its first
# choice) opens the backup dialog, whose OK burns the 30 photos to a disc
# labelled "01RV<today>"; at the next start no reminder is due. Exits 77
# (skipped) when the virtual server or the tools are missing.
set -u
program="$1"
shot="${2:-}"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb crudini timeout xdotool import convert xorriso isoinfo -- "$@"

program_home photos
i=1
while [ $i -le 30 ]; do
  convert -size 64x48 "xc:rgb($((i * 8)),$((255 - i * 8)),90)" "$work/photos/p$i.jpg"
  i=$((i + 1))
done
image="$work/disc.iso"
export LUMIRA_DEBUG=1
settings="$XDG_DATA_HOME/lumira/common/Tavik/C_app/lumira.ini"

# The first start catalogues the photos of the folder it shows.
start_program "$work/photos"
main=$window
wait_idle
end_by_sigterm
stop_background_programs

# "LastBackup": a UTC SYSTEMTIME of 40 days ago, eight little-endian words.
word() { printf '%02X%02X' $(($1 % 256)) $(($1 / 256)); }
set -- $(date -u -d '40 days ago' '+%Y %-m %w %-d %-H %-M %-S')
last="$(word "$1")$(word "$2")$(word "$3")$(word "$4")$(word "$5")$(word "$6")$(word "$7")$(word 0)"
printf '\r\n[Burn]\r\nImageDrive=%s\r\n[Backup]\r\nRegTimeInterval=30\r\nSizeLimit=600\r\nNoRemind=0\r\nFirstRemind=0\r\nLastBackup=%s\r\n' \
  "$image" "$last" >>"$settings"

# wait_window TITLE WHAT: a window of the program titled TITLE (in
# $named).
titled_or_gone() { titled "$1" || gone "$pid"; }
wait_window() {
  holds titled_or_gone "$1"
  titled "$1" && return 0
  gone "$pid" && fail "the program ended while waiting for $2"
  program_windows
  fail "no $2 (\"$1\")"
}
# wait_gone WINDOW WHAT: for the window to close.
closed() { ! xdotool getwindowname "$1" >/dev/null 2>&1; }
wait_gone() { holds closed "$1" || fail "the $2 stayed open"; }

start_program "$work/photos"
main=$window
wait_window "Reminder - Backup to CD/DVD" "backup reminder"
reminder=$named
grep -qF "main window: a backup reminder is due" "$work/err" || fail "the reminder came without being due"
xdotool windowfocus --sync "$reminder" 2>/dev/null || true
# The dialog fades in: its information icon, blue once fully shown, says
# when it is on the screen.
eval "$(xdotool getwindowgeometry --shell "$reminder")"
icon_blue() { shot "$work/reminder.png" && [ "$(pixel "$work/reminder.png" $((X + 26)) $((Y + 24)))" = "30,100,200" ]; }
holds icon_blue || fail "the reminder was not painted"
shot_settled "$work/reminder.png"
[ -n "$shot" ] && cp "$work/reminder.png" "$shot"
# "Create a backup copy now" is chosen at first; OK is the default button.
xdotool key --delay 200 Return
wait_gone "$reminder" "reminder after OK"

wait_window "Backup copies on CD/DVD" "backup dialog"
backup=$named
xdotool windowfocus --sync "$backup" 2>/dev/null || true
shot_settled "$work/backup.png"
xdotool key --delay 200 Return

wait_window "Burning CD..." "burn window"
burn=$named
xdotool windowfocus --sync "$burn" 2>/dev/null || true
shot_settled "$work/burn.png"
# "Burn disc" is the default button.
xdotool key --delay 200 Return
image_holds_photos() { [ -s "$image" ] && [ "$(xorriso -indev "$image" -find / -type f 2>/dev/null | grep -c 'p[0-9]*\.jpg')" = 30 ]; }
holds image_holds_photos || fail "the disc image did not get the 30 photos: $(xorriso -indev "$image" -find / 2>/dev/null)"
# The volume name: "01RV" and today's date ("%Y-%b-%d"), in the characters
# an ISO 9660 volume name may hold.
label="01RV$(LC_ALL=C date '+%Y-%b-%d' | tr 'a-z-' 'A-Z_')"
isoinfo -d -i "$image" 2>/dev/null | grep -qx "Volume id: $label" ||
  fail "the disc is not labelled $label: $(isoinfo -d -i "$image" 2>/dev/null | grep -i 'volume id')"
# "CD/DVD burning successful", then the burn window and the backup dialog
# close.
wait_window Lumira "message that the burn succeeded"
message=$named
# Its OK button, at the lower right: a loaded machine may take the first
# click before the box handles input, so it is clicked until the box goes.
eval "$(xdotool getwindowgeometry --shell "$message")"
tries=0
until closed "$message" || [ $tries -ge 12 ]; do
  xdotool mousemove $((X + WIDTH - 64)) $((Y + HEIGHT - 22)) click 1
  holds_within 5 closed "$message" || true
  tries=$((tries + 1))
done
wait_gone "$message" "message that the burn succeeded"
wait_gone "$burn" "burn window"
wait_gone "$backup" "backup dialog"
end_by_sigterm
stop_background_programs

start_program "$work/photos"
main=$window
reminder_decided() { logged "main window: no backup reminder is due" || logged "main window: a backup reminder is due"; }
holds reminder_decided || fail "the start after the backup decided nothing about the reminder"
logged "main window: a backup reminder is due" && fail "the reminder was due again after the backup"
grep -F "backup: 0 days since the last backup" "$work/err" >/dev/null || fail "the backup was not recorded: $(grep -F 'backup:' "$work/err")"
end_by_sigterm
echo "the reminder's backup burned the 30 photos to $label; no reminder came at the next start"
exit 0
