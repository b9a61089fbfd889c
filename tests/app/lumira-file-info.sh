#!/bin/sh
# The file information dialog on a virtual X server: in a folder with a photo
# and a tagged MP3, the MP3's tile and Alt+Enter (Properties) open the
# dialog with its title ready to type; a new title and Enter write it into
# the file's ID3 tag (read back with id3v2). The photo's dialog opens as
# well and a screenshot shows its controls drawn.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb crudini timeout xdotool import convert ffmpeg id3v2 -- "$@"

program_home music
convert -size 320x240 plasma:fractal "$work/music/a.jpg"
ffmpeg -loglevel error -f lavfi -i anullsrc=r=44100:cl=mono -t 1 -q:a 9 "$work/music/b.mp3" ||
  fail "ffmpeg made no MP3"
id3v2 -t "Old title" -a "Someone" "$work/music/b.mp3"

start_program 120 -x "$work/music/a.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
main=$window

# The list area starts 270 pixels from the window's left; the photo is the
# first tile, the song the second, 120 pixels to its right.
left=270
# The photo tab's tools take 78 pixels above the lists (56 into the window).
top=134
i=0
until import -window root "$work/screen.png" &&
  [ "$(convert "$work/screen.png" -crop "100x100+$((X + left + 8))+$((Y + top + 4))" +repage -format "%k" info:)" -ge 2000 ]; do
  i=$((i + 1))
  [ $i -lt 120 ] || fail "the photo's thumbnail did not appear within 60 s"
  sleep 0.5
done

# dialog: the visible window titled "Properties of...", or nothing.
dialog() {
  for w in $(others); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "Properties of..." ] && echo "$w" && return
  done
}
# properties TILE_X: selects the tile and asks for its properties until
# the dialog shows (in $other).
properties() {
  xdotool mousemove $((X + left + $1)) $((Y + top + 57)) click 1
  xdotool mousemove $((X + left + 400)) $((Y + 450))
  j=0
  while :; do
    xdotool key --window "$window" alt+Return
    k=0
    while other=$(dialog) && [ -z "$other" ] && [ $k -lt 20 ]; do sleep 0.1; k=$((k + 1)); done
    [ -n "$other" ] && break
    j=$((j + 1))
    [ $j -lt 10 ] || fail "Alt+Enter on tile $1 opened no dialog"
  done
}

properties 177
xdotool windowfocus --sync "$other" 2>/dev/null || true
xdotool type --delay 30 "New title"
xdotool key Return
wait_no_other "file information dialog"
i=0
until id3v2 -l "$work/music/b.mp3" | grep -q "New title"; do
  i=$((i + 1))
  [ $i -lt 60 ] || fail "the new title was not written: $(id3v2 -l "$work/music/b.mp3")"
  sleep 0.5
done
id3v2 -l "$work/music/b.mp3" | grep -q "Someone" || fail "the artist was lost: $(id3v2 -l "$work/music/b.mp3")"

properties 57
# Drawn, its fields and tabs give a few hundred colours; a dialog without
# its controls shows only its caption (under a hundred).
i=0
until import -window "$other" "$work/dialog.png" && colours=$(convert "$work/dialog.png" -format "%k" info:) &&
  [ "$colours" -ge 200 ]; do
  i=$((i + 1))
  [ $i -lt 40 ] || fail "the photo's dialog shows no controls (${colours:-no} colours)"
  sleep 0.25
done
xdotool key Escape
wait_no_other "file information dialog"

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
echo "Properties wrote the new title into the MP3 and showed the photo's dialog"
exit 0
