#!/bin/sh
# A photo turned with the photo tab's "Right" is a turned photo to the face
# recognition too, on a virtual X server, with the edits kept beside the
# photos (Setup/DestructiveVuvoFX = 0). The astronaut of the detector's
# test photos (her face marked by hand in faces.txt), cut to 256 x 200, is
# stored lying on her side, as a camera held upright stores her; "Right"
# shows her upright, and the side file keeps the turn. At the next start
# "Identify faces on photos..." shows her upright in the face dialog
# (wide, nearer the upright photo than the stored one), her face framed by
# the detector, and it is named "Ann". Read with isql-fb after the program
# ended, Ann's face region, kept for the photo as stored (x to the right, y
# upwards, 0 to 1), has its middle on her face there.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"
faces="$(dirname "$0")/../libs/detect/faces"

xvfb_screen=1280x1024x24
. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
. "$(dirname "$0")/../support/catalogue.sh"
under_xvfb Xvfb crudini timeout xdotool import convert compare getconf isql-fb -- "$@"

program_home photos
convert "$faces/astronaut.jpg" -crop 256x200+0+0 +repage "$work/turned.png"
convert "$work/turned.png" -rotate -90 -quality 92 "$work/photos/t.jpg"
convert "$work/photos/t.jpg" "$work/unturned.png"
user_settings="$XDG_DATA_HOME/lumira/common/Tavik/C_app/UserData/lumira.ini"
crudini --set "$user_settings" Setup DestructiveVuvoFX 0
# The marked face on the photo as stored: left, top, width, height in
# pixels, y from the top; turning the upright picture to the left takes
# its (x, y) to (y, 255 - x).
set -- $(awk '$1 == "astronaut.jpg" { print $3, 256 - $2 - $4, $5, $4 }' "$faces/faces.txt")
[ $# = 4 ] || fail "faces.txt marks no face on astronaut.jpg"
face_left=$1 face_top=$2 face_width=$3 face_height=$4
set -- $(identify -format '%w %h' "$work/unturned.png")
photo_width=$1 photo_height=$2
# rmse A B: the root mean square difference (0 to 1) of two pictures, B
# sized to A.
rmse() {
  convert "$2" -resize "$(convert "$1" -format '%wx%h' info:)!" "$work/sized.png" &&
    compare -metric RMSE "$1" "$work/sized.png" null: 2>&1 | sed 's/.*(\(.*\)).*/\1/'
}
# nearer A B PICTURE: PICTURE is nearer A than B by a clear margin.
nearer() {
  to_a=$(rmse "$1" "$3") && to_b=$(rmse "$2" "$3") && awk -v a="$to_a" -v b="$to_b" 'BEGIN { exit !(a + 0.03 < b) }'
}

# ---- "Right" turns the photo on show.
main_layout
. "$(dirname "$0")/../support/photo-preview.sh"
text_log
start_program -x "$work/photos/t.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_idle
wait_tiles 1 '$2 >= 60 && $3 >= 60'
open_tile $(tiles | sed -n 1p)
wait_until "the status line to name t" status_line_like "*| t.jpg"
wide='$1 > 200 && $1 > 1.2 * $2'
upright='$2 > 200 && $2 > 1.2 * $1'
wait_shown "$work/shown.png" "$upright" "t"
set -- $(tab_control IDC_PHOTOFX_ROTATE_RIGHT)
point_and_click $((X + $1)) $((Y + $2))
xdotool mousemove 5 5
wait_shown "$work/shown.png" "$wide" "t turned by Right"
end_by_sigterm
[ "$(crudini --get "$work/photos/t.jpx" Detail Rotation 2>/dev/null | cut -d. -f1)" = 90 ] ||
  fail "t.jpx holds no turn of 90: $(cat "$work/photos/t.jpx" 2>/dev/null)"

# ---- The face dialog at the next start.
# The explorer's list keeps its place from main_layout.
list_left=$left
. "$(dirname "$0")/../support/explorer-tiles.sh"
. "$(dirname "$0")/../support/face-dialog.sh"
left=$list_left
: >"$texts"
start_program -x "$work/photos/t.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$main")"
wait_idle
wait_tiles 1 '$2 >= 60 && $3 >= 40'
set -- $(tiles | sed -n 1p)
tx=$((X + left + 3 + $1 + $2 / 2)) ty=$((Y + row_top + $4 + $3 / 2))
xdotool mousemove "$tx" "$ty" click 1
wait_until "the click on t to select it" status_line_like '* | t.jpg'
wait_idle
xdotool mousemove "$tx" "$ty" click 3
wait_window "context menu" '[ "$HEIGHT" -ge 100 ]'
# Down then Up reaches the last entry, the archive submenu; above it stand
# "Create panorama..." and then the "Find similar photos" submenu, whose
# second entry is "Identify faces on photos...".
xdotool key --delay 150 Down Up Up Up Return Down Down Return
wait_gone "context menu"
wait_face_dialog
# The picture control, 416 x 312 units from (14, 17): the photo fitted
# into it on the dialog's face, which -trim takes away.
set -- $(face_at 14 17) $(face_at 430 329)
picture() {
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop "$(($3 - $1))x$(($4 - $2))+$1+$2" +repage -fuzz 8% -trim +repage "$work/dialog-photo.png" 2>/dev/null
}
# red_pixels: the pure red of the selected frame in the picture control.
red_pixels() {
  convert "$work/screen.png" -crop "$(($3 - $1))x$(($4 - $2))+$1+$2" +repage -fill black +opaque "rgb(255,0,0)" \
    -fill white -opaque "rgb(255,0,0)" -format "%[fx:int(mean*w*h)]" info:
}
# The hint that nobody matches the face may come over the dialog on the
# way: it is answered.
hinted=
turned_and_framed() {
  if hint_answered; then hinted=1; fi
  picture "$@" && [ "$(red_pixels "$@")" -ge 40 ] &&
    identify -format '%w %h' "$work/dialog-photo.png" | awk '{ exit !($1 > 1.2 * $2) }' &&
    nearer "$work/turned.png" "$work/unturned.png" "$work/dialog-photo.png"
}
holds turned_and_framed "$@" ||
  fail "the face dialog does not show t turned with its face framed ($(identify -format '%wx%h' "$work/dialog-photo.png"), RMSE to the turned photo ${to_a:-none}, to the unturned ${to_b:-none})"
