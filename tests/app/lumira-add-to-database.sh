#!/bin/sh
# "Add to database" from the explorer's context menu on a folder, on a
# virtual X server: the folder holds python3-skimage photos (one with a
# 419-character description, one turned by its Exif orientation 6, a PNG)
# and espeak-ng speech as an MP3 tagged by mutagen's mid3v2, an Ogg and a
# FLAC tagged by mutagen. Read with isql-fb beside the program, the catalogue
# comes to hold one row for each file; the long description's title is its
# first 250 characters; each photo's width and height are as exiftool reads
# them (swapped for the turned one); the songs' titles, artists and albums
# are their tags, and their lengths within 1 % of what ffmpeg decodes.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/film-frames.sh"
under_xvfb Xvfb timeout xdotool import convert exiftool espeak-ng ffmpeg lame mid3v2 isql-fb -- "$@"
film_tools_or_skip

program_home shown shown/collection
collection="$work/shown/collection"
convert "$skimage_data/coffee.png" -resize 320x240 "$work/shown/cover.jpg" || fail "no cover photo"
convert "$skimage_data/chelsea.png" -resize '240x180!' "$collection/long.jpg" || fail "no photo long.jpg"
description=$(awk 'BEGIN { for (i = 0; i < 419; i++) printf "%c", 97 + (i * 7) % 26 }')
exiftool -q -overwrite_original "-ImageDescription=$description" "$collection/long.jpg" ||
  fail "exiftool gave long.jpg no description"
convert "$skimage_data/astronaut.png" -resize '240x180!' "$collection/turned.jpg" || fail "no photo turned.jpg"
exiftool -q -overwrite_original -n -Orientation=6 "$collection/turned.jpg" || fail "exiftool gave turned.jpg no orientation"
convert "$skimage_data/coffee.png" -resize '300x200!' "$collection/plain.png" || fail "no photo plain.png"
espeak-ng -w "$work/speech.wav" "The catalogue keeps what the files hold, word for word." || fail "espeak-ng made no speech"
lame --quiet "$work/speech.wav" "$collection/speech.mp3" || fail "lame made no song"
mid3v2 -t "Word for Word" -a "Test Speaker" -A "Spoken Songs" "$collection/speech.mp3" || fail "mid3v2 tagged nothing"
# Ogg and FLAC tagged by mutagen (Vorbis comments).
for song in speech.ogg speech.flac; do
  ffmpeg -loglevel error -i "$work/speech.wav" "$collection/$song" || fail "ffmpeg made no $song"
  "$film_python" - "$collection/$song" "${song#speech.}" <<'PY' || fail "mutagen tagged nothing in $song"
import sys
import mutagen
song = mutagen.File(sys.argv[1])
song["title"] = "Words in " + sys.argv[2]
song["artist"] = sys.argv[2] + " Speaker"
song["album"] = sys.argv[2] + " Album"
song.save()
PY
done

# The catalogue read by isql-fb beside the running program, through the
# program's own Firebird root and lock folder; one value a line.
query() {
  conf=$(find "$XDG_DATA_HOME" -name firebird.conf | head -n 1)
  database=$(find "$XDG_DATA_HOME" -name tavik.fdb | head -n 1)
  [ -n "$conf" ] && [ -n "$database" ] || return 1
  root=$(dirname "$conf")
  FIREBIRD="$root" FIREBIRD_LOCK="$(dirname "$root")/lock" isql-fb -q -user SYSDBA "$database" |
    sed -n 's/^.*>>\(.*\)<<.*$/\1/p'
}
folder=$(printf '%s/' "$collection" | tr '/' '\\' | sed "s/'/''/g")
files="FROM T_Files f JOIN T_Directory d ON d.C_DirectoryID = f.C_RefDirectoryID
  JOIN T_Filename n ON n.C_FilenameID = f.C_RefFilenameID WHERE d.C_Directory = '$folder'"
rows() {
  query <<SQL
SELECT '>>' || COUNT(*) || '<<' $files;
SQL
}
rows_are() { [ "$(rows)" = "$1" ]; }
# field FILE EXPRESSION [JOIN]: the expression of FILE's row.
field() {
  query <<SQL
SELECT '>>' || COALESCE($2, '') || '<<' FROM T_Files f JOIN T_Directory d ON d.C_DirectoryID = f.C_RefDirectoryID
  JOIN T_Filename n ON n.C_FilenameID = f.C_RefFilenameID ${3:-}
  WHERE d.C_Directory = '$folder' AND n.C_Filename = '$1';
SQL
}

