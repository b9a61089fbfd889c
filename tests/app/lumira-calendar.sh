#!/bin/sh
# What a scan reads reaches the program's views, on a virtual X server: the
# program shows a folder of photos taken on 14 July 2019 and two songs, and
# the scan of the shown folder reads them; the calendar topic then lists
# the shooting day (photos without a capture date leave it empty, as
# lumira-navigator.sh shows), the music tree of the next run lists a row
# for each of the two songs' artists, and the catalogue, read with isql-fb
# once the program ended, holds the photos' capture time and the artist.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/database-topic.sh"
under_xvfb Xvfb crudini timeout xdotool import convert exiftool mid3v2 ffmpeg isql-fb -- "$@"

program_home photos
# The navigator's clicks wait for its topics to come to rest in the log.
export LUMIRA_DEBUG=1
for i in 1 2 3; do
  convert -size 320x240 plasma:fractal "$work/photos/p$i.jpg"
  exiftool -q -overwrite_original "-DateTimeOriginal=2019:07:14 10:2$i:30" "$work/photos/p$i.jpg" ||
    fail "exiftool could not date the photos"
done
ffmpeg -loglevel error -f lavfi -i "sine=frequency=440:duration=2" -ac 1 "$work/photos/song.mp3" ||
  fail "ffmpeg could not make the song"
cp "$work/photos/song.mp3" "$work/photos/tune.mp3"
mid3v2 -a "Harbour Band" -t "Pier Song" "$work/photos/song.mp3" >/dev/null || fail "mid3v2 could not tag the song"
mid3v2 -a "Quay Trio" -t "Tide" "$work/photos/tune.mp3" >/dev/null || fail "mid3v2 could not tag the tune"

# The navigator's layout as lumira-navigator.sh describes it: the calendar's
# page lies below the titles of the folder topics.
calendar() { wait_area_colours 20 218 200 $((HEIGHT - foot - 318)) "$@"; }
thumbnails() { wait_area_colours 300 134 $((WIDTH - 320)) $((HEIGHT - foot - 148)) 3000 1000000; }

start_program -x "$work/photos/p1.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
thumbnails || fail "no thumbnails appeared within 60 s ($count colours)"
wait_idle

# The calendar's title is the third from the bottom of the navigator.
navigator_click $((X + 60)) $((Y + HEIGHT - foot - 10 - 2 * 26 - 12)) "the Calendar title"
# An empty calendar shows its background only; the day's year, month and
# day rows bring text.
calendar 21 1000000 || fail "the calendar shows no shooting day after the scan ($count colours)"

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"

# The music tree: the expert mode's navigator has the Database topic (the
# fourth title from the bottom, above Albums, File information and Preview),
# whose tree holds Photos, Videos and Audio
# in rows of 19 pixels from 272 down; Audio holds Album, Artist and Genre.
# Under Artist stands a row for each artist, so with both songs' artists
# read Genre moves down to the eighth row; without them one row of songs
# without an artist would take the sixth and Genre the seventh.
user=$(find "$XDG_DATA_HOME" -path '*UserData*' -name lumira.ini | head -n 1)
[ -n "$user" ] || fail "the first run made no user settings"
crudini --set "$user" Explorer EasyMode 0
start_program -x "$work/photos/p1.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
thumbnails || fail "no thumbnails appeared after the restart ($count colours)"
wait_idle
database_topic
row_band 3 20 1000000 || fail "the Database topic did not show its Audio folder ($count colours)"
open_row 3 80
row_band 5 20 1000000 || fail "Audio did not open to its Artist folder ($count colours)"
row_band 8 1 6 || fail "the eighth row holds something before Artist opened ($count colours)"
open_row 5 100
row_band 8 20 1000000 || fail "Artist did not open to a row for each of the two artists ($count colours)"
kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the second run with $status"
# The background program keeps the catalogue open after the program ends.
stop_background_programs

database=$(find "$XDG_DATA_HOME" -name tavik.fdb | head -n 1)
[ -n "$database" ] || fail "no database was made"
count() { env -u FIREBIRD isql-fb -q -user SYSDBA "$database" | tr -d ' ' | grep -E '^[0-9]+$'; }
# The capture time is stored as the digits of year to millisecond.
taken=$(count <<'SQL'
SELECT COUNT(*) FROM T_Files WHERE C_MediaCreationTm BETWEEN 201907141021000000 AND 201907141024000000;
SQL
)
[ "$taken" = 3 ] || fail "the catalogue holds ${taken:-no} photos taken on 2019-07-14 instead of 3"
artist=$(count <<'SQL'
SELECT COUNT(*) FROM T_Files f JOIN T_Artist a ON a.C_ArtistID = f.C_RefArtistID WHERE a.C_Artist = 'Harbour Band';
SQL
)
[ "$artist" = 1 ] || fail "the catalogue holds ${artist:-no} songs of the artist instead of 1"
echo "the calendar lists the shooting day, the music tree the artists; the catalogue holds date and artist"
exit 0
