#!/bin/sh
# The first minute with the program on a virtual X server, without a window
# manager: an idle program sleeps (under 1 % of a core over 10 s, read from
# /proc); a photo's context menu shows its item texts; a thumbnail's tooltip
# never takes the keyboard and goes when the pointer leaves, after which
# Alt+F4 typed on the keyboard still closes; F2 opens the name of the
# selected photo for a new one (typing replaces the old name) while the
# window behind keeps its picture; the skin's close box in the caption
# closes the program.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb timeout xdotool import convert getconf -- "$@"

program_home home/.config/Lumira photos
for i in 1 2 3 4 5 6; do convert -size 320x240 plasma:fractal "$work/photos/p$i.jpg"; done

# The list area ($left, $top: main_layout) lies right of the navigator,
# below the photo tab's tools; the photos' tiles start there, about 114
# pixels apart.
main_layout
shot() { import -window root "$work/screen.png"; }
crop() {  # left, top, width, height in screen pixels; more options
  region="${3}x${4}+$1+$2"
  shift 4
  convert "$work/screen.png" -crop "$region" +repage "$@"
}
thumbnails_shown() {
  shot
  count=$(crop $((X + left)) $((Y + top)) $((WIDTH - left - 10)) $((HEIGHT - foot - top - 14)) -format "%k" info:)
  [ "$count" -ge 20000 ]
}
wait_thumbnails() { holds thumbnails_shown || fail "the thumbnails did not appear ($count colours)"; }
start() {
  start_program -x "$work/photos/p1.jpg"
  main=$window
  eval "$(xdotool getwindowgeometry --shell "$main")"
  wait_thumbnails
}
tile() { echo "$((X + left + 57 + 114 * $1)) $((Y + top + 57))"; }

# ---- idle: the CPU time of the whole process over 10 s, once the start-up
# work is done (the scan of the folder may still run for a moment).
start
wait_idle
ticks=$(getconf CLK_TCK)
# The least of three 10-second spells counts: a program that wakes on a
# clock never gets below the bound, while a busy moment of the machine
# (the sanitizers make every wake dear) spoils only one spell.
least=
for spell in 1 2 3; do
  used=$(ticks_used_in 10)
  [ -z "$least" ] || [ "$used" -lt "$least" ] && least=$used
  [ "$least" -le $((ticks * 10 / 100)) ] && break
done
echo "idle: $least of $((ticks * 10)) clock ticks in 10 s"
[ "$least" -le $((ticks * 10 / 100)) ] || fail "idle, the program used $least clock ticks in 10 s (more than 1 % of a core)"

# ---- the context menu of a photo: every item a line of text. The menu's
# picture is cut into rows; rows that differ from the menu's background
# colour form bands, one per text (and separator line).
eval "$(tile 0 | awk '{ print "tx=" $1 "; ty=" $2 }')"
xdotool mousemove "$tx" "$ty" click 3
wait_other "context menu"
# The tallest of the windows that came: a tooltip may show beside the
# menu, and before it when the machine is busy.
menu_geometry() {
  tallest_other
  menu=$tallest
  eval "$(xdotool getwindowgeometry --shell "$menu" 2>/dev/null)"
}
text_lines() {
  menu_geometry
  shot
  crop "$X" "$Y" "$WIDTH" "$HEIGHT" -shave 2x2 -scale "1x$((HEIGHT - 4))!" -depth 8 txt:- | awk '
    NR > 1 { colour[NR] = $3; seen[$3]++ }
    END {
      for (c in seen) if (seen[c] > most) { most = seen[c]; background = c }
      for (i = 2; i <= NR; i++) { inside = colour[i] != background; if (inside && !was) bands++; was = inside }
      print bands + 0
    }'
}
# The window may show a moment before its first picture.
menu_lines_drawn() { bands=$(text_lines) && [ "$bands" -ge 4 ]; }
holds menu_lines_drawn || fail "the context menu shows $bands lines of text (a blank box shows none)"
echo "context menu: $bands lines of text"
xdotool key Escape
wait_no_other "context menu"
eval "$(xdotool getwindowgeometry --shell "$main")"

# ---- a thumbnail's tooltip, then Alt+F4 from the keyboard.
eval "$(tile 1 | awk '{ print "tx=" $1 "; ty=" $2 }')"
xdotool mousemove --sync "$tx" "$ty"
xdotool mousemove --sync $((tx + 3)) $((ty + 2))
wait_other "tooltip over a thumbnail"
focus=$(xdotool getwindowfocus 2>/dev/null)
[ "$focus" != "$other" ] || fail "the tooltip took the keyboard focus"
# Out of the list, onto the navigator pane.
xdotool mousemove $((X + 100)) $((Y + 300))
wait_no_other "tooltip, after the pointer left the list,"
[ "$(xdotool getwindowfocus 2>/dev/null)" = "$main" ] || fail "the keyboard focus is not with the main window after the tooltip"
xdotool key alt+F4
finish_program "Alt+F4 after a tooltip"
[ "$status" -eq 0 ] || fail "Alt+F4 ended the program with $status"

# ---- F2 on the selected photo: the name dialog over a window that keeps
# painting, the old name selected so that typing replaces it.
start
eval "$(tile 0 | awk '{ print "tx=" $1 "; ty=" $2 }')"
xdotool mousemove "$tx" "$ty" click 1
xdotool key F2
wait_other "name dialog after F2"
# The window around the dialog: the pane and the lists, not black. The
# dialog fades in, so the screen is looked at until it settles.
window_lit() {
  shot
  lit=$(crop "$X" "$Y" "$WIDTH" "$HEIGHT" -colorspace Gray -threshold 8% -format "%[fx:mean]" info:)
  awk -v lit="$lit" 'BEGIN { exit !(lit > 0.5) }'
}
holds window_lit || fail "the main window went dark behind the dialog ($lit of it lit)"
xdotool type --delay 60 renamed
xdotool key Return
renamed() { [ -e "$work/photos/renamed.jpg" ]; }
holds renamed || fail "F2 and a typed name did not rename p1.jpg: $(ls "$work/photos" | tr '\n' ' ')"
[ ! -e "$work/photos/p1.jpg" ] || fail "p1.jpg is still there beside renamed.jpg"
[ "$(ls "$work/photos" | grep -c '\.jpg$')" -eq 6 ] || fail "the folder lost or gained a photo: $(ls "$work/photos" | tr '\n' ' ')"

# ---- the skin's close box, 9 pixels in from the top right corner. The
# pointer left on the photo's tile may have brought its tip meanwhile: off
# the list, onto the navigator pane, it goes.
xdotool mousemove $((X + 100)) $((Y + 300))
wait_no_other "name dialog"
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove $((X + WIDTH - 9)) $((Y + 9)) click 1
finish_program "a click on the caption's close box"
[ "$status" -eq 0 ] || fail "the close box ended the program with $status"

echo "the idle use of a processor, menu texts, tooltips, F2 and the close box work"
exit 0
