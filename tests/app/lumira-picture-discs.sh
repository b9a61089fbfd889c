#!/bin/sh
# The two picture discs on a virtual X server, each from three photos of
# Debian's python3-skimage selected in the explorer: the Burn button, then
# in the burn-mode window "JPEG disc" (after the data disc that has the
# focus and the greyed video disc) or "Slideshow" (one further), and
# "Burn disc" with the defaults in the burn window of picture discs
# ("Burning CD..."), whose recorder is an image file ("Burn"/"ImageDrive").
# The JPEG disc passes the television profile's export page (OK) first.
# isoinfo must then list the disc's pictures: three numbered television
# pictures that decode, or the three photos in album order at their own
# size beside the album file.
# Exits 77 (skipped) when the virtual server, the tools or the photos are
# missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
. "$(dirname "$0")/../support/burn-mode.sh"
under_xvfb Xvfb timeout xdotool import convert identify isoinfo -- "$@"

skimage=/usr/lib/python3/dist-packages/skimage/data
for photo in chelsea coffee astronaut; do
  [ -f "$skimage/$photo.png" ] || { echo "skipped: python3-skimage's photos are missing"; exit 77; }
done
program_home photos
convert "$skimage/chelsea.png" "$work/photos/a_cat.jpg"
convert "$skimage/coffee.png" "$work/photos/b_cup.jpg"
convert "$skimage/astronaut.png" -resize 50% "$work/photos/c_astronaut.jpg"
image="$work/disc.iso"
name_image_drive "$work/photos" "$image"

# disc_files: the files of the image (Joliet names), one a line;
# extract NAME FILE: the disc's NAME (as disc_files lists it) into FILE.
disc_files() { isoinfo -J -f -i "$image" 2>/dev/null | sed 's|^/||; s|;1$||'; }
extract() {
  ex_entry=$(isoinfo -J -f -i "$image" 2>/dev/null | grep -Fx -e "/$1" -e "/$1;1" | head -n 1)
  isoinfo -J -i "$image" -x "$ex_entry" >"$2"
}
image_written() { [ -s "$image" ] && [ "$(disc_files | grep -c '\.jpg$')" -ge 3 ]; }
focus() { xdotool windowfocus --sync "$1" 2>/dev/null || true; }
# burn_selection TABS: the three photos selected, Burn, TABS presses of Tab
# from the data disc in the burn-mode window, then Space on the kind.
burn_selection() {
  open_burn_mode "$work/photos" 3 '$2 >= 60 && $3 >= 60'
  tabs=$1
  while [ "$tabs" -gt 0 ]; do
    xdotool key --delay 150 Tab
    tabs=$((tabs - 1))
  done
  xdotool key --delay 150 space
}

# burn_with_defaults: "Burn disc" (the default button) in the picture discs'
# burn window, Return on the word of success; both windows go.
burn_with_defaults() {
  wait_named "Burning CD..." "the picture disc"
  burn=$named
  wait_drawn "$burn" "the picture discs' burn window"
  focus "$burn"
  xdotool key Return
  holds image_written || fail "no disc image with the pictures was written: $(disc_files | tr '\n' ' ')"
  wait_until "a message over the burn window" message_box "$burn"
  focus "$message"
  xdotool key Return
  wait_no_other "burn window"
}

# JPEG disc: Tab passes the greyed video disc.
burn_selection 1
wait_named Export "the JPEG disc's export page"
export_page=$named
wait_drawn "$export_page" "the export page"
focus "$export_page"
xdotool key Return
burn_with_defaults
end_by_sigterm
stop_background_programs
names=$(disc_files | grep '\.jpg$' | tr '\n' ' ')
[ "$names" = "01TVJPG.jpg 02TVJPG.jpg 03TVJPG.jpg " ] || fail "the JPEG disc holds $names"
for name in 01TVJPG.jpg 02TVJPG.jpg 03TVJPG.jpg; do
  extract "$name" "$work/tv.jpg"
  identify "$work/tv.jpg" >/dev/null 2>&1 || fail "the JPEG disc's $name is no picture"
done
mv "$image" "$work/jpeg.iso"

# Slideshow disc: one further.
burn_selection 2
burn_with_defaults
end_by_sigterm
stop_background_programs
listing=$(disc_files | tr '\n' ' ')
names=$(disc_files | grep '\.jpg$' | tr '\n' ' ')
[ "$names" = "01 a_cat.jpg 02 b_cup.jpg 03 c_astronaut.jpg " ] || fail "the slideshow disc holds $listing"
disc_files | grep -q '\.alb$' || fail "the slideshow disc has no album file: $listing"
for pair in "01 a_cat.jpg:a_cat.jpg" "02 b_cup.jpg:b_cup.jpg" "03 c_astronaut.jpg:c_astronaut.jpg"; do
  extract "${pair%%:*}" "$work/shown.jpg"
  [ "$(identify -format '%w %h' "$work/shown.jpg" 2>/dev/null)" = "$(identify -format '%w %h' "$work/photos/${pair#*:}")" ] ||
    fail "the slideshow disc's ${pair%%:*} is not the photo at its size"
done
echo "the JPEG disc and the slideshow disc list their three pictures"
exit 0
