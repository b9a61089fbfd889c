#!/usr/bin/env bash
# Starts or stops Debian's Firebird server for the server-mode database
# tests: a root folder of its own under DIR (configuration, security database
# with known passwords, lock folder), listening on 127.0.0.1 at a free port.
#   firebird-server.sh start DIR   writes DIR/server.env for the tests
#   firebird-server.sh stop DIR    ends the server and removes DIR
set -euo pipefail

action=${1:?start or stop}
dir=${2:?folder}
server=/usr/sbin/firebird

package=""
for candidate in /usr/lib/*/firebird/3.0 /usr/lib/firebird/3.0; do
  if [ -d "$candidate/plugins" ]; then package=$candidate; break; fi
done

stop() {
  if [ -f "$dir/server.pid" ]; then
    pid=$(cat "$dir/server.pid")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  fi
  rm -rf "$dir"
}

if [ "$action" = stop ]; then stop; exit 0; fi

if [ ! -x "$server" ] || [ -z "$package" ] || ! command -v isql-fb >/dev/null; then
  echo "Firebird server not installed ($server from firebird3.0-server); server-mode tests are skipped" >&2
  mkdir -p "$dir"; : > "$dir/server.env"
  exit 0
fi

stop
mkdir -p "$dir/root" "$dir/lock" "$dir/data"
for name in plugins intl firebird.msg plugins.conf UDF; do
  [ -e "$package/$name" ] && ln -s "$package/$name" "$dir/root/$name"
done
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
sysdba=$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')
tavik=$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')
cat > "$dir/root/firebird.conf" <<CONF
RemoteServicePort = $port
RemoteBindAddress = 127.0.0.1
IpcName = lumira_test_$port
ServerMode = Super
SecurityDatabase = $dir/root/security3.fdb
AuthServer = Srp
AuthClient = Srp
UserManager = Srp
UdfAccess = None
CONF
cat > "$dir/root/databases.conf" <<CONF
security.db = $dir/root/security3.fdb
CONF

export FIREBIRD="$dir/root" FIREBIRD_LOCK="$dir/lock"
isql-fb -q -user SYSDBA >/dev/null <<SQL
CREATE DATABASE '$dir/root/security3.fdb';
CONNECT '$dir/root/security3.fdb' USER SYSDBA;
CREATE USER SYSDBA PASSWORD '$sysdba' USING PLUGIN Srp;
CREATE USER tavik PASSWORD '$tavik' USING PLUGIN Srp;
GRANT CREATE DATABASE TO USER tavik;
COMMIT;
SQL

"$server" > "$dir/server.log" 2>&1 &
echo $! > "$dir/server.pid"
for _ in $(seq 100); do
  if python3 -c "import socket,sys; socket.create_connection(('127.0.0.1', $port), 0.2)" 2>/dev/null; then break; fi
  sleep 0.1
done
cat > "$dir/server.env" <<ENV
LUMIRA_FB_SERVER=127.0.0.1/$port
LUMIRA_FB_SYSDBA_PASSWORD=$sysdba
LUMIRA_FB_TAVIK_PASSWORD=$tavik
LUMIRA_FB_SERVER_DIR=$dir/data
ENV
