# Shell functions for the program's burn checks on a virtual X server,
# sourced after program-window.sh and main-layout.sh. They need $work and
# $program.

# name_image_drive FOLDER IMAGE: a first start of the program on FOLDER
# makes its settings file; the burn recorder is then named in it as the
# image file IMAGE ("Burn"/"ImageDrive"), for the starts after it.
name_image_drive() {
  start_program "$1"
  wait_idle
  end_by_sigterm
  stop_background_programs
  nd_settings="$XDG_DATA_HOME/lumira/common/Tavik/C_app/lumira.ini"
  [ -f "$nd_settings" ] || fail "the program made no settings file"
  printf '\r\n[Burn]\r\nImageDrive=%s\r\n' "$2" >>"$nd_settings"
}

# open_burn_mode FOLDER TILES SIZES: starts the program on FOLDER, waits
# for TILES tiles whose sizes meet the awk condition SIZES (tiles' fields),
# selects them all and presses the Burn button of the command bar; the
# burn-mode window (in $mode) then has the focus, its data disc chosen.
# The main window is in $main, its place in $mx, $my.
open_burn_mode() {
  start_program "$1"
  main=$window
  eval "$(xdotool getwindowgeometry --shell "$main")"
  mx=$X my=$Y
  main_layout
  wait_idle
  wait_tiles "$2" "$3"
  set -- $(tiles | sed -n 1p)
  # The list takes the keys once a click on a tile has given it the focus.
  xdotool mousemove $((X + left + 3 + $1 + $2 / 2)) $((Y + row_top + $4 + $3 / 2)) click 1
  wait_idle
  xdotool key ctrl+a
  wait_idle
  point_and_click $((mx + 262)) $((my + 37))
  wait_named Burn "the Burn button"
  mode=$named
  wait_drawn "$mode" "the burn-mode window"
  xdotool windowfocus --sync "$mode" 2>/dev/null || true
}

# message_box [WINDOW]: the program's message, titled with the program's
# name, over the other windows but WINDOW, in $message.
message_box() {
  message=
  for w in $(others | grep -v "^${1:-none}\$"); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = Lumira ] && message=$w
  done
  [ -n "$message" ]
}