log="$work/texts.log"
export LUMIRA_TEXT_LOG="$log"
start_program -x "$work/shown/cover.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$main")"
wait_idle
. "$(dirname "$0")/../support/main-layout.sh"
main_layout
# The folder's tile comes first, then the cover's.
wait_tiles 2 '$2 >= 20 && $3 >= 20'
rows_are 0 || fail "the collection has $(rows) rows before it was added"

set -- $(tiles | sed -n 1p)
: >"$log"
xdotool mousemove $((X + left + 3 + $1 + $2 / 2)) $((Y + row_top + $4 + $3 / 2)) click 3
menu_shown() {
  for menu in $(others); do
    eval "$(xdotool getwindowgeometry --shell "$menu" | sed 's/^/M/')"
    [ "$MHEIGHT" -ge 100 ] && [ "$MWIDTH" -lt 600 ] && return 0
  done
  return 1
}
wait_until "the folder's context menu" menu_shown
# The entry's row, from the texts the menu drew.
entry_row() {
  entry=$(awk -F'\t' '{ t = $2; sub(/^ +/, "", t) } t == "Add to database" { split($3, r, ","); print r[2], r[4]; exit }' "$log")
  [ -n "$entry" ]
}
wait_until "the context menu to draw \"Add to database\"" entry_row
set -- $entry
point_and_click $((MX + 30)) $((MY + ($1 + $2) / 2))
holds rows_are 6 || fail "after \"Add to database\" the collection has $(rows) rows, not 6"

# Photos: titles and sizes.
title=$(field long.jpg f.C_Title)
[ "$title" = "$(printf '%s' "$description" | cut -c1-250)" ] ||
  fail "long.jpg's title is ${#title} characters, not the description's first 250: $title"
for photo in long.jpg turned.jpg plain.png; do
  set -- $(exiftool -n -s3 -ImageWidth -ImageHeight -Orientation "$collection/$photo")
  width=$1 height=$2 orientation=${3:-1}
  [ "$orientation" -ge 5 ] && { width=$2 height=$1; }
  got=$(field "$photo" "v.C_HRes || 'x' || v.C_VRes" "JOIN T_VisualInfo v ON v.C_RefFileID = f.C_FileID")
  [ "$got" = "${width}x$height" ] || fail "$photo is stored as $got, exiftool reads ${width}x$height (orientation $orientation)"
done

# Songs: tags and lengths (100-ns units) against ffmpeg's decode.
song_fields() {
  field "$1" "f.C_Title || '|' || a.C_Artist || '|' || l.C_Album" \
    "LEFT JOIN T_Artist a ON a.C_ArtistID = f.C_RefArtistID LEFT JOIN T_Album l ON l.C_AlbumID = f.C_RefAlbumID"
}
[ "$(song_fields speech.mp3)" = "Word for Word|Test Speaker|Spoken Songs" ] ||
  fail "speech.mp3 is stored as '$(song_fields speech.mp3)'"
for kind in ogg flac; do
  [ "$(song_fields speech.$kind)" = "Words in $kind|$kind Speaker|$kind Album" ] ||
    fail "speech.$kind is stored as '$(song_fields speech.$kind)'"
done
for song in speech.mp3 speech.ogg speech.flac; do
  bytes=$(ffmpeg -loglevel error -i "$collection/$song" -f s16le -ac 2 -ar 44100 - | wc -c)
  decoded=$((bytes * 1000 / 176400))
  stored=$(field "$song" s.C_Streamlen "JOIN T_StreamInfo s ON s.C_RefFileID = f.C_FileID")
  [ -n "$stored" ] || fail "$song has no length in the catalogue"
  stored=$((stored / 10000))
  awk -v got="$stored" -v want="$decoded" 'BEGIN { d = got - want; if (d < 0) d = -d; exit !(want > 0 && d * 100 <= want) }' ||
    fail "$song is stored with $stored ms, ffmpeg decodes $decoded ms"
  lengths="${lengths:-}$song $stored ms (ffmpeg $decoded ms); "
done

end_by_sigterm
echo "\"Add to database\" on a folder recorded its 6 files: the 419-character description as a 250-character title, the photos' sizes as exiftool reads them (turned: swapped), the songs' tags and lengths: $lengths"
exit 0
