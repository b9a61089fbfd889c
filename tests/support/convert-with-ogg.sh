# Sourced after program-window.sh by the checks of the photo tab's Convert
# button, which call text_log before each start_program. Each step waits
# for what the program drew in answer to the last, so a program that is
# held up (its first start waits for the catalogue to open, seen for over
# ten seconds under load) only makes the check slower.

# format_shows TEXT COLOUR: the format list of the encoder settings, as
# drawn last, shows TEXT (any when empty) in COLOUR (white: it has the
# keyboard focus).
format_shows() {
  awk -F'\t' -v t="$1" -v c="$2" '$1 == "Encoder settings#4268" { text = $2; colour = $7 }
    END { exit !((t == "" || text == t) && colour == c) }' "$texts" 2>/dev/null
}

# convert_first_entry_to_ogg NAME: selects the explorer list's first entry,
# NAME, presses Convert, picks Ogg Vorbis in the encoder settings and
# starts; sets `settings` to their window. Needs the main window's place
# in X and Y.
convert_first_entry_to_ogg() {
  wait_until "the list to show $1" text_drawn "$1"
  # The list area starts 270 pixels from the window's left, 134 from its
  # top below the photo tab; the first entry is selected with a click.
  xdotool mousemove $((X + 270 + 57)) $((Y + 134 + 57)) click 1
  wait_until "a click on $1 to select it" status_line_like "* | $1"
  # The Convert button ends the tab's first row: 688 to 756 pixels into the
  # tab, which starts 11 pixels into the window and 58 below its top.
  point_and_click $((X + 11 + 722)) $((Y + 58 + 12))
  wait_named "Encoder settings" "the Convert button on $1"
  settings=$named
  # The format list has the keys first: "O" picks Ogg Vorbis, Return starts.
  xdotool windowfocus --sync "$settings" 2>/dev/null || true
  wait_until "the encoder settings to give their format list the keys" format_shows "" "#FFFFFF"
  xdotool key o
  wait_until "\"O\" to pick Ogg Vorbis" format_shows "Ogg Vorbis (*.OGG)" "#FFFFFF"
  xdotool key Return
}
