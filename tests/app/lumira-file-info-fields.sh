#!/bin/sh
# Typing into the fields of the file information dialog, clicked as a user
# clicks them, on a virtual X server: in a folder with two tagged MP3s,
# "Properties" of one song opens its page; a click into "Artist", a name
# typed and OK write that artist into the song (read back with id3v2),
# the title untouched. Both songs selected open the several-files page;
# a click into "Artist", another name and OK write it into both songs,
# each keeping its own title, and both stay selected in the explorer (its
# status line sums two of the folder's three files). OK there without an edit leaves both files
# byte for byte as they were. The fourth star clicked on the song's page
# gives it rating 4, byte value 204 in the catalogue (read with isql-fb
# once the program ended).
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"
shot="${2:-}"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
. "$(dirname "$0")/../support/song-properties.sh"
under_xvfb Xvfb crudini timeout xdotool import convert ffmpeg id3v2 md5sum isql-fb -- "$@"

program_home music
for song in a b; do
  ffmpeg -loglevel error -f lavfi -i anullsrc=r=44100:cl=mono -t 1 -q:a 9 "$work/music/$song.mp3" ||
    fail "ffmpeg made no MP3"
done
id3v2 -t "Morning" -a "Someone" -A "Days" "$work/music/a.mp3"
id3v2 -t "Evening" -a "Other" -A "Days" "$work/music/b.mp3"
# A third file, after the songs: the status line tells the songs selected
# from none.
convert -size 64x64 plasma:fractal "$work/music/c.jpg" || fail "convert made no photo"

text_log
start_program "$work/music/a.mp3"
eval "$(xdotool getwindowgeometry --shell "$window")"
main_layout
# The songs are the first and second tiles. Their first listing holds the
# window back while the catalogue opens, under load for many seconds: the
# clicks come once the list counts both songs and the program is idle.
wait_until "the list to show the three files" status_line_like "3 Files/Folders | *"
wait_area_colours $((left + 8)) $((top + 4)) 220 100 20 1000000 || fail "the songs' tiles did not appear ($count colours)"
wait_idle

# tag FILE: what id3v2 reads of the song's tag.
tag() { id3v2 -l "$work/music/$1.mp3"; }
# wait_tag FILE TEXT FAILURE: waits for the song's tag to hold TEXT.
tag_holds() { tag "$1" | grep -q "$2"; }
wait_tag() { holds tag_holds "$1" "$2" || fail "$3: $(tag "$1")"; }
# click_at X Y: a click X, Y pixels into the dialog. In the default skin
# the "Artist" field's middle lies 238, 132 into it (the song's text ends
# before it, so the caret lands after the text), the fourth star 198, 288
# and OK 371, 419.
click_at() { xdotool mousemove $((DX + $1)) $((DY + $2)) click 1; }
artist="238 132" star4="198 288" ok="371 419"
album_shown() {
  import -window root -crop "40x12+$((DX + 110))+$((DY + 152))" +repage "$work/album.png" &&
    [ "$(convert "$work/album.png" -depth 8 txt:- | awk -F'[()]' '/^[0-9]/ { print $2 }' |
      awk -F, '$1 > 150 && $2 > 150 && $3 > 150' | wc -l)" -gt 10 ]
}
# field_drew TEXT: the dialog drew TEXT into one of its fields (their
# windows are logged as "Properties of...#<control>").
field_drew() {
  awk -F'\t' -v t="$1" 'index($1, "Properties of...#") == 1 && $2 == t { found = 1 } END { exit !found }' "$texts"
}
# type_into X Y TEXT SHOWN [STAR_X STAR_Y]: clicks there and types TEXT,
# waits for the field to show SHOWN, clicks the star when one is given,
# then OK. On the song's own page the dialog
# opens with its title selected: the click is given once it shows, and
# the typing once the focus left the title.
type_into() {
  if [ "$(xdotool getwindowname "$dialog")" = "Properties of..." ] && [ "${single:-}" = 1 ]; then
    wait_highlight SHOWN "the song's dialog did not open with its title selected"
    click_at $1 $2
    wait_highlight GONE "a click into \"Artist\" left the focus in the title"
  else
    # The album both songs share, drawn once the page was shown (and had
    # given its first field the focus).
    holds album_shown || fail "the several-files page did not show the songs' album"
    click_at $1 $2
  fi
  xdotool type --delay 40 "$3"
  # Typed text may come after a click through the input method's own
  # connection, a few letters at a time: the next click is given once the
  # field has drawn the whole text.
  wait_until "the field to show the typed \"$3\" as \"$4\"" field_drew "$4"
  [ $# -lt 6 ] || click_at $5 $6
  click_at $ok
  wait_no_other "file information dialog"
}

# One song: its own page, with the title ready to be typed over; the
# click moves the typing to the artist.
properties 57
single=1
type_into $artist " Ann" "Someone Ann" $star4
single=0
wait_tag a "Someone Ann" "the artist typed after a click into its field was not written"
tag a | grep -q "Morning" || fail "the title changed: $(tag a)"

# Both songs: the several-files page. OK without an edit writes nothing.
xdotool mousemove $((X + left + 177)) $((Y + top + 57)) keydown ctrl click 1 keyup ctrl
a_sum=$(md5sum <"$work/music/a.mp3") b_sum=$(md5sum <"$work/music/b.mp3")
properties 177
[ "$(xdotool getwindowname "$dialog")" = "Properties of..." ] || fail "no dialog for both songs"
click_at $ok
wait_no_other "file information dialog of both songs"
[ "$(md5sum <"$work/music/a.mp3")" = "$a_sum" ] || fail "OK without an edit rewrote a.mp3: $(tag a)"
[ "$(md5sum <"$work/music/b.mp3")" = "$b_sum" ] || fail "OK without an edit rewrote b.mp3: $(tag b)"

properties 177
[ -z "$shot" ] || import -window root -crop "${DWIDTH}x${DHEIGHT}+${DX}+${DY}" +repage "$shot"
type_into $artist "Both" "Both"
wait_tag a "Both" "the artist typed on the several-files page did not reach a.mp3"
wait_tag b "Both" "the artist typed on the several-files page did not reach b.mp3"
tag a | grep -q "Morning" || fail "a.mp3 lost its title: $(tag a)"
tag b | grep -q "Evening" || fail "b.mp3 lost its title: $(tag b)"
# The two songs stay selected in the explorer once their files are
# written again: the status line sums the two of the three files.
wait_idle
status_line_like "2 Files/Folders | *" ||
  fail "after OK on the several-files page the explorer's selection is not both songs (status line: $(status_line))"

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
stop_background_programs
database=$(find "$XDG_DATA_HOME" -name tavik.fdb | head -n 1)
[ -n "$database" ] || fail "no database was made"
rating=$(env -u FIREBIRD isql-fb -q -user SYSDBA "$database" <<'SQL' | tr -d ' ' | grep -E '^[0-9]+$'
SELECT f.C_UserRating FROM T_Files f JOIN T_Filename n ON n.C_FilenameID = f.C_RefFilenameID WHERE n.C_Filename = 'a.mp3';
SQL
)
[ "$rating" = 204 ] || fail "the fourth star gave a.mp3 the rating ${rating:-none} in the catalogue instead of 204"
echo "A click into \"Artist\" and typing wrote the artist into one song and into two; the fourth star gave 204"
exit 0
