#!/bin/sh
# Where "Load photo album..." starts: in the albums library below the
# user's pictures, never in the file system's root (which is where the
# dialog went when it took the drive root the album list starts with).
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb timeout xdotool import convert -- "$@"

program_home home/Pictures "home/Pictures/My photo albums"
text_log
start_program
wait_until "the folder tree to be drawn" text_drawn "Desktop"

# The album panel by its tab on the menu bar, then the panel's Album menu.
album_panel() { text_drawn "New photo album"; }
point_and_click $((X + 602)) $((Y + 9))
wait_until "the album panel to open" album_panel
album_menu() { text_drawn "     Load photo album..."; }
point_and_click $((X + 575)) $((Y + 87))
wait_until "the album panel's menu to open" album_menu
xdotool key Down Down Return
wait_named "Open Photo album" "Load photo album..."

# The "Look in" box's shown folder, the last drawn.
look_in() { awk -F'\t' '$1 == "Open Photo album#1137" { t = $2 } END { print t }' "$texts"; }
in_albums() { [ "$(look_in)" = "$HOME/Pictures/My photo albums/" ]; }
holds in_albums ||
  fail "the dialog started in \"$(look_in)\", not in $HOME/Pictures/My photo albums/"
end_by_sigterm
exit 0
