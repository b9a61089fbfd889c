#!/bin/sh
# The file information dialog on a virtual X server: in a folder with a photo
# and a tagged MP3, "Properties" in the MP3's context menu opens the dialog
# with its title ready to type; a new title and Enter write it into
# the file's ID3 tag (read back with id3v2). The photo's dialog opens as
# well, a screenshot shows its controls drawn, and its "EXIF" tab shows the
# photo's fields (the screenshot is kept when a path is given). The album
# panel's "Photo album description" writes the album's artist, ticked for
# "Replace in list", into the song dragged into the album.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"
shot="${2:-}"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb crudini timeout xdotool import convert ffmpeg id3v2 exiftool -- "$@"

program_home music
convert -size 320x240 plasma:fractal "$work/music/a.jpg"
exiftool -q -overwrite_original -Make=Acme -Model="Snap 1" "$work/music/a.jpg" || fail "exiftool wrote no Exif"
ffmpeg -loglevel error -f lavfi -i anullsrc=r=44100:cl=mono -t 1 -q:a 9 "$work/music/b.mp3" ||
  fail "ffmpeg made no MP3"
id3v2 -t "Old title" -a "Someone" "$work/music/b.mp3"

text_log
start_program -x "$work/music/a.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"

# The list area starts at $left, $top (main_layout); the photo is the
# first tile, the song the second, 120 pixels to its right.
main_layout
wait_area_colours $((left + 8)) $((top + 4)) 100 100 2000 1000000 || fail "the photo's thumbnail did not appear ($count colours)"

# dialog: the visible window titled "Properties of...", or nothing.
dialog() {
  for w in $(others); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "Properties of..." ] && echo "$w" && return
  done
}
# menu: the visible context menu of the program, or nothing: an untitled
# window of a menu's height (the progress window after an OK is titled).
menu() {
  for w in $(others); do
    [ -z "$(xdotool getwindowname "$w" 2>/dev/null)" ] || continue
    eval "$(xdotool getwindowgeometry --shell "$w" | sed 's/^/M/')"
    [ "$MHEIGHT" -ge 100 ] && [ "$MHEIGHT" -lt 400 ] && echo "$w" && return
  done
}
# wait_tag TEXT FAILURE: waits for the song's ID3 tag to hold TEXT.
tag_holds() { id3v2 -l "$work/music/b.mp3" | grep -q "$1"; }
wait_tag() { holds tag_holds "$1" || fail "$2: $(id3v2 -l "$work/music/b.mp3")"; }
# field_drew TEXT: the dialog drew a field's text starting with TEXT (the
# album's artist field holds the song's artist after the caret). Typed
# text comes through the input method's connection, which may lag behind
# the keys that follow it: a key that leaves the field waits for this.
field_drew() {
  awk -F'\t' -v t="$1" 'index($1, "Properties of...#") == 1 && index($2, t) == 1 { found = 1 } END { exit !found }' "$texts"
}
# properties TILE_X UPS: chooses "Properties" in the tile's context menu and
# waits for the dialog (in $other). Down then Up reaches the menu's last
# entry, "Archive"; UPS more Up reach "Properties": past "Rebuild preview
# pictures" for a song, and past "Create panorama...", "Find similar
# photos", "Print" and "Add audio commentary..." too for a photo. The
# first dialog may take seconds while the database opens.
menu_shown() { [ -n "$(menu)" ]; }
properties() {
  again_at_rest "tile $1 to show its context menu" menu_shown point_and_click $((X + left + $1)) $((Y + top + 57)) 3
  xdotool key --delay 150 Down Up
  for _ in $(seq "$2"); do xdotool key --delay 150 Up; done
  xdotool key Return
  wait_named "Properties of..." "\"Properties\" in the context menu of tile $1"
  other=$named
}

properties 177 2
xdotool windowfocus --sync "$other" 2>/dev/null || true
xdotool type --delay 30 "New title"
wait_until "the title field to show the typed \"New title\"" field_drew "New title"
xdotool key Return
wait_no_other "file information dialog"
wait_tag "New title" "the new title was not written"
id3v2 -l "$work/music/b.mp3" | grep -q "Someone" || fail "the artist was lost: $(id3v2 -l "$work/music/b.mp3")"

