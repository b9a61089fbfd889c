#!/bin/sh
# A song's title edited through Properties keeps every other frame of its
# tag, on a virtual X server: an MP3 made by LAME (through ffmpeg) from
# espeak-ng speech, tagged by id3v2 with the track "7/12", an English
# comment and a cover picture. "Properties" of its tile, the
# title typed over with "Café déjà vu" and OK: mid3v2 reads the new title,
# id3v2 lists the same frames as before with TRCK "7/12" and the comment's
# language "eng", the cover's bytes are those put in, and exiftool finds
# no ID3v1 tag. The dialog's bit rate, read from the program's log of the
# texts it draws, lies within 5 % of ffprobe's.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
. "$(dirname "$0")/../support/song-properties.sh"
under_xvfb Xvfb timeout xdotool import convert ffmpeg ffprobe espeak-ng id3v2 mid3v2 exiftool md5sum xmodmap -- "$@"

program_home music
song="$work/music/speech.mp3"
espeak-ng -w "$work/speech.wav" "The seventh song of twelve." || fail "espeak-ng made no speech"
convert -size 48x48 gradient:red-blue "$work/cover.jpg"
# ffmpeg puts the cover in (a version 2.3 tag, which id3v2 reads), id3v2
# the text frames, into the version 2 tag only.
ffmpeg -loglevel error -i "$work/speech.wav" -i "$work/cover.jpg" -map 0 -map 1 -c:a libmp3lame -b:a 128k -c:v copy \
  -id3v2_version 3 -metadata:s:v comment="Cover (front)" "$song" || fail "ffmpeg made no MP3"
id3v2 -2 -t "Old title" -a "Someone" -A "Twelve songs" -T "7/12" -c "":"Read aloud":"eng" "$song" ||
  fail "id3v2 tagged nothing"
# frames: the frame names id3v2 lists, one a line.
frames() { id3v2 -l "$song" | sed -n 's/^\([A-Z0-9]\{4\}\) (.*/\1/p' | sort; }
frames_before=$(frames)
cover_sum=$(md5sum <"$work/cover.jpg")
echo "$frames_before" | grep -qx APIC || fail "the cover did not go into the tag: $(id3v2 -l "$song")"

export LUMIRA_TEXT_LOG="$work/texts.log"
start_program "$song"
eval "$(xdotool getwindowgeometry --shell "$window")"
main=$window
main_layout
wait_area_colours $((left + 8)) $((top + 4)) 110 100 20 1000000 || fail "the song's tile did not appear ($count colours)"

properties 57
wait_highlight SHOWN "the song's dialog did not open with its title selected"
# The bit rate as the dialog draws it ("128.0 kBit"), against ffprobe's.
shown_rate() { awk -F'\t' '$2 ~ / kBit$/ { sub(/ kBit$/, "", $2); rate = $2 } END { print rate }' "$work/texts.log"; }
rate_drawn() { [ -n "$(shown_rate)" ]; }
holds rate_drawn || fail "the song's dialog drew no bit rate"
probed=$(ffprobe -v error -select_streams a:0 -show_entries stream=bit_rate -of default=noprint_wrappers=1:nokey=1 "$song")
awk -v shown="$(shown_rate)" -v probed="$probed" 'BEGIN { d = shown * 1000 - probed; if (d < 0) d = -d; exit !(d <= probed * 0.05) }' ||
  fail "the dialog shows $(shown_rate) kBit, ffprobe $probed bit/s"
# The accented letters get keys of their own before the typing: xdotool
# lends one spare key to each letter it finds on none and takes it back
# right after, and a loaded program that reads the key later finds no
# letter on it (seen: "Café déj vu").
spare_keys=$(xmodmap -pke | awk '$3 == "=" && NF == 3 { print $2 }' | head -n 2)
[ "$(echo "$spare_keys" | wc -l)" -eq 2 ] || fail "the server's key map has no two spare keys"
set -- $spare_keys
xmodmap -e "keycode $1 = eacute Eacute" -e "keycode $2 = agrave Agrave"
xdotool type --delay 60 "Café déjà vu"
# The typed title comes through the input method's connection, which may
# lag behind the keys (and the click on OK): OK is given once the title's
# selection is gone and the field has drawn the whole title.
wait_highlight GONE "the typing did not replace the selected title"
title_drawn() {
  awk -F'\t' 'index($1, "Properties of...#") == 1 && $2 == "Café déjà vu" { found = 1 } END { exit !found }' \
    "$work/texts.log"
}
wait_until "the title field to show the whole typed title" title_drawn
point_and_click $((DX + 371)) $((DY + 419))
wait_no_other "file information dialog"
new_title() { mid3v2 -l "$song" 2>/dev/null | grep -qx "TIT2=Café déjà vu"; }
holds new_title || fail "the title was not written: $(mid3v2 -l "$song")"

listing=$(id3v2 -l "$song")
[ "$(frames)" = "$frames_before" ] ||
  fail "the title edit changed the frames from $(echo $frames_before) to $(echo $(frames)): $listing"
echo "$listing" | grep -q '^TRCK .*: 7/12$' || fail "the track lost its total: $listing"
echo "$listing" | grep -q '^COMM .*\[eng\]' || fail "the comment lost its language: $listing"
exiftool -b -Picture "$song" >"$work/cover-after.jpg"
[ "$(md5sum <"$work/cover-after.jpg")" = "$cover_sum" ] || fail "the cover's bytes changed"
[ -z "$(exiftool -s -ID3v1:all "$song")" ] || fail "an ID3v1 tag was added: $(exiftool -s -ID3v1:all "$song")"

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
echo "the bit rate shown ($(shown_rate) kBit) is ffprobe's ($probed bit/s); the title became \"Café déjà vu\"; the frames stayed $(echo $frames_before), TRCK 7/12, COMM [eng], the cover's bytes, no ID3v1 tag"
exit 0
