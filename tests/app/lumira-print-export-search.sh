#!/bin/sh
# The print and export dialog's "User defined:" source on a virtual X
# server, over the catalogue of twelve tagged photos (the same as the
# database search's check). A first run lists their folder, which puts
# them into the catalogue; isql-fb counts the two by "ann ex". The second
# run opens Database > "Print export...": "User defined:" opens the
# database search, "ann ex" and Enter bring its text into the dialog, and
# with the file names asked for, "Print preview" hands the browser (a
# recording xdg-open) a document that lists exactly the two photos. The
# search opened again shows "ann ex"; one that finds nothing shows "The
# search could not find any matching database entries." and the source
# falls back to Audio (the next preview is limited to Audio); Cancel in
# the search does the same. With
# LUMIRA_CHECK_SHOTS naming a folder, a screenshot of each step goes
# there. Exits 77 (skipped) when the virtual server or the tools are
# missing.
set -u
program="$1"
shots="${LUMIRA_CHECK_SHOTS:-}"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/catalogue.sh"
. "$(dirname "$0")/../support/search-photos.sh"
under_xvfb Xvfb timeout xdotool import convert exiftool isql-fb -- "$@"

program_home photos bin tmp
export LUMIRA_DEBUG=1 TMPDIR="$work/tmp"
make_search_photos "$work/photos"
snap() { [ -n "$shots" ] && import -window root "$shots/$1.png"; return 0; }
# The browser: what the program hands it is noted.
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s/opened"\n' "$work" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"

catalogue_run "$work/photos/astronaut.jpg" 12
expected=$(catalogue_count "SELECT COUNT(*) FROM T_Files f JOIN T_Artist a ON a.C_ArtistID = f.C_RefArtistID WHERE a.C_Artist CONTAINING 'ann ex';")
[ "$expected" = 2 ] || fail "isql-fb counts ${expected:-no} files by \"ann ex\" instead of 2"

dialog_title="Print/export database"
# Places in the dialog (the default skin): the "User defined:" radio
# button, the column list's "Name" and the "Print preview" button.
user_x=367 user_y=91 name_x=43 name_y=325 preview_x=423 preview_y=463

# ready_count: the documents the dialog has built so far; built TITLE: the
# last of them is the document of TITLE.
ready_count() { grep -c "print export: the document of .* is ready" "$work/err"; }
ready_since() { [ "$(ready_count)" -gt "$1" ]; }
built() { grep -F "print export: the document of " "$work/err" | tail -n 1 | grep -qF "of \"$1\" is ready"; }
# preview TITLE: once the document of TITLE is built, "Print preview";
# the browser's document in $document.
preview() {
  wait_until "the document of $1 to be built" built "$1"
  pv_opened=$(wc -l <"$work/opened" 2>/dev/null || echo 0)
  point_and_click $((P_X + preview_x)) $((P_Y + preview_y))
  pv_handed() { [ "$(wc -l <"$work/opened" 2>/dev/null || echo 0)" -gt "$pv_opened" ]; }
  wait_until "Print preview to hand the browser a document" pv_handed
  document=$(tail -n 1 "$work/opened")
  [ -s "$document" ] || fail "the browser got no document: \"$document\""
}
# user_search: "User defined:" opens the database search (in $named).
user_search() {
  point_and_click $((P_X + user_x)) $((P_Y + user_y))
  wait_named "Search the database" "\"User defined:\""
  wait_drawn "$named" "the database search"
  search_box=$named
}
search_box_gone() { ! titled "Search the database"; }

text_log
start_program -x "$work/photos/astronaut.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_idle

# Database > "Print export...", its fifth entry.
open_menu 229 Database
xdotool key Down Down Down Down Down Return
wait_named "$dialog_title" "Database > Print export..."
eval "$(xdotool getwindowgeometry --shell "$named" | sed 's/^/P_/')"
wait_until "the dialog to draw its sources" text_drawn "User defined:"
snap 1-print-export

user_search
xdotool type --delay 60 "ann ex"
xdotool key Return
wait_until "the search box to close" search_box_gone
shows_search() {
  awk -F'\t' -v w="$dialog_title#5319" '$1 == w { t = $2 } END { exit t != "Search for: \"ann ex\"" }' "$texts"
}
wait_until "the dialog to show the search's text" shows_search
# The files with their names: a click on "Name" in the column list, once
# the document of the search alone is built.
wait_until "the document of the search to be built" built 'Search for: "ann ex"'
before=$(ready_count)
point_and_click $((P_X + name_x)) $((P_Y + name_y))
wait_until "the document with the names to be built" ready_since "$before"
preview 'Search for: "ann ex"'
snap 2-user-defined
listed=$(grep -o '<td align=left>[^<]*\.jpg</td>' "$document" | sed 's/<[^>]*>//g' | sort | tr '\n' ' ')
[ "$listed" = "astronaut.jpg coins.jpg " ] || fail "the preview lists \"$listed\", not astronaut.jpg and coins.jpg"
grep -q "2 files" "$document" || fail "the preview does not count 2 files"

# A search that finds nothing: the message, and Audio again. The search
# opens on the current one, its text "ann ex".
: >"$texts"
user_search
wait_until "the search box to show the current search's text" drawn_in "Search the database" "ann ex"
xdotool key End shift+Home BackSpace
xdotool type --delay 60 "no such words"
xdotool key Return
wait_until "the message that nothing was found" text_drawn "The search could not find any matching database entries."
snap 3-nothing-found
wait_named Lumira "the message"
xdotool windowfocus --sync "$named" 2>/dev/null || true
xdotool key Return
wait_until "the message and the search box to close" eval '[ "$(others | wc -l)" = 1 ]'
preview Audio
grep -q "Limited to: Audio<" "$document" || fail "after the empty search the source is not Audio"

# Cancel in the search: Audio again, with Photo chosen before.
point_and_click $((P_X + user_x - 224)) $((P_Y + user_y))
wait_until "the document of the photos to be built" built Photos
user_search
xdotool key Escape
wait_until "Cancel to close the search box" search_box_gone
preview Audio
snap 4-cancelled
end_by_sigterm
echo "Print export's \"User defined:\" lists the search's 2 photos; nothing found or Cancel fall back to Audio"
exit 0
