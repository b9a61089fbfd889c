#!/bin/sh
# A program made by the packager from four photos of different shapes, on
# a virtual screen of the size given (WxH): every photo stands where
# ImageMagick's centred fit of it to the screen puts it (RMSE below 0.03 at quarter size,
# the control bar's band masked); three passes show the four photos in
# order, each at least for its own time, and never a black page; SIGTERM,
# and in a second run SIGINT, end the program with status 0. Exits 77
# (skipped) when the server, the tools or the photos are missing.
set -u
size="$1"
packshow="$2"

xvfb_screen="${size}x24"
lumira_script="$0"
. "$(dirname "$0")/../../support/xvfb-demo.sh"
. "$(dirname "$0")/slideshow-photos.sh"

# env_run PROGRAM... &: the program, for this user, in place of the
# background shell, so that $! is its own process (a signal sent there
# reaches it, and wait gives its status).
env_run() {
  exec env HOME="$work" XDG_CONFIG_HOME="$work/.config" XDG_DATA_HOME="$work/.local/share" \
    LUMIRA_DISPLAY=sdl ASAN_OPTIONS=detect_leaks=0 "$@"
}

describe_slide_photos "$work/program"
make_slide_references "$work/program" "${size%x*}" "${size#*x}"
env_run "$packshow" "$work/program/desc.r3v" /e "Show" >"$work/out" 2>"$work/err" &
demo_pid=$!
shot_shown 60 "$work/dialog.png"
xdotool key Return
within 120 sh -c "! kill -0 $demo_pid 2>/dev/null" || fail "the packager did not end after start"
wait "$demo_pid"
demo_pid=""
made="$work/program/Show"
[ -x "$made" ] || fail "no program was made"

# start_show: the made program, once it shows its first photo.
start_show() {
  rm -f "$work/shot.miff"
  env_run "$made" >"$work/out" 2>"$work/err" &
  demo_pid=$!
  within 90 slide_is 1 "$work/shot.miff" ||
    fail "the made program does not show the first photo where its fit stands: $slide_judged"
}
# end_show SIGNAL: the signal ends the running show with status 0.
end_show() {
  end_started=$(date +%s.%N)
  kill "-$1" "$demo_pid"
  within 30 sh -c "! kill -0 $demo_pid 2>/dev/null" || fail "SIG$1 did not end the made program"
  wait "$demo_pid"
  end_code=$?
  demo_pid=""
  [ "$end_code" -eq 0 ] || fail "the made program ended with $end_code on SIG$1"
  echo "SIG$1 ended the made program with 0 after $(awk "BEGIN { print $(date +%s.%N) - $end_started }") s"
}

# Three passes, judged screenshot by screenshot: each line of the log is
# the time a screenshot was asked for and what it showed. Each showing of
# a photo has to be seen once where its fit stands before the next one.
start_show
log="$work/passes.log"
: >"$log"
steady=0
last=1
pending=""
placed=yes
# arrive: the pending photo is the next one on show.
arrive() {
  [ "$placed" = yes ] || fail "photo $last never stood where its fit stands (RMSE $slide_placed): $(cat "$log")"
  [ "$pending" = $((last % 4 + 1)) ] || fail "photo $pending came after photo $last: $(cat "$log")"
  steady=$((steady + 1))
  last=$pending
  placed=$pending_placed
  pending=""
}
i=0
while [ "$steady" -lt 12 ]; do
  i=$((i + 1))
  [ $i -lt 2000 ] || fail "the three passes did not end: $(tail -n 20 "$log")"
  now=$(date +%s.%N)
  shot "$work/shot.miff" || continue
  judged=$(judge_slide "$work/shot.miff")
  state=${judged%% *}
  echo "$now $judged" >>"$log"
  [ "$state" = black ] && fail "a black page came after photo $last: $(cat "$log")"
  [ "$state" = between ] && continue
  # A page change may show the next page whole for a moment before its
  # fade from the page before begins (a flash, which this check does not
  # judge): a photo seen once counts once it is seen again or another
  # one follows it, not when the one before it comes back.
  if [ "$state" = "$last" ]; then
    if [ "$placed" = no ] && placed_slide "$state"; then placed=yes; fi
    [ -n "$pending" ] && echo "photo $pending flashed before its page change from photo $last" >>"$work/flashes"
    pending=""
    continue
  fi
  [ -n "$pending" ] && [ "$state" != "$pending" ] && arrive
  if [ "$state" = "$pending" ]; then
    [ "$pending_placed" = yes ] || { placed_slide "$state" && pending_placed=yes; }
    arrive
    continue
  fi
  pending=$state
  pending_placed=no
  placed_slide "$state" && pending_placed=yes
done
# From the screenshot before a photo's first sight to the next photo's
# first sight a photo was on show at most that long: never less than its
# own time, half a second allowed for the screenshots' own delay. A page's
# time runs from the start of its fade in (the show's script sets its timer
# as the fade begins), and a fade goes a step a frame: on a busy machine it
# takes seconds, which its photo then lacks. The time from the last sight
# of the photo before to the first of this one, the fade as the screen
# showed it, is allowed for too.
awk -v times="$slide_times" '
  BEGIN { split(times, own, " ") }
  { if ($2 != "between" && $2 != shown && $2 != earlier) {
      if (shown != "" && $1 - before < own[shown] / 1000 - 0.5 - fade) {
        printf "photo %s was on show for at most %.2f s, not its %s ms (its fade in took up to %.2f s)\n",
          shown, $1 - before, own[shown], fade; bad = 1
      }
      fade = seen != "" ? $1 - seen : 0
      earlier = shown; shown = $2; before = previous
    }
    if ($2 == shown) seen = $1
    previous = $1 }
  END { exit bad }' "$log" || fail "a photo was not on show for its own time: $(cat "$log")"
[ -f "$work/flashes" ] && cat "$work/flashes"
end_show TERM

start_show
end_show INT
echo "packshow: four photos at $size centred as ImageMagick fits them, three passes in order, SIGTERM and SIGINT: passed"
