#!/bin/sh
# Database > Search by what a user knows of a file, on a virtual X server:
# a spoken song (espeak-ng, made an MP3 by ffmpeg) that id3v2 titles
# "Harbour Lights", and three photos of Debian's skimage data folder as
# JPEG, two of them by the artist "Ida Lindqvist" (exiftool). A first run
# puts the four files into the catalogue, where isql-fb finds the title.
# The second run searches the database for "Harbour Lights": the log counts
# the one song and the explorer shows it. The EXIF page then searches the
# folder for "Ida Lindqvist" with "Browse to first hit in explorer (Key F3
# for next)" chosen: the explorer selects one of the two photos (the status
# line names it), F3 selects the other, and a further F3 says that was the
# last hit. Exits 77 (skipped) when the virtual server or the tools are
# missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/search-photos.sh"
under_xvfb Xvfb crudini timeout xdotool import convert exiftool espeak-ng ffmpeg id3v2 isql-fb -- "$@"

program_home photos
export LUMIRA_DEBUG=1
folder="$work/photos"
sp_data=/usr/lib/python3/dist-packages/skimage/data
[ -f "$sp_data/astronaut.png" ] || { echo "skipped: python3-skimage's data folder is missing"; exit 77; }
for name in astronaut coins chelsea; do
  convert "$sp_data/$name.png" "$folder/$name.jpg" 2>/dev/null || fail "convert made no $name.jpg"
done
exiftool -q -overwrite_original -Artist="Ida Lindqvist" "$folder/astronaut.jpg" "$folder/coins.jpg" ||
  fail "exiftool could not tag the photos"
espeak-ng -w "$work/song.wav" "the harbour lights are shining" || fail "espeak-ng made no speech"
ffmpeg -loglevel error -i "$work/song.wav" -q:a 9 "$folder/song.mp3" || fail "ffmpeg made no MP3"
id3v2 -t "Harbour Lights" -a "Someone" "$folder/song.mp3" || fail "id3v2 could not tag the song"

catalogue_run "$folder/astronaut.jpg" 4
titled=$(catalogue_count "SELECT COUNT(*) FROM T_Files WHERE C_Title = 'Harbour Lights';")
[ "$titled" = 1 ] || fail "isql-fb finds ${titled:-no} files titled \"Harbour Lights\" instead of 1"

# Places in the dialog (the default skin): the database page's quick text;
# the EXIF page's "Folder:" radio button and search text; the aim "Browse
# to first hit".
quick_x=250 quick_y=63 folder_x=28 folder_y=113 text_x=177 text_y=63 browse_x=30 browse_y=383

start_on_photos

open_search
choose_tab "Search the database"
wait_until "the database page to show its Audio box" text_drawn "Audio files"
point_and_click $((D_X + quick_x)) $((D_Y + quick_y))
xdotool key End shift+Home BackSpace
xdotool type --delay 60 "Harbour Lights"
wait_control_shows 4615 "Harbour Lights"
start_search 1 'Search for: "Harbour Lights"'
wait_until "the status line to count the one song" status_line_like "1 Files/Folders | *"

open_search
choose_tab "Search for EXIF content"
wait_label_drawn "Search for EXIF content:"
point_and_click $((D_X + folder_x)) $((D_Y + folder_y))
point_and_click $((D_X + text_x)) $((D_Y + text_y))
xdotool key End shift+Home BackSpace
xdotool type --delay 60 "Ida Lindqvist"
wait_control_shows 1294 "Ida Lindqvist"
point_and_click $((D_X + browse_x)) $((D_Y + browse_y))
start_search 2 ""

# selected_photo: the photo the status line names, of the two by the artist.
selected_photo() {
  case "$(status_line)" in
    *" | astronaut.jpg") echo astronaut.jpg ;;
    *" | coins.jpg") echo coins.jpg ;;
    *) return 1 ;;
  esac
}
wait_until "the explorer to select the first hit" selected_photo
first=$(selected_photo)
case "$first" in astronaut.jpg) second=coins.jpg ;; *) second=astronaut.jpg ;; esac
wait_until "the explorer to list the photos' folder" status_line_like "4 Files/Folders | * | $first"

xdotool key F3
wait_until "F3 to select the next hit, $second" status_line_like "4 Files/Folders | * | $second"
: >"$texts"
xdotool key F3
wait_until "a further F3 to say that was the last hit" text_drawn "Last search result"
xdotool key Return
wait_no_other "the last hit's message"
status_line_like "* | $second" || fail "the last hit's message moved the selection: $(status_line)"

end_by_sigterm
echo "Database > Search finds the song by its title and the photos by their Exif artist; Browse to first hit selects $first, F3 $second"
exit 0
