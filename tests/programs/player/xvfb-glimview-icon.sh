#!/bin/sh
# The player program on a virtual X server gives the desktop its own icon:
# its window carries the 32-pixel picture with the frame's blue at the
# frame and clear corners. Exits 77 (skipped) when the server or the
# tools are missing.
set -u
glimview="$1"
make_show="$2"

lumira_script="$0"
. "$(dirname "$0")/../../support/xvfb-demo.sh"
command -v xprop >/dev/null 2>&1 || { echo "skipped: xprop is not installed"; exit 77; }

show=$("$make_show" "$work") || fail "the fixture was not written"
HOME="$work" XDG_CONFIG_HOME="$work/.config" XDG_DATA_HOME="$work/.local/share" \
  LUMIRA_DISPLAY=sdl ASAN_OPTIONS=detect_leaks=0 \
  "$glimview" "$show" >"$work/out" 2>"$work/err" &
demo_pid=$!

# The icon of the program's window that has one, its values as numbers:
# "_NET_WM_ICON=32, 32, pixel, pixel, ...".
icon_of_program() {
  for window in $(xdotool search --name '' 2>/dev/null); do
    xprop -id "$window" -notype _NET_WM_PID 2>/dev/null | grep -q "= $demo_pid\$" || continue
    xprop -id "$window" -notype -f _NET_WM_ICON 32c '=$0+\n' _NET_WM_ICON >"$work/icon" 2>/dev/null &&
      grep -q '^_NET_WM_ICON=32, 32,' "$work/icon" && return 0
  done
  return 1
}
within icon_of_program || fail "no window of the player carries a 32-pixel icon"

# The values after width and height are the pixels, ARGB, row by row.
pixel_of_icon() {
  sed 's/^[^=]*=//' "$work/icon" | tr -d ' ' | tr ',' '\n' | sed -n "$((3 + $1 + $2 * 32))p"
}
corner=$(pixel_of_icon 0 0)
[ "$corner" = 0 ] || fail "the icon's corner is not clear: $corner"
frame=$(pixel_of_icon 3 13)
[ "$frame" = "$((0xFF223997))" ] || fail "the icon's frame is not its blue: $frame"

xdotool key Escape
within sh -c "! kill -0 $demo_pid 2>/dev/null" || fail "Escape did not end the program"
wait "$demo_pid"
code=$?
demo_pid=""
[ "$code" -eq 0 ] || fail "the program ended with $code"
echo "glimview: the window carries the player's icon: passed"
