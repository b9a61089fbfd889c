#!/bin/sh
# "lumira --silent" on a virtual X server: with a profile copy left pending
# in the user settings (source and destination folders), the run copies the
# profile, clears the pending keys, makes the common and data folders and
# ends with 0 without showing a window (the display's trace names none and
# xdotool finds none of its process). Exits 77 (skipped) when the virtual
# server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb crudini timeout xdotool -- "$@"

program_home profile/Albums moved
printf 'album' >"$work/profile/Albums/trip.alb"
common="$XDG_DATA_HOME/lumira/common/Tavik/C_app"
user="$common/UserData/lumira.ini"
drive() { printf 'C:%s\\' "$(printf '%s' "$1" | tr '/' '\\')"; }
crudini --set "$user" UserProfiles CopyProfilesSrc "$(drive "$work/profile")"
crudini --set "$user" UserProfiles CopyProfilesDst "$(drive "$work/moved/copy")"

started=$(date +%s%N)
timeout 60 "$program" --silent >"$work/out" 2>"$work/err" &
pid=$!
# Whatever window the run would show is looked for while it lasts.
windows=
window_or_end() {
  windows=$(xdotool search --pid "$pid" 2>/dev/null | head -n 1)
  [ -n "$windows" ] || gone "$pid"
}
wait_until "the run to end or show a window" window_or_end
[ -z "$windows" ] || fail "--silent made the window $windows"
wait "$pid"
status=$?
ended=$(date +%s%N)
[ "$status" -eq 0 ] || { cat "$work/err"; fail "--silent ended with $status"; }
grep -q "lumira: display: .* shows\|display: shows" "$work/err" && fail "--silent showed a window: $(grep shows "$work/err" | head -n 1)"

[ "$(cat "$work/moved/copy/Albums/trip.alb" 2>/dev/null)" = album ] || fail "the pending profile copy did not run"
[ -z "$(crudini --get "$user" UserProfiles CopyProfilesSrc 2>/dev/null)" ] || fail "the pending copy is still noted"
[ -d "$common" ] && [ -d "$common/UserData" ] || fail "the common and data folders were not made"

echo "--silent copied the pending profile, made the folders and ended with 0 in $(((ended - started) / 1000000)) ms without a window"
exit 0
