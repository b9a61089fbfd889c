#!/bin/sh
# A photo album made beside the browser in the running program, on a
# virtual X server: the album toggle shows the album panel; in the Albums
# topic the tool bar's "New" asks for a name, "trip" and Enter make
# trip.alb, which the list shows; two thumbnails dragged onto the album
# panel's list join the album, and File > "Save photo album" writes it. The
# file is read with read-album.py (its RIFF chunks walked with struct): two
# entry records named after the photos. The panel's menu button shows
# the album menu. The next start shows the album panel again with its two
# photos. A click on a row of the saved album chooses it, and a right click
# shows the row's menu with the album's menu. File > "Save entire photo
# album by..." saves a second album beside copies of its photos, and the
# status row's DVD button stays down once chosen, beside the album's size.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb crudini timeout xdotool import convert md5sum python3 cmp -- "$@"
reader="$(cd "$(dirname "$0")" && pwd)/read-album.py"

program_home A
# p1 is the smaller file by far, so that the status line tells the two
# apart whatever sizes the random plasma gives them.
convert -size 160x120 plasma:fractal "$work/A/p1.jpg"
convert -size 320x240 plasma:fractal "$work/A/p2.jpg"

# The album panel's list: below its title and buttons, above its
# information line. A list without rows shows its background and little
# else; thumbnails or icons bring many colours.
album_rows() { wait_area_colours "$(album_x 10)" "$(album_y 56)" 200 320 "$@"; }
# The album list's second row (rows of 18 pixels from its top): an album
# of two entries shows its name and icon there.
second_row() { wait_area_colours "$(album_x 10)" "$(album_y 74)" 200 16 "$@"; }
album() { find "$HOME" -name trip.alb | head -n 1; }
# save_as NAME: in the save dialog ($other) the file name's field, its
# second row, loses its text and takes NAME; Enter saves.
save_as() {
  xdotool windowfocus --sync "$other" 2>/dev/null || true
  point_and_click_in "$other" 243 51
  xdotool key End
  n=0
  while [ $n -lt 24 ]; do xdotool key BackSpace; n=$((n + 1)); done
  xdotool type "$1"
  # The pointer leaves the dialog with the key: resting over the list that
  # the dialog's end uncovers, it would bring a tile's tooltip, a window
  # the waits for no other window would wait on for good.
  xdotool key Return mousemove 5 5
}

# The program says when a navigator's slide comes to rest.
export LUMIRA_DEBUG=1
text_log
start_program -x "$work/A/p1.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
main_layout album
open_face
wait_idle

# The toggle stands in the caption row after the menu bar.
xdotool mousemove $((X + 602)) $((Y + 10)) click 1
album_rows 1 40 || fail "the album toggle showed no empty album panel ($count colours)"

# The Albums title is the navigator's last; once its topic stands open at
# the top, its tool bar's second button, "New", lies below the fifth
# title. The topic slides open from the navigator's bottom, drawn at every
# step, its tool bar too: the click waits for the slide to come to rest
# with the Albums title open at its place (the slide of the album toggle
# may end after the count is taken, but leaves the title elsewhere).
rests_before=$(rested)
albums_at_rest() { [ "$(rested)" -gt "$rests_before" ] && open_title_at 4; }
xdotool mousemove $((X + 60)) $((Y + HEIGHT - foot - 22)) click 1
wait_until "the Albums topic to come to rest open at the top" albums_at_rest
xdotool mousemove $((X + nav_left + 64)) $((Y + nav_top + 1 + 5 * (nav_title + nav_gap) + 9)) click 1
main=$window
holds other_shown || fail "no save dialog came up after New"
wait_drawn "$other" "the save dialog of New"
text_mark
save_as trip
album_made() { [ -n "$(album)" ]; }
holds album_made || fail "New with the name trip made no trip.alb"
# The Albums list's first row, below the tool bar, shows the new album.
wait_area_colours $((nav_left + 6)) $((nav_top + 154)) $((nav_right - nav_left - 6)) 16 20 1000000 || fail "trip.alb does not show in the Albums list ($count colours)"
# The drops go to the album that the panel took up: it counts it empty.
wait_until "the album panel to take up the new, empty album" drawn_in_since "(memory)" "0 Files | 0 Byte(s)"
# Its title (drawn off the screen first, as the panel's texts are) is the
# album's name, not the folder its file lies in.
wait_until "the album panel to be titled \"trip\"" drawn_in_since "(memory)" "trip"

