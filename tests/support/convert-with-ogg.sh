# Sourced after program-window.sh by the checks of the photo tab's Convert
# button, with the main window's geometry in X and Y.

# Selects the first entry of the explorer list, presses Convert, picks Ogg
# Vorbis in the encoder settings and starts; sets `settings` to their window.
# $1 says what was selected, for the failure message.
convert_first_entry_to_ogg() {
  # The list area starts 270 pixels from the window's left, 134 from its
  # top below the photo tab; the first entry is selected with a click.
  xdotool mousemove $((X + 270 + 57)) $((Y + 134 + 57)) click 1
  sleep 0.5
  # The Convert button ends the tab's first row: 688 to 756 pixels into the
  # tab, which starts 11 pixels into the window and 58 below its top.
  xdotool mousemove $((X + 11 + 722)) $((Y + 58 + 12)) click 1
  settings=
  i=0
  while [ -z "$settings" ] && [ $i -lt 100 ]; do
    for w in $(others); do
      [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "Encoder settings" ] && settings=$w
    done
    [ -n "$settings" ] || { sleep 0.1; i=$((i + 1)); }
  done
  [ -n "$settings" ] || fail "the Convert button opened no encoder settings for $1"
  # The format list has the keys first: "O" picks Ogg Vorbis, Return starts.
  xdotool windowfocus --sync "$settings" 2>/dev/null || true
  xdotool key o
  sleep 0.3
  xdotool key Return
}
