#!/usr/bin/env bash
# Runs the connection tests in server mode against the server that
# firebird-server.sh started in DIR: run-against-server.sh DIR TEST-PROGRAM
set -euo pipefail
dir=${1:?server folder}
program=${2:?test program}
if [ ! -s "$dir/server.env" ]; then
  echo "no Firebird server was started; skipped" >&2
  exit 77
fi
set -a
. "$dir/server.env"
set +a
exec "$program" --gtest_filter='CDBAccessMap.*:CDBAccessRecovery.*:DatabaseLocation.*:Collations.*:ServerPasswords.*:ConnectionRemedies.*'
