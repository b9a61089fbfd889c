#!/bin/sh
# A new user's first minute with the program on a virtual X server, over a
# folder like a camera's: photos with Exif dates in the four orientations,
# PNGs, an MP4 and odd names. Checked, in order:
# - the first start opens the main window centred on the screen;
# - the photo taken upright (orientation 6, stored landscape) shows as a
#   portrait thumbnail;
# - the MP4 is listed with its frame;
# - a photo another program copies into the shown folder appears by itself
#   (the time it took is printed; a loaded machine must not fail the check);
# - opening every topic of the navigator raises no message box;
# - after the first run the user's mimeapps.list is as it was, no folder was
#   made in the home folder but the program's own configuration, data and
#   cache folders, and the photo folder holds no thumbnail cache;
# - the next start without arguments shows the splash window, opens the
#   folder browsed last and the window where it was left.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb timeout xdotool import convert ffmpeg exiftool -- "$@"

program_home photos/sub incoming
photos="$work/photos"
# Grey photos and pictures, so that the coloured ones below stand out.
gray() { convert -size "$1" plasma:fractal -colorspace Gray -type TrueColor "$2"; }
for o in 1 3 8; do
  gray 320x200 "$photos/o$o.jpg"
  exiftool -q -overwrite_original -n -Orientation=$o "-DateTimeOriginal=2019:07:1$o 10:20:30" "$photos/o$o.jpg"
done
# Held upright: stored landscape, yellow, turned by its orientation.
convert -size 320x160 xc:yellow "$photos/upright.jpg"
exiftool -q -overwrite_original -n -Orientation=6 "-DateTimeOriginal=2019:07:16 10:20:30" "$photos/upright.jpg"
gray 200x200 "$photos/screen shot.png"
gray 160x240 "$photos/Ünïcödé – Ärger (1).png"
gray 240x160 "$photos/-dash #1 'quoted'.jpg"
ffmpeg -loglevel error -y -f lavfi -i color=c=cyan:s=320x240:r=25:d=2 -c:v mpeg4 -pix_fmt yuv420p "$photos/clip.mp4" ||
  { echo "FAILED: ffmpeg could not make the video"; exit 1; }
convert -size 200x150 xc:lime "$photos/sub/inner.jpg"
convert -size 200x150 xc:red "$work/incoming/late.jpg"

# What a first start must leave alone.
(cd "$HOME" && find . -type d | sort) >"$work/before"
mimeapps="$XDG_CONFIG_HOME/mimeapps.list"
printf '[Default Applications]\nimage/jpeg=viewer.desktop;\n' >"$mimeapps"
mimeapps_before=$(cat "$mimeapps")

# The list area ($left, $top: main_layout) lies right of the navigator,
# below the photo tab's tools.
main_layout
shot() { import -window root "$work/screen.png"; }
# The size ("WxH") of the part of the list area in a colour (within 12 %),
# empty when none of it shows.
region() {
  convert "$work/screen.png" -crop "$((WIDTH - left - 10))x$((HEIGHT - foot - top - 14))+$((X + left))+$((Y + top))" +repage \
    -fuzz 12% -fill black +opaque "$1" -fill white -opaque "$1" -trim -format "%wx%h" info: 2>/dev/null |
    grep -v '^1x1$'
}
# wait_region COLOUR: waits for the colour in the list area (its size in
# $size); status 1 when it did not come within the bound.
region_shown() {
  shot
  size=$(region "$1")
  [ -n "$size" ]
}
wait_region() { holds region_shown "$1"; }

start_program -x "$photos/o1.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
screen_width=$(xdotool getdisplaygeometry | cut -d' ' -f1)
screen_height=$(xdotool getdisplaygeometry | cut -d' ' -f2)
centre_x=$((X + WIDTH / 2 - screen_width / 2))
centre_y=$((Y + HEIGHT / 2 - screen_height / 2))
[ "${centre_x#-}" -le 20 ] && [ "${centre_y#-}" -le 30 ] ||
  fail "the first start did not centre the window (${WIDTH}x$HEIGHT at $X,$Y on ${screen_width}x$screen_height)"

