#!/bin/sh
# The album's lists and its save dialog from the keyboard, on a virtual X
# server, with the program started in a folder of its own. File, then the
# letter "a" of "Save photo album as..." and Enter save the album into
# ~/Pictures/My photo albums/, the dialog showing that target path and
# nothing being made in the starting folder; a relative target typed into
# the dialog gives a message and leaves the dialog open. With the album
# panel on, File > "Import playlist..." ("i") of rel.m3u, which names three
# songs made by ffmpeg (an MP3, a FLAC and an Ogg) and a missing one by
# their bare names, puts the songs into the album and names the missing
# one in one message. File > "Export playlist..." ("p") into a folder that
# cannot be written shows a message and makes no file; into a writable one
# it writes one entry per song, which mpv plays, the MP3's title with a
# line break forging none and the Ogg's Vorbis title in its entry. The
# album menu's "Add music..." ("m") takes a song by its full path, and the
# next one starts in that song's folder, where a bare name is found.
# Delete on the album's chosen row takes that song out of the album and
# leaves its file; keys on the rows leave the program running. Exits 77
# (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb crudini timeout xdotool import convert ffmpeg md5sum -- "$@"

program_home A start locked music
convert -size 320x240 plasma:fractal "$work/A/p1.jpg"
# The MP3's title holds a line break and a path, as a downloaded song's
# may; the Ogg song's Vorbis comment names it.
ffmpeg -loglevel error -f lavfi -i sine=frequency=440:duration=3 -c:a libmp3lame \
  -metadata title="$(printf 'Evil title\n/etc/hostname')" "$work/A/song.mp3" || fail "ffmpeg made no song"
ffmpeg -loglevel error -f lavfi -i sine=frequency=500:duration=2 -c:a libvorbis -metadata title="Zweites Lied" \
  "$work/A/second.ogg" || fail "ffmpeg made no Ogg song"
ffmpeg -loglevel error -f lavfi -i sine=frequency=660:duration=2 "$work/A/two.flac" || fail "ffmpeg made no FLAC"
for song in three four; do
  ffmpeg -loglevel error -f lavfi -i sine=frequency=330:duration=2 -c:a libmp3lame "$work/music/$song.mp3" ||
    fail "ffmpeg made no $song.mp3"
done
printf '#EXTM3U\r\nsong.mp3\r\ntwo.flac\r\nsecond.ogg\r\nmissing.ogg\r\n' >"$work/A/rel.m3u"
# A folder nobody may write to: the superuser passes over permissions, not
# over the immutable mark.
if [ "$(id -u)" -eq 0 ]; then
  chattr +i "$work/locked" 2>/dev/null || { echo "skipped: the folder cannot be made immutable"; exit 77; }
  trap 'end_background_programs; chattr -i "$work/locked"; rm -rf "$work"' EXIT
else
  chmod 555 "$work/locked"
  trap 'end_background_programs; chmod 755 "$work/locked"; rm -rf "$work"' EXIT
fi
albums="$HOME/Pictures/My photo albums"

cd "$work/start" || fail "no starting folder"
start_program 120 -x "$work/A/p1.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$window")"
main_layout album
wait_idle

# File, then the letter of "Save photo album as...": the letter chooses the
# item and must not reach the dialog's first edit, the target path.
open_menu 110 File
xdotool key a
wait_named "Save Photo album" "the letter a of the File menu"
dialog=$named
eval "$(xdotool getwindowgeometry --shell "$dialog" | sed 's/^/dialog_/')"
# The target path's edit, 243 pixels in and 24 down the dialog, shows text:
# an empty edit has a handful of colours, a path's letters many more.
wait_area_colours $((dialog_X - X + 118)) $((dialog_Y - Y + 18)) 250 14 12 1000000 ||
  fail "the target path's edit shows no path ($count colours)"
xdotool key Return
album_saved() { [ -n "$(find "$albums" -name '*.alb' 2>/dev/null)" ]; }
holds album_saved ||
  fail "Enter saved no album into $albums; the starting folder holds: $(find "$work/start" -mindepth 1)"
wait_no_other "save dialog"
[ -z "$(find "$work/start" -mindepth 1)" ] || fail "saving made $(find "$work/start" -mindepth 1)"

# A relative target: the dialog says so and stays; nothing is made.
open_menu 110 File
xdotool key a
wait_named "Save Photo album" "the letter a of the File menu, a second time"
dialog=$named
xdotool mousemove --window "$dialog" 243 24 click 1 key End
n=0
while [ $n -lt 120 ]; do xdotool key BackSpace; n=$((n + 1)); done
xdotool type 'trips\new'
xdotool key Return
wait_named "Lumira" "a relative target path"
xdotool key Return
message_gone() { [ "$(xdotool getwindowname "$named" 2>/dev/null)" != "Lumira" ]; }
holds message_gone || fail "the message about the relative target stayed after Return"
xdotool getwindowname "$dialog" >/dev/null 2>&1 || fail "the save dialog closed after the message"
xdotool key Escape
wait_no_other "save dialog"
[ -z "$(find "$work/start" -mindepth 1)" ] || fail "a relative target made $(find "$work/start" -mindepth 1)"

# The album panel takes the imported list.
xdotool mousemove $((X + 602)) $((Y + 10)) click 1
wait_area_colours "$(album_x 10)" "$(album_y 56)" 200 320 1 40 ||
  fail "the album toggle showed no empty album panel ($count colours)"
