#!/bin/sh
# Sending photos to a phone on a virtual X server: a folder registered as
# a phone by hand (its keys in IRvPShellExt.ini, as adding it writes them),
# three large photos selected in the explorer, File > "Send to mobile
# device...", the phone chosen, Run; the three photos must arrive in the
# phone's folder shrunk into 800 x 600 with their aspect kept, as JPEGs of
# quality 75, and the temporary copies must be gone; at the program's end
# the phones' automatic-connection suppression is lowered to 1.
# With "bluetooth" as the third argument the desktop's Send To folder holds
# a Bluetooth entry (as Blueman's sender puts one there) whose program
# notes what it is given; "Bluetooth" is the last export's entry, and Run
# must start that program once with the three photos.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"
shot_file="${2:-}"
mode="${3:-}"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb crudini timeout xdotool import convert identify -- "$@"

program_home photos phone/DCIM
convert -size 2400x1800 gradient:red-blue -quality 92 "$work/photos/p1.jpg"
convert -size 1800x2400 gradient:green-yellow -quality 92 "$work/photos/p2.jpg"
convert -size 2000x1500 plasma:fractal -quality 92 "$work/photos/p3.jpg"

# The phone: "[MYCOMPUTER]\C:", the first folder below the root, the rest.
phone=$(printf '%s' "$work/phone/DCIM" | sed 's|^/||; s|/|\\|g')
ini="$XDG_CONFIG_HOME/lumira/IRvPShellExt.ini"
mkdir -p "$(dirname "$ini")"
crudini --set "$ini" MODE APPLICATION_MODE image
crudini --set "$ini" MODE SUPRESS_AUTOCONNECT 3
crudini --set "$ini" KNOWN_MOBILES KNOWNMOBILE_1_DISPLAY_NAME "Test Phone"
crudini --set "$ini" KNOWN_MOBILES KNOWNMOBILE_1_VENDOR Test
crudini --set "$ini" KNOWN_MOBILES KNOWNMOBILE_1_DEVICE_PATH '[MYCOMPUTER]\C:'
crudini --set "$ini" KNOWN_MOBILES KNOWNMOBILE_1_INTERNAL_MEMORY_PATH_1 "${phone%%\\*}"
crudini --set "$ini" KNOWN_MOBILES KNOWNMOBILE_1_INTERNAL_IMAGE_PATH_1 "${phone#*\\}"
# The last export's choices: the phone, shrinking at 75 %.
user_settings="$XDG_DATA_HOME/lumira/common/Tavik/C_app/UserData/lumira.ini"
mkdir -p "$(dirname "$user_settings")"
crudini --set "$user_settings" CameraImport HandyExport "Test Phone"
crudini --set "$user_settings" CameraImport HandyResolution 1
crudini --set "$user_settings" CameraImport HandyImgQuality 2

if [ "$mode" = bluetooth ]; then
  # The sender: a program on $PATH that notes its arguments, a line each.
  mkdir -p "$work/bin" "$XDG_DATA_HOME/Thunar/sendto"
  cat >"$work/bin/test-bluetooth-sender" <<SENDER
#!/bin/sh
for file in "\$@"; do printf '%s\n' "\$file"; done >"$work/sent.part" && mv "$work/sent.part" "$work/sent"
SENDER
  chmod +x "$work/bin/test-bluetooth-sender"
  export PATH="$work/bin:$PATH"
  cat >"$XDG_DATA_HOME/Thunar/sendto/test-bluetooth.desktop" <<'ENTRY'
[Desktop Entry]
Type=Application
Name=Bluetooth device
Exec=test-bluetooth-sender %F
ENTRY
  crudini --set "$user_settings" CameraImport HandyExport "Bluetooth"
fi

main_layout
text_log
tile() { echo "$((X + left + 57 + 108 * $1)) $((Y + row_top + 63))"; }

start_program -x "$work/photos/p1.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$main")"
wait_idle

