#!/bin/sh
# "Copy picture" of the full-screen File menu on a virtual X server: photo
# P (plasma, 1600 x 1200) opened from the explorer and shown full screen;
# the top bar's File menu, its third item; the desktop clipboard then
# offers a PNG whose picture, its black border trimmed, is P as the screen
# shows it (RMSE below 0.05 against ImageMagick's own scale of P). P's file
# is unchanged. Exits 77 (skipped) when the virtual server or the tools are
# missing.
set -u
program="$1"

xvfb_screen=1280x1000x24
. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb timeout xdotool xclip import convert compare md5sum -- "$@"

program_home photos
convert -size 1600x1200 -seed 7 plasma:fractal "$work/photos/P.jpg"
p_sum=$(md5sum <"$work/photos/P.jpg")

fullscreen_first_photo P 1

rmse() { compare -metric RMSE "$1" "$2" null: 2>&1 | sed 's/.*(\(.*\)).*/\1/'; }
# like_p FILE: whether FILE, its black border trimmed, is P at that size;
# the trimmed size and the difference in $found.
threshold=0.05
like_p() {
  found=
  set -- "$1" $(convert "$1" -fuzz 1% -trim -format '%w %h %X %Y' info: 2>/dev/null)
  [ "$#" -eq 5 ] && [ "$2" -gt 400 ] && [ "$3" -gt 300 ] || return 1
  convert "$1" -crop "${2}x${3}+${4#+}+${5#+}" +repage "$work/trimmed.png"
  convert "$work/photos/P.jpg" -resize "${2}x${3}!" "$work/expected.png"
  difference=$(rmse "$work/trimmed.png" "$work/expected.png")
  found="$2 x $3, RMSE $difference"
  awk -v d="$difference" -v t="$threshold" 'BEGIN { exit !(d < t) }'
}
p_on_screen() { import -window root "$work/screen.png" 2>/dev/null && like_p "$work/screen.png"; }
holds p_on_screen || fail "the full screen did not show P (${found:-nothing shown})"

# The top bar comes down while the pointer is at the screen's top; its
# File button stands at (104-164, 7-33).
bar_face() {
  import -window root "$work/screen.png" 2>/dev/null
  convert "$work/screen.png" -crop 26x13+6+7 +repage -colorspace gray -format '%[fx:mean]' info:
}
visible() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l; }
bar_down() { awk -v m="$(bar_face)" 'BEGIN { exit !(m > 0.15) }'; }
menu_opened() { [ "$(visible)" -gt "$windows" ]; }
png_offered() { xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -qx image/png; }
# A click that came while the bar still moved opens no menu, and is tried
# again: each try waits 5 s for its answer.
tries=0
until png_offered; do
  tries=$((tries + 1))
  [ $tries -le 3 ] || fail "after three tries at the File menu's Copy picture the clipboard holds no PNG"
  xdotool mousemove 134 0
  holds bar_down || fail "the top bar did not come down"
  windows=$(visible)
  xdotool mousemove 134 20 click 1
  holds_within 5 menu_opened || continue
  # Save picture as, Convert picture, Copy picture.
  xdotool key --delay 150 Down Down Down Return
  holds_within 5 png_offered || true
done
xclip -selection clipboard -t image/png -o >"$work/clip.png" 2>/dev/null ||
  fail "the clipboard offers a PNG but gives none"
like_p "$work/clip.png" || fail "the copied picture is not P as shown (${found:-no picture in it})"
copied=$found

quit
[ "$(md5sum <"$work/photos/P.jpg")" = "$p_sum" ] || fail "P's file changed"
echo "Copy picture put P as shown on the desktop clipboard ($copied); P's file is unchanged"
exit 0
