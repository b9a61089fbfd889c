#!/bin/sh
# Automatic red-eye removal of the photo on show, on a virtual X server,
# with the edits kept beside the photo (Setup/DestructiveVuvoFX = 0): a
# portrait (the detector tests' astronaut, four times larger, her pupils
# painted pure red) is opened large, and a key bound to
# "NaviOptiSetRedEyeRect" in shortcuts.ini starts the search. The face
# detector beside the program finds the face; the message tells of the
# eyes found, the eyes are no longer red on screen, and after SIGTERM the
# side file holds a red-eye rectangle over each pupil while the photo is
# byte for byte as before. The photo tab's "Next", clicked at once after
# the search key, leaves the eyes with R: S, the photo after it, which a
# later "Next" shows, gets no red-eye rectangle. Then portraits without
# red eyes (Grace Hopper and the astronaut as she is) get none.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

xvfb_screen=1280x1000x24
. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
. "$(dirname "$0")/../support/film-frames.sh"
under_xvfb Xvfb crudini timeout xdotool import convert compare md5sum -- "$@"

program_home photos
text_log
# The pupils of the enlarged portrait.
left_eye="405 201" right_eye="492 205"
convert "$(dirname "$0")/../libs/detect/faces/astronaut.jpg" -resize 400% -fill '#ff0000' \
  -draw "circle $(echo $left_eye | tr ' ' ,) $(echo $left_eye | awk '{ print $1 + 9 "," $2 }')" \
  -draw "circle $(echo $right_eye | tr ' ' ,) $(echo $right_eye | awk '{ print $1 + 9 "," $2 }')" \
  -quality 95 "$work/photos/R.jpg"
r_sum=$(md5sum <"$work/photos/R.jpg")
convert "$skimage_data/chelsea.png" -quality 92 "$work/photos/S.jpg" || fail "no photo S.jpg"
user_settings="$XDG_DATA_HOME/lumira/common/Tavik/C_app/UserData/lumira.ini"
mkdir -p "$(dirname "$user_settings")" "$XDG_CONFIG_HOME/Lumira"
crudini --set "$user_settings" Setup DestructiveVuvoFX 0
# E with Ctrl (set-1 scan code 0x12).
printf '[Shortcuts_Global]\nNaviOptiSetRedEyeRect=0x12-Ctrl\n' >"$XDG_CONFIG_HOME/Lumira/shortcuts.ini"

# The message box draws its hint below what it found; the progress window
# has closed before it comes.
hints_drawn() { cut -f2 "$texts" 2>/dev/null | grep -c 'Hint:'; }
message_stood() {
  [ "$(hints_drawn)" -gt "$hints_before" ] || return 1
  message=
  for w in $(others); do
    case "$(xdotool getwindowname "$w" 2>/dev/null)" in
      *"Red eye"* | "") ;;
      *) message=$w ;;
    esac
  done
  [ -n "$message" ]
}
# search_red_eyes SHOT [XDOTOOL-COMMAND...]: the key that starts the search
# (and at once the xdotool COMMAND), then the message that ends it (its
# screenshot kept as SHOT), closed with Return.
search_red_eyes() {
  shot_file=$1
  shift
  hints_before=$(hints_drawn)
  xdotool key ctrl+e "$@"
  # The search shows its progress, then the message of the eyes found.
  holds message_stood || fail "no message ended the red-eye search"
  import -window root "$shot_file"
  xdotool key Return
  wait_no_other "message of the red-eye search"
}

main_layout
. "$(dirname "$0")/../support/photo-preview.sh"
main=
start_program -x "$work/photos/R.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_idle
wait_tiles 2 '$2 >= 60 && $3 >= 60'
open_tile $(tiles | sed -n 1p)
wait_shown "$work/r0.png" '$1 > 270 && $2 > 270' "R"
# The red of the shown picture over a pupil (x y of the photo).
red_at() {
  convert "$work/r-now.png" -format "%[fx:255*p{$(echo "$1" | awk -v w="$shown_w" '{ print int($1 * w / 1024) }'),$(echo "$1" | awk -v h="$shown_h" '{ print int($2 * h / 1024) }')}.r]" info: | cut -d. -f1
}
green_at() {
  convert "$work/r-now.png" -format "%[fx:255*p{$(echo "$1" | awk -v w="$shown_w" '{ print int($1 * w / 1024) }'),$(echo "$1" | awk -v h="$shown_h" '{ print int($2 * h / 1024) }')}.g]" info: | cut -d. -f1
}
cp "$work/r0.png" "$work/r-now.png"
before="$(red_at "$left_eye")/$(green_at "$left_eye") $(red_at "$right_eye")/$(green_at "$right_eye")"
echo "$before" | awk -F'[ /]' '{ exit !($1 > 180 && $2 < 90 && $3 > 180 && $4 < 90) }' ||
  fail "the pupils are not red on screen before the search (red/green: $before)"

