#!/bin/sh
# "Cut video..." on a virtual X server: the explorer shows a folder with
# clip.mp4 (ffmpeg's test pattern, 10 s at 25 fps, negated from frame 50 on,
# in a lime frame that finds its tile) and a photo. A click selects the
# clip, its context menu's "Cut video..." opens "Video In/Out Marker" by
# keyboard, 50 and 200 are typed into the frame edits and Return presses OK.
# The clip's tile then shows frame 50 as ffmpeg extracts it (RMSE below
# 0.12 after both are scaled to the tile and softened alike; the frame 25
# shown before gives about 0.5), and after the program ended the catalogue
# holds the in-marker 20,000,000 and the out-marker 80,000,000 (100 ns,
# within a frame) in T_StreamInfo. The second argument, when given, keeps a
# screenshot of the dialog. One program start.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"
shot_file="${2:-}"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb timeout xdotool import convert compare ffmpeg python3 isql-fb -- "$@"

program_home videos
pattern="testsrc=s=280x200:r=25:d=2,hue=s=0,pad=320:240:20:20:lime[a];"
pattern="$pattern testsrc=s=280x200:r=25:d=8,hue=s=0,negate,pad=320:240:20:20:lime[b];[a][b]concat=n=2:v=1"
ffmpeg -loglevel error -y -f lavfi -i "$pattern" -c:v libx264 -pix_fmt yuv420p "$work/videos/clip.mp4" ||
  { echo "FAILED: ffmpeg could not make the video"; exit 1; }
convert -size 320x240 xc:'#4060c0' "$work/videos/photo.jpg"

text_log
start_program -x "$work/videos/photo.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$main")"
. "$(dirname "$0")/../support/explorer-tiles.sh"

list_area() { echo "$((WIDTH - left - 10))x$((HEIGHT - foot - top - 14))+$((X + left))+$((Y + top))"; }
# The bounding box of the lime frame in the list area: "w h x y" (screen).
clip_tile() {
  shot
  convert "$work/screen.png" -crop "$(list_area)" +repage -alpha off -fuzz 8% -fill black +opaque lime \
    -fill white -opaque lime -trim -format "%w %h %X %Y" info:
}
# The RMSE between the tile's pattern and frame $1 as ffmpeg decodes it.
tile_against() {
  ffmpeg -loglevel error -y -i "$work/videos/clip.mp4" -vf "select=eq(n\\,$1)" -vframes 1 "$work/frame.png" ||
    fail "ffmpeg could not extract frame $1"
  set -- $(clip_tile)
  w=$1 h=$2 x=$((${3#+} + X + left)) y=$((${4#+} + Y + top))
  [ "$w" -ge 40 ] && [ "$h" -ge 30 ] || { echo 9; return; }
  iw=$((w * 280 / 320 - 2)) ih=$((h * 200 / 240 - 2)) ix=$((x + w * 20 / 320 + 1)) iy=$((y + h * 20 / 240 + 1))
  convert "$work/screen.png" -crop "${iw}x${ih}+${ix}+${iy}" +repage -blur 0x1.5 "$work/tile.png"
  convert "$work/frame.png" -crop 276x196+22+22 +repage -resize "${iw}x${ih}!" -blur 0x1.5 "$work/expected.png"
  compare -metric RMSE "$work/tile.png" "$work/expected.png" null: 2>&1 | sed -n 's/.*(\([0-9.e-]*\)).*/\1/p'
}
below() { python3 -c "import sys; sys.exit(0 if float('$1') < $2 else 1)"; }

tile_shown() {
  set -- $(clip_tile)
  [ "${1:-0}" -ge 40 ] && [ "${2:-0}" -ge 30 ]
}
holds tile_shown || fail "the clip's tile did not appear"
wait_idle
set -- $(clip_tile)
cx=$((${3#+} + X + left + $1 / 2)) cy=$((${4#+} + Y + top + $2 / 2))
before=$(tile_against 25)
below "$before" 0.12 || fail "before the cut the tile does not show frame 25 (RMSE $before)"

xdotool mousemove "$cx" "$cy" click 1
wait_idle
xdotool mousemove "$cx" "$cy" click 3
wait_window "context menu" '[ "$HEIGHT" -ge 100 ]'
# Down then Up reaches the last entry, the archive submenu; the photo
# commands above it are disabled for a video, and above them stands "Cut
# video...".
xdotool key --delay 150 Down Up Up Return
wait_gone "context menu"
wait_named "Video In/Out Marker" "Cut video..."
dialog=$named
wait_drawn "$dialog" "the trimming dialog"
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
# dialog_drew TEXT: the trimming dialog drew TEXT in one of its controls.
dialog_drew() { awk -F'\t' -v t="$1" 'index($1, "Video In/Out Marker#") == 1 && $2 == t { found = 1 } END { exit !found }' "$texts"; }
# The dialog opens in the first frame's edit. Each number replaces the
# selected text: an emptied edit would show its marker's frame again.
xdotool key --delay 100 End shift+Home type --delay 100 50
wait_until "the first frame's edit to show 50" dialog_drew 50
xdotool key --delay 100 Tab End shift+Home type --delay 100 200
wait_until "the last frame's edit to show 200" dialog_drew 200
[ -n "$shot_file" ] && import -window root "$shot_file"
xdotool key Return
wait_no_other "trimming dialog"
# wait_window took the menu's geometry.
eval "$(xdotool getwindowgeometry --shell "$main")"

shows_frame_50() {
  after=$(tile_against 50)
  below "$after" 0.12
}
holds shows_frame_50 || fail "the clip's tile does not show frame 50 after the cut (RMSE $after)"
echo "the clip's tile against frame 25 before the cut: RMSE $before; against frame 50 after it: RMSE $after"

end_by_sigterm
stop_background_programs
database=$(find "$XDG_DATA_HOME" -name tavik.fdb | head -n 1)
[ -n "$database" ] || fail "no catalogue was made"
isql() {
  echo "$1" | env -u FIREBIRD isql-fb -q -user SYSDBA "$database" | tr -d ' ' | grep -v '^$' | tail -n 1
}
markers=$(isql "SELECT S.C_InMarker || ':' || S.C_OutMarker FROM T_StreamInfo S;")
in=${markers%%:*} out=${markers#*:}
[ -n "$in" ] && [ -n "$out" ] || fail "T_StreamInfo holds no markers ($markers)"
# One frame is 400,000 in 100 ns.
[ "$in" -ge 19600000 ] && [ "$in" -le 20400000 ] || fail "C_InMarker is $in, not 20,000,000"
[ "$out" -ge 79600000 ] && [ "$out" -le 80400000 ] || fail "C_OutMarker is $out, not 80,000,000"
echo "Cut video... stored C_InMarker $in and C_OutMarker $out and the tile shows frame 50"
exit 0
