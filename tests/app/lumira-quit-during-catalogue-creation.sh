#!/bin/sh
# A first start asked to end (SIGTERM) while it creates its catalogue, on a
# virtual X server: it ends with exit 0 and no crash report, without
# waiting for the creation, and the next start makes the whole catalogue
# and records the shown photo in it; gfix finds the catalogue sound.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

xvfb_screen=1280x1000x24
. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb timeout xdotool convert isql-fb gfix -- "$@"

program_home photos
convert -size 320x240 plasma:fractal "$work/photos/p1.jpg"

catalogue() { find "$XDG_DATA_HOME" -name tavik.fdb | head -n 1; }
catalogue_made() { [ -n "$(catalogue)" ]; }
firebird_root() { dirname "$(find "$XDG_DATA_HOME" -name firebird.conf | head -n 1)"; }
query() {
  root=$(firebird_root)
  FIREBIRD="$root" FIREBIRD_LOCK="$(dirname "$root")/lock" isql-fb -q -user SYSDBA "$(catalogue)" 2>/dev/null |
    tr -d ' ' | grep -E '^[0-9]+$'
}
folder=$(printf '%s/' "$work/photos" | tr '/' '\\' | sed "s/'/''/g")
recorded() {
  catalogue_made || return 1
  [ "$(query <<SQL
SELECT COUNT(*) FROM T_Files f JOIN T_Directory d ON d.C_DirectoryID = f.C_RefDirectoryID WHERE d.C_Directory = '$folder';
SQL
)" = 1 ]
}

start_program -x "$work/photos/p1.jpg"
# The file is there as soon as the creation begins; its objects follow.
wait_until "the first start to begin creating its catalogue" catalogue_made
asked=$(date +%s%N)
end_by_sigterm
ended=$(date +%s%N)
echo "the first start ended $(((ended - asked) / 1000000)) ms after SIGTERM"
stop_background_programs
report=$(find "$work" -name Crash.log | head -n 1)
[ -z "$report" ] || fail "the first start left a crash report: $(head -c 2000 "$report")"

start_program -x "$work/photos/p1.jpg"
wait_until "the next start to record the shown photo in its catalogue" recorded
end_by_sigterm
stop_background_programs
report=$(find "$work" -name Crash.log | head -n 1)
[ -z "$report" ] || fail "the next start left a crash report: $(head -c 2000 "$report")"
root=$(firebird_root)
checked=$(FIREBIRD="$root" FIREBIRD_LOCK="$(dirname "$root")/lock" gfix -v -full -user SYSDBA "$(catalogue)" 2>&1)
[ -z "$checked" ] || fail "gfix found the catalogue damaged: $checked"
echo "SIGTERM during the catalogue's creation: exit 0, no crash report; the next start's catalogue whole and sound"
exit 0
