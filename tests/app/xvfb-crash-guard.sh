#!/bin/sh
# A run that faults and the start after it, on a virtual X server with a
# temporary home: the faulting child leaves its report in Crash.log; the
# next start of the program shows the "Crash Guard" dialog (a screenshot is
# kept) in the skin's colours and centred on the screen, xdotool closes it
# with its default button, and the program goes on to its main window,
# which SIGTERM ends with exit 0. Exits 77 (skipped) when the virtual
# server or the tools are missing.
set -u
program="$1"
child="$2"
screenshot="$3"

if [ -z "${LUMIRA_UNDER_XVFB:-}" ]; then
  for tool in Xvfb timeout xdotool import convert; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
  done
  LUMIRA_UNDER_XVFB=1 exec sh "$(dirname "$0")/../support/with-xvfb.sh" "-screen 0 800x600x24 -nolisten tcp" sh "$0" "$@"
fi

work=$(mktemp -d)
pid=""
cleanup() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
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
. "$(dirname "$0")/../support/screen-poll.sh"

# The fault: the crash guard ends the child with exit code -1.
timeout 120 "$child" >"$work/child.out" 2>"$work/child.err"; status=$?
[ "$status" -eq 255 ] || { cat "$work/child.err"; fail "the faulting child ended with $status, not 255"; }
log=$(find "$XDG_DATA_HOME" -name Crash.log | head -n 1)
[ -n "$log" ] || fail "the fault left no Crash.log"
grep -q "Error code=0xc0000025 (pure virtual function call)" "$log" || { cat "$log"; fail "the report does not name the fault"; }

shot "$work/before.png"
"$program" >"$work/out" 2>"$work/err" &
pid=$!
guard_shown() {
  guard=$(xdotool search --onlyvisible --name "^Crash Guard$" 2>/dev/null | head -n 1)
  [ -n "$guard" ]
}
holds guard_shown || fail "no Crash Guard dialog appeared"
# Photographed once it has painted and the screen has settled.
shot_changed "the Crash Guard dialog changed nothing on the screen" "$work/before.png" "$work/guard.png"
cp "$work/guard.png" "$screenshot" || fail "no screenshot"
box=$(changed "$work/before.png" "$screenshot")
set -- $box
[ "$#" -eq 4 ] && [ "$1" -ge 200 ] && [ "$2" -ge 100 ] || fail "the screenshot shows no dialog (changed: $box)"
# It comes before the main window, yet in the default skin's colours
# (a dark face, not the classic grey), centred on the screen it has alone.
eval "$(xdotool getwindowgeometry --shell "$guard")"
dx=$((X + WIDTH / 2 - 400)) dy=$((Y + HEIGHT / 2 - 300))
[ "${dx#-}" -le 8 ] && [ "${dy#-}" -le 8 ] || fail "the dialog stands $dx, $dy px from the screen's centre"
face=$(convert "$screenshot" -crop "1x1+$((X + 6))+$((Y + HEIGHT * 3 / 5))" +repage -colorspace Gray -format "%[fx:int(255*mean)]" info:)
[ "$face" -lt 100 ] || fail "the dialog's face is light ($face of 255): not the skin's"

# The default button, "Close program".
xdotool windowactivate --sync "$guard" 2>/dev/null
xdotool key Return
guard_closed() { ! xdotool search --onlyvisible --name "^Crash Guard$" >/dev/null 2>&1; }
holds guard_closed || fail "the Crash Guard dialog did not close"

# The start goes on to its next window; the main window never closes on
# Escape, so the run is ended as the desktop ends it.
next_window_shown() {
  window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
  [ -n "$window" ]
}
holds next_window_shown || fail "the program did not go on to its window after the dialog"
name=$(xdotool getwindowname "$window" 2>/dev/null)
case "$name" in
  "Crash Guard" | "Error report") fail "Return did not close the dialog with its default button (now showing \"$name\")" ;;
esac
echo "after the dialog: \"$name\""
kill -TERM "$pid"
holds gone "$pid" || fail "the program did not end"
wait "$pid"; status=$?
pid=""
[ "$status" -eq 0 ] || fail "the program ended with $status"
echo "the fault left a report and the next start showed it (screenshot: $screenshot)"
exit 0
