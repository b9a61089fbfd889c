# Films with motion for the checks of the film player on a virtual X
# server, and the check that a screen shows one at its rate. Sourced after
# program-window.sh; needs ffmpeg (with its X11 screen grabber), espeak-ng,
# ImageMagick and Debian's python3 with numpy and PIL.

skimage_data=/usr/lib/python3/dist-packages/skimage/data
# Debian's Python, which holds the packages that scripts/install-deps adds
# (another one may come first on the path).
film_python=/usr/bin/python3

# film_tools_or_skip: exits 77 (skipped) without the photos or Python's
# packages.
film_tools_or_skip() {
  [ -f "$skimage_data/astronaut.png" ] || { echo "skipped: python3-skimage's photos are not installed"; exit 77; }
  "$film_python" -c 'import numpy, PIL' 2>/dev/null || { echo "skipped: python3-numpy or python3-pil is missing"; exit 77; }
}

# motion_film FILE SECONDS [ffmpeg output arguments...]: a 1280 x 720 film
# at 25 frames a second of the astronaut, the coffee and the cat sliding
# past (12 pixels a frame, to and fro) with the frame's number in its corner, and
# espeak-ng's speech, said over and over, for sound (a song that falls
# silent ends early on a deck). The output arguments give the codecs
# (H.264 and AAC unless given).
motion_film() {
  film=$1 seconds=$2
  shift 2
  [ $# -gt 0 ] || set -- -c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac
  [ -f "$work/speech.wav" ] ||
    espeak-ng -w "$work/speech.wav" "Lumira plays films as films. The astronaut, the coffee and the cat pass by." ||
    fail "espeak-ng made no speech"
  ffmpeg -loglevel error -loop 1 -i "$skimage_data/astronaut.png" -loop 1 -i "$skimage_data/coffee.png" \
    -loop 1 -i "$skimage_data/chelsea.png" -stream_loop -1 -i "$work/speech.wav" -filter_complex \
    "[0]scale=-2:720[a];[1]scale=-2:720[b];[2]scale=-2:720[c];[a][b][c]hstack=3,crop=1280:720:x='abs(mod(n*12,2*(iw-1280))-(iw-1280))':y=0,drawtext=fontfile=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf:text='%{frame_num}':x=40:y=40:fontsize=120:fontcolor=white:box=1:boxcolor=black,format=yuv420p[v]" \
    -map '[v]' -map 3:a -r 25 -t "$seconds" "$@" -y "$film" || fail "ffmpeg made no film $film"
}

# film_follows_its_frames FILM X Y WIDTH HEIGHT WHAT: once that region of
# the screen moves, takes 25 screenshots of it 200 ms apart; each must
# match one of ffmpeg's frames of FILM within RMSE 0.05 (where the film's
# picture lies inside the region is found from what moves), and the frames
# matched must rise at the film's rate (within 20 %). WHAT names the place
# in a failure.
# moving_thrice: one more look at $region 0.2 s after the last; true once a
# large share of it changed three looks in a row.
moving_thrice() {
  sleep 0.2
  import -window root -crop "$region" +repage "$shots/b.png" 2>/dev/null
  set -- $(changed "$shots/a.png" "$shots/b.png")
  if [ $# -eq 4 ] && [ "$1" -ge 100 ] && [ "$2" -ge 100 ]; then moving=$((moving + 1)); else moving=0; fi
  mv "$shots/b.png" "$shots/a.png"
  [ $moving -ge 3 ]
}
film_follows_its_frames() {
  frames_film=$1 region="${4}x${5}+${2}+${3}" where=$6
  shots="$work/shots"
  rm -rf "$shots"
  mkdir -p "$shots/frames"
  ffmpeg -loglevel error -i "$frames_film" -vf scale=160:90:flags=area "$shots/frames/%05d.png" ||
    fail "ffmpeg gave no frames of $frames_film"
  # The film runs once a large share of the screen changes between looks
  # three times in a row (a crossfade between photos is over sooner).
  moving=0
  import -window root -crop "$region" +repage "$shots/a.png" 2>/dev/null
  holds moving_thrice || fail "nothing moved in $where within $screen_wait s"
  # ffmpeg's screen grabber keeps the 200 ms beat, which a screenshot
  # program does not.
  ffmpeg -loglevel error -f x11grab -draw_mouse 0 -framerate 5 -video_size "${region%%+*}" -i "$DISPLAY+${region#*+}" \
    -frames:v 25 "$shots/%d.png" || fail "no screenshots of $where"
  : >"$shots/times"
  n=1
  while [ $n -le 25 ]; do
    echo "$n $((n * 200000000))" >>"$shots/times"
    n=$((n + 1))
  done
  "$film_python" "$(dirname "$0")/../support/film-frames.py" "$shots" 25 ||
    fail "$where does not show the film at its rate"
  # The best match of each shot, once more by ImageMagick's own measure.
  while read -r shot frame; do
    difference=$(compare -metric RMSE "$shots/$shot.fitted.png" "$shots/frames/$frame.png" null: 2>&1 |
      sed 's/.*(\(.*\)).*/\1/')
    awk -v d="${difference:-1}" 'BEGIN { exit !(d < 0.05) }' ||
      fail "$where: shot $shot stands at RMSE $difference from the film's frame $frame"
  done <"$shots/matches"
}
