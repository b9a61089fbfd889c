# Shell functions for the program's tests that walk the navigator's
# Database topic, sourced after program-window.sh. They need $work, $X,
# $Y, $HEIGHT of the main window, $pid and the program's log
# (LUMIRA_DEBUG=1).

# The navigator's titles, the bottom one first at HEIGHT - foot - 22.
titles() { shot "$work/titles.png" && convert "$work/titles.png" -crop 250x140+$((X + 15))+$((Y + HEIGHT - foot - 150)) +repage "$work/$1.png"; }
titles_changed() { titles now && [ "$(compare -metric AE "$work/now.png" "$work/easy.png" null: 2>&1)" != 0 ]; }
# expert_mode: the Expert button at the end of the tool buttons' row brings
# the expert mode's titles.
expert_mode() {
  titles easy
  navigator_click $((X + 670)) $((Y + 37)) "the Expert button"
  wait_until "the Expert button to bring the expert mode's titles" titles_changed
}
# database_topic: Database is the fourth title from the bottom (Albums, File
# information and Preview below it), 26 pixels a row.
database_topic() { navigator_click $((X + 60)) $((Y + HEIGHT - foot - 10 - 3 * 26 - 12)) "the Database title"; }
# The tree's rows, 19 pixels apart from 272 down, each in a band 200 wide:
# row N, row_band N AT_LEAST AT_MOST (waits for so many colours there),
# open_row N X (a double click on the row, X into the window).
row() { echo $((272 + 19 * ($1 - 1))); }
row_band() { wait_area_colours 20 $(($(row "$1") - 8)) 200 16 "$2" "$3"; }
open_row() { xdotool mousemove $((X + $2)) $((Y + $(row "$1"))) click --repeat 2 --delay 100 1; }
# selected_row: the first of the tree's first eight rows that is drawn in
# the selection's blue (an open folder scrolls up to show its files, so
# the folder's row moves); status 1 when none is.
selected_row() {
  shot "$work/tree.png"
  for n in 1 2 3 4 5 6 7 8; do
    [ "$(convert "$work/tree.png" -crop 1x1+$((X + 190))+$((Y + $(row "$n"))) -depth 8 txt:- | tail -n 1 | grep -o '#[0-9A-F]*')" = "#24659E" ] &&
      echo "$n" && return 0
  done
  return 1
}
