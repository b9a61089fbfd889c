#!/bin/sh
# scripts/retry-screen-checks on a tree of its own with one screen check
# that passes: a list of failures of this run that names only checks kept
# for a second try (LUMIRA_RETRIED_CHECKS) is run again and counted as
# flaky; one that names any other check or test, or one left from an
# earlier run (ctest keeps it when it cannot read its tests at all), fails
# the run without running anything again.
set -u
retry="$(cd "$(dirname "$0")/../.." && pwd)/scripts/retry-screen-checks"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
fail() { echo "FAILED: $*"; exit 1; }
printf 'add_test(app_lumira_fake true)\n' >"$tree/CTestTestfile.cmake"
mkdir -p "$tree/Testing/Temporary"
list="$tree/Testing/Temporary/LastTestsFailed.log"
mark="$tree/Testing/run-started"
# case LIST_IS_FRESH NAME WANTED_STATUS: the list names NAME, written after
# the run's mark or before it.
case_of() {
  if [ "$1" = fresh ]; then
    touch -d '1 minute ago' "$mark"
    echo "1:$2" >"$list"
  else
    echo "1:$2" >"$list"
    touch -d '1 minute ago' "$list"
    touch "$mark"
  fi
  out=$(LUMIRA_RETRIED_CHECKS="${retried:-}" bash "$retry" "$tree" 2>&1)
  status=$?
  [ "$status" -eq "$3" ] || fail "a $1 list naming $2 ended with $status, not $3: $out"
}
retried=""
case_of fresh app_lumira_fake 1
echo "$out" | grep -q '^::retry' && fail "a screen check that keeps no second try was run again"
retried="other_check app_lumira_fake"
case_of stale app_lumira_fake 1
echo "$out" | grep -q '^::retry' && fail "a list of an earlier run was run again"
case_of fresh fake_unit_test 1
echo "$out" | grep -q '^::retry' && fail "a failure of a test that keeps no second try was run again"
case_of fresh app_lumira_fake 0
echo "$out" | grep -q '^::flaky 1 app_lumira_fake$' ||
  fail "the named check that passed again was not counted as flaky: $out"
echo "a stale list or an unnamed failure fails the run; a named check that passes again counts as flaky"