wait_region yellow || fail "the upright photo's thumbnail did not appear"
w=${size%x*}
h=${size#*x}
[ "$h" -gt $((w * 3 / 2)) ] || fail "the photo held upright shows as $size, not as a portrait"
echo "upright photo: thumbnail $size"

wait_region cyan || fail "the MP4 was not listed with its frame"
echo "MP4: frame $size"

# The copy must show without any action of the user; the bound only keeps a
# lost change from hanging the check.
copied=$(date +%s%3N)
cp "$work/incoming/late.jpg" "$photos/late.jpg"
wait_region red || fail "a photo copied into the shown folder did not appear"
elapsed=$(($(date +%s%3N) - copied))
echo "copied photo: shown $elapsed ms after the copy"

# The navigator's titles are 24 pixels high and 2 apart: those above the
# open topic stand from the top of the navigator ($nav_top: main_layout),
# those below it from its bottom (10 pixels above the status row). From the
# folder topic open: Albums (the last), then Categories, Calendar, Photos &
# Videos and Folder, each now above the open one. Each click must open its
# topic (the navigator changes), and no message box follows it.
navigator_shot() {
  shot
  convert "$work/screen.png" -crop "$((nav_right - nav_left))x$((HEIGHT - foot - nav_top))+$((X + nav_left))+$((Y + nav_top))" \
    +repage "$1"
}
navigator_changed() {
  navigator_shot "$work/navigator-now.png"
  [ "$(compare -metric AE "$work/navigator-before.png" "$work/navigator-now.png" null: 2>&1 | cut -d' ' -f1)" -gt 500 ]
}
for y in $((HEIGHT - foot - 22)) $((nav_top + 3 * 26 + 12)) $((nav_top + 2 * 26 + 12)) $((nav_top + 26 + 12)) $((nav_top + 12)); do
  navigator_shot "$work/navigator-before.png"
  xdotool mousemove --window "$window" 60 "$y" click 1
  wait_until "the navigator title at $y to open its topic" navigator_changed
  no_window_follows "a message box appeared when the navigator title at $y opened its topic"
done
echo "navigator topics: no message box"

# The user moves and sizes the window, then opens the sub folder (the first
# tile, left of the photos); the click comes after the move in the
# program's queue, so the sub folder's photo shows once both are handled.
wait_region yellow || fail "the explorer did not come back with the photos"
xdotool windowmove "$window" 40 30 windowsize "$window" 700 500
placed_there() {
  [ "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(X|Y|WIDTH|HEIGHT)=' | tr '\n' ' ')" = \
    "X=40 Y=30 WIDTH=700 HEIGHT=500 " ]
}
holds placed_there
eval "$(xdotool getwindowgeometry --shell "$window")"
placed="$X $Y $WIDTH $HEIGHT"
[ "$placed" = "40 30 700 500" ] || fail "the window could not be moved and sized ($placed)"
xdotool mousemove $((X + left + 57)) $((Y + top + 57)) click --repeat 2 --delay 80 1
wait_region lime || fail "the sub folder did not open"
kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"

[ "$(cat "$mimeapps")" = "$mimeapps_before" ] || fail "the first start changed mimeapps.list: $(cat "$mimeapps")"
made=$(cd "$HOME" && find . -type d | sort | comm -13 "$work/before" -)
foreign=$(echo "$made" | grep -v -i -E '^\./\.(config|local/share|cache)/(lumira|tavik)(/|$)' | grep -v '^$' || true)
[ -z "$foreign" ] || fail "the first start made folders in the home folder: $foreign"
[ -z "$(find "$photos" -iname 'cache.rvc3')" ] || fail "a thumbnail cache was written into the photo folder"
[ -n "$(find "$XDG_CACHE_HOME/lumira" -name '*.rvc3' -size +0 2>/dev/null)" ] ||
  fail "no thumbnail cache in the user's cache folder"
echo "first start: no desktop registration, no foreign folder, no cache in the photo folder"

# The next start: the splash shows before the main window, which opens
# where the last one was, on the folder browsed last.
"$program" >"$work/out" 2>"$work/err" &
pid=$!
splash=no
# second_window: the main window came (in $window), a smaller one before
# it being the splash, or the program ended.
second_window() {
  window=
  for candidate in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$candidate")"
    if [ "$WIDTH" -ge 600 ]; then window=$candidate; else splash=yes; fi
  done
  [ -n "$window" ] || gone "$pid"
}
holds second_window
[ -n "$window" ] || fail "no main window appeared at the second start"
[ "$splash" = yes ] || fail "no splash window showed while the program started"
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$X $Y $WIDTH $HEIGHT" = "$placed" ] || fail "the window opened at $X $Y $WIDTH $HEIGHT, not where it was ($placed)"
wait_region lime || fail "the second start did not open the folder browsed last"
kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the second run with $status"
echo "second start: splash, last folder and place kept"
exit 0
