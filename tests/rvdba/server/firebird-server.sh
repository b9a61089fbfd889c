#!/usr/bin/env bash
# Starts or stops Debian's Firebird server for the server-mode database
# tests: an installation of its own under DIR (server-instance.sh), run with
# a lock folder of its own, listening on 127.0.0.1 at a free port.
#   firebird-server.sh start DIR   writes DIR/server.env for the tests
#   firebird-server.sh stop DIR    ends the server and removes DIR
set -euo pipefail

action=${1:?start or stop}
dir=${2:?folder}
server=/usr/sbin/firebird

fail() { echo "firebird-server.sh: $*" >&2; exit 1; }
. "$(dirname "$0")/../../support/screen-wait.sh"

stop() {
  if [ -f "$dir/server.pid" ]; then
    pid=$(cat "$dir/server.pid")
    kill "$pid" 2>/dev/null || true
    # A server that does not end after its SIGTERM is ended by force.
    holds_within 5 gone "$pid" || kill -9 "$pid" 2>/dev/null || true
  fi
  rm -rf "$dir"
}

if [ "$action" = stop ]; then stop; exit 0; fi

stop
mkdir -p "$dir/lock" "$dir/data"
status=0
"$(dirname "$0")/server-instance.sh" "$dir/root" || status=$?
if [ "$status" -ne 0 ]; then
  [ "$status" -eq 77 ] || exit "$status"
  echo "server-mode tests are skipped" >&2
  : > "$dir/server.env"
  exit 0
fi
. "$dir/root/instance.env"

# Started under its own name, so that the tests that end the program's own
# server (bin/fbserver) never end this one.
FIREBIRD="$dir/root" FIREBIRD_LOCK="$dir/lock" "$server" > "$dir/server.log" 2>&1 &
echo $! > "$dir/server.pid"
listening() { python3 -c "import socket; socket.create_connection(('127.0.0.1', $LUMIRA_FB_PORT), 0.2)" 2>/dev/null; }
wait_until "the server to listen at port $LUMIRA_FB_PORT (its log: $dir/server.log)" listening
cat > "$dir/server.env" <<ENV
LUMIRA_FB_SERVER=127.0.0.1/$LUMIRA_FB_PORT
LUMIRA_FB_SYSDBA_PASSWORD=$LUMIRA_FB_SYSDBA_PASSWORD
LUMIRA_FB_TAVIK_PASSWORD=$LUMIRA_FB_TAVIK_PASSWORD
LUMIRA_FB_SERVER_DIR=$dir/data
ENV
