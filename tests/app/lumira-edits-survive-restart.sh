#!/bin/sh
# Edits that leave the brightness alone survive closing and the next
# start, on a virtual X server, with the edits kept beside the photos
# (Setup/DestructiveVuvoFX = 0). Three of python3-skimage's photos each
# get one edit from the picture's editing menu: the astronaut more
# saturation, chelsea a warmer colour temperature, coffee more sharpness.
# After SIGTERM each side file holds its one edit, and at the next start
# each photo shows as it did before closing (RMSE < 0.005).
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

xvfb_screen=1280x1000x24
. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
. "$(dirname "$0")/../support/film-frames.sh"
under_xvfb Xvfb crudini timeout xdotool import convert compare md5sum -- "$@"
[ -f "$skimage_data/coffee.png" ] || { echo "skipped: python3-skimage's photos are not installed"; exit 77; }

program_home photos
# photo, source, editing-menu keys (Up from "Increase brightness"), times,
# side-file section and key of the edit.
edits='A astronaut.png 9 2 HSVCorrection Saturation
B chelsea.png 7 2 Color TemperatureAdjust
C coffee.png 5 3 Blur_Sharp Parameter'
printf '%s\n' "$edits" | while read -r name source _; do
  convert "$skimage_data/$source" -resize '512x384!' -quality 92 "$work/photos/$name.jpg" || fail "no photo $name.jpg"
  md5sum <"$work/photos/$name.jpg" >"$work/$name.md5"
done
user_settings="$XDG_DATA_HOME/lumira/common/Tavik/C_app/UserData/lumira.ini"
mkdir -p "$(dirname "$user_settings")"
crudini --set "$user_settings" Setup DestructiveVuvoFX 0
jpx_value() { crudini --get "$work/photos/$1.jpx" "$2" "$3" 2>/dev/null; }
four_three='$1 > 270 && $1 > 1.2 * $2 && $1 < 1.45 * $2'

main_layout
# The list area's top; the preview's helpers take $top for their own.
row_top=$top
. "$(dirname "$0")/../support/photo-preview.sh"
# rmse A B: the root mean square difference (0 to 1) of two pictures, B
# sized to A.
rmse() {
  convert "$2" -resize "$(convert "$1" -format '%wx%h' info:)!" "$work/sized.png" &&
    compare -metric RMSE "$1" "$work/sized.png" null: 2>&1 | sed 's/.*(\(.*\)).*/\1/'
}
# shown_steady FILE: the shown picture, twice alike in a row, into FILE.
shown_steady() {
  shown "$1.next" >/dev/null || return 1
  [ -f "$1" ] && d=$(rmse "$1" "$1.next") && awk -v d="$d" 'BEGIN { exit !(d < 0.0005) }' && return 0
  mv "$1.next" "$1"
  return 1
}
# differs_by FILE LIMIT: the shown picture differs from FILE by more than
# LIMIT.
differs_by() {
  shown "$work/now.png" >/dev/null && d=$(rmse "$1" "$work/now.png") && awk -v d="$d" -v l="$2" 'BEGIN { exit !(d > l) }'
}
# The edit's message ("Saturation (6%)") stands over the top of the picture
# for a while; the view is the picture once it has gone, when the band it
# takes differs from the unedited picture no more than the whole does.
band() { convert "$1" -gravity north -crop 40%x8%+0+3% +repage "$2"; }
message_gone() {
  shown_steady "$1" || return 1
  band "$1" "$work/band-now.png" && band "$2" "$work/band-plain.png" &&
    b=$(rmse "$work/band-plain.png" "$work/band-now.png") && w=$(rmse "$2" "$1") &&
    awk -v b="$b" -v w="$w" 'BEGIN { exit !(b < 1.5 * w + 0.003) }'
}
like() {
  shown "$work/now.png" >/dev/null && d=$(rmse "$1" "$work/now.png") && awk -v d="$d" 'BEGIN { exit !(d < 0.005) }'
}
# open_photo N NAME: shows the Nth photo of the strip (the first from the
# explorer) and waits until it stands steady.
open_photo() {
  if [ "$1" = 1 ]; then
    wait_tiles 3 '$2 >= 60 && $3 >= 40'
    open_tile $(tiles | sed -n 1p)
  else
    xdotool mousemove 5 5
    open_strip_tile "$1"
  fi
  wait_until "the status line to name $2" status_line_like "*| $2.jpg"
  wait_shown "$work/$2-any.png" "$four_three" "$2"
  rm -f "$work/$2-$3.png"
  wait_until "$2 to stand steady" shown_steady "$work/$2-$3.png"
}

text_log
start_program -x "$work/photos/A.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_idle
n=0
echo "$edits" >"$work/edits"
while read -r name source ups times section key; do
  n=$((n + 1))
  open_photo $n "$name" plain
  keys=$(yes Up | head -n "$ups" | tr '\n' ' ')
  i=0
  while [ $i -lt "$times" ]; do
    # shellcheck disable=SC2086
    menu_command $keys
    i=$((i + 1))
  done
  wait_until "the editing menu's $key to change $name" differs_by "$work/$name-plain.png" 0.003
  rm -f "$work/$name-before.png"
  wait_until "$name to stand steady edited, without the edit's message" message_gone "$work/$name-before.png" "$work/$name-plain.png"
  echo "$name: $key changed the view by $(rmse "$work/$name-plain.png" "$work/$name-before.png")"
done <"$work/edits"

end_by_sigterm

# ---- Each side file holds its photo's one edit.
while read -r name source ups times section key; do
  value=$(jpx_value "$name" "$section" "$key")
  [ -n "$value" ] && [ "$value" != 0 ] || fail "$name.jpx holds no $section/$key: $(cat "$work/photos/$name.jpx" 2>/dev/null)"
  [ "$(md5sum <"$work/photos/$name.jpg")" = "$(cat "$work/$name.md5")" ] || fail "$name.jpg was written"
  echo "$name.jpx: $section/$key = $value"
done <"$work/edits"

# ---- The next start shows each photo as it was before closing.
: >"$texts"
start_program -x "$work/photos/A.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_idle
n=0
while read -r name source ups times section key; do
  n=$((n + 1))
  open_photo $n "$name" after
  d=
  holds like "$work/$name-before.png" || fail "$name did not show as before closing (RMSE ${d:-none})"
  echo "$name after the restart: RMSE $d"
done <"$work/edits"
end_by_sigterm
echo "saturation, colour temperature and sharpness each survived closing and the next start"
