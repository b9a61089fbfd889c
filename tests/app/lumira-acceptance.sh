#!/bin/sh
# The lumira program on a virtual X server with a temporary home: it starts
# and ends by itself while the build has no main window, leaves the run's
# settings behind, keeps a [GUI] section of the same build, hands a picture
# argument off without a window, and --cfgentry writes only the overlay
# Installation.ini, never the shipped Install.cfg. Exits 77 (skipped) when
# the virtual server or the tools are missing.
set -u
program="$1"

if [ -z "${LUMIRA_UNDER_XVFB:-}" ]; then
  for tool in xvfb-run Xvfb xauth crudini sha256sum timeout; do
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

run; status=$?
[ "$status" -eq 0 ] || fail "the first run ended with $status"
settings=$(find "$XDG_DATA_HOME" -path '*UserData*' -prune -o -name lumira.ini -print | head -n 1)
user=$(find "$XDG_DATA_HOME" -path '*UserData*' -name lumira.ini | head -n 1)
[ -n "$settings" ] || fail "no program settings were written"
[ -n "$user" ] || fail "no user settings were written"
[ "$(crudini --get "$settings" Main StartupMode)" = 7 ] || fail "Main/StartupMode is not 7"
[ "$(crudini --get "$settings" FirstStart BuildCount)" = 466 ] || fail "FirstStart/BuildCount is not 466"
[ "$(crudini --get "$user" LISTBOX_2951 BigIconsisze)" = 100 ] || fail "LISTBOX_2951/BigIconsisze is not 100"

crudini --set "$settings" GUI Layout wide
run; status=$?
[ "$status" -eq 0 ] || fail "the second run ended with $status"
[ "$(crudini --get "$settings" GUI Layout)" = wide ] || fail "the [GUI] section did not survive a run of the same build"

printf 'P6\n1 1\n255\n\377\0\0' >"$work/picture.ppm"
run "$work/picture.ppm"; status=$?
[ "$status" -eq 0 ] || fail "a start with a picture ended with $status"

shipped="$(dirname "$program")/Install.cfg"
before=$(sha256sum <"$shipped")
run --cfgentry Product Edition "Home Plus"; status=$?
[ "$status" -eq 0 ] || fail "--cfgentry ended with $status"
overlay=$(find "$XDG_DATA_HOME" -name Installation.ini | head -n 1)
[ "$(crudini --get "$overlay" Product Edition)" = "Home Plus" ] || fail "--cfgentry did not reach Installation.ini"
[ "$(sha256sum <"$shipped")" = "$before" ] || fail "--cfgentry changed the shipped Install.cfg"

echo "lumira starts and ends, keeps its settings and writes entries to the overlay"
exit 0
