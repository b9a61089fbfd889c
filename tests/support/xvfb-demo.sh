# Shared by the scripts that drive a demo program on a virtual X server.
# Source it with the script's own path and arguments set (and, for another
# screen than 800 x 600, xvfb_screen as WxHxDEPTH); it re-runs the
# script on its own virtual X server (exit 77, skipped, when a tool is missing), starts
# nothing itself, and gives: $work (a scratch folder removed on exit),
# demo_pid (kill it on exit when set), fail, within, wait_for, said, last, and the
# screenshot helpers of screen-poll.sh (shot, changed, pixel, shot_settled,
# shot_changed) and shot_shown.

support=$(cd "$(dirname "$lumira_script")" && pwd)
while [ ! -f "$support/support/with-xvfb.sh" ] && [ "$support" != / ]; do support=$(dirname "$support"); done
if [ -z "${LUMIRA_UNDER_XVFB:-}" ]; then
  for tool in Xvfb import convert xdotool; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
  done
  LUMIRA_UNDER_XVFB=1 exec sh "$support/support/with-xvfb.sh" "-screen 0 ${xvfb_screen:-800x600x24} -wr -nolisten tcp" \
    sh "$lumira_script" "$@"
fi

work=$(mktemp -d)
demo_pid=""
cleanup() {
  [ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*"
  keep_screen "$(basename "$lumira_script" .sh)"
  echo "--- demo output"; cat "$work/out"
  echo "--- demo errors"; cat "$work/err"
  exit 1
}

# within <command...>: polls every 0.1 s until the command succeeds;
# status 1 when it has not within the one bound (screen-wait.sh).
within() {
  if old_bound_dropped "$1"; then shift; fi
  holds "$@"
}

# wait_for <what failed> <command...>: within, or fail with the text.
wait_for() {
  if old_bound_dropped "$1"; then shift; fi
  wait_what=$1; shift
  within "$@" || fail "$wait_what (waited $screen_wait s)"
}
said() { grep -q "$1" "$work/out"; }
# The last line that starts with the word.
last() { grep "^$1 " "$work/out" | tail -n 1; }
lumira_support="$support/support"
. "$lumira_support/screen-poll.sh"

# The screen before any demo starts, and shot_shown FILE: a
# screenshot once the demo's windows have come up on it and the screen has
# settled, so that nothing is judged by a picture taken before they painted.
shot "$work/empty.png"
shot_shown() {
  if old_bound_dropped "$1"; then shift; fi
  shot_changed "the demo's window did not show" "$work/empty.png" "$1"
}
