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
wait_thumbnails() {
  i=0
  while :; do
    shot
    count=$(convert "$work/screen.png" -crop "$((WIDTH - left - 10))x$((HEIGHT - foot - top - 14))+$((X + left))+$((Y + top))" \
      +repage -format "%k" info:)
    [ "$count" -ge 20000 ] && return 0
    i=$((i + 1))
    [ $i -lt 120 ] || fail "the thumbnails did not appear within 60 s ($count colours)"
    sleep 0.5
  done
}
others() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -v "^$main\$"; }
# wait_window WHAT TEST [SECONDS]: waits up to SECONDS (20) for a window of
# the program beside the main window for which TEST (a shell condition on
# $HEIGHT and $name) holds; it is in $other and gets the keyboard focus.
# Tooltips, the veil over the main window and the progress box come and go
# beside the windows looked for.
wait_window() {
  limit=$((${3:-20} * 10))
  i=0
  other=
  while [ -z "$other" ]; do
    for w in $(others); do
      HEIGHT=0
      eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null)"
      name=$(xdotool getwindowname "$w" 2>/dev/null)
      eval "$2" && other=$w
    done
    [ -n "$other" ] && break
    i=$((i + 1))
    [ $i -lt $limit ] || fail "no $1 appeared within $((limit / 10)) s"
    sleep 0.1
  done
  xdotool windowfocus --sync "$other" 2>/dev/null || true
}
# wait_gone WHAT [SECONDS]: waits up to SECONDS (20) for $other to go.
wait_gone() {  # what went away, for the failure
  limit=$((${2:-20} * 10))
  i=0
  while xdotool getwindowname "$other" >/dev/null 2>&1 && xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -q "^$other\$"; do
    i=$((i + 1))
    [ $i -lt $limit ] || fail "the $1 stayed on screen"
    sleep 0.1
  done
}
tile() { echo "$((X + left + 57 + 114 * $1)) $((Y + top + 57))"; }
