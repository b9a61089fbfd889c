#!/bin/sh
# The lumira program on a virtual X server with a temporary home: while the
# build has no main window its splash is its only window, ended by Escape
# or SIGTERM with exit 0; a run leaves its settings behind and keeps a [GUI]
# section of the same build; a picture argument is handed to the running
# program without a window of its own; --cfgentry writes only the overlay
# Installation.ini, never the shipped Install.cfg. Exits 77 (skipped) when
# the virtual server or the tools are missing.
set -u
program="$1"

if [ -z "${LUMIRA_UNDER_XVFB:-}" ]; then
  for tool in xvfb-run Xvfb xauth crudini sha256sum timeout xdotool import convert; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
  done
  LUMIRA_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 800x600x24 -nolisten tcp" sh "$0" "$@"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/run" ASAN_OPTIONS=detect_leaks=0
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

fail() {
  echo "FAILED: $*"
  echo "--- program errors"; cat "$work/err" 2>/dev/null
  exit 1
}

run() { timeout 60 "$program" "$@" >"$work/out" 2>"$work/err"; }

# Starts the program in the background and waits for its splash window.
start() {
  "$program" >"$work/out" 2>"$work/err" &
  pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
  [ -n "$window" ] || fail "no window of the program appeared within 20 s"
}

# Waits up to 10 s for the program to end; its exit status in $status.
finish() {
  i=0
  while kill -0 "$pid" 2>/dev/null && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
  kill -0 "$pid" 2>/dev/null && { kill -9 "$pid"; fail "the program did not end within 10 s"; }
  wait "$pid"; status=$?
}

start
eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root "$work/screen.png"
# Inside the splash's panel, left of its text lines: the skin's panel colour
# (60, 65, 76), give or take what JPEG coding moves it.
px=$((X + 14)) py=$((Y + 130))
colour=$(convert "$work/screen.png" -format \
  "%[fx:int(255*p{$px,$py}.r+0.5)] %[fx:int(255*p{$px,$py}.g+0.5)] %[fx:int(255*p{$px,$py}.b+0.5)]" info:)
echo "$colour" | awk '{ d = ($1-60)^2 + ($2-65)^2 + ($3-76)^2; exit !(d <= 48) }' ||
  fail "the splash's background is not on the screen (found $colour)"
printf 'P6\n1 1\n255\n\377\0\0' >"$work/picture.ppm"
begin=$(date +%s)
run "$work/picture.ppm"; status=$?
[ "$status" -eq 0 ] || fail "a start with a picture ended with $status"
[ $(( $(date +%s) - begin )) -le 2 ] || fail "handing a picture over took more than 2 s"
xdotool key --window "$window" Escape
finish
[ "$status" -eq 0 ] || fail "Escape on the splash ended the program with $status"

settings=$(find "$XDG_DATA_HOME" -path '*UserData*' -prune -o -name lumira.ini -print | head -n 1)
user=$(find "$XDG_DATA_HOME" -path '*UserData*' -name lumira.ini | head -n 1)
[ -n "$settings" ] || fail "no program settings were written"
[ -n "$user" ] || fail "no user settings were written"
[ "$(crudini --get "$settings" Main StartupMode)" = 7 ] || fail "Main/StartupMode is not 7"
[ "$(crudini --get "$settings" FirstStart BuildCount)" = 466 ] || fail "FirstStart/BuildCount is not 466"
[ "$(crudini --get "$user" LISTBOX_2951 BigIconsisze)" = 100 ] || fail "LISTBOX_2951/BigIconsisze is not 100"

crudini --set "$settings" GUI Layout wide
start
kill -TERM "$pid"
finish
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
[ "$(crudini --get "$settings" GUI Layout)" = wide ] || fail "the [GUI] section did not survive a run of the same build"

shipped="$(dirname "$program")/Install.cfg"
before=$(sha256sum <"$shipped")
run --cfgentry Product Edition "Home Plus"; status=$?
[ "$status" -eq 0 ] || fail "--cfgentry ended with $status"
overlay=$(find "$XDG_DATA_HOME" -name Installation.ini | head -n 1)
[ "$(crudini --get "$overlay" Product Edition)" = "Home Plus" ] || fail "--cfgentry did not reach Installation.ini"
[ "$(sha256sum <"$shipped")" = "$before" ] || fail "--cfgentry changed the shipped Install.cfg"

echo "lumira starts and ends, keeps its settings and writes entries to the overlay"
exit 0
