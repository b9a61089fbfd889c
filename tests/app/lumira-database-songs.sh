#!/bin/sh
# The database list's songs on a virtual X server: 80 MP3s of one spoken
# word (espeak-ng, ffmpeg), tagged by mid3v2 as "Song 01" ... "Song 80" of
# the album "Eighty". A first run lists their folder, which puts them into
# the catalogue; isql-fb counts them there (the handshake). The second run
# starts in the easy mode: the Expert button brings the navigator's
# Database topic, whose Audio folder opens to Album, Album to Eighty and
# Eighty to its 80 songs, a line each. A double click on the first plays
# it with the 49 after it (the play list's first and last entries keep the
# folder they came from, "|Audio|Album|Eighty"). The first song and the 20
# below it selected, Alt+Enter opens their information; a new album and
# Enter ask "This change concerns 21 files. Continue?", and Yes writes the
# album into the 21 songs (mid3v2 -l), each keeping its own title, while
# the 22nd keeps "Eighty". With LUMIRA_CHECK_SHOTS naming a folder, a
# screenshot of each step goes there.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"
shots="${LUMIRA_CHECK_SHOTS:-}"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/catalogue.sh"
. "$(dirname "$0")/../support/database-topic.sh"
under_xvfb Xvfb crudini timeout xdotool import convert espeak-ng ffmpeg mid3v2 isql-fb -- "$@"

program_home music
export LUMIRA_DEBUG=1
espeak-ng -w "$work/word.wav" "one" || fail "espeak-ng spoke nothing"
# A minute long; the first a quarter of an hour, longer than the waits
# after its start may take together: the next song would choose its own
# row in the tree while the check goes on.
ffmpeg -loglevel error -i "$work/word.wav" -af apad -t 60 -q:a 9 "$work/word.mp3" || fail "ffmpeg made no MP3"
ffmpeg -loglevel error -i "$work/word.wav" -af apad -t 900 -q:a 9 "$work/first.mp3" || fail "ffmpeg made no MP3"
for i in $(seq -w 1 80); do
  if [ "$i" = 01 ]; then cp "$work/first.mp3" "$work/music/s$i.mp3"; else cp "$work/word.mp3" "$work/music/s$i.mp3"; fi
  mid3v2 -q -a Voice -A Eighty -t "Song $i" -T "$i" "$work/music/s$i.mp3" >/dev/null ||
    fail "mid3v2 could not tag the songs"
done
snap() { [ -n "$shots" ] && import -window root "$shots/$1.png"; return 0; }

# The first run lists the folder: the songs enter the catalogue.
catalogue_run "$work/music/s01.mp3" 80
songs=$(catalogue_count "SELECT COUNT(*) FROM T_Files f JOIN T_Extension e ON e.C_ExtensionID = f.C_RefExtensionID WHERE e.C_Extension CONTAINING 'mp3';")
[ "$songs" = 80 ] || fail "the catalogue holds ${songs:-no} songs instead of 80"

text_log
start_program -x "$work/music/s01.mp3"
main=$window
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_idle
snap 1-start
expert_mode
database_topic
row_band 3 20 1000000 || fail "the Database topic did not show its Audio folder ($count colours)"
snap 2-database
# Audio (the third row) opens to Album, Artist and Genre; Album to Eighty.
row_band 6 1 6 || fail "the sixth row holds something before Audio opened ($count colours)"
open_row 3 80
row_band 6 20 1000000 || fail "Audio did not open to Album, Artist and Genre ($count colours)"
row_band 7 1 6 || fail "the seventh row holds something before Album opened ($count colours)"
open_row 4 110
row_band 7 20 1000000 || fail "Album did not open to Eighty ($count colours)"
open_row 5 140
wait_logged "database list: Eighty holds 80 files" || fail "Eighty did not open to its 80 songs"
row_band 9 20 1000000 || fail "the tree shows no songs below Eighty ($count colours)"
snap 3-eighty

# The open folder scrolls up to show its songs: the row below the chosen
# one is the first song.
eighty=$(selected_row) || fail "the tree shows no chosen row after Eighty opened"
# The first song plays with the 49 after it.
open_row $((eighty + 1)) 170
wait_logged "main window: plays " || fail "a double click on the first song played nothing"
grep -q 'main window: plays .*s01\.mp3' "$work/err" || fail "the double click played another song than the first"
grep -q "the database's play list holds 50 songs, the first in |Audio|Album|Eighty, the last in |Audio|Album|Eighty" \
  "$work/err" || fail "the play list is not the 50 songs from the first on, each with its folder: $(grep "play list holds" "$work/err")"
snap 4-plays

# The song that starts chooses its folder in the tree: a click on the
# first song chooses it again (it goes on playing), and Shift+Down twenty
# times adds the 20 below it.
xdotool mousemove $((X + 170)) $((Y + $(row $((eighty + 1))))) click 1
first_chosen() { [ "$(selected_row)" = $((eighty + 1)) ]; }
wait_until "a click on the first song to choose it" first_chosen
xdotool key --delay 80 $(for _ in $(seq 20); do printf 'shift+Down '; done)
snap 5-chosen
xdotool key alt+Return
wait_named "Properties of..." "Alt+Enter on the 21 songs"
dialog=$named
snap 5-properties
# The album's field lies 230 pixels right of the dialog's left edge and
# 158 below its top in the default skin; End and six BackSpaces take
# "Eighty" away.
eval "$(xdotool getwindowgeometry --shell "$dialog" | sed 's/^/D/')"
xdotool mousemove $((DX + 230)) $((DY + 158)) click 1
xdotool key --delay 60 End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
xdotool type --delay 30 "Renamed"
field_drew() {
  awk -F'\t' -v t="$1" 'index($1, "Properties of...#") == 1 && index($2, t) == 1 { found = 1 } END { exit !found }' "$texts"
}
wait_until "the album field to show the typed \"Renamed\"" field_drew "Renamed"
xdotool key Return
asked() { text_drawn "This change concerns 21 files. Continue?"; }
wait_until "the question for the 21 files" asked
snap 6-question
wait_named Lumira "the question for the 21 files"
xdotool windowfocus --sync "$named" 2>/dev/null || true
xdotool key Return
album_of() { mid3v2 -l "$work/music/s$1.mp3" | sed -n 's/^TALB=//p'; }
title_of() { mid3v2 -l "$work/music/s$1.mp3" | sed -n 's/^TIT2=//p'; }
written() { [ "$(album_of 21)" = Renamed ]; }
wait_until "the new album in the 21st song" written
for i in $(seq -w 1 21); do
  [ "$(album_of "$i")" = Renamed ] || fail "song $i holds the album \"$(album_of "$i")\""
  [ "$(title_of "$i")" = "Song $i" ] || fail "song $i lost its title: \"$(title_of "$i")\""
done
[ "$(album_of 22)" = Eighty ] || fail "the 22nd song, not selected, holds the album \"$(album_of 22)\""
snap 7-written
kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
echo "the database's 80 songs: the first plays with 49 after it, each from its folder; 21 take a new album after the question"
exit 0
