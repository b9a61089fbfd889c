# Shell functions for the checks that import photos, sourced after
# program-window.sh: three photos whose Exif DateTimeOriginal exiftool set,
# and the check of their copies.

# IMG_000<n>.jpg is shot on 2007-05-0<n> at the n-th of these times.
dated_photo_times="10:20:30 11:00:00 12:30:45"

# make_dated_photos FOLDER: IMG_0001.jpg to IMG_0003.jpg in FOLDER, each a
# different 320 x 240 plasma.
make_dated_photos() {
  i=0
  for time in $dated_photo_times; do
    i=$((i + 1))
    convert -size 320x240 plasma:fractal "$1/IMG_000$i.jpg"
    exiftool -q -overwrite_original "-DateTimeOriginal=2007:05:0$i $time" "$1/IMG_000$i.jpg"
  done
}

# check_dated_copies COPIES ORIGINALS: each photo in COPIES is cmp-equal to
# its original in ORIGINALS and has its shooting time as modification time.
check_dated_copies() {
  i=0
  for time in $dated_photo_times; do
    i=$((i + 1))
    copy="$1/IMG_000$i.jpg"
    cmp "$copy" "$2/IMG_000$i.jpg" || fail "$copy differs from its original in $2"
    shot="2007-05-0$i $time"
    [ "$(stat -c %Y "$copy")" = "$(date -d "$shot" +%s)" ] || fail "$copy has the time $(stat -c %y "$copy"), not $shot"
  done
}