open_menu 110 File
xdotool key i
wait_named "Import playlist" "the letter i of the File menu"
xdotool type "$work/A/rel.m3u"
xdotool key Return
wait_named "Lumira" "an import naming a missing song"
xdotool key Return
wait_no_other "message of the missing song"
# The album's second row (rows of 18 pixels) holds the FLAC song.
wait_area_colours "$(album_x 10)" "$(album_y 67)" 200 16 20 1000000 ||
  fail "the album shows no second song after the import ($count colours)"

# export_to PATH: File, "p", PATH typed into the dialog's name and Enter.
export_to() {
  open_menu 110 File
  xdotool key p
  wait_named "Export playlist" "the letter p of the File menu"
  exporting=$named
  xdotool type "$1"
  xdotool key Return
}
export_to "$work/locked/list.m3u"
wait_named "Lumira" "an export into a folder that cannot be written"
xdotool key Return
wait_no_other "message of the failed export"
[ -z "$(ls -A "$work/locked")" ] || fail "the failed export left $(ls -A "$work/locked")"

export_to "$work/A/list.m3u"
list_written() { [ -s "$work/A/list.m3u" ]; }
holds list_written || fail "the export wrote no list.m3u: $(ls "$work/A")"
# One "#EXTINF" and one path line per song, the Ogg's title in its
# "#EXTINF"; the MP3's line break makes no line of its own.
for song in song.mp3 two.flac second.ogg; do
  grep -qx "$work/A/$song$(printf '\r')" "$work/A/list.m3u" ||
    fail "list.m3u does not name $song: $(cat "$work/A/list.m3u")"
done
[ "$(grep -c '^#EXTINF' "$work/A/list.m3u")" -eq 3 ] && [ "$(grep -vc '^#' "$work/A/list.m3u")" -eq 3 ] ||
  fail "list.m3u does not hold three entries: $(cat "$work/A/list.m3u")"
grep -q '^#EXTINF:[0-9]*,Zweites Lied' "$work/A/list.m3u" || fail "list.m3u lacks the Ogg's title: $(cat "$work/A/list.m3u")"
# Another player plays exactly the three songs.
if command -v mpv >/dev/null 2>&1; then
  played=$(timeout 60 mpv --no-config --ao=null --vo=null --msg-level=all=info --playlist="$work/A/list.m3u" 2>&1 |
    grep '^Playing: ')
  [ "$(echo "$played" | wc -l)" -eq 3 ] && ! echo "$played" | grep -q hostname ||
    fail "mpv played other than the three songs: $played"
fi
wait_no_other "export dialog"

# add_music PATH: the album panel's menu button, "m" for "Add music...",
# PATH typed into the open dialog, and Enter to the question whether the
# song is copied into the album's folder.
add_music() {
  xdotool mousemove $((X + $(album_x 25))) $((Y + $(album_y 32))) click 1
  wait_other "album menu"
  xdotool key m
  wait_named "Open" "the letter m of the album menu"
  xdotool type "$1"
  xdotool key Return
  wait_named "Lumira" "the copy question after Add music..."
  xdotool key Return
  wait_no_other "copy question"
}
# album_row N: the album's row N (from 1, rows of 18 pixels) shows a song.
album_row() { wait_area_colours "$(album_x 10)" "$(album_y $((31 + 18 * $1)))" 200 16 "$2" "$3"; }
add_music "$work/music/three.mp3"
album_row 4 20 1000000 || fail "Add music... put no fourth song into the album ($count colours)"
# The next dialog starts where the last one found its song: a bare name
# is looked for there.
add_music four.mp3
album_row 5 20 1000000 || fail "Add music... found no four.mp3 beside three.mp3 ($count colours)"

# A key on the album's rows: the list tells the main window of it with the
# numbers of the list drops, which the window must not take for one. The
# first row takes the selection's look once chosen; the pointer rests
# elsewhere before and after, so that no hover look or tip counts.
first_row() { convert "$work/screen.png" -crop "200x14+$((X + $(album_x 10)))+$((Y + $(album_y 49)))" +repage rgb:- | md5sum; }
xdotool mousemove $((X + 420)) $((Y + 420))
# The album menu's button loses its hover look.
shot_settled "$work/screen.png"
before=$(first_row)
xdotool mousemove $((X + $(album_x 70))) $((Y + $(album_y 56))) click 1 mousemove $((X + 420)) $((Y + 420))
row_chosen() { import -window root "$work/screen.png" && [ "$(first_row)" != "$before" ]; }
holds row_chosen || fail "a click on the album's first row did not choose it"
# Delete takes the chosen song out of the album: the five rows become four.
xdotool key Delete
album_row 5 1 2 || fail "Delete took no row out of the album ($count colours in the fifth row)"
album_row 4 20 1000000 || fail "Delete took more than the chosen row out of the album ($count colours)"
xdotool key Down
kill -0 "$pid" 2>/dev/null || fail "a key on the album's rows ended the program"
quit
[ -f "$work/A/song.mp3" ] || fail "Delete on the album's rows deleted the song's file"
echo "the album is saved by its menu letter where albums go, a relative target is refused, a list that cannot be exported says so, Add music starts where the last song was found, and Delete on the album takes a song out and keeps its file"
exit 0
