# Shell functions for the checks that search photos by what their tags
# hold, sourced after program-window.sh: twelve photos of Debian's skimage
# data folder as JPEG, some of them tagged by exiftool.

search_photo_names="astronaut camera coins chelsea coffee horse moon page text brick grass gravel"

# make_search_photos FOLDER: the twelve photos in FOLDER. The artist "Ann
# Example" is on astronaut.jpg and coins.jpg, the camera model "TestCam 1"
# on camera.jpg, coffee.jpg and moon.jpg, a shot in 2019 on chelsea.jpg,
# horse.jpg, page.jpg and text.jpg; camera.jpg names its artist "Anne
# Xample", which a search for "ann ex" must not find.
make_search_photos() {
  sp_data=/usr/lib/python3/dist-packages/skimage/data
  [ -f "$sp_data/astronaut.png" ] || { echo "skipped: python3-skimage's data folder is missing"; exit 77; }
  for sp_name in $search_photo_names; do
    convert "$sp_data/$sp_name.png" "$1/$sp_name.jpg" 2>/dev/null || fail "convert made no $sp_name.jpg"
  done
  exiftool -q -overwrite_original -Artist="Ann Example" "$1/astronaut.jpg" "$1/coins.jpg" &&
    exiftool -q -overwrite_original -Model="TestCam 1" -Artist="Anne Xample" "$1/camera.jpg" &&
    exiftool -q -overwrite_original -Model="TestCam 1" "$1/coffee.jpg" "$1/moon.jpg" &&
    exiftool -q -overwrite_original "-DateTimeOriginal=2019:05:01 10:00:00" \
      "$1/chelsea.jpg" "$1/horse.jpg" "$1/page.jpg" "$1/text.jpg" ||
    fail "exiftool could not tag the photos"
}
