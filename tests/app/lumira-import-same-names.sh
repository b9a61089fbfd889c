#!/bin/sh
# Two photos of one name in two folders of a card, on a virtual X server:
# DCIM/100CANON/IMG_0001.JPG and DCIM/101CANON/IMG_0001.JPG, different
# photos of Debian's python3-skimage. The second argument says how they
# come: "card" hands the card over as "lumira /k <card>" (as the desktop's
# media handler does), "camera" plugs it in as libgphoto2's "Directory
# Browse" camera (LUMIRA_TEST_CAMERA_FOLDER, see lumira-camera-import.sh)
# while the program runs. "Advanced >>" and "Import all" (clicked at their
# places) copy the card; Yes to the question after the copy ends the
# import. Both photos must then be in the photo folder (md5 of each), and
# the database must hold a row of an imported file for each (isql-fb).
# Exits 77 (skipped) when the virtual server, the tools or the photos are
# missing.
set -u
program="$1"
way="$2"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb timeout xdotool import convert md5sum isql-fb -- "$@"

skimage=/usr/lib/python3/dist-packages/skimage/data
[ -f "$skimage/chelsea.png" ] && [ -f "$skimage/coffee.png" ] || { echo "skipped: python3-skimage's photos are missing"; exit 77; }
program_home staging/card/DCIM/100CANON staging/card/DCIM/101CANON plug
card="$work/staging/card"
convert "$skimage/chelsea.png" "$card/DCIM/100CANON/IMG_0001.JPG"
convert "$skimage/coffee.png" "$card/DCIM/101CANON/IMG_0001.JPG"
hash() { md5sum <"$1" | cut -d' ' -f1; }
first=$(hash "$card/DCIM/100CANON/IMG_0001.JPG")
second=$(hash "$card/DCIM/101CANON/IMG_0001.JPG")
[ "$first" != "$second" ] || fail "the two photos are the same"

# import_window: the import window ("Import") over the main window, in $dialog.
import_window() { titled Import && dialog=$named; }
case "$way" in
  card)
    start_program /k "$card"
    main=$window
    ;;
  camera)
    export LUMIRA_TEST_CAMERA_FOLDER="$work/plug/camera"
    start_program
    main=$window
    wait_idle
    # Plugging the camera in: the folder appears whole, at once.
    mv "$card" "$LUMIRA_TEST_CAMERA_FOLDER"
    card=$LUMIRA_TEST_CAMERA_FOLDER
    ;;
  *) fail "the second argument is card or camera, not \"$way\"" ;;
esac
wait_until "the import window to open ($way)" import_window
wait_drawn "$dialog" "the import window"
# The card's listing and pictures come from its own thread.
wait_idle

# "Advanced >>" left of "Close", then "Import all" at the bottom left.
point_and_click_in "$dialog" 458 466
wait_idle
point_and_click_in "$dialog" 85 466
# The question after the copy: the progress box comes and goes before it,
# so it is the window besides the import window that is still there once
# the program is idle again.
question_shown() {
  wait_idle
  question=$(others | grep -v "^$dialog\$" | head -n 1)
  [ -n "$question" ]
}
wait_until "the question after the copy" question_shown
xdotool windowfocus --sync "$question" 2>/dev/null || true
xdotool key Return
wait_no_other "import window"
end_by_sigterm
stop_background_programs

# Both photos, by their contents, in the photo folder (the temporary backup
# keeps copies too, which do not count).
copies() { find "$work/home" -type f -iname 'IMG_0001*' -not -path '*Backup copies*' "$@"; }
sums=$(copies -exec md5sum {} + | cut -d' ' -f1)
found_first=$(echo "$sums" | grep -cx "$first")
found_second=$(echo "$sums" | grep -cx "$second")
[ "$found_first" = 1 ] && [ "$found_second" = 1 ] ||
  fail "the photo folder holds $found_first copies of 100CANON's and $found_second of 101CANON's photo: $(copies | tr '\n' ';')"
[ -f "$card/DCIM/100CANON/IMG_0001.JPG" ] && [ -f "$card/DCIM/101CANON/IMG_0001.JPG" ] || fail "the import took a photo off the card"

database=$(find "$XDG_DATA_HOME" -name tavik.fdb | head -n 1)
[ -n "$database" ] || fail "no database was made"
rows=$(env -u FIREBIRD isql-fb -q -user SYSDBA "$database" <<'SQL' | tr -d ' ' | grep -E '^[0-9]+$'
SELECT COUNT(*) FROM T_Files f JOIN T_Filename n ON n.C_FilenameID = f.C_RefFilenameID
WHERE BIN_AND(f.C_FileFlags, 524288) <> 0 AND BIN_AND(f.C_FileFlags, 262144) = 0
AND UPPER(n.C_Filename) STARTING WITH 'IMG_0001';
SQL
)
if [ "$rows" != 2 ]; then
  env -u FIREBIRD isql-fb -q -user SYSDBA "$database" <<'SQL'
SELECT d.C_Directory, n.C_Filename, f.C_FileFlags FROM T_Files f JOIN T_Filename n ON n.C_FilenameID = f.C_RefFilenameID
JOIN T_Directory d ON d.C_DirectoryID = f.C_RefDirectoryID;
SQL
  fail "the database holds ${rows:-no} rows of imported photos named IMG_0001 instead of 2"
fi
echo "both photos named IMG_0001.JPG were imported ($way) and recorded: $(copies | tr '\n' ';')"
exit 0