properties 57 6
eval "$(xdotool getwindowgeometry --shell "$other" | sed 's/^/D/')"
# dialog_shot FILE: the dialog's part of the screen (the window's own
# picture may still be the one under it).
dialog_shot() { import -window root -crop "${DWIDTH}x${DHEIGHT}+${DX}+${DY}" +repage "$1"; }
# Drawn, its fields and tabs give a few hundred colours; a dialog without
# its controls shows only its caption (under a hundred).
dialog_drawn() {
  dialog_shot "$work/dialog.png" && colours=$(convert "$work/dialog.png" -format "%k" info:) &&
    [ "$colours" -ge 200 ] &&
    [ "$(convert "$work/dialog.png" -gravity south -crop 100%x12%+0+0 +repage -format "%k" info:)" -ge 30 ]
}
holds dialog_drawn || fail "the photo's dialog shows no controls (${colours:-no} colours)"
# The photo's tabs are "Contents", "EXIF" and "General"; "EXIF" lies 94
# pixels right of the dialog's left edge and 79 below its top in the
# default skin. Its list of fields (about ten rows) replaces the contents
# page: the lower "Replace" buttons go while OK and Cancel stay drawn.
xdotool mousemove $((DX + 94)) $((DY + 79)) click 1
colours_at() { convert "$1" -crop "$2" +repage -format "%k" info:; }
exif_shown() {
  dialog_shot "$work/exif.png" && [ "$(colours_at "$work/exif.png" 110x80+378+280)" -lt 10 ] &&
    [ "$(colours_at "$work/exif.png" 200x30+320+405)" -ge 30 ]
}
wait_until "a click on the EXIF tab to show the Exif list" exif_shown
[ -z "$shot" ] || cp "$work/exif.png" "$shot"
xdotool key Escape
wait_no_other "file information dialog"

# The album information: the album toggle shows the album panel, the song
# dragged onto its list joins the album, and "Photo album description" of
# the panel's menu button opens the album's dialog. From its title one Tab
# reaches the artist's field and two more its "Replace in list" box, whose
# tick writes the album's artist into the song once the question is
# answered Yes.
main_layout album
xdotool mousemove $((X + 602)) $((Y + 10)) click 1
wait_area_colours "$(album_x 10)" "$(album_y 56)" 200 320 1 40 || fail "the album toggle showed no empty album panel ($count colours)"
drag $((X + left + 175)) $((Y + top + 66)) $((X + $(album_x 110))) $((Y + $(album_y 346)))
# The new album has a folder of its own: the song stays where it is.
wait_named Lumira "the drop onto the album"
xdotool windowfocus --sync "$named" 2>/dev/null || true
xdotool key --delay 150 Tab space
wait_no_other "question whether to copy the song into the album's folder"
wait_area_colours "$(album_x 10)" "$(album_y 56)" 200 320 20 1000000 || fail "the album shows no song after the drag ($count colours)"
# The panel's menu button may take no click while the album still takes
# the song in: it is clicked again while no menu came.
click_until_menu $((X + $(album_x 25))) $((Y + $(album_y 32))) "the album panel's menu button"
# "Photo album description" is the menu's sixth entry.
xdotool key --delay 150 Down Down Down Down Down Down Return
wait_named "Properties of..." "\"Photo album description\""
other=$named
xdotool windowfocus --sync "$other" 2>/dev/null || true
xdotool key --delay 150 Tab
xdotool type --delay 30 "Ann Arbor"
wait_until "the artist field to show the typed \"Ann Arbor\"" field_drew "Ann Arbor"
xdotool key --delay 150 Tab Tab space Return
dialog_gone() { [ -z "$(dialog)" ]; }
wait_until "OK to close the album information dialog" dialog_gone
wait_other "question before the song is written"
xdotool windowfocus --sync "$other" 2>/dev/null || true
xdotool key Return
wait_tag "Ann Arbor" "the album's artist was not written into the song"
id3v2 -l "$work/music/b.mp3" | grep -q "New title" || fail "the song lost its title: $(id3v2 -l "$work/music/b.mp3")"
wait_no_other "question before the song is written"

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
echo "Properties wrote the new title into the MP3 and showed the photo's dialog; the album's artist went into its song"
exit 0
