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

start_program -x "$work/music/a.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
main=$window

# The list area starts at $left, $top (main_layout); the photo is the
# first tile, the song the second, 120 pixels to its right.
main_layout
i=0
until import -window root "$work/screen.png" &&
  [ "$(convert "$work/screen.png" -crop "100x100+$((X + left + 8))+$((Y + top + 4))" +repage -format "%k" info:)" -ge 2000 ]; do
  i=$((i + 1))
  [ $i -lt 120 ] || fail "the photo's thumbnail did not appear within 60 s"
  sleep 0.5
done

# dialog: the visible window titled "Properties of...", or nothing.
dialog() {
  for w in $(others); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "Properties of..." ] && echo "$w" && return
  done
}
# menu: the visible context menu of the program, or nothing.
menu() {
  for w in $(others); do
    eval "$(xdotool getwindowgeometry --shell "$w" | sed 's/^/M/')"
    [ "$MHEIGHT" -ge 100 ] && [ "$MHEIGHT" -lt 400 ] && echo "$w" && return
  done
}
# wait_tag TEXT FAILURE: waits up to 30 s for the song's ID3 tag to hold
# TEXT.
wait_tag() {
  i=0
  until id3v2 -l "$work/music/b.mp3" | grep -q "$1"; do
    i=$((i + 1))
    [ $i -lt 60 ] || fail "$2: $(id3v2 -l "$work/music/b.mp3")"
    sleep 0.5
  done
}
# properties TILE_X UPS: chooses "Properties" in the tile's context menu and
# waits for the dialog (in $other). Down then Up reaches the menu's last
# entry, "Archive"; UPS more Up reach "Properties": past "Rebuild preview
# pictures" for a song, and past "Create panorama...", "Find similar
# photos", "Print" and "Add audio commentary..." too for a photo. The
# first dialog may take seconds while the database opens.
properties() {
  j=0
  while :; do
    xdotool mousemove $((X + left + $1)) $((Y + top + 57)) click 3
    k=0
    while [ -z "$(menu)" ] && [ $k -lt 30 ]; do sleep 0.1; k=$((k + 1)); done
    [ -n "$(menu)" ] && break
    j=$((j + 1))
    [ $j -lt 10 ] || fail "tile $1 showed no context menu"
  done
  xdotool key --delay 150 Down Up
  for _ in $(seq "$2"); do xdotool key --delay 150 Up; done
  xdotool key Return
  wait_named "Properties of..." "\"Properties\" in the context menu of tile $1"
  other=$named
}

properties 177 2
xdotool windowfocus --sync "$other" 2>/dev/null || true
xdotool type --delay 30 "New title"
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
i=0
until dialog_shot "$work/dialog.png" && colours=$(convert "$work/dialog.png" -format "%k" info:) &&
  [ "$colours" -ge 200 ] &&
  [ "$(convert "$work/dialog.png" -gravity south -crop 100%x12%+0+0 +repage -format "%k" info:)" -ge 30 ]; do
  i=$((i + 1))
  [ $i -lt 40 ] || fail "the photo's dialog shows no controls (${colours:-no} colours)"
  sleep 0.25
done
# The photo's tabs are "Contents", "EXIF" and "General"; "EXIF" lies 94
# pixels right of the dialog's left edge and 79 below its top in the
# default skin. Its list of fields (about ten rows) replaces the contents
# page: the lower "Replace" buttons go while OK and Cancel stay drawn.
xdotool mousemove $((DX + 94)) $((DY + 79)) click 1
colours_at() { convert "$1" -crop "$2" +repage -format "%k" info:; }
i=0
until dialog_shot "$work/exif.png" && [ "$(colours_at "$work/exif.png" 110x80+378+280)" -lt 10 ] &&
  [ "$(colours_at "$work/exif.png" 200x30+320+405)" -ge 30 ]; do
  i=$((i + 1))
  [ $i -lt 40 ] || fail "a click on the EXIF tab did not show the Exif list"
  sleep 0.25
done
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
sleep 4
xdotool mousemove $((X + $(album_x 25))) $((Y + $(album_y 32))) click 1
wait_other "album menu"
# "Photo album description" is the menu's sixth entry.
xdotool key --delay 150 Down Down Down Down Down Down Return
wait_named "Properties of..." "\"Photo album description\""
other=$named
xdotool windowfocus --sync "$other" 2>/dev/null || true
xdotool key --delay 150 Tab
xdotool type --delay 30 "Ann Arbor"
xdotool key --delay 150 Tab Tab space Return
k=0
while [ -n "$(dialog)" ] && [ $k -lt 100 ]; do sleep 0.1; k=$((k + 1)); done
[ -z "$(dialog)" ] || fail "OK did not close the album information dialog"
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