# p1 and p2 stand in the explorer's first two cells; each is let go below
# the album's rows, so that it follows them.
log_mark
drag $((X + left + 57)) $((Y + top + 56)) $((X + $(album_x 110))) $((Y + $(album_y 346)))
album_rows 20 1000000 ||
  fail "the album panel shows no entry after the first drag ($count colours; the lists said: $(log_after "$log_marked" | grep -E '^list[ :]' | tr '\n' ';'))"
# After a drag the program keeps a little busy and never counts as idle:
# the album panel's count of its entries says the drop is done.
album_counts() { cut -f2 "$texts" 2>/dev/null | grep -q "^$1 Files | "; }
wait_until "the album panel to count the first photo" album_counts 1
# p2 is chosen first (the status line is drawn again in answer), and the
# pointer leaves it before its tip shows; the drag's press comes late
# enough not to pair with the click.
# The photo tab's status line before the click names p1 (the one dragged)
# or no photo; once it names another, p2 is chosen.
before_click=$(awk -F'\t' '$1 == "(memory)" && index($2, "2 Files/Folders | ") == 1 { line = $2 } END { print line }' "$texts")
text_mark
point_and_click $((X + left + 175)) $((Y + top + 66))
p2_chosen() {
  tail -n +$((text_marked + 1)) "$texts" 2>/dev/null |
    awk -F'\t' -v before="$before_click" '$1 == "(memory)" && index($2, "2 Files/Folders | ") == 1 && $2 != before { found = 1 } END { exit !found }'
}
wait_until "the click on p2 to choose it" p2_chosen
xdotool mousemove $((X + 420)) $((Y + 420))
wait_until "the tip of p2 to leave the screen" no_other
after_double_click_time
drag $((X + left + 175)) $((Y + top + 66)) $((X + $(album_x 110))) $((Y + $(album_y 346)))
second_row 30 1000000 || fail "the album panel shows no second entry after the drags ($count colours)"

# File > "Save photo album", the third item of the menu.
xdotool mousemove $((X + 110)) $((Y + 10)) click 1
wait_other "File menu"
xdotool key Down Down Down Return
# The album is saved once it holds both photos.
both_saved() { entries=$(python3 "$reader" "$(album)" 2>/dev/null) && [ "$(echo "$entries" | cut -f1 | tr '\n' ' ')" = "p1.jpg p2.jpg " ]; }
holds both_saved || true
# The save's own window ("Save Photo album") closes by itself once the
# album is written; a busy program may still show it a moment after.
wait_no_other "Save Photo album window"
entries=$(python3 "$reader" "$(album)") || fail "read-album.py could not read $(album)"
[ "$(echo "$entries" | cut -f1 | tr '\n' ' ')" = "p1.jpg p2.jpg " ] ||
  fail "trip.alb holds the entries '$entries' instead of p1.jpg and p2.jpg"

# press_and_look PICTURE X Y: PICTURE (a function giving the hash of a part
# of $work/screen.png) before a click at X, Y of the window, then new
# screenshots until it looks different; false when it never does. The
# pointer rests elsewhere for both, so that a hover look does not count:
# each look waits until the program has answered a later input (the File
# menu, away from both pictures), so that it has seen the pointer leave.
looks_other() { import -window root "$work/screen.png" && [ "$($1)" != "$before" ]; }
pointer_away() {
  xdotool mousemove $((X + 420)) $((Y + 420))
  no_window_follows "the File menu came with another window"
}
press_and_look() {
  pointer_away
  import -window root "$work/screen.png"
  before=$($1)
  point_and_click $((X + $2)) $((Y + $3))
  pointer_away
  holds looks_other "$1"
}

