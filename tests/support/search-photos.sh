# Shell functions for the checks that search photos by what their tags
# hold, sourced after program-window.sh: twelve photos of Debian's skimage
# data folder as JPEG, some of them tagged by exiftool. The main window's
# layout and the catalogue's helpers come along.

. "$(dirname "$0")/../support/main-layout.sh"
. "$(dirname "$0")/../support/catalogue.sh"

search_photo_names="astronaut camera coins chelsea coffee horse moon page text brick grass gravel"

# make_search_photos FOLDER: the twelve photos in FOLDER. The artist "Ann
# Example" is on astronaut.jpg and coins.jpg, the camera model "TestCam 1"
# on camera.jpg, coffee.jpg and moon.jpg, a shot in 2019 on chelsea.jpg,
# horse.jpg, page.jpg and text.jpg; camera.jpg names its artist "Anne
# Xample", which a search for "ann ex" must not find.
make_search_photos() {
  sp_data=/usr/lib/python3/dist-packages/skimage/data
  [ -f "$sp_data/astronaut.png" ] || { echo "skipped: python3-skimage's data folder is missing"; exit 77; }
  for sp_name in $search_photo_names; do
    convert "$sp_data/$sp_name.png" "$1/$sp_name.jpg" 2>/dev/null || fail "convert made no $sp_name.jpg"
  done
  exiftool -q -overwrite_original -Artist="Ann Example" "$1/astronaut.jpg" "$1/coins.jpg" &&
    exiftool -q -overwrite_original -Model="TestCam 1" -Artist="Anne Xample" "$1/camera.jpg" &&
    exiftool -q -overwrite_original -Model="TestCam 1" "$1/coffee.jpg" "$1/moon.jpg" &&
    exiftool -q -overwrite_original "-DateTimeOriginal=2019:05:01 10:00:00" \
      "$1/chelsea.jpg" "$1/horse.jpg" "$1/page.jpg" "$1/text.jpg" ||
    fail "exiftool could not tag the photos"
}

# under_xvfb_with_photo_tools ARGUMENT...: under_xvfb with the tools the
# checks of the tagged photos need.
under_xvfb_with_photo_tools() {
  under_xvfb Xvfb crudini timeout xdotool import convert exiftool isql-fb -- "$@"
}
# search_photos_home: program_home with the twelve photos in $work/photos,
# the program's log on.
search_photos_home() {
  program_home photos "$@"
  export LUMIRA_DEBUG=1
  make_search_photos "$work/photos"
}
# start_on_photos: a fresh text log, the program started on the photos'
# folder (its window in $main, its geometry in X, Y, WIDTH, HEIGHT), idle,
# and the parts of its window found (main_layout).
start_on_photos() {
  text_log
  start_program -x "$work/photos/astronaut.jpg"
  main=$window
  eval "$(xdotool getwindowgeometry --shell "$window")"
  wait_idle
  main_layout
}

# The search dialog (Database > Search) and its controls, for the checks
# that use it; they need $texts (text_log), $main, $X and $Y.
search_title="Search for files and folders"
# Its "Start search" button, in the dialog (the default skin).
start_button_x=398 start_button_y=419

# control_text ID: the text the search dialog's control ID drew last.
control_text() { awk -F'\t' -v w="$search_title#$1" '$1 == w { t = $2 } END { print t }' "$texts"; }
control_shows() { [ "$(control_text "$1")" = "$2" ]; }
wait_control_shows() { wait_until "the search dialog's control $1 to show \"$2\"" control_shows "$1" "$2"; }
# wait_label_drawn TEXT: one of the search dialog's labels drew TEXT. The
# labels share one control id (65535), so the last text drawn under it may
# be another label's, repainted later.
wait_label_drawn() { wait_until "the search dialog to draw its label \"$1\"" drawn_in "$search_title#65535" "$1"; }
# tab_at TITLE: the middle of the dialog's tab TITLE, "x y" in the dialog
# (the tab row's rectangle, which stands 8 pixels into the dialog).
tab_at() {
  awk -F'\t' -v w="$search_title#4917" -v t="$1" '$1 == w && $2 == t { split($3, r, ","); x = int((r[1] + r[3]) / 2) + 8; y = int((r[2] + r[4]) / 2) + 8 }
    END { if (x == "") exit 1; print x, y }' "$texts"
}
tab_drawn() { tab_at "$1" >/dev/null; }
# choose_tab TITLE: a click on the search dialog's tab TITLE, once drawn.
choose_tab() {
  wait_until "the search dialog to draw its tab \"$1\"" tab_drawn "$1"
  ct_at=$(tab_at "$1")
  point_and_click $((D_X + ${ct_at% *})) $((D_Y + ${ct_at#* }))
}

# open_search: Database > Search, the dialog drawn; its place in D_X, D_Y,
# the text log emptied before, so that what it shows is its own.
# Keys sent while the menu is still taking the keyboard are lost: a click
# on the drawn entry "Search..." chooses it.
search_entry_top() {
  awk -F'\t' '$1 == "(none)" && index($2, "     Search...") == 1 && $2 !~ /media/ { split($3, r, ","); y = r[2] }
    END { if (y == "") exit 1; print y }' "$texts"
}
search_entry_drawn() { search_entry_top >/dev/null; }
open_search() {
  : >"$texts"
  open_menu 229 Database
  wait_until "the Database menu to draw \"Search...\"" search_entry_drawn
  wait_menu "Database on the menu bar"
  eval "$(xdotool getwindowgeometry --shell "$menu" | sed 's/^/M_/')"
  point_and_click $((M_X + 40)) $((M_Y + $(search_entry_top) + 8))
  wait_named "$search_title" "Database > Search"
  search_dialog=$named
  wait_drawn "$search_dialog" "the search dialog"
}
# start_search RESULTS CAPTION [button]: Enter (with "button", a click on
# "Start search") starts the search; the log counts RESULTS, the explorer
# shows as many rows (none: its status line says so) and, unless CAPTION
# is empty, names the search by CAPTION above them.
start_search() {
  sr_before=$(grep -c "file search: [0-9]* results" "$work/err")
  if [ "${3:-}" = button ]; then
    point_and_click $((D_X + start_button_x)) $((D_Y + start_button_y))
  else
    xdotool key Return
  fi
  sr_counted() { [ "$(grep -c "file search: [0-9]* results" "$work/err")" -gt "$sr_before" ]; }
  wait_until "the search to end" sr_counted
  grep "file search: [0-9]* results" "$work/err" | tail -n 1 | grep -qx "file search: $1 results" ||
    fail "the search did not count $1 results: $(grep "file search: " "$work/err" | tail -n 1)"
  if [ "$1" -gt 0 ]; then
    wait_logged "file search: the explorer shows $1 rows" || fail "the explorer does not show $1 rows"
  else
    wait_until "the explorer's status line to count no files" text_drawn "0 files/folders | --"
  fi
  [ -z "$2" ] || wait_until "the explorer to name the search $2" text_drawn "$2"
  wait_no_other "search dialog"
}
