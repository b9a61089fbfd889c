#!/bin/sh
# Scanning on a virtual X server with SANE's "test" backend as the only
# scanner: File > Scan... > "Scan with test:0" offers the scan options,
# whose Scan button scans a page, the settings
# dialog offers "Scan <date>" in the photo folder, Enter saves it as JPEG
# (identify reads it at the size scanimage scans at 100 dpi), and the
# explorer shows the new picture (the screenshot, the first argument after
# the program). A second scan from the document feeder saves its ten pages.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"
screenshot="${2:-}"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb timeout xdotool import convert identify scanimage -- "$@"

program_home sane
echo test >"$work/sane/dll.conf"
export SANE_CONFIG_DIR="$work/sane"
scanimage -L 2>/dev/null | grep -q "test:0" || { echo "SKIPPED: SANE's test backend is missing"; exit 77; }

text_log
start_program
main=$window
eval "$(xdotool getwindowgeometry --shell "$main")"
wait_idle

# File: below the five album items come the camera import and "Scan...",
# whose sub-menu (opened with Enter: Right goes on to the next menu)
# starts with the scan itself.
# The first File menu starts the look for scanners; a later one names the
# scanner found.
# drawn_within TEXT: some window drew a text that holds TEXT.
drawn_within() { awk -F'\t' -v t="$1" 'index($2, t) { found = 1 } END { exit !found }' "$texts" 2>/dev/null; }
# scan_menu_names_scanner: opens File > Scan... and holds when its first
# entry names the scanner; closes the menus again when it does not.
scan_menu_names_scanner() {
  : >"$texts"
  open_menu 115 File
  xdotool key --delay 150 Down Down Down Down Down Down Down Return
  holds_within 5 drawn_within "Scan with test:0" && return 0
  xdotool key Escape Escape
  wait_no_other "File menu"
  return 1
}
open_menu 115 File
xdotool key Escape
wait_no_other "File menu"
wait_until "File > Scan... to name the scanner test:0" scan_menu_names_scanner
shot_menu="$work/menu.png"
import -window root "$shot_menu"
[ -n "$screenshot" ] && cp "$shot_menu" "${screenshot%.png}-menu.png"
xdotool key --delay 150 Down Return
# The scan options come first, as a scanner's own window would: Return
# scans with what they offer first (100 dpi, the scanner's own area).
wait_named "Scan options" "File > Scan... > Scan with test:0"
wait_drawn "$named" "the scan options"
xdotool key Return
wait_named "Scan settings" "the scan options' Scan button"
xdotool key Return
wait_no_other "settings dialog"

scan_saved() {
  scan=$(find "$work/home" -name 'Scan *.jpg' | head -n 1)
  [ -n "$scan" ]
}
holds scan_saved || fail "no scan was saved: $(find "$work/home" -type f | tr '\n' ' ')"
size=$(identify -format "%wx%h" "$scan" 2>&1) || fail "identify cannot read $scan: $size"
expected=$(scanimage -d test:0 --resolution 100 --format=pnm 2>/dev/null | identify -format "%wx%h" -)
[ "$size" = "$expected" ] || fail "the scan is $size, scanimage scans $expected"
wait_until "the explorer to list $(basename "$scan")" status_line_like "1 Files/Folders | * | $(basename "$scan")"
xdotool mousemove 5 5
import -window root "$work/screen.png"
[ -n "$screenshot" ] && cp "$work/screen.png" "$screenshot"

# The document feeder (the source after the flatbed: Tab twice from the
# resolution, then Down) hands over its ten pages; each is named in the
# settings dialog in turn ("Scan <date> - 2" and on) and saved.
open_menu 115 File
xdotool key --delay 150 Down Down Down Down Down Down Down Return Down Return
wait_named "Scan options" "a second File > Scan... > Scan with test:0"
wait_drawn "$named" "the second scan options"
xdotool key --delay 150 Tab Tab Down Return
page=0
while [ $page -lt 10 ]; do
  page=$((page + 1))
  wait_named "Scan settings" "the feeder's page $page"
  settings_window=$named
  xdotool key Return
  settings_gone() { ! xdotool getwindowname "$settings_window" >/dev/null 2>&1; }
  wait_until "the settings dialog of page $page to close" settings_gone
done
wait_no_other "settings dialog"
saved() { [ "$(find "$work/home" -name 'Scan *.jpg' | wc -l)" -ge 11 ]; }
holds saved || fail "the feeder's pages were not all saved: $(find "$work/home" -name 'Scan *' | tr '\n' ';')"
[ "$(find "$work/home" -name 'Scan *.jpg' | wc -l)" = 11 ] || fail "more scans were saved than pages came"

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
echo "File > Scan saved $scan ($size), then the feeder's ten pages"
exit 0
