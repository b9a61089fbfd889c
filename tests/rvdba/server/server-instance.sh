#!/usr/bin/env bash
# Lays out an installation of the program's database server in DIR, as an
# installer would: bin/fbserver (Debian's server program), the engine's
# plugins, intl modules and messages, firebird.conf listening on 127.0.0.1
# at a free port, and Security.fdb holding SYSDBA and tavik with new random
# passwords. DIR/instance.env tells the port and the passwords.
#   server-instance.sh DIR
# Exits 77 when Debian's Firebird server or isql-fb is not installed.
set -euo pipefail

dir=${1:?folder}
server=/usr/sbin/firebird

package=""
for candidate in /usr/lib/*/firebird/3.0 /usr/lib/firebird/3.0; do
  if [ -d "$candidate/plugins" ]; then package=$candidate; break; fi
done
if [ ! -x "$server" ] || [ -z "$package" ] || ! command -v isql-fb >/dev/null; then
  echo "Firebird server not installed ($server from firebird3.0-server)" >&2
  exit 77
fi

mkdir -p "$dir/bin" "$dir/lock"
ln -sfn "$server" "$dir/bin/fbserver"
for name in plugins intl firebird.msg plugins.conf UDF; do
  [ -e "$package/$name" ] && ln -sfn "$package/$name" "$dir/$name"
done
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
sysdba=$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')
tavik=$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')
cat > "$dir/firebird.conf" <<CONF
RemoteServicePort = $port
RemoteBindAddress = 127.0.0.1
IpcName = lumira_test_$port
ServerMode = Super
SecurityDatabase = $dir/Security.fdb
AuthServer = Srp
AuthClient = Srp
UserManager = Srp
UdfAccess = None
CONF
cat > "$dir/databases.conf" <<CONF
security.db = $dir/Security.fdb
CONF

rm -f "$dir/Security.fdb"
FIREBIRD="$dir" FIREBIRD_LOCK="$dir/lock" isql-fb -q -user SYSDBA >/dev/null <<SQL
CREATE DATABASE '$dir/Security.fdb';
CONNECT '$dir/Security.fdb' USER SYSDBA;
CREATE USER SYSDBA PASSWORD '$sysdba' USING PLUGIN Srp;
CREATE USER tavik PASSWORD '$tavik' USING PLUGIN Srp;
GRANT CREATE DATABASE TO USER tavik;
COMMIT;
SQL

cat > "$dir/instance.env" <<ENV
LUMIRA_FB_PORT=$port
LUMIRA_FB_SYSDBA_PASSWORD=$sysdba
LUMIRA_FB_TAVIK_PASSWORD=$tavik
ENV
