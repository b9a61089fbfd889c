#!/bin/sh
# The similar-photo search runs whatever stands where its analysis log
# goes, on a virtual X server: a directory named lentix.log takes the log's
# place in the shared data folder. Photos of one person (a1, and a2 and a3
# a little darker and lighter) beside two others; "Search for similar
# motifs" on a1 opens the search dialog on its similar-photo page, and its
# search ends with the dialog closed, no message box, and the explorer
# listing the photos found, a1 among them.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"
faces="$(dirname "$0")/../libs/detect/faces"

xvfb_screen=1280x1024x24
. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb timeout xdotool import convert identify getconf -- "$@"

program_home photos
cp "$faces/astronaut.jpg" "$work/photos/a1.jpg"
convert "$faces/astronaut.jpg" -modulate 92 "$work/photos/a2.jpg"
convert "$faces/astronaut.jpg" -modulate 108 "$work/photos/a3.jpg"
cp "$faces/messi.jpg" "$work/photos/b.jpg"
cp "$faces/basketball.jpg" "$work/photos/c.jpg"
mkdir -p "$XDG_DATA_HOME/lumira/common/lentix.log"

. "$(dirname "$0")/../support/explorer-tiles.sh"
text_log
start_program -x "$work/photos/a1.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$main")"
wait_thumbnails
wait_idle

eval "$(tile 0 | awk '{ print "ax=" $1 "; ay=" $2 }')"
# The status line names a1 once it stands alone in the selection: then
# "Find similar photos" offers both its entries, "Search for similar
# motifs" first.
text_mark
a1_alone() { tail -n +$((text_marked + 1)) "$texts" | cut -f2 | grep -q ' Files/Folders | .* | a1\.jpg$'; }
xdotool mousemove "$ax" "$ay" click 1
wait_until "the click on a1 to select it alone" a1_alone
wait_idle
xdotool mousemove "$ax" "$ay" click 3
wait_window "context menu" '[ "$HEIGHT" -ge 100 ]'
menu=$other
eval "$(xdotool getwindowgeometry --shell "$menu" | sed 's/^/menu_/')"
# Down then Up reaches the last entry, the archive submenu; above it stand
# "Create panorama..." and then the "Find similar photos" submenu.
xdotool key --delay 150 Down Up Up Up Return
wait_window "submenu of Find similar photos" \
  '[ "$w" != "$menu" ] && [ "$X" -ge $((menu_X + menu_WIDTH - 8)) ] && [ "$Y" -ge "$menu_Y" ] && [ "$HEIGHT" -lt 100 ]'
other=$menu
xdotool key --delay 150 Down Return
wait_gone "context menu"
wait_window "search dialog" '[ "$name" = "Search for files and folders" ]'
search_dialog=$other
eval "$(xdotool getwindowgeometry --shell "$search_dialog")"
sample_shown() {
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" "$work/search.png"
  colours=$(identify -format %k "$work/search.png")
  [ "$colours" -ge 1000 ]
}
holds sample_shown || fail "the similar-photo page does not show its sample ($colours colours)"
eval "$(xdotool getwindowgeometry --shell "$main")"
text_mark
xdotool key Return
# A search that cannot analyse the photos keeps its dialog open or says so
# in a message box.
search_ended() {
  for w in $(others); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = Lumira ] && fail "the similar-photo search brought up a message box"
  done
  ! xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -q "^$search_dialog\$"
}
holds search_ended || fail "the similar-photo search did not end with a directory where its log goes"
# The explorer lists the photos found under the search's own title, the
# sample first: every photo of the folder has been analysed and compared.
results_title() { tail -n +$((text_marked + 1)) "$texts" | cut -f2 | grep -q '^Search for photos similar to "a1'; }
wait_until "the explorer to list the search's results under its title" results_title
wait_until "the results to list the five photos, the sample first" status_line_like "5 Files/Folders | * | a1.jpg"
end_by_sigterm
echo "with a directory where its log goes, the similar-photo search listed its results: $(status_line)"
exit 0
