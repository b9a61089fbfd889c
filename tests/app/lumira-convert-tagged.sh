#!/bin/sh
# Converting songs whose tags hold "/" and ".." on a virtual X server: two
# MP3s made by LAME (through ffmpeg) and tagged with id3v2, "AC/DC" /
# "Back in Black" and "../../evil" / "x/../../y", are selected in the
# explorer and converted to Ogg Vorbis with the photo tab's Convert button.
# Every new file and folder lies below the songs' folder, ogginfo accepts
# both outputs, and nothing appears beside that folder or at the root.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/convert-with-ogg.sh"
under_xvfb Xvfb timeout xdotool ffmpeg id3v2 ogginfo -- "$@"

program_home music/a music/b
ffmpeg -loglevel error -f lavfi -i sine=frequency=300:duration=3 -ac 2 -c:a libmp3lame "$work/music/a/song1.mp3" &&
  ffmpeg -loglevel error -f lavfi -i sine=frequency=600:duration=3 -ac 2 -c:a libmp3lame "$work/music/b/song2.mp3" ||
  fail "ffmpeg made no MP3"
id3v2 -a "AC/DC" -A "Back in Black" -t "Shoot" "$work/music/a/song1.mp3" || fail "id3v2 could not tag"
id3v2 -a "../../evil" -A "x/../../y" -t "Up" "$work/music/b/song2.mp3" || fail "id3v2 could not tag"
[ -e /y ] && { echo "skipped: a folder /y exists already"; exit 77; }
# What the program keeps of its own (settings, caches, its lock) lies in
# home and run, its output in err and out, the texts it drew in texts.log.
listing() {
  (cd "$work" && find . -path ./home -prune -o -path ./run -prune -o -path ./err -o -path ./out -o -path ./texts.log -o -print |
    sort)
}
listing >"$work/home/before"

# Each song in a run of its own, from its own folder.
ogg_below() { find "$work/music/$1" -name '*.ogg' | grep -q .; }
for song in a/song1 b/song2; do
  text_log
  start_program -x "$work/music/$song.mp3"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  wait_idle
  convert_first_entry_to_ogg "${song#*/}.mp3"
  holds ogg_below "${song%/*}"
  output=$(find "$work/music/${song%/*}" -name '*.ogg')
  [ -n "$output" ] || fail "no Ogg file below the folder of $song.mp3: $(find "$work" -path "$work/home" -prune -o -print)"
  ogginfo "$output" >/dev/null 2>&1 || fail "ogginfo refuses $output"
  kill -TERM "$pid"
  finish_program SIGTERM
  [ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
done
outside=$(listing | comm -13 "$work/home/before" - | grep -v '^\./music/[ab]/' || true)
[ -z "$outside" ] || fail "the conversion made outside the target: $outside"
[ -e /y ] && fail "the conversion made a folder /y"
# A folder the tags made is one folder, its name cleaned.
odd=$(cd "$work/music" && find . -mindepth 2 -type d |
  grep -vxF -e "./a/AC-DC - Back in Black" -e "./b/..-..-evil - x-..-..-y" || true)
[ -z "$odd" ] || fail "the tags made the folders $odd"
find "$work/music" -name 'CVF*' | grep -q . && fail "a temporary file was left"
outputs=$(cd "$work/music" && find . -name '*.ogg' | tr '\n' ';')
echo "Convert keeps songs tagged \"AC/DC\" and \"../../evil\" below their folders: $outputs"
exit 0
