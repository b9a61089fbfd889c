#!/bin/sh
# The SDL display's tests against a real X server of their own (the
# program $1, a test executable): the tests' start hides the desktop from
# every test, so the server is named in LUMIRA_TEST_DISPLAY. SDL's desktop
# libraries keep what they allocate until the end, as for the demos.
# Exits 77 (skipped) when Xvfb is missing, outside CI.
set -u
if [ -z "${LUMIRA_UNDER_XVFB:-}" ]; then
  LUMIRA_UNDER_XVFB=1 exec sh "$(dirname "$0")/../../support/with-xvfb.sh" "-screen 0 800x600x24 -nolisten tcp" \
    sh "$0" "$@"
fi
LUMIRA_TEST_DISPLAY=$DISPLAY ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" exec "$@"
