#!/bin/sh
# A song retitled while it plays, on a virtual X server with SDL's "disk"
# sound driver writing the output into a raw file: a folder holds a 20 s
# 440 Hz MP3 made by ffmpeg and titled "Old title" by mid3v2. A double-click
# plays it; "Properties" of its tile, the title typed over with "Harbour" and
# OK: mid3v2 reads the new title, the playing setup takes it (the program's
# log), and the output goes on growing with a sound above silence after
# the write. Exits 77 (skipped) when the virtual
# server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
. "$(dirname "$0")/../support/song-properties.sh"
under_xvfb Xvfb timeout xdotool ffmpeg sox mid3v2 import convert -- "$@"

song_home
song="$work/music/song.mp3"
ffmpeg -loglevel error -y -f lavfi -i sine=frequency=440:duration=20 -c:a libmp3lame "$song" || fail "ffmpeg made no song"
mid3v2 -t "Old title" -a "Someone" "$song" >/dev/null || fail "mid3v2 tagged nothing"

start_program -x "$song"
main=$window
output_bytes() { stat -c %s "$work/output.raw" 2>/dev/null || echo 0; }
# stats FROM FRAMES: sox's figures of FRAMES frames of the output from byte
# FROM, its channels mixed into one.
stats() {
  tail -c +$(($1 + 1)) "$work/output.raw" | head -c $(($2 * frame_bytes)) >"$work/part.raw"
  sox -t raw -r "$rate" -c "$channels" -e "$encoding" -b "$bits" --endian "$endian" "$work/part.raw" -n remix - stat 2>&1
}
figure() { echo "$2" | awk -F: -v k="$1" '$1 ~ k { gsub(/ /, "", $2); print $2; exit }'; }

play_first_tile

properties 57
wait_highlight SHOWN "the song's dialog did not open with its title selected"
xdotool type --delay 60 "Harbour"
wait_highlight GONE "the typing did not replace the selected title"
point_and_click $((DX + 371)) $((DY + 419))
wait_no_other "file information dialog"
new_title() { mid3v2 -l "$song" 2>/dev/null | grep -qx "TIT2=Harbour"; }
holds new_title || fail "the title was not written: $(mid3v2 -l "$song")"
written=$(output_bytes)

# A second of sound after the write: the song went on playing.
grown() { [ "$(output_bytes)" -ge $((written + 2 * rate * frame_bytes)) ]; }
holds grown || fail "the output stopped growing after the title was written"
rms=$(figure "RMS     amplitude" "$(stats $((written + rate * frame_bytes)) "$rate")")
awk -v r="$rms" 'BEGIN { exit !(r > 0.01) }' || fail "the song fell silent after its title was written (RMS $rms)"
grep -q "main window: the setups stopped" "$work/err" && fail "the setups stopped when the title was written"
wait_logged "shows the new tags of " || fail "the playing setup kept the song's old tags"
grep -q 'shows the new tags of .*song\.mp3: "Harbour"$' "$work/err" ||
  fail "the setup took other tags: $(grep -F 'shows the new tags' "$work/err")"

end_by_sigterm
echo "the playing song took the title \"Harbour\", its display showed it and the sound went on (RMS $rms)"
