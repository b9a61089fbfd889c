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

# film_kind KIND: the film's extension (in $film_extension) and ffmpeg's
# codec arguments (in $film_codecs, empty for motion_film's H.264 and AAC)
# of a kind of film: mp4 or mov (H.264 and AAC), mpeg4-avi (MPEG-4 and MP3
# in an AVI) or msmpeg4-avi (MS-MPEG4 and MP3 in an AVI, as old cameras
# wrote them).
film_kind() {
  case "$1" in
    mp4 | mov) film_extension=$1 film_codecs= ;;
    mpeg4-avi) film_extension=avi film_codecs="-c:v mpeg4 -q:v 3 -c:a libmp3lame" ;;
    msmpeg4-avi) film_extension=avi film_codecs="-c:v msmpeg4 -q:v 3 -c:a libmp3lame" ;;
    *) echo "unknown film kind $1" >&2; exit 2 ;;
  esac
}

# film_follows_its_frames FILM X Y WIDTH HEIGHT WHAT: once that region of
# the screen moves, takes 25 screenshots of it 200 ms apart; each must
# match one of ffmpeg's frames of FILM within RMSE 0.05 (where the film's
# picture lies inside the region is found from what moves), and the frames
# matched must rise at the film's rate (within 20 %). WHAT names the place
# in a failure. Where the picture lies in the region is left in
# $film_left, $film_top, $film_right and $film_bottom (the right and bottom
# edges just past it).
# The screen is grabbed from the call on, by ffmpeg's grabber, which keeps
# the 200 ms beat (a screenshot program does not); the film's shots are
# 25 from about the first of three changes in a row. A check that looked for
# the motion first and then began to grab saw a loaded machine's film end
# while it looked.
# grabbed_moving: true once three grabbed shots in a row changed in a large
# share of the region from the one before, the first of them in $first_moving.
grabbed_moving() {
  while [ -f "$shots/all/$((looked + 2)).png" ]; do
    set -- $(changed "$shots/all/$looked.png" "$shots/all/$((looked + 1)).png")
    if [ $# -eq 4 ] && [ "$1" -ge 100 ] && [ "$2" -ge 100 ]; then moving=$((moving + 1)); else moving=0; fi
    looked=$((looked + 1))
    if [ $moving -ge 3 ]; then
      first_moving=$((looked - 3))
      return 0
    fi
  done
  return 1
}
grabbed_enough() { [ -f "$shots/all/$((first + 25)).png" ]; }
film_follows_its_frames() {
  frames_film=$1 region="${4}x${5}+${2}+${3}" where=$6
  shots="$work/shots"
  rm -rf "$shots"
  mkdir -p "$shots/frames" "$shots/all"
  ffmpeg -nostdin -loglevel error -f x11grab -draw_mouse 0 -framerate 5 -video_size "${region%%+*}" -i "$DISPLAY+$2,$3" \
    -t $((screen_wait + 10)) "$shots/all/%d.png" &
  grabber=$!
  ffmpeg -loglevel error -i "$frames_film" -vf scale=160:90:flags=area "$shots/frames/%05d.png" ||
    fail "ffmpeg gave no frames of $frames_film"
  moving=0 looked=1
  holds grabbed_moving || { kill "$grabber" 2>/dev/null; fail "nothing moved in $where within $screen_wait s"; }
  # The film's first seconds may still show the picture coming (a tile
  # that fades, a first frame held while the sound starts, on a loaded
  # machine up to some 4 s): the 25 shots from the first change, or from 5,
  # 10, 15 or 20 shots later, must show the film.
  window=0
  while :; do
    first=$((first_moving + window))
    holds grabbed_enough || { kill "$grabber" 2>/dev/null; fail "the grabber of $where gave no 25 shots"; }
    rm -f "$shots"/[0-9]*.png "$shots/matches"
    n=1
    while [ $n -le 25 ]; do
      cp "$shots/all/$((first + n - 1)).png" "$shots/$n.png"
      n=$((n + 1))
    done
    : >"$shots/times"
    n=1
    while [ $n -le 25 ]; do
      echo "$n $((n * 200000000))" >>"$shots/times"
      n=$((n + 1))
    done
    "$film_python" "$(dirname "$0")/../support/film-frames.py" "$shots" 25 && break
    window=$((window + 5))
    [ $window -le 20 ] || { kill "$grabber" 2>/dev/null; fail "$where does not show the film at its rate"; }
    echo "the shots from $window shots later:"
  done
  kill "$grabber" 2>/dev/null
  wait "$grabber" 2>/dev/null
  rm -rf "$shots/all"
  read -r film_left film_top film_right film_bottom <"$shots/box" || fail "$where: the picture's place was not found"
  # The best match of each shot, once more by ImageMagick's own measure.
  while read -r shot frame; do
    difference=$(compare -metric RMSE "$shots/$shot.fitted.png" "$shots/frames/$frame.png" null: 2>&1 |
      sed 's/.*(\(.*\)).*/\1/')
    awk -v d="${difference:-1}" 'BEGIN { exit !(d < 0.05) }' ||
      fail "$where: shot $shot stands at RMSE $difference from the film's frame $frame"
  done <"$shots/matches"
}
