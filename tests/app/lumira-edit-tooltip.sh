#!/bin/sh
# A photo's tooltip names its stored crop and turn, on a virtual X server:
# photo p1's edit file (written by crudini) keeps the middle 50 % of its
# width and 60 % of its height and turns it by 90 degrees, p2 has no edit
# file. The pointer at rest over p1's tile shows a tooltip (its text is the
# window's name) with the photo's resolution as shown (50 % of 320 and 60 %
# of 240 pixels, turned upright),
# "Clipping: 50% x60%" and "Rotation: 90°"; over p2's it shows neither. The screen with p1's tooltip
# goes to SCREENSHOT when given. Exits 77 (skipped) when the virtual server
# or the tools are missing.
set -u
program="$1"
screenshot="${2:-}"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb crudini timeout xdotool import convert -- "$@"

program_home photos
for i in 1 2; do convert -size 320x240 -seed $i plasma:fractal "$work/photos/p$i.jpg"; done
for edit in "Left 0.25" "Right 0.75" "Top 0.2" "Bottom 0.8" "Rotation 90.000000"; do
  set -- $edit
  crudini --set "$work/photos/p1.jpx" Detail "$1" "$2"
done

start_program -x "$work/photos/p1.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$window")"
main_layout
wait_tiles 2 '$2 >= 60 && $3 >= 60'

# tooltip_of TILE WHAT: rests the pointer on the tile until a tooltip shows
# (a window of the program whose name, the tooltip's text, holds WHAT); its
# text in $tip.
tooltip_of() {
  tip_what=$2
  set -- $(tiles | sed -n "$1p")
  xdotool mousemove $((X + left + 3 + $1 + $2 / 2)) $((Y + row_top + $4 + $3 / 2))
  tip_shown() {
    for w in $(others); do
      tip=$(xdotool getwindowname "$w" 2>/dev/null)
      case "$tip" in *"$tip_what"*) return 0 ;; esac
    done
    return 1
  }
  holds tip_shown || fail "no tooltip with \"$tip_what\" showed over the tile: $(for w in $(others); do xdotool getwindowname "$w"; done)"
}

tooltip_of 1 "Resolution: 144 x 160"
echo "$tip" | grep -qxF 'Clipping: 50% x60%' || fail "p1's tooltip names no crop of 50% x60%: $tip"
echo "$tip" | grep -q '^Rotation: 90°' || fail "p1's tooltip names no turn of 90°: $tip"
[ -z "$screenshot" ] || import -window root "$screenshot"

# Off the tiles first, so that the next rest starts a tooltip of its own.
xdotool mousemove $((X + left + 400)) $((Y + 450))
tooltip_of 2 "Resolution: 320 x 240"
echo "$tip" | grep -q 'Clipping\|Rotation' && fail "p2, which has no edits, names some: $tip"

end_by_sigterm
echo "p1's tooltip named its crop and turn, p2's none"
