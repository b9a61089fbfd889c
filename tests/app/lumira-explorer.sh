#!/bin/sh
# The program's explorer on a virtual X server: started with a picture of a
# folder of twelve photos and a sub folder of three ("x"), its list area
# shows the photos' thumbnails; a double-click on the sub folder's tile lists
# its three photos; the drive list takes the explorer back up; SIGTERM ends the program with exit 0, the list's state is
# kept, and the database holds the fifteen photos (counted with isql-fb).
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb crudini timeout xdotool import convert isql-fb -- "$@"

program_home photos/sub
for i in 1 2 3 4 5 6 7 8 9 10 11 12; do convert -size 320x240 plasma:fractal "$work/photos/p$i.jpg"; done
for i in 1 2 3; do convert -size 320x240 plasma:fractal "$work/photos/sub/s$i.jpg"; done

# The program says in its log what the drive list button did.
export LUMIRA_DEBUG=1
start_program -x "$work/photos/p1.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
main_layout

# The list area ($left, $top: main_layout) lies right of the navigator,
# below the photo tab's tools.
# The distinct colours of the list area: a 100-pixel plasma thumbnail has
# about 7,000 of them, the file-type icons shown before the thumbnails, the
# captions and a selected tile only a few hundred together.
colours() {
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop "$((WIDTH - left - 10))x$((HEIGHT - foot - top - 14))+$((X + left))+$((Y + top))" +repage \
    -format "%k" info:
}
colours_within() {  # at least, at most
  count=$(colours)
  [ "$count" -ge "$1" ] && [ "$count" -le "$2" ]
}
wait_colours() { holds colours_within "$@"; }
wait_colours 60000 1000000 || fail "the twelve thumbnails did not appear ($count colours)"
twelve=$count

# The sub folder is the first tile, left of the photos.
xdotool mousemove $((X + left + 57)) $((Y + top + 57)) click --repeat 2 --delay 80 1
# Three thumbnails (and the selected tile's colour) stay well under half.
wait_colours $((twelve / 8)) $((twelve / 2)) || fail "the sub folder's three thumbnails did not replace the list ($count colours, $twelve before)"

three=$count

# The drive-list button of the tab's first row (154 to 214 pixels into the
# tab, which starts 10 pixels into the window and spans it) opens
# the drive tree under the path field with the folder shown selected: a
# click outside closes it; opened again, the up arrow goes to the parent
# folder and Enter takes it, so the twelve photos come back.
drive_list_shown() {
  list=$(xdotool search --onlyvisible --all --pid "$pid" --name '^DriveList$' 2>/dev/null | head -n 1)
  [ -n "$list" ]
}
no_drive_list() { ! drive_list_shown; }
drive_list() {
  # A thumbnail's tip shown under the tiles goes once the program has seen
  # the pointer leave them; a click sent with the move could land on it.
  xdotool mousemove $((X + 10 + 184)) $((Y + 68))
  wait_no_other "thumbnail's tip"
  log_mark
  xdotool click 1
  started=$(date +%s)
  # The tree reads every drive first: seconds on a quiet machine, over a
  # minute beside a whole test run.
  holds drive_list_shown ||
    fail "the drive list did not open (the program said: $(log_after "$log_marked" | grep '^explorer: ' | tr '\n' ';'))"
  echo "the drive list opened in $(($(date +%s) - started)) s"
  xdotool windowfocus --sync "$list" 2>/dev/null || true
}
drive_list_gone() { holds no_drive_list || fail "the drive list stayed open after $1"; }
drive_list
eval "$(xdotool getwindowgeometry --shell "$list" | sed 's/^/LIST_/')"
[ "$LIST_Y" -ge $((Y + 70)) ] || fail "the drive list opened at $LIST_Y, over the path field at $((Y + 58))"
[ "$LIST_HEIGHT" -gt 40 ] && [ "$LIST_HEIGHT" -le 402 ] || fail "the drive list is $LIST_HEIGHT pixels high"
xdotool mousemove $((X + WIDTH - 40)) $((Y + HEIGHT - foot - 40)) click 1
drive_list_gone "a click outside"
wait_colours $((twelve / 8)) $((twelve / 2)) || fail "a click outside the drive list changed the folder ($count colours)"
drive_list
xdotool key --delay 150 Up Return
drive_list_gone "Enter"
wait_colours 60000 1000000 || fail "the drive list's parent folder did not bring the twelve photos back ($count colours)"

echo "distinct colours: $twelve with twelve photos, $three with three, $count back from the drive list"
kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
# The background program keeps the catalogue open after the program ends.
stop_background_programs

user=$(find "$XDG_DATA_HOME" -path '*UserData*' -name lumira.ini | head -n 1)
[ -n "$(crudini --get "$user" LISTBOX_2950 Viewmode 2>/dev/null)" ] || fail "the explorer's list state was not kept"
database=$(find "$XDG_DATA_HOME" -name tavik.fdb | head -n 1)
[ -n "$database" ] || fail "no database was made"
photos=$(env -u FIREBIRD isql-fb -q -user SYSDBA "$database" <<'SQL' | tr -d ' ' | grep -E '^[0-9]+$'
SELECT COUNT(*) FROM T_Files f JOIN T_Extension e ON e.C_ExtensionID = f.C_RefExtensionID WHERE e.C_Extension CONTAINING 'jpg';
SQL
)
[ "$photos" = 15 ] || fail "the database holds ${photos:-no} photos instead of 15"

echo "the explorer shows thumbnails, opens a folder, goes back through the drive list and records its photos"
exit 0
