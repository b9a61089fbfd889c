#!/bin/sh
# Photos arriving in the folder a program shows get their catalogue rows
# while it shows them, on a virtual X server: the program opens on a photo
# of an album and lists it; 200 photos are then copied in, one every 30 ms,
# as another program or a card reader would. The program's catalogue, read
# with isql-fb beside it, comes to hold a row for each (before the mend it
# stayed at about 62 for good), and once the program and the database's
# background program have ended gfix finds the catalogue sound.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb timeout xdotool convert isql-fb gfix -- "$@"

program_home album
convert -size 64x48 plasma:fractal "$work/album/first.jpg"
mkdir -p "$work/arriving"
for i in $(seq 1 200); do
  convert -size 64x48 "xc:rgb($i,$((200 - i)),90)" "$work/arriving/arrived$i.jpg"
done

# The catalogue read by isql-fb beside the running program, through the
# program's own Firebird root and lock folder.
catalogue() { find "$XDG_DATA_HOME" -name tavik.fdb | head -n 1; }
query() {
  conf=$(find "$XDG_DATA_HOME" -name firebird.conf | head -n 1)
  database=$(catalogue)
  [ -n "$conf" ] && [ -n "$database" ] || return 1
  root=$(dirname "$conf")
  FIREBIRD="$root" FIREBIRD_LOCK="$(dirname "$root")/lock" isql-fb -q -user SYSDBA "$database" | tr -d ' ' |
    grep -E '^[0-9]+$'
}
folder=$(printf '%s/' "$work/album" | tr '/' '\\' | sed "s/'/''/g")
rows() {
  query <<SQL
SELECT COUNT(*) FROM T_Files f JOIN T_Directory d ON d.C_DirectoryID = f.C_RefDirectoryID WHERE d.C_Directory = '$folder';
SQL
}
rows_are() { [ "$(rows)" = "$1" ]; }

start_program -x "$work/album/first.jpg"
main=$window
# The folder's own listing records the photo it shows: then the album is
# on show and watched.
wait_until "the shown album's photo in the catalogue" rows_are 1

copy_one_by_one "$work/album" $(for i in $(seq 1 200); do echo "$work/arriving/arrived$i.jpg"; done) ||
  fail "the photos could not be copied into the album"
copied=$(date +%s.%N)
holds rows_are 201 || fail "$screen_wait s after the copies the catalogue holds $(rows) rows of the album, not 201"
# How long the last rows took is a figure to read, not a bound to fail on.
after=$(awk -v now="$(date +%s.%N)" -v then="$copied" 'BEGIN { printf "%.1f", now - then }')
echo "the catalogue held all 201 rows $after s after the last copy"

end_by_sigterm
# The database's background program lets go of the catalogue, which gfix
# validates only alone.
stop_background_programs
database=$(catalogue)
conf=$(find "$XDG_DATA_HOME" -name firebird.conf | head -n 1)
root=$(dirname "$conf")
report=$(FIREBIRD="$root" FIREBIRD_LOCK="$(dirname "$root")/lock" gfix -v -full -user SYSDBA "$database" 2>&1)
[ -z "$report" ] || fail "gfix -v -full reports: $report"
echo "200 photos copied into the shown album had their 200 rows; gfix finds the catalogue sound"
exit 0
