#!/bin/sh
# A camera plugged in while the program runs, on a virtual X server: the
# camera is libgphoto2's "Directory Browse" on "disk:<folder>", and
# LUMIRA_TEST_CAMERA_FOLDER names that folder, which the program takes for
# an attached camera while it exists (a machine without a camera has no
# other way to raise an arrival). The folder, holding three JPEGs whose
# Exif DateTimeOriginal and small blue thumbnail exiftool set, is moved
# into place after the main
# window is up: the acquisition module's watch sees the camera come and
# raises its arrival, which the camera event router hands to the main
# window as the camera-import command; the import window opens on the
# camera and lists its photos, each with the camera's preview of it. "Advanced >>" and "Import all" (clicked at
# their places) copy them into the photo folder's sub folder named after
# today ("YYYY-MM-DD, <weekday>"), each cmp-equal to the camera's file and
# with its Exif time as modification time; the camera keeps its files (no
# move). Yes to the question after the copy ends the import, and the
# explorer shows the dated folder (the screenshot, the first argument
# after the program). The database marks the three copies as imported
# (flag 0x80000, isql-fb).
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"
screenshot="${2:-}"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/dated-photos.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb timeout xdotool import convert exiftool isql-fb -- "$@"

program_home staging/camera/DCIM/100TEST
make_dated_photos "$work/staging/camera/DCIM/100TEST"
# Each photo carries a small blue thumbnail, which the camera hands out as
# its preview of the photo.
convert -size 64x48 xc:blue "$work/thumb.jpg"
for photo in "$work"/staging/camera/DCIM/100TEST/IMG_*.jpg; do
  exiftool -q -overwrite_original "-ThumbnailImage<=$work/thumb.jpg" "$photo" || fail "exiftool gave $photo no thumbnail"
done
mkdir -p "$work/plug"
export LUMIRA_TEST_CAMERA_FOLDER="$work/plug/camera"

text_log
start_program
main=$window
wait_idle
# No import window before the camera comes.
[ -z "$(others)" ] || fail "a window besides the main one showed before the camera came"
# Plugging the camera in: the folder appears whole, at once.
mv "$work/staging/camera" "$LUMIRA_TEST_CAMERA_FOLDER"
holds titled Import || { program_windows; fail "the camera's arrival opened no import window"; }
dialog=$named
# The camera's listing and pictures come from its own thread: each of the
# three rows shows the camera's preview, blue, not a placeholder.
shot() { import -window root "$work/screen.png"; }
eval "$(xdotool getwindowgeometry --shell "$dialog" | sed 's/^/D_/')"
previews_shown() {
  shot
  blue=$(convert "$work/screen.png" -crop "560x230+$((D_X + 30))+$((D_Y + 105))" +repage -fuzz 15% -fill white \
    -opaque blue -fill black +opaque white -format '%[fx:mean * w * h]' info:)
  awk -v b="$blue" 'BEGIN { exit !(b > 3 * 2000) }'
}
wait_until "the camera's rows to show its previews" previews_shown
wait_idle
shot
[ -n "$screenshot" ] && cp "$work/screen.png" "${screenshot%.png}-camera.png"

# "Advanced >>" left of "Close", then "Import all" at the bottom left.
# The window draws itself anew in answer to "Advanced >>".
: >"$texts"
xdotool mousemove --window "$dialog" 458 466 click 1
wait_until "\"Advanced >>\" to lay the import window out anew" text_drawn "Save imported media"
xdotool mousemove --window "$dialog" 85 466 click 1
# The question after the copy (the progress box comes and goes before it):
# Yes (the default) ends the import.
asked_to_end() {
  awk -F'\t' 'index($2, "Do you wish to end the import process now?") { found = 1 } END { exit !found }' "$texts" 2>/dev/null &&
    titled Lumira
}
holds asked_to_end || { program_windows; fail "no question followed the camera's import"; }
xdotool windowfocus --sync "$named" 2>/dev/null || true
: >"$texts"
xdotool key Return
wait_no_other "import window"

today=$(find "$work/home" -type d -name "$(date +%Y-%m-%d), $(date +%A)" | head -n 1)
[ -n "$today" ] || fail "no folder named after today: $(find "$work/home" -type d | tr '\n' ' ')"
check_dated_copies "$today" "$LUMIRA_TEST_CAMERA_FOLDER/DCIM/100TEST"
[ "$(find "$today" -name 'IMG_*' | wc -l)" = 3 ] || fail "the dated folder holds other files: $(ls "$today")"
# The explorer goes to the dated folder and lists the copies there.
wait_until "the explorer to list the three copies" status_line_like "3 Files/Folders | *"
eval "$(xdotool getwindowgeometry --shell "$main")"
main_layout
wait_tiles 3 '$2 >= 60 && $3 >= 40'
xdotool mousemove 5 5
shot
[ -n "$screenshot" ] && cp "$work/screen.png" "$screenshot"

kill -TERM "$pid"
finish_program SIGTERM
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
stop_background_programs
database=$(find "$XDG_DATA_HOME" -name tavik.fdb | head -n 1)
[ -n "$database" ] || fail "no database was made"
imported=$(env -u FIREBIRD isql-fb -q -user SYSDBA "$database" <<SQL | tr -d ' ' | grep -E '^[0-9]+$'
SELECT COUNT(*) FROM T_Files f JOIN T_Filename n ON n.C_FilenameID = f.C_RefFilenameID
JOIN T_Directory d ON d.C_DirectoryID = f.C_RefDirectoryID
WHERE BIN_AND(f.C_FileFlags, 524288) <> 0 AND BIN_AND(f.C_FileFlags, 262144) = 0
AND n.C_Filename STARTING WITH 'IMG_000' AND d.C_Directory CONTAINING '$(basename "$today")';
SQL
)
if [ "$imported" != 3 ]; then
  env -u FIREBIRD isql-fb -q -user SYSDBA "$database" <<'SQL'
SELECT d.C_Directory, n.C_Filename, f.C_FileFlags FROM T_Files f JOIN T_Filename n ON n.C_FilenameID = f.C_RefFilenameID
JOIN T_Directory d ON d.C_DirectoryID = f.C_RefDirectoryID;
SQL
  fail "the database marks ${imported:-no} files of $today as imported instead of 3"
fi
echo "the camera's arrival raised the import; its three photos went into $today and were recorded"
exit 0
