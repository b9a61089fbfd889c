# The file information dialog of songs in the explorer's tiles, sourced
# after program-window.sh and main-layout.sh (main_layout run): "Properties"
# from a tile's context menu, and the song's own page with its title
# selected. They need $X, $Y of the main window and $left, $top.

# song_menu: the visible context menu of the program, in $song_menu: an
# untitled window of a menu's height (the progress window that follows an
# OK of the dialog is as tall, and titled).
song_menu_shown() {
  song_menu=
  for w in $(others); do
    [ -z "$(xdotool getwindowname "$w" 2>/dev/null)" ] || continue
    eval "$(xdotool getwindowgeometry --shell "$w" | sed 's/^/M/')"
    [ "$MHEIGHT" -ge 100 ] && [ "$MHEIGHT" -lt 400 ] && song_menu=$w && return 0
  done
  return 1
}
# properties TILE_X: "Properties" in the context menu of the tile (and of
# the tiles selected with it), the dialog in $dialog and its place in $DX,
# $DY. Down then Up reach the menu's last entry, "Archive"; two more Up
# "Properties", past "Rebuild preview pictures". A right click the
# program took while still busy with its start is given again.
properties() {
  pr_end=$(($(date +%s) + screen_wait))
  while :; do
    xdotool mousemove $((X + left + $1)) $((Y + top + 57)) click 3
    holds_within 3 song_menu_shown && break
    [ "$(date +%s)" -lt "$pr_end" ] || fail "tile $1 showed no context menu within $screen_wait s"
  done
  xdotool key --delay 150 Down Up Up Up Return
  wait_named "Properties of..." "\"Properties\" in the context menu of tile $1"
  dialog=$named
  eval "$(xdotool getwindowgeometry --shell "$dialog" | sed 's/^/D/')"
}
# highlighted: the selection's blue pixels in the title field (its first
# 60 pixels), where the song's own page opens with the title selected.
highlighted() {
  import -window root -crop "60x14+$((DX + 110))+$((DY + 99))" +repage "$work/title.png"
  convert "$work/title.png" -depth 8 txt:- | awk -F'[()]' '/^[0-9]/ { print $2 }' |
    awk -F, '$3 > 150 && $3 > $1 + 60' | wc -l
}
title_selected() { [ "$(highlighted)" -gt 20 ]; }
title_unselected() { [ "$(highlighted)" -eq 0 ]; }
# wait_highlight SHOWN|GONE WHAT: waits for the title's selection to show
# (the dialog drawn, its title focused) or to go (the focus moved).
wait_highlight() {
  if [ "$1" = SHOWN ]; then
    holds title_selected || fail "$2"
  else
    holds title_unselected || fail "$2"
  fi
}
