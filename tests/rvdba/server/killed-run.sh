#!/usr/bin/env bash
# Several program processes on one embedded database: a second process does
# not clean up the dynamic objects of the first, and the objects of a killed
# run are gone after the next start (counted with isql-fb).
#   killed-run.sh TEST-PROGRAM DIR
set -euo pipefail
program=${1:?test program}
dir=${2:?work folder}
rm -rf "$dir"
mkdir -p "$dir/db" "$dir/lock"
export FIREBIRD_LOCK="$dir/lock" LUMIRA_CHILD_DB_DIR="$dir/db"
holder=""
trap '[ -n "$holder" ] && kill -9 "$holder" 2>/dev/null; rm -rf "$dir"' EXIT

step() {  # mode output-file
  LUMIRA_CHILD_MODE=$1 LUMIRA_CHILD_OUT=$2 "$program" --gtest_also_run_disabled_tests \
    --gtest_filter=ConnectionProcess.DISABLED_Step >"$2.log" 2>&1
}

isql_count() {
  env -u FIREBIRD isql-fb -q -user SYSDBA "$dir/db/tavik.fdb" <<'SQL' | tr -d ' ' | grep -E '^[0-9]+$'
SELECT (SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME STARTING 'DYN_') + (SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME STARTING 'DYN_') + (SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME STARTING 'DYN_') FROM RDB$DATABASE;
SQL
}

fail() { echo "FAILED: $*" >&2; cat "$dir"/*.log >&2 || true; exit 1; }
. "$(dirname "$0")/../../support/screen-wait.sh"

step count "$dir/first" || fail "first start"
[ "$(cat "$dir/first")" = 0 ] || fail "first start sees $(cat "$dir/first")"
[ -f "$dir/db/tavik.fdb" ] || fail "no database made"

LUMIRA_CHILD_MODE=hold LUMIRA_CHILD_OUT="$dir/hold" "$program" --gtest_also_run_disabled_tests \
  --gtest_filter=ConnectionProcess.DISABLED_Step >"$dir/hold.log" 2>&1 &
holder=$!
holder_answered() { [ -s "$dir/hold" ] || ! kill -0 "$holder" 2>/dev/null; }
holds holder_answered || true
[ "$(cat "$dir/hold" 2>/dev/null)" = ready ] || fail "holder not ready"

step count "$dir/second" || fail "second process"
[ "$(cat "$dir/second")" = 3 ] || fail "second process cleaned up: sees $(cat "$dir/second")"

kill -9 "$holder"
wait "$holder" 2>/dev/null || true
holder=""
[ "$(isql_count)" = 3 ] || fail "objects of the killed run not found by isql-fb"

step count "$dir/next" || fail "next start"
[ "$(cat "$dir/next")" = 0 ] || fail "next start sees $(cat "$dir/next")"
[ "$(isql_count)" = 0 ] || fail "isql-fb still finds dynamic objects"
echo "killed run cleaned up"
