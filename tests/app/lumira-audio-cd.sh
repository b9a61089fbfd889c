#!/bin/sh
# An audio CD burnt without a recorder, on a virtual X server: an MP3 and an
# Ogg of espeak-ng's speech, tagged by ffmpeg, both selected in the
# explorer; the Burn button, then "Audio CD" in the burn-mode window (one
# Tab back from the data disc that has the focus). The recorder is an image
# file ("Burn"/"ImageDrive"), so the disc goes to a BIN file and its CUE
# sheet beside it, and the program says the burn succeeded. cd-info must
# read the sheet with each song's title and performer as CD-TEXT, and each
# track is as long as ffprobe says its song is (within a second); that the
# tracks hold what ffmpeg decodes of the songs is the burn manager's own
# test. Exits 77 (skipped) when the virtual server or the tools are
# missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
. "$(dirname "$0")/../support/burn-mode.sh"
under_xvfb Xvfb timeout xdotool import cd-info ffmpeg ffprobe espeak-ng -- "$@"

program_home music
# Red Book tracks last four seconds at least: the speech is said twice.
espeak-ng -w "$work/one.wav" "The first song of the road trip, sung by Ann."
espeak-ng -w "$work/two.wav" "And the second song, a little shorter."
ffmpeg -v error -stream_loop 1 -i "$work/one.wav" -ar 44100 -ac 2 \
  -metadata title="First Song" -metadata artist="Ann Example" "$work/music/one.mp3" || fail "ffmpeg made no MP3"
ffmpeg -v error -stream_loop 1 -i "$work/two.wav" -ar 44100 -ac 2 \
  -metadata title="Second Song" -metadata artist="Ann Example" "$work/music/two.ogg" || fail "ffmpeg made no Ogg"
name_image_drive "$work/music" "$work/disc.iso"
open_burn_mode "$work/music" 2 '$2 >= 20 && $3 >= 20'
xdotool key --delay 150 shift+Tab space

sheet="$work/disc.cue"
disc="$work/disc.bin"
burnt() { [ -s "$sheet" ] && [ -s "$disc" ]; }
wait_until "the audio CD's BIN file and CUE sheet" burnt
wait_until "the program to say the burn succeeded" message_box
xdotool windowfocus --sync "$message" 2>/dev/null || true
xdotool key Return
wait_no_other "message"
end_by_sigterm
stop_background_programs

info=$(cd "$work" && cd-info --no-header --no-device-info --cue-file disc.cue 2>&1)
for text in "TITLE: First Song" "TITLE: Second Song" "PERFORMER: Ann Example"; do
  printf '%s\n' "$info" | grep -qF "$text" || { printf '%s\n' "$info"; fail "cd-info shows no \"$text\""; }
done
# Each track's length: from its index in the sheet to the next (the BIN
# file's end for the last), 75 sectors a second.
starts=$(sed -n 's/^ *INDEX 01 \([0-9]*\):\([0-9]*\):\([0-9]*\).*/\1 \2 \3/p' "$sheet" |
  awk '{ print ($1 * 60 + $2) * 75 + $3 }')
sectors=$(($(stat -c %s "$disc") / 2352))
set -- $starts "$sectors"
for song in one.mp3 two.ogg; do
  [ $# -ge 2 ] || fail "the sheet has no track for $song"
  track=$(awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b - a) / 75 }')
  length=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$work/music/$song")
  awk -v t="$track" -v l="$length" 'BEGIN { d = t - l; exit !(d <= 1 && d >= -1) }' ||
    fail "the track of $song lasts $track s, the song $length s"
  echo "$song: a track of $track s for a song of $length s"
  shift
done
echo "the audio CD went to a BIN file and CUE sheet whose CD-TEXT names both songs, each track as long as its song"
exit 0
