#!/bin/sh
# An import killed halfway, on a virtual X server: "lumira /k <card>" opens
# the import window on a card of 2,000 photos, "Advanced >>" and "Import
# all" (clicked at their places) start the copy, and the program is killed
# with SIGKILL once a few hundred copies are in the photo folder, while the
# records of the last of them wait for their commit. The next start (with
# LUMIRA_DEBUG, whose line tells that the copies of the killed import were
# recorded) must leave every copy in the photo folder recorded in the
# database with the import flag (isql-fb), so that the catalogue and "new
# only" know each of them as imported.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb timeout xdotool import convert isql-fb -- "$@"

program_home card/DCIM/100TEST
photos="$work/card/DCIM/100TEST"
convert -size 160x120 plasma:fractal -quality 85 "$photos/IMG_1000.jpg" || fail "convert made no photo"
i=1001
while [ $i -lt 3000 ]; do
  cp "$photos/IMG_1000.jpg" "$photos/IMG_$i.jpg"
  i=$((i + 1))
done

import_window() { titled Import && dialog=$named; }
start_program /k "$work/card"
wait_until "the import window to open" import_window
wait_drawn "$dialog" "the import window"
wait_idle
# "Advanced >>" left of "Close", then "Import all" at the bottom left.
point_and_click_in "$dialog" 458 466
wait_idle
point_and_click_in "$dialog" 85 466

# The copies in the dated folder of the photo folder (a temporary name of a
# copy the kill cut short is none).
copies() {
  find "$work/home" -type f -regex '.*/IMG_[0-9]*\.jpg' -not -path '*Backup copies*' -not -path "$work/card/*"
}
copies_made() { [ "$(copies | wc -l)" -ge 300 ]; }
wait_until "300 copies to be made" copies_made
kill -9 "$pid"
wait "$pid" 2>/dev/null
copied=$(copies | wc -l)
[ "$copied" -lt 2000 ] || fail "the import ended before the kill: make the card larger"

# The next start records what the killed import left, once its window
# stands, before it is idle.
export LUMIRA_DEBUG=1
start_program
wait_idle
end_by_sigterm
stop_background_programs

database=$(find "$XDG_DATA_HOME" -name tavik.fdb | head -n 1)
[ -n "$database" ] || fail "no database was made"
imported=$(env -u FIREBIRD isql-fb -q -user SYSDBA "$database" <<'SQL' | tr -d ' ' | grep -E '^[0-9]+$'
SELECT COUNT(*) FROM T_Files f JOIN T_Filename n ON n.C_FilenameID = f.C_RefFilenameID
WHERE BIN_AND(f.C_FileFlags, 524288) <> 0 AND BIN_AND(f.C_FileFlags, 262144) = 0 AND n.C_Filename LIKE 'IMG\_%' ESCAPE '\';
SQL
)
[ "$imported" = "$copied" ] ||
  fail "of the $copied copies the killed import made, the database knows ${imported:-no} as imported"
grep -q "^import: .* copies of a killed import are recorded" "$work/err" ||
  fail "the next start did not say that it recorded the killed import's copies"
echo "the $copied copies of the killed import are recorded as imported after the next start"
exit 0