echo "the face dialog shows t turned: RMSE $to_a to the turned photo, $to_b to the unturned"

[ -n "$hinted" ] || wait_until "the hint that nobody matches the face" hint_answered
box_gone() { ! titled Lumira; }
wait_until "the hint to leave the dialog" box_gone
name_new_person Ann
point_and_click $(face_at 631 415)
wait_until "the face dialog to close" face_dialog_closed
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove $((X + WIDTH - 40)) $((Y + HEIGHT - 60))
wait_until "the face search to stop after Close" no_other
quit

region=$(catalogue_values "SELECT '>>' || d.C_GXR_Desc_X1 || ' ' || d.C_GXR_Desc_Y1 || ' ' || d.C_GXR_Desc_X2 || ' ' || d.C_GXR_Desc_Y2 || '<<'
  FROM T_CatAssign a JOIN T_Category c ON c.C_CategoryID = a.C_RefCategoryID
  JOIN T_CatAssignDesc d ON d.C_CatAssignDescID = a.C_RefCatAssignDescID
  JOIN T_Files f ON f.C_FileID = a.C_RefFileID JOIN T_Filename n ON n.C_FilenameID = f.C_RefFilenameID
  WHERE c.C_Category = 'Ann' AND n.C_Filename = 't.jpg';")
[ -n "$region" ] || fail "no face region of Ann is stored for t.jpg"
echo "$region" | awk -v sw="$photo_width" -v sh="$photo_height" -v l="$face_left" -v t="$face_top" -v w="$face_width" -v h="$face_height" '{
    x = ($1 + $3) / 2 * sw; y = (1 - ($2 + $4) / 2) * sh
    exit !(x >= l && x <= l + w && y >= t && y <= t + h) }' ||
  fail "Ann's stored region ($region) has its middle off the face at ${face_left},${face_top} ${face_width}x${face_height} of ${photo_width}x${photo_height}"
echo "t turned by Right shows turned in the face dialog, and Ann's region ($region) lies on her face"
exit 0
