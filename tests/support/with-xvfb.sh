#!/bin/sh
# Runs a command on a virtual X server of its own: the server picks a free
# display number itself (-displayfd), so tests running side by side never
# race for one, as `xvfb-run -a` can. Usage:
#   with-xvfb.sh "<server options>" command [arguments...]
# Exits with the command's status; 77 (skipped) when Xvfb is missing or does
# not start, except in CI (CI set), where a check that cannot run fails:
# under load a server that is slow to come would otherwise turn a check
# into a skip that nobody sees.
set -u
options="$1"
shift
. "$(dirname "$0")/screen-wait.sh"
# cannot_run TEXT: the check cannot run here.
cannot_run() {
  if [ -n "${CI:-}" ]; then
    echo "FAILED: $1 (CI is set, where every screen check must run)"
    exit 1
  fi
  echo "skipped: $1"
  exit 77
}
command -v Xvfb >/dev/null 2>&1 || cannot_run "Xvfb is not installed"
state=$(mktemp -d)
server=""
cleanup() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    server=""
  fi
  rm -rf "$state"
}
trap cleanup EXIT
trap 'exit 143' TERM INT
# A server resets when its last client leaves, and a client that connects
# meanwhile is refused ("Can't open display"): a check that starts a
# program right after another ended met that. -noreset keeps it serving.
# shellcheck disable=SC2086 # the options are several words
Xvfb -displayfd 3 -noreset $options 3>"$state/display" 2>"$state/server.log" &
server=$!
# The server writes its display number once it takes connections.
server_ready() { [ -s "$state/display" ] || ! kill -0 "$server" 2>/dev/null; }
holds server_ready
if [ ! -s "$state/display" ]; then
  cat "$state/server.log"
  cannot_run "the virtual X server did not start (it waited up to $screen_wait s)"
fi
DISPLAY=":$(head -n 1 "$state/display")"
export DISPLAY
# The checks' ImageMagick writes its PNGs quickly (magick/png-fast says
# why); a server started inside a check finds it in place already.
if [ -z "${LUMIRA_PATH_WITHOUT_MAGICK:-}" ]; then
  LUMIRA_PATH_WITHOUT_MAGICK=$PATH
  PATH="$(cd "$(dirname "$0")" && pwd)/magick:$PATH"
  export LUMIRA_PATH_WITHOUT_MAGICK PATH
fi
"$@"
status=$?
# A server that went away under the check leaves its reason in its log.
if ! kill -0 "$server" 2>/dev/null; then
  echo "--- the virtual X server $DISPLAY ended during the check; its log:"
  cat "$state/server.log"
fi
cleanup
trap - EXIT
exit "$status"
