#!/bin/sh
# The X server going away under a running program: the program ends at once
# with exit status 1 and says so, instead of tearing down while its windows
# and threads still work (which the sanitizers would report). Runs its own
# virtual X server, which it kills. Exits 77 (skipped) without the tools.
set -u
program="$1"
for tool in Xvfb xdotool timeout; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
server=""
pid=""
cleanup() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
  [ -n "$server" ] && kill -9 "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/run" ASAN_OPTIONS=detect_leaks=0
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

fail() {
  echo "FAILED: $*"
  echo "--- program errors"; cat "$work/err" 2>/dev/null
  exit 1
}
. "$(dirname "$0")/../support/screen-wait.sh"

# The server picks a free display number itself and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
server=$!
display_or_end() { [ -s "$work/display" ] || gone "$server"; }
holds display_or_end && [ -s "$work/display" ] || fail "the virtual X server did not start"
export DISPLAY=":$(head -n 1 "$work/display")"

"$program" >"$work/out" 2>"$work/err" &
pid=$!
window_or_end() {
  window=$(xdotool search --onlyvisible --name '^Lumira$' 2>/dev/null | head -n 1)
  [ -n "$window" ] || gone "$pid"
}
holds window_or_end
[ -n "$window" ] || fail "no main window of the program appeared"

kill -9 "$server"
wait "$server" 2>/dev/null
server=""
holds gone "$pid" || fail "the program did not end after losing its X server"
wait "$pid"; status=$?
pid=""
[ "$status" -eq 1 ] || fail "the program ended with $status, not 1"
grep -q "connection to the X server was lost" "$work/err" || fail "the program did not say why it ended"
grep -q "Sanitizer" "$work/err" && fail "the sanitizers reported the end"
echo "passed"
