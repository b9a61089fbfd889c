#!/bin/sh
# The visualisers on a virtual X server: started on a folder that holds a
# song and no photo, the explorer's view menu switches the list to the
# strip, which finds no photo to show; the preview above it plays the first
# visual setup of "Visuals" (the power meter, whose dial shows in silence),
# which the log names; the preview then holds hundreds of colours more than
# the song's tile did. (Over photos the strip shows a photo instead.) The
# missing outside visualisation component is logged once. SIGTERM ends the
# program with 0.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

xvfb_screen=1280x1000x24
. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb crudini timeout xdotool import convert ffmpeg -- "$@"

program_home music
ffmpeg -loglevel error -f lavfi -i sine=frequency=440:duration=3 -c:a libmp3lame "$work/music/song.mp3" ||
  fail "ffmpeg made no song"
export SDL_AUDIODRIVER=dummy LUMIRA_DEBUG=1

start_program -x "$work/music/song.mp3"
eval "$(xdotool getwindowgeometry --shell "$window")"
main=$window
wait_idle

main_layout
wait_tiles 1 '$2 >= 20 && $3 >= 20'
before=$(convert "$work/screen.png" -crop "$((WIDTH - left - 24))x400+$((X + left + 3))+$((Y + row_top + 10))" +repage \
  -format '%k' info:)

# The view menu's button of the photo tab (its place from the skin's
# "Tabs\ExplorerTab.ini"; the tab lies 10 pixels into the window and 56
# below its top); the menu's fourth entry is the strip.
layout="$(dirname "$program")/Skins/Default/RVGUI/Tabs/ExplorerTab.ini"
[ -f "$layout" ] || fail "the skin has no $layout"
position=$(crudini --get "$layout" IDC_EXPLORER_VIEW_MENU_DOWN position | tr -d '\r')
[ -n "$position" ] || fail "the layout does not place the view menu's button"
set -- $(echo "$position" | awk -F, '{ print 10 + int(($1 + $3) / 2), 56 + int(($2 + $4) / 2) }')
# The program may still be busy with its start: the click is repeated
# until the menu shows.
click_until_menu $((X + $1)) $((Y + $2)) "the view menu's button"
other=$(others | head -n 1)
wait_drawn "$other" "the view menu"
eval "$(xdotool getwindowgeometry --shell "$other" | sed 's/^/MENU_/')"
# The pointer on the first entry highlights it; the keys go on from there.
shot "$work/menu.png"
xdotool mousemove $((MENU_X + 30)) $((MENU_Y + 7))
shot_changed "the pointer on the view menu's first entry highlighted nothing" "$work/menu.png" "$work/pointed.png"
xdotool key --delay 150 Down Down Down Return
wait_no_other "view menu"
eval "$(xdotool getwindowgeometry --shell "$window")"

wait_logged "01_Powermeter.vis read" || fail "the preview read no visual setup of Visuals"
grep -F "Photo.vis read" "$work/err" >/dev/null && fail "a photo was opened"

# The preview's part of the list area, above the strip.
preview_plays() {
  import -window root "$work/screen.png" 2>/dev/null
  colours=$(convert "$work/screen.png" -crop "$((WIDTH - left - 24))x400+$((X + left + 3))+$((Y + row_top + 10))" +repage \
    -format '%k' info: 2>/dev/null || echo 0)
  [ "${colours:-0}" -gt $((before + 300)) ]
}
holds preview_plays || fail "the preview shows $colours colours"
reports=$(grep -cF "Unable to initialize audio visualization" "$work/err")
[ "$reports" -eq 1 ] || fail "the missing visualisation component was logged $reports times"

[ -n "${LUMIRA_SHOTS:-}" ] && cp "$work/screen.png" "$LUMIRA_SHOTS/visuals.png"
end_by_sigterm
echo "passed: the strip's preview plays the power meter with $colours colours (the song's tile showed $before), the missing component logged once, SIGTERM ended with 0"
