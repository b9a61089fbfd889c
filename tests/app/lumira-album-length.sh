#!/bin/sh
# Albums and play lists keep their length in the catalogue, on a virtual X
# server: a folder holds three songs spoken by espeak-ng (made MP3s by
# ffmpeg), an album (songs.alb) and a play list (songs.plr) of all three
# written by the program's own play-list model. The explorer, started on the
# folder's first song, records the folder; the catalogue's C_Streamlen of
# the album and of the play list (read with isql-fb after the run) equals
# the sum of ffprobe's durations within 1 %. At a second start, with the
# Length column in the explorer's layout, the details view shows both lists
# with that length (whole seconds; the songs last over 100 s, so that a
# second is within 1 %). Exits 77 (skipped) when the virtual server or the
# tools are missing.
set -u
program="$1"
make_album="$2"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb timeout xdotool import espeak-ng ffmpeg ffprobe isql-fb crudini -- "$@"
shots="${LUMIRA_CHECK_SHOTS:-}"

program_home music
drive() { printf 'C:%s' "$(printf '%s' "$1" | tr '/' '\\')"; }
total=0
set --
n=0
for words in "The first song is short." "The second song tells of the lake and the boats." \
  "And the third one ends the album."; do
  n=$((n + 1))
  # Each sentence twenty times: over 40 s of speech a song.
  espeak-ng -w "$work/song$n.wav" "$(for i in $(seq 20); do printf '%s ' "$words"; done)" ||
    fail "espeak-ng made no speech"
  ffmpeg -loglevel error -y -i "$work/song$n.wav" -ar 44100 -ac 2 "$work/music/song$n.mp3" || fail "ffmpeg made no song"
  ms=$(ffprobe -v error -show_entries format=duration -of default=noprint_wrappers=1:nokey=1 "$work/music/song$n.mp3" |
    awk '{ printf "%d", $1 * 1000 }')
  total=$((total + ms))
  set -- "$@" "$(drive "$work/music/song$n.mp3")"
done
for list in songs.alb songs.plr; do
  "$make_album" "$(drive "$work/music/$list")" "$@" || fail "the program's model wrote no $list"
done

start_program -x "$work/music/song1.mp3"
main=$window
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_idle
# The catalogue read by isql-fb beside the running program, through the
# program's own Firebird root and lock folder, until both lists are in it.
query() {
  conf=$(find "$XDG_DATA_HOME" -name firebird.conf | head -n 1)
  database=$(find "$XDG_DATA_HOME" -name tavik.fdb | head -n 1)
  [ -n "$conf" ] && [ -n "$database" ] || return 1
  root=$(dirname "$conf")
  FIREBIRD="$root" FIREBIRD_LOCK="$(dirname "$root")/lock" isql-fb -q -user SYSDBA "$database" | tr -d ' ' |
    grep -E '^[0-9]+$'
}
both_recorded() {
  [ "$(query <<'SQL'
SELECT COUNT(*) FROM T_Files f JOIN T_Filename n ON n.C_FilenameID = f.C_RefFilenameID
  JOIN T_StreamInfo s ON s.C_RefFileID = f.C_FileID WHERE n.C_Filename IN ('songs.alb', 'songs.plr');
SQL
)" = 2 ]
}
wait_until "the explorer to record the album and the play list" both_recorded
kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
stop_background_programs

database=$(find "$XDG_DATA_HOME" -name tavik.fdb | head -n 1)
[ -n "$database" ] || fail "no database was made"
for list in songs.alb songs.plr; do
  length=$(env -u FIREBIRD isql-fb -q -user SYSDBA "$database" <<SQL | tr -d ' ' | grep -E '^-?[0-9]+$' | head -n 1
SELECT s.C_Streamlen FROM T_Files f JOIN T_Filename n ON n.C_FilenameID = f.C_RefFilenameID
  JOIN T_StreamInfo s ON s.C_RefFileID = f.C_FileID WHERE n.C_Filename = '$list';
SQL
)
  [ -n "$length" ] || fail "the catalogue holds no length of $list"
  ms=$((length / 10000))
  awk -v got="$ms" -v want="$total" 'BEGIN { d = got - want; if (d < 0) d = -d; exit !(d * 100 <= want) }' ||
    fail "$list is stored with $ms ms, the songs last $total ms"
  echo "$list: $ms ms in the catalogue, the songs $total ms"
done

# The second start shows Name, Length, File size and Type in the details
# view, the first entry of the view menu.
user=$(find "$XDG_DATA_HOME" -path '*UserData*' -name lumira.ini | head -n 1)
[ -n "$user" ] || fail "no user settings were written"
crudini --ini-options=nospace --set "$user" LISTBOX_2950 ColData 0,1,2,10,12
crudini --ini-options=nospace --set "$user" LISTBOX_2950 ColWidths 1,200,80,80,70
crudini --ini-options=nospace --set "$user" LISTBOX_2950 ColStringRes 0,59512,59513,59559,59511
text_log
start_program -x "$work/music/song1.mp3"
wait_idle
main_layout
details_view
# shown_length LIST: the "mm:ss" the details view drew last in the row of
# LIST, as seconds.
shown_length() {
  tail -n +$((text_marked + 1)) "$texts" | awk -F'\t' -v name="$1" '
    { split($3, r, ",") }
    $2 == name { top = r[2] }
    top != "" && r[2] == top && $2 ~ /^[0-9][0-9]:[0-9][0-9]$/ { split($2, t, ":"); seconds = t[1] * 60 + t[2] }
    END { if (seconds == "") exit 1; print seconds }'
}
both_shown() { shown_length songs.alb >/dev/null && shown_length songs.plr >/dev/null; }
wait_until "the details view to show the length of the album and the play list" both_shown
[ -n "$shots" ] && import -window root "$shots/length-column.png"
for list in songs.alb songs.plr; do
  seconds=$(shown_length "$list")
  awk -v got="$((seconds * 1000))" -v want="$total" 'BEGIN { d = got - want; if (d < 0) d = -d; exit !(d * 100 <= want) }' ||
    fail "the details view shows $list lasting $seconds s, the songs last $total ms"
  echo "$list: $seconds s in the Length column"
done
end_by_sigterm
echo "the album and the play list of three songs keep the songs' length in the catalogue and show it"
exit 0
