#!/bin/sh
# A remembered question on a virtual X server: ticking "do not show again"
# leaves No disabled, Yes answers 6 and is stored as "64349,6" in the user
# settings, and the same question then answers 6 without a box. Every wait
# polls with a time limit. Exits 77 (skipped) when the virtual server or the
# X tools are missing.
set -u
demo="$1"

lumira_script="$0"
. "$(dirname "$0")/../../support/xvfb-demo.sh"
command -v crudini >/dev/null 2>&1 || { echo "skipped: crudini is not installed"; exit 77; }

mkdir -p "$work/home"
HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
  LUMIRA_DISPLAY=sdl ASAN_OPTIONS=detect_leaks=0 "$demo" >"$work/out" 2>"$work/err" &
demo_pid=$!

wait_for "the box did not appear" said "^READY yes"
wait_for "No was not pressable at first" said "^NO 1$"
set -- $(last "READY check"); x=$3; y=$4; w=$5; h=$6
xdotool mousemove $((x + 8)) $((y + h / 2)) click 1
wait_for "ticking the box left No pressable" said "^NO 0$"
set -- $(last "READY yes"); x=$3; y=$4; w=$5; h=$6
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
wait_for "Yes did not answer 6" said "^ANSWER1 6$"

wait_for "the settings file was not named" said "^SETTINGS "
settings=$(last SETTINGS | cut -d' ' -f2-)
value=$(crudini --get "$settings" IDsForNotToShowAgain Set1 2>/dev/null)
[ "$value" = "64349,6" ] || fail "Set1 is \"$value\", not \"64349,6\""

wait_for "the remembered question did not answer 6" said "^ANSWER2 6$"
# The box's desktop window goes when the display next runs its changes.
box_gone() { ! xdotool search --name "Lumira info demo" >/dev/null 2>&1; }
wait_for "a box is still open" box_gone
[ "$(grep -c '^READY yes' "$work/out")" -eq 1 ] || fail "the remembered question showed a box"

wait_for "the demo did not end" said ENDED
wait "$demo_pid"; status=$?
demo_pid=""
[ "$status" -eq 0 ] || fail "the demo ended with $status"
echo "the ticked box remembered Yes and the second question asked nothing"
exit 0
