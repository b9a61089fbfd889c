#!/bin/sh
# Runs a command beside a secret service of its own: a private session bus
# (dbus-run-session) and a GNOME keyring unlocked with a throw-away
# password, in a home made for the run, so that the user's keyring is never
# reached. The command finds the bus in LUMIRA_TEST_SESSION_BUS (the tests'
# start drops any other). Usage: with-secret-service.sh command [arguments...]
# Exits with the command's status; 77 (skipped) when a tool is missing.
set -u
for tool in dbus-run-session gnome-keyring-daemon secret-tool; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/run"
HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/run" \
  dbus-run-session -- sh -c '
    printf throwaway | gnome-keyring-daemon --unlock --components=secrets >/dev/null || exit 1
    LUMIRA_TEST_SESSION_BUS=$DBUS_SESSION_BUS_ADDRESS exec "$@"' sh "$@" 2>"$home/bus.log"
status=$?
[ $status -eq 0 ] || grep -v "fd limit\|transient service directory" "$home/bus.log" >&2
exit $status
