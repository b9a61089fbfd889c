# Shell functions for the program's tests that work in the explorer's list
# of photo tiles and in the windows its commands open, sourced after
# program-window.sh. They need $work, $pid and $main.

# The list area lies right of the navigator pane (260 pixels from the left
# of the main area, which starts 10 pixels into the window) and 56 below
# the window's top; the photos' tiles start there, about 114 pixels apart.
left=270
# The photo tab's tools take 78 pixels above the lists (56 into the window).
top=134
shot() { import -window root "$work/screen.png"; }
thumbnails_drawn() {
  shot
  count=$(convert "$work/screen.png" -crop "$((WIDTH - left - 10))x$((HEIGHT - foot - top - 14))+$((X + left))+$((Y + top))" \
    +repage -format "%k" info:)
  [ "$count" -ge 20000 ]
}
wait_thumbnails() { holds thumbnails_drawn || fail "the thumbnails did not appear within $screen_wait s ($count colours)"; }
# start_on_first_photo: the program started on $work/photos/p1.jpg, its
# main window in $main and its place in $X, $Y, once the thumbnails are
# drawn and the program rests.
start_on_first_photo() {
  start_program -x "$work/photos/p1.jpg"
  main=$window
  eval "$(xdotool getwindowgeometry --shell "$main")"
  wait_thumbnails
  wait_idle
}
others() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -v "^$main\$"; }
# wait_window WHAT TEST: waits for a window of the program beside the main
# window for which TEST (a shell condition on $HEIGHT and $name) holds; it
# is in $other and gets the keyboard focus. Tooltips, the veil over the
# main window and the progress box come and go beside the windows looked
# for. A bound given after TEST, from before the one bound, is left aside.
window_met() {
  other=
  for w in $(others); do
    HEIGHT=0
    eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null)"
    name=$(xdotool getwindowname "$w" 2>/dev/null)
    eval "$1" && other=$w
  done
  [ -n "$other" ]
}
wait_window() {
  holds window_met "$2" || fail "no $1 appeared within $screen_wait s"
  xdotool windowfocus --sync "$other" 2>/dev/null || true
}
# wait_gone WHAT: waits for $other to go.
other_gone() {
  ! { xdotool getwindowname "$other" >/dev/null 2>&1 && xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -q "^$other\$"; }
}
wait_gone() { holds other_gone || fail "the $1 stayed on screen"; }
tile() { echo "$((X + left + 57 + 114 * $1)) $((Y + top + 57))"; }
