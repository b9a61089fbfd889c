#!/bin/sh
# Runs a command on a virtual X server of its own: the server picks a free
# display number itself (-displayfd), so tests running side by side never
# race for one, as `xvfb-run -a` can. Usage:
#   with-xvfb.sh "<server options>" command [arguments...]
# Exits with the command's status; 77 (skipped) when Xvfb is missing or does
# not start.
set -u
options="$1"
shift
command -v Xvfb >/dev/null 2>&1 || { echo "skipped: Xvfb is not installed"; exit 77; }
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
# shellcheck disable=SC2086 # the options are several words
Xvfb -displayfd 3 $options 3>"$state/display" 2>"$state/server.log" &
server=$!
i=0
while [ ! -s "$state/display" ] && [ $i -lt 200 ] && kill -0 "$server" 2>/dev/null; do
  sleep 0.05
  i=$((i + 1))
done
if [ ! -s "$state/display" ]; then
  echo "skipped: the virtual X server did not start"
  cat "$state/server.log"
  exit 77
fi
DISPLAY=":$(head -n 1 "$state/display")"
export DISPLAY
"$@"
status=$?
cleanup
trap - EXIT
exit "$status"
