#!/bin/sh
# The welcome dialog of the first starts on a virtual X server, in a fresh
# home: a start with --mediascan shows none; a plain start shows it and
# "Continue..." keeps it for the next start, which shows it again; ticking
# "Don't show this message again" there writes "FirstStart"/"PlayTutorial"
# = 1, and the fourth start shows none. In between, with an introductory
# video configured (the skin's "FIRST_START" entry "cfg::1", the
# installation's video 1), "Play video" drops down a panel holding the
# video's button, under its title; that button ends the welcome and the
# video is handed on to play.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb timeout xdotool crudini import convert ffmpeg -- "$@"

program_home photos skin
export LUMIRA_DEBUG=1
convert -size 320x240 plasma:fractal "$work/photos/p1.jpg"
user="$XDG_DATA_HOME/lumira/common/Tavik/C_app/UserData/lumira.ini"
# This test is the one that starts without the welcome turned off.
rm -f "$user"
# The program's skin, its first entry empty (skipped), its second the
# installation's video 1.
cp -r "$(dirname "$program")/Skins/Default/." "$work/skin/"
crudini --set "$work/skin/surface.ini" FIRST_START TutorialCount 2
crudini --set "$work/skin/surface.ini" FIRST_START Tutorial2 cfg::1
printf '[Path]\r\nSkin-Path=C:%s\\\r\n' "$(echo "$work/skin" | tr / '\\')" >"$user"
ffmpeg -loglevel error -f lavfi -i testsrc=duration=1:size=160x120:rate=10 "$work/photos/intro.mp4" ||
  fail "ffmpeg made no video"
intro="C:$(echo "$work/photos/intro.mp4" | tr / '\\')"
printf '[Tutorial]\r\nVideoPath_1=%s\r\nVideoName_1=Taking the tour\r\n' "$intro" \
  >"$XDG_DATA_HOME/lumira/common/Tavik/C_app/Installation.ini"

# welcome_shown: the welcome dialog is on screen (in $welcome).
welcome_shown() {
  welcome=
  for w in $(others); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = Welcome ] && welcome=$w
  done
  [ -n "$welcome" ]
}
welcome_gone() { ! others | grep -qx "$welcome"; }
# The keyboard starts on "Continue...", the last control; the check box
# comes just before it. The dialog is modal: the start-up requests are
# done only once it has closed and the answer has been stored.
answer() {  # tick (1) or not (0)
  xdotool windowfocus --sync "$welcome" 2>/dev/null || true
  if [ "$1" = 1 ]; then
    xdotool key --delay 150 shift+Tab space
  fi
  xdotool key --delay 150 Escape
  wait_until "Escape to close the welcome dialog" welcome_gone
  tick_passed
}
# The first visible tick, which shows the welcome, has passed.
tick_passed() { wait_logged "the start-up requests are done" || fail "the start-up requests were not done"; }
start() {
  start_program "$@"
  main=$window
}

# ---- a start that asked for a scan: no welcome.
start --mediascan
tick_passed
! welcome_shown || fail "the welcome dialog showed on a start with --mediascan"
quit

# ---- the first plain start: welcome; Continue keeps it.
start
holds welcome_shown || fail "the first start showed no welcome dialog"
answer 0
[ "$(crudini --get "$user" FirstStart PlayTutorial 2>/dev/null)" = 0 ] || fail "Continue did not keep the welcome"
quit

# ---- again; the video from the drop-down of "Play video".
# panel_shown: the drop-down panel (220 wide in the skin) is on screen, in
# $panel, with the bright ink of a button's title in its first place.
panel_shown() {
  panel=
  for w in $(others); do
    [ "$w" = "$welcome" ] && continue
    WIDTH=0
    eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null)"
    [ "$WIDTH" = 220 ] && panel=$w
  done
  [ -n "$panel" ] || return 1
  eval "$(xdotool getwindowgeometry --shell "$panel" | sed 's/^/P/')"
  import -window root "$work/screen.png"
  ink=$(convert "$work/screen.png" -crop "200x18+$((PX + 10))+$((PY + 6))" +repage -colorspace gray -threshold 75% \
    -format '%[fx:mean*w*h]' info:)
  [ "${ink%.*}" -ge 40 ]
}
start
holds welcome_shown || fail "the third start showed no welcome dialog"
# "Play video" lies at the right of the first question.
point_and_click_in "$welcome" 416 46
wait_until "the drop-down of \"Play video\" to show the video's button" panel_shown
# Of the skin's four places only the video's shows, and the panel ends
# below it.
[ "$PHEIGHT" -le 40 ] || fail "the panel is $PHEIGHT pixels high for its one video"
point_and_click_in "$panel" 110 15
wait_until "the video's button to end the welcome" welcome_gone
wait_logged "the video $intro" || fail "the chosen video was not handed on to play"
[ "$(crudini --get "$user" FirstStart PlayTutorial 2>/dev/null)" = 0 ] || fail "a chosen video turned the welcome off"
quit

# ---- again; "Don't show this message again".
start
holds welcome_shown || fail "the second start showed no welcome dialog"
answer 1
[ "$(crudini --get "$user" FirstStart PlayTutorial 2>/dev/null)" = 1 ] || fail "the tick was not stored"
quit

# ---- no welcome any more.
start
tick_passed
! welcome_shown || fail "the welcome dialog came back after \"Don't show this message again\""
quit
echo "welcome dialog shown until ticked away, never with --mediascan; its video from the drop-down"
exit 0
