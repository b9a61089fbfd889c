# Shell functions that read the program's catalogue with Firebird's own
# tools, while the program runs or after it, for the program's tests on a
# virtual X server; sourced after program-window.sh. They need
# $XDG_DATA_HOME.

# catalogue_file: the catalogue's database file; empty until a start has
# begun to make it.
catalogue_file() { find "$XDG_DATA_HOME" -name tavik.fdb 2>/dev/null | head -n 1; }

# beside_program TOOL ARGUMENT...: Firebird's TOOL (isql-fb, gfix) run
# through the program's own Firebird root and lock folder, so that it can
# open the catalogue the running program holds.
beside_program() {
  bp_root=$(dirname "$(find "$XDG_DATA_HOME" -name firebird.conf | head -n 1)")
  FIREBIRD="$bp_root" FIREBIRD_LOCK="$(dirname "$bp_root")/lock" "$@"
}

# files_recorded_in FOLDER: how many files of FOLDER (a path of this
# machine) the catalogue records; nothing while there is no catalogue.
files_recorded_in() {
  fr_database=$(catalogue_file)
  [ -n "$fr_database" ] || return 1
  fr_folder=$(printf '%s/' "$1" | tr '/' '\\' | sed "s/'/''/g")
  beside_program isql-fb -q -user SYSDBA "$fr_database" 2>/dev/null <<SQL | tr -d ' ' | grep -E '^[0-9]+$'
SELECT COUNT(*) FROM T_Files f JOIN T_Directory d ON d.C_DirectoryID = f.C_RefDirectoryID WHERE d.C_Directory = '$fr_folder';
SQL
}

# catalogue_values SQL: what the query marks as >>value<<, one a line, read
# beside the running program or after it; nothing while there is no
# catalogue.
catalogue_values() {
  cv_database=$(catalogue_file)
  [ -n "$cv_database" ] || return 1
  beside_program isql-fb -q -user SYSDBA "$cv_database" 2>/dev/null <<SQL | sed -n 's/^.*>>\(.*\)<<.*$/\1/p'
$1
SQL
}

# catalogue_sound: fails unless gfix's full check finds nothing wrong.
catalogue_sound() {
  cs_database=$(catalogue_file)
  [ -n "$cs_database" ] || fail "no catalogue was made"
  cs_checked=$(beside_program gfix -v -full -user SYSDBA "$cs_database" 2>&1)
  [ -z "$cs_checked" ] || fail "gfix found the catalogue damaged: $cs_checked"
}

# catalogue_count SQL: the number a query answers once the program has
# ended (isql-fb opens the catalogue on its own then).
catalogue_count() {
  cc_database=$(catalogue_file)
  [ -n "$cc_database" ] || fail "no database was made"
  env -u FIREBIRD isql-fb -q -user SYSDBA "$cc_database" <<SQL | tr -d ' ' | grep -E '^[0-9]+$'
$1
SQL
}

# catalogue_run ARGUMENT [COUNT]: a run of the program that lists the
# folder of ARGUMENT, which puts its files into the catalogue, until
# SIGTERM: once the catalogue records COUNT files of the folder when COUNT
# is given, else once the program is idle. A program that waits for its
# disk is idle long before it is done.
recorded_count() {
  rc_held=$(files_recorded_in "$1") || rc_held=none
  wait_seen="it holds $rc_held"
  [ "$rc_held" = "$2" ]
}
catalogue_run() {
  start_program -x "$1"
  if [ -n "${2:-}" ]; then
    wait_until "the catalogue to record the $2 files of $(dirname "$1")" recorded_count "$(dirname "$1")" "$2"
  else
    wait_idle
  fi
  kill -TERM "$pid"
  finish_program SIGTERM
  # A run that crashed on its way out would only show as the next start's
  # Crash Guard.
  [ "$status" -eq 0 ] || fail "SIGTERM ended the catalogue run with $status"
  stop_background_programs
}