# "Next" clicked as the search starts: the main window takes no input
# until the search has ended.
set -- $(tab_control IDC_PHOTOFX_MOVE_NEXT)
next_x=$((X + $1)) next_y=$((Y + $2))
search_red_eyes "$work/message.png" mousemove $next_x $next_y click 1
after=
pupils_cleared() {
  shown "$work/r-now.png" >/dev/null &&
    after="$(red_at "$left_eye")/$(green_at "$left_eye") $(red_at "$right_eye")/$(green_at "$right_eye")" &&
    echo "$after" | awk -F'[ /]' '{ exit !($1 < 100 && $3 < 100) }'
}
holds pupils_cleared || fail "the pupils stayed red on screen (red/green before: $before, after: ${after:-none})"
# "Next" now goes on to S (the cat, wider than high).
point_and_click $next_x $next_y
wait_shown "$work/s0.png" '$1 > $2 * 1.2' "S after Next"

end_by_sigterm
jpx="$work/photos/R.jpx"
[ -f "$jpx" ] || fail "no side file was written beside R.jpg"
rects=$(crudini --get --format=lines "$jpx" RedEyeProcessing 2>/dev/null | grep RE_Rect | sed 's/.*= *//')
[ "$(echo "$rects" | grep -c .)" -ge 2 ] || fail "R.jpx holds fewer than two red-eye rectangles: $(cat "$jpx")"
for eye in "$left_eye" "$right_eye"; do
  echo "$rects" | awk -F'[ ,;]+' -v x="${eye% *}" -v y="${eye#* }" \
    '$1 <= x && $3 >= x && $2 <= y && $4 >= y && $3 - $1 < 80 { found = 1 } END { exit !found }' ||
    fail "no red-eye rectangle of R.jpx lies over the pupil at $eye (rectangles: $(echo $rects))"
done
[ "$(md5sum <"$work/photos/R.jpg")" = "$r_sum" ] || fail "R.jpg was written"
red_eyes="$(echo "$rects" | tr '\n' ';') on screen $before -> $after"
s_rects=$(crudini --get --format=lines "$work/photos/S.jpx" RedEyeProcessing 2>/dev/null | grep RE_Rect)
[ -z "$s_rects" ] || fail "the search of R put red-eye rectangles into S.jpx: $s_rects"

# ---- A portrait without red eyes (Grace Hopper, brown eyes behind
# glasses, as matplotlib ships her): the search finds no eye, no red-eye
# rectangle reaches her side file and the photo keeps its bytes.
grace=/usr/share/matplotlib/mpl-data/sample_data/grace_hopper.jpg
[ -f "$grace" ] || fail "$grace is missing (python-matplotlib-data)"
cp "$grace" "$work/photos/G.jpg"
g_sum=$(md5sum <"$work/photos/G.jpg")
convert "$skimage_data/astronaut.png" -resize 400% -quality 95 "$work/photos/A.jpg" || fail "no photo A.jpg"
a_sum=$(md5sum <"$work/photos/A.jpg")
main=
start_program -x "$work/photos/G.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_idle
# The tiles by name: A, G, R, S.
wait_tiles 4 '$2 >= 60 && $3 >= 60'
open_tile $(tiles | sed -n 2p)
wait_shown "$work/g0.png" '$1 > 200 && $2 > $1' "G"
search_red_eyes "$work/message-grace.png"
# A, the first tile of the strip below the picture now.
xdotool mousemove 5 5
open_strip_tile 1
wait_shown "$work/a0.png" '$1 > 270 && $1 == $2' "A"
# The pointer off the strip: the tile's tip goes and cannot be taken for
# the search's message.
xdotool mousemove 5 5
wait_no_other "strip tile's tip"
search_red_eyes "$work/message-astronaut.png"
end_by_sigterm
astronaut_rects=$(crudini --get --format=lines "$work/photos/A.jpx" RedEyeProcessing 2>/dev/null | grep RE_Rect)
[ -z "$astronaut_rects" ] || fail "the search took spots of the astronaut's face for red eyes: $astronaut_rects"
[ "$(md5sum <"$work/photos/A.jpg")" = "$a_sum" ] || fail "A.jpg was written"
grace_rects=$(crudini --get --format=lines "$work/photos/G.jpx" RedEyeProcessing 2>/dev/null | grep RE_Rect)
[ -z "$grace_rects" ] || fail "the search took spots of Grace Hopper's face for red eyes: $grace_rects"
[ "$(md5sum <"$work/photos/G.jpg")" = "$g_sum" ] || fail "G.jpg was written"
echo "red eyes: $red_eyes; none on S, Grace Hopper or the astronaut"