# A click on the saved album's first row chooses it: the row takes the
# selection's look.
main=$window
first_row() { convert "$work/screen.png" -crop "200x14+$((X + $(album_x 10)))+$((Y + $(album_y 49)))" +repage rgb:- | md5sum; }
press_and_look first_row "$(album_x 70)" "$(album_y 56)" || fail "a click on the album's first row did not choose it"
# A right click on the row shows its menu, whose first item opens the
# album's own menu beside it.
xdotool mousemove $((X + $(album_x 70))) $((Y + $(album_y 56))) click 3
wait_other "menu of the album's row"
xdotool key Down Right
two_menus() { [ "$(others | wc -l)" -ge 2 ]; }
holds two_menus || fail "the row's menu opened no album menu from its first item"
xdotool key Escape Escape
wait_no_other "menu of the album's row"

# The panel's menu button shows the album menu, taller than ten rows (the
# skin draws a row 13 pixels high); Escape closes it.
xdotool mousemove $((X + $(album_x 25))) $((Y + $(album_y 32))) click 1
wait_other "album menu"
eval "$(xdotool getwindowgeometry --shell "$other" | sed 's/^/menu_/')"
[ "$menu_HEIGHT" -ge 130 ] || fail "the album menu is $menu_HEIGHT pixels high, too low for its ten rows"
xdotool key Escape
wait_no_other "album menu"
quit

# The next start shows the album panel with the album.
start_program -x "$work/A/p1.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
main_layout album
wait_idle
second_row 30 1000000 || fail "the next start shows no album of two entries ($count colours)"

# File > "Save entire photo album by...", the fifth item: the save dialog
# takes the name "everything"; the album's photos are copied beside the
# new album, which lists the copies.
open_menu 110 File
xdotool key --delay 150 Down Down Down Down Down Return
main=$window
# The menu may still be going when the dialog comes: the dialog is waited
# for by its title.
wait_named "Save Photo album" "Save entire photo album by..."
other=$named
wait_drawn "$other" "the save dialog of Save entire photo album by..."
save_as everything
copy() { find "$HOME" -name everything.alb | head -n 1; }
copy_made() { [ -n "$(copy)" ]; }
holds copy_made || fail "Save entire photo album by... made no everything.alb"
# The dialog stays up while the album and its copies are written: the
# copies are looked at, and the next input sent, once it has gone.
wait_no_other "save dialog of Save entire photo album by..."
beside=$(dirname "$(copy)")
for photo in p1.jpg p2.jpg; do
  cmp -s "$work/A/$photo" "$beside/$photo" || fail "$photo was not copied beside everything.alb into $beside"
done
entries=$(python3 "$reader" "$(copy)") || fail "read-album.py could not read $(copy)"
[ "$(echo "$entries" | cut -f1 | tr '\n' ' ')" = "p1.jpg p2.jpg " ] ||
  fail "everything.alb holds the entries '$entries' instead of p1.jpg and p2.jpg"
echo "$entries" | cut -f2 | grep -q 'A\\p1.jpg$' && fail "everything.alb lists the original p1.jpg, not its copy"
[ -f "$work/A/p1.jpg" ] || fail "the original p1.jpg is gone"

# The status row at the window's foot: "DVD" (from 162, 22 pixels above the
# bottom) stays down once chosen, and the label right of the meter shows the
# album's size in MB.
dvd_button() { convert "$work/screen.png" -crop "72x16+$((X + 164))+$((Y + HEIGHT - 26))" +repage rgb:- | md5sum; }
press_and_look dvd_button 198 $((HEIGHT - 18)) || fail "the status row's DVD button did not stay down when chosen"
wait_area_colours 554 $((HEIGHT - 27)) 126 18 2 1000000 || fail "the status row shows no size of the album ($count colours)"
quit
echo "an album made beside the browser holds the two photos dragged onto it, comes back at the next start, and is saved with copies of its photos"
exit 0
