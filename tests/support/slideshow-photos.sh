# Sourced after program-window.sh by the checks that watch a slideshow:
# three smooth photos A, B and C (skimage's astronaut, chelsea and coffee,
# softened so that the program's scaling and ImageMagick's agree closely)
# and the means to tell which of them a screenshot shows.

# slideshow_photos: a fresh home whose photos folder holds A, B and C, with
# slides of two seconds, a 300 ms crossfade and the show looping. Exits 77
# (skipped) without skimage's photos.
slideshow_photos() {
  data=/usr/lib/python3/dist-packages/skimage/data
  [ -f "$data/astronaut.png" ] || { echo "skipped: python3-skimage's data folder is missing"; exit 77; }
  program_home photos
  export LUMIRA_DEBUG=1
  set -- A astronaut B chelsea C coffee
  while [ $# -ge 2 ]; do
    convert "$data/$2.png" -resize '640x480!' -blur 0x3 -quality 95 "$work/photos/$1.jpg" || fail "convert made no $1.jpg"
    shift 2
  done
  slideshow_settings 88200
}

# slideshow_settings SAMPLES: slides of SAMPLES (at 44,100 a second) with a
# 300 ms crossfade, the show looping, in the user's settings
# ($user_settings).
slideshow_settings() {
  user_settings="$XDG_DATA_HOME/lumira/common/Tavik/C_app/UserData/lumira.ini"
  mkdir -p "$(dirname "$user_settings")"
  crudini --set "$user_settings" Slideshow DurationInSamples "$1"
  crudini --set "$user_settings" Slideshow FadeTime 300
  crudini --set "$user_settings" Slideshow Loop 1
}

# best_photo PICTURE: the photo whose fit to PICTURE's size differs least
# from it, below 0.02 RMSE, in $now ("-" for none); its RMSE in
# $best_difference, the least RMSE of all in $least.
best_photo() {
  size=$(convert "$1" -format '%wx%h' info:)
  now=- best_difference=1 least=1
  for name in A B C; do
    convert "$work/photos/$name.jpg" -resize "$size!" "$work/expected.png"
    difference=$(compare -metric RMSE "$1" "$work/expected.png" null: 2>&1 | sed 's/.*(\(.*\)).*/\1/')
    awk -v d="$difference" -v l="$least" 'BEGIN { exit !(d < l) }' && least=$difference
    if awk -v d="$difference" -v b="$best_difference" 'BEGIN { exit !(d < 0.02 && d < b) }'; then
      now=$name best_difference=$difference
    fi
  done
}
# preview_photo: which photo the preview shows: what is not black in it.
preview_photo() {
  now=- least=1
  crop_preview || return 0
  convert "$work/preview.png" -bordercolor black -border 1 -fuzz 1% -trim +repage "$work/shown.png" 2>/dev/null
  best_photo "$work/shown.png"
}
# shows WHERE NAME: WHERE_photo (the preview's above, or one the check
# defines) finds NAME; NAME "other:X"
# is any photo but X. The photo in $now.
shows() {
  "${1}_photo"
  case "$2" in
    other:*) [ "$now" != - ] && [ "$now" != "${2#other:}" ] ;;
    *) [ "$now" = "$2" ] ;;
  esac
}
wait_shows() { holds shows "$1" "$2" || fail "the $1 did not show $2 $3 (it shows $now; least RMSE $least)"; }

# slideshow_button: the toolbar's Slideshow button, which reads Stop while
# a slideshow runs.
slideshow_button() { xdotool mousemove $((X + 364)) $((Y + 37)) click 1; }
