# Shell functions for the checks of slideshow programs, sourced after
# xvfb-demo.sh or program-window.sh (they give fail, shot and $work): four
# photos of different shapes from python3-skimage's data, ImageMagick's
# centred fit of each to the screen, and the judging of a screenshot
# against those fits.

skimage_data=/usr/lib/python3/dist-packages/skimage/data
[ -f "$skimage_data/rocket.jpg" ] || { echo "skipped: python3-skimage's photos are not installed"; exit 77; }
command -v compare >/dev/null 2>&1 || { echo "skipped: ImageMagick's compare is not installed"; exit 77; }

# The photos in show order (square, wide, wider, wide) and each one's
# time on screen in ms: neighbours differ, so that a photo shown for its
# neighbour's time is told apart, and long enough that a loaded machine's
# slow page change still leaves a steady photo to judge.
slide_photos="astronaut.png coffee.png chelsea.png rocket.jpg"
slide_times="8000 12000 8000 12000"

# make_slide_photos FOLDER: 1.jpg to 4.jpg in FOLDER, the photos as JPEG.
make_slide_photos() {
  slide_i=0
  for slide_photo in $slide_photos; do
    slide_i=$((slide_i + 1))
    convert "$skimage_data/$slide_photo" -quality 95 "$1/$slide_i.jpg" || fail "$slide_photo could not be converted"
  done
}

# describe_slide_photos FOLDER: the photos with their side files (size,
# no caption) and the packager's description of them.
describe_slide_photos() {
  mkdir -p "$1"
  make_slide_photos "$1"
  : >"$1/desc.r3v"
  slide_i=0
  for slide_time in $slide_times; do
    slide_i=$((slide_i + 1))
    set -- "$1" $(identify -format "%w %h" "$1/$slide_i.jpg")
    printf '[Size]\nWidth=%s\nHeight=%s\n' "$2" "$3" >"$1/$slide_i.jpx"
    printf '%s.jpg, %s, 1, 2\r\n' "$slide_i" "$slide_time" >>"$1/desc.r3v"
  done
}

# slide_mask W H: the draw command that blacks out the control bar's band
# at the top right (its picture grows with a screen wider than 5 : 4).
slide_mask() { echo "rectangle $(($1 * 78 / 100)),0 $1,$(($2 * 12 / 100))"; }

# make_slide_references FOLDER W H: ref-1.small.png to ref-4.small.png in
# $work, each photo of FOLDER fitted to a W x H screen and centred on
# black, as ImageMagick does it, with the control bar's band masked, at a
# quarter of the size.
make_slide_references() {
  slide_w=$2 slide_h=$3
  slide_i=0
  for slide_photo in $slide_photos; do
    slide_i=$((slide_i + 1))
    convert "$1/$slide_i.jpg" -resize "${slide_w}x$slide_h" -background black -gravity center \
      -extent "${slide_w}x$slide_h" -fill black -draw "$(slide_mask "$slide_w" "$slide_h")" \
      -scale 25% "$work/ref-$slide_i.small.png" || fail "no reference of $slide_photo"
  done
}

# rmse A B: ImageMagick's normalised root mean square error of two pictures.
rmse() { compare -metric RMSE "$1" "$2" null: 2>&1 | sed -n 's/.*(\([0-9.e+-]*\)).*/\1/p'; }

# judge_slide FILE: what a screenshot shows, judged on a quarter-size
# copy: "N RMSE" for the photo N (RMSE below 0.04: shown, or all but shown
# by its page change), "black RMSE" for a black screen, else "between
# RMSE" with the likeliest photo's RMSE.
judge_slide() {
  slide_mean=$(convert "$1" -fill black -draw "$(slide_mask "$slide_w" "$slide_h")" -scale 25% \
    -write "$work/judged.small.png" -colorspace gray -format "%[fx:mean]" info:) || { echo "between 1"; return; }
  slide_best="" slide_best_error=2
  for slide_i in 1 2 3 4; do
    slide_error=$(rmse "$work/judged.small.png" "$work/ref-$slide_i.small.png")
    if awk "BEGIN { exit !(${slide_error:-2} < $slide_best_error) }"; then
      slide_best=$slide_i slide_best_error=$slide_error
    fi
  done
  if awk "BEGIN { exit !($slide_best_error < 0.04) }"; then
    echo "$slide_best $slide_best_error"
  elif awk "BEGIN { exit !(${slide_mean:-1} < 0.02) }"; then
    echo "black $slide_best_error"
  else
    echo "between $slide_best_error"
  fi
}

# placed_slide N: the last judged screenshot differs from photo N's
# centred fit by an RMSE below 0.03, judged on the quarter-size copies.
# Two scalers' filters and sampling phases alone (a pixel at most) make
# 0.02 to 0.03 at full size and up to 0.022 at quarter size; a photo a
# few pixels off its place makes more. The RMSE is in $slide_placed.
placed_slide() {
  slide_placed=$(rmse "$work/judged.small.png" "$work/ref-$1.small.png")
  awk "BEGIN { exit !(${slide_placed:-2} < 0.03) }"
}

# slide_shows N FILE: the screenshot FILE shows photo N where its fit
# stands; the judgement is in $slide_judged. slide_is N FILE: so does a
# screenshot of the screen taken into FILE.
slide_shows() {
  slide_judged=$(judge_slide "$2")
  [ "${slide_judged%% *}" = "$1" ] && placed_slide "$1"
}
slide_is() { shot "$2" && slide_shows "$1" "$2"; }
