# Shell functions for the program's tests that drive the face dialog
# ("Identify persons") on a virtual X server, sourced after
# program-window.sh and explorer-tiles.sh. They need $work, $pid and $main.

# face_dialog: the dialog's window, by its title, when it shows.
face_dialog() { for w in $(others); do [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "Identify persons" ] && echo "$w"; done; }
face_dialog_open() { dialog=$(face_dialog | head -n 1) && [ -n "$dialog" ]; }
face_dialog_closed() { [ -z "$(face_dialog)" ]; }
# wait_face_dialog: waits for the dialog (in $dialog, its geometry in dX,
# dY, dW, dH for face_at).
wait_face_dialog() {
  wait_until "the face dialog to open" face_dialog_open
  eval "$(xdotool getwindowgeometry --shell "$dialog" | sed "s/^/fd_/")"
  dX=$fd_X dY=$fd_Y dW=$fd_WIDTH dH=$fd_HEIGHT
}
# face_at X Y: the screen place of X, Y in the dialog's template units
# (668 x 430 in its client area, which fills the window).
face_at() { echo "$((dX + $1 * dW / 668)) $((dY + $2 * dH / 430))"; }
# hint_answered: a message box (titled as the program) over the dialog,
# such as the hint that nobody matches the face, answered with Return.
hint_answered() {
  for w in $(others); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = Lumira ] || continue
    xdotool windowfocus --sync "$w" key Return 2>/dev/null
    return 0
  done
  return 1
}
# name_new_person NAME: "New person" for the selected face, NAME typed key
# by key (each once the last is drawn: a letter typed twice in a row may
# arrive once) and OK; waits until the frame's label names NAME.
name_new_person() {
  point_and_click $(face_at 603 233)
  wait_named "Add new person" "New person"
  np_window=$named
  wait_until "the name dialog to draw its buttons" drawn_in "Add new person" Cancel
  xdotool windowfocus --sync "$np_window" 2>/dev/null || true
  np_typed=
  np_rest=$1
  while [ -n "$np_rest" ]; do
    np_letter=$(printf '%s' "$np_rest" | cut -c1)
    np_rest=$(printf '%s' "$np_rest" | cut -c2-)
    np_typed=$np_typed$np_letter
    xdotool type "$np_letter"
    wait_until "the name field to show $np_typed" drawn_in "Add new person" "$np_typed"
  done
  eval "$(xdotool getwindowgeometry --shell "$np_window" | sed 's/^/np_/')"
  # OK at (154, 117) of the name dialog's 240 x 131 dialog units.
  point_and_click $((np_X + np_WIDTH * 154 / 240)) $((np_Y + np_HEIGHT * 117 / 131))
  np_gone() { ! xdotool getwindowname "$np_window" >/dev/null 2>&1; }
  wait_until "the name dialog to close" np_gone
  wait_until "the frame's label to name $1" drawn_in "Identify persons" "$1"
}
