#!/bin/sh
# The program quit by SIGTERM while it records a folder of photos in its
# catalogue, start after start, on a virtual X server: each run ends with
# exit 0, leaves no crash report, and the catalogue it leaves passes
# gfix's full check.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"
runs="${2:-5}"

xvfb_screen=1280x1000x24
. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb timeout xdotool import convert isql-fb gfix -- "$@"

program_home photos
for n in $(seq 40); do
  convert -size 320x240 -seed "$n" plasma:fractal "$work/photos/p$n.jpg"
done

# The catalogue read by isql-fb beside the running program, through the
# program's own Firebird root and lock folder.
catalogue() { find "$XDG_DATA_HOME" -name tavik.fdb | head -n 1; }
firebird_root() { dirname "$(find "$XDG_DATA_HOME" -name firebird.conf | head -n 1)"; }
folder=$(printf '%s/' "$work/photos" | tr '/' '\\' | sed "s/'/''/g")
recorded() {
  database=$(catalogue)
  [ -n "$database" ] || return 1
  root=$(firebird_root)
  FIREBIRD="$root" FIREBIRD_LOCK="$(dirname "$root")/lock" isql-fb -q -user SYSDBA "$database" 2>/dev/null <<SQL |
SELECT COUNT(*) FROM T_Files f JOIN T_Directory d ON d.C_DirectoryID = f.C_RefDirectoryID WHERE d.C_Directory = '$folder';
SQL
    tr -d ' ' | grep -Eq '^[1-9][0-9]*$'
}

run=1
while [ "$run" -le "$runs" ]; do
  # Each start finds the photos changed, so the listing records them again;
  # the program is ended once the catalogue holds the folder's photos, while
  # the listing and the thumbnails still write.
  touch "$work/photos"/*.jpg
  start_program -x "$work/photos/p1.jpg"
  wait_until "run $run to record the changed photos" recorded
  end_by_sigterm
  stop_background_programs
  report=$(find "$work" -name Crash.log | head -n 1)
  [ -z "$report" ] || fail "run $run left a crash report: $(head -c 2000 "$report")"
  run=$((run + 1))
done
database=$(find "$XDG_DATA_HOME" -name tavik.fdb | head -n 1)
[ -n "$database" ] || fail "no catalogue was made"
root=$(firebird_root)
checked=$(FIREBIRD="$root" FIREBIRD_LOCK="$(dirname "$root")/lock" gfix -v -full -user SYSDBA "$database" 2>&1)
[ -z "$checked" ] || fail "gfix found the catalogue damaged: $checked"
echo "$runs runs quit by SIGTERM during catalogue work: exit 0, no crash report, the catalogue sound"
exit 0