# The status line, brought up to date with the selection, names the one
# photo chosen and counts more.
eval "$(tile 0 | awk '{ print "ax=" $1 "; ay=" $2 }')"
xdotool mousemove "$ax" "$ay" click 1
wait_until "a click on the first photo to choose it" status_line_like '*| p1.jpg'
for k in 1 2; do
  eval "$(tile $k | awk '{ print "tx=" $1 "; ty=" $2 }')"
  xdotool keydown ctrl mousemove "$tx" "$ty" click 1 keyup ctrl
  wait_until "Ctrl and a click to choose $((k + 1)) photos" status_line_like "$((k + 1)) Files/Folders | *"
done
eval "$(xdotool getwindowgeometry --shell "$main")"
# File: "Send to mobile device..." stands above the two slideshow items,
# which stand above Options and "Change skin" (Down then Up reaches the
# last entry, Exit).
open_menu 115 File
xdotool key --delay 150 Down Up Up Up Up Up Up Return
wait_named "Export to removable devices" "File > Send to mobile device"
dialog=$named
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
# The dialog has chosen the last export's entry (the phone's name comes
# with its folder) and drawn its buttons.
chosen="Test Phone ("
[ "$mode" = bluetooth ] && chosen=Bluetooth
chosen_drawn() {
  awk -F'\t' -v t="$chosen" 'index($1, "Export to removable devices#") == 1 && index($2, t) == 1 { found = 1 }
    END { exit !found }' "$texts"
}
wait_until "the export dialog to choose \"$chosen\"" chosen_drawn
wait_until "the export dialog to draw Run" drawn_in "Export to removable devices" Run
import -window root "$work/screen.png"
[ -n "$shot_file" ] && cp "$work/screen.png" "$shot_file"
# The phone is chosen (the last export's entry); Return is Run.
xdotool key Return
if [ "$mode" = bluetooth ]; then
  sent() { [ -f "$work/sent" ]; }
  wait_until "the Bluetooth entry's program to be started" sent
  for k in 1 2 3; do
    grep -qx "$work/photos/p$k.jpg" "$work/sent" || fail "p$k.jpg was not handed to the sender: $(cat "$work/sent")"
  done
  [ "$(wc -l <"$work/sent")" = 3 ] || fail "the sender got more than the three photos: $(cat "$work/sent")"
  [ -z "$(ls -A "$work/phone/DCIM" 2>/dev/null)" ] || fail "the photos went to the phone as well"
  kill -TERM "$pid"
  finish_program SIGTERM
  echo "the desktop's Bluetooth entry was started with the three photos"
  exit 0
fi
out="$work/phone/DCIM"
# A photo counts once it reads back whole at its size and quality.
on_phone() {
  got=$(identify -format "%m %w %h %Q" "$out/$1.jpg" 2>/dev/null)
  [ "$got" = "JPEG $2 $3 $4" ]
}
for check in "p1 800 600 75" "p2 450 600 75" "p3 800 600 75"; do
  set -- $check
  holds on_phone "$@" ||
    fail "$1.jpg on the phone is \"$got\", not \"JPEG $2 $3 $4\" after $screen_wait s: $(ls "$out" 2>&1)"
done
[ "$(ls "$out" | wc -l)" = 3 ] || fail "the phone holds more than the three photos: $(ls "$out")"
# The copies go once the run has ended.
copies="$XDG_CACHE_HOME/lumira/HandyExport"
no_copies() { [ -z "$(ls -A "$copies" 2>/dev/null)" ]; }
holds no_copies || fail "phone copies were left behind: $(ls -A "$copies")"
kill -TERM "$pid"
finish_program SIGTERM
# At its end the program lowers a suppression above 1 to 1.
[ "$(crudini --get "$ini" MODE SUPRESS_AUTOCONNECT)" = 1 ] ||
  fail "SUPRESS_AUTOCONNECT is $(crudini --get "$ini" MODE SUPRESS_AUTOCONNECT) after the end, not 1"
echo "three photos sent to the phone in $out"
exit 0
