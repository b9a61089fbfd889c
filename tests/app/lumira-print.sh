#!/bin/sh
# Photo printing on a virtual X server: five photos selected in the
# explorer, the Print button, "4 pictures -> 1 page" chosen in the print
# window, whose preview shows the first page, and Print; with no printer
# set up the photos go to a PDF in the documents folder, which must hold
# two A4 pages with the five photos.
# With "raw" as the second argument the default printer is a raw queue of
# a print server of the check's own: Print first asks whether the photos
# should go to a queue that converts nothing; No (the default) prints
# nothing, and Yes on a second Print sends the two A4 pages to it.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"
mode="${2:-}"

. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
under_xvfb Xvfb timeout xdotool import convert pdfinfo pdfimages -- "$@"

program_home photos home/Documents
for i in 1 2 3 4 5; do convert -size 400x300 plasma:fractal "$work/photos/p$i.jpg"; done
if [ "$mode" = raw ]; then
  cups="$work/cups"
  sh "$(dirname "$0")/../export/print/private-cups.sh" start "$cups"
  started=$?
  [ $started -eq 77 ] && { echo "no cupsd: skipped"; exit 77; }
  [ $started -eq 0 ] || fail "the private print server did not start"
  export CUPS_SERVER="$cups/cups.sock"
  lpadmin -d Lumira_Raw || fail "the raw queue could not become the default"
else
  # No print server: the print goes to a file.
  export CUPS_SERVER=/nonexistent/cups.sock
fi

main_layout
text_log
shot() { import -window root "$work/screen.png"; }
# The print window among the program's other windows (in $other), with the
# keyboard focus.
wait_print_window() {
  wait_named Print "the Print button"
  other=$named
  wait_drawn "$other" "the print window"
  xdotool windowfocus --sync "$other" 2>/dev/null || true
}
# print_area FILE: the print window's part of the screen now.
print_area() {
  shot
  convert "$work/screen.png" -crop "${WIDTH}x$HEIGHT+$px+$py" +repage "$1"
}
area_changed() { print_area "$work/print-now.png" && ! compare -metric AE "$work/print-now.png" "$1" null: 2>/dev/null; }
# The first row of tiles, their middles 63 pixels below its top.
tile() { echo "$((X + left + 57 + 108 * $1)) $((Y + row_top + 63))"; }

start_program -x "$work/photos/p1.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$main")"
mx=$X my=$Y
wait_idle

# The clicks meet the thumbnails; the status line, brought up to date
# with the selection, names the one photo chosen and counts more.
wait_tiles 4 '$2 >= 60 && $3 >= 40'
eval "$(tile 0 | awk '{ print "ax=" $1 "; ay=" $2 }')"
xdotool mousemove "$ax" "$ay" click 1
wait_until "a click on the first photo to choose it" status_line_like '*| p1.jpg'
for k in 1 2 3; do
  eval "$(tile $k | awk '{ print "tx=" $1 "; ty=" $2 }')"
  xdotool keydown ctrl mousemove "$tx" "$ty" click 1 keyup ctrl
  wait_until "Ctrl and a click to choose $((k + 1)) photos" status_line_like "$((k + 1)) Files/Folders | *"
done
eval "$(tile 0 | awk '{ print "tx=" $1 "; ty=" $2 + 142 }')"
xdotool keydown ctrl mousemove "$tx" "$ty" click 1 keyup ctrl
wait_until "Ctrl and a click to choose the five photos" status_line_like "5 Files/Folders | *"
print_closed() { ! xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$other"; }
print_selection() {
  # The Print button of the main window's command bar, pressed a moment
  # after the pointer came over it.
  point_and_click $((mx + 160)) $((my + 37))
  wait_print_window
  eval "$(xdotool getwindowgeometry --shell "$other")"
  px=$X py=$Y
  echo "print window at $px,$py ${WIDTH}x$HEIGHT"
  # Print has the focus; the next control round is the layout list, and two
  # steps down its third entry, "4 pictures -> 1 page": the preview starts
  # again with the new page, and the window shows it.
  print_area "$work/print-before.png"
  xdotool key --delay 200 Tab Down Down
  wait_until "the layout steps to change the print window" area_changed "$work/print-before.png"
  # LUMIRA_PRINT_SHOT keeps the screenshot of the preview.
  [ -n "${LUMIRA_PRINT_SHOT:-}" ] && cp "$work/screen.png" "$LUMIRA_PRINT_SHOT"
  # Back round to Print, and press it.
  xdotool key --delay 200 shift+Tab space
  # The print window closes, and a progress window stands while the photos
  # are printed.
  wait_until "Print to close the print window" print_closed
}
if [ "$mode" = raw ]; then
  no_question() { ! titled_like "Lumira"; }
  asked() { titled_like "Lumira" && awk -F'\t' 'index($2, "anyway?") { found = 1 } END { exit !found }' "$texts"; }
  : >"$texts"
  print_selection
  wait_until "the question about the raw queue" asked
  shot
  [ -n "${LUMIRA_PRINT_SHOT:-}" ] && cp "$work/screen.png" "${LUMIRA_PRINT_SHOT%.png}-raw.png"
  # No is the default answer: nothing is printed, to the queue or a file.
  xdotool key Return
  wait_until "the question to go" no_question
  [ -z "$(ls "$cups/raw")" ] || fail "No sent a job to the raw queue: $(ls "$cups/raw")"
  [ ! -f "$HOME/Documents/Photos.pdf" ] || fail "No printed to a file"
  : >"$texts"
  print_selection
  wait_until "the question about the raw queue again" asked
  # Yes stands left of No, at the box's bottom right.
  eval "$(xdotool getwindowgeometry --shell "$dialog")"
  xdotool mousemove --window "$dialog" "$((WIDTH - 159))" "$((HEIGHT - 19))" click 1
  raw_job() { ls "$cups/raw"/job-*.pdf >/dev/null 2>&1 && ! titled Progress; }
  wait_until "the job to reach the raw queue" raw_job
  job=$(ls "$cups/raw"/job-*.pdf | head -n 1)
  pdfinfo "$job" | grep -q "595.276 x 841.89 pts" || fail "the raw job is not on A4: $(pdfinfo "$job")"
  pages=$(pdfinfo "$job" | awk '/^Pages:/ { print $2 }')
  [ "$pages" = 2 ] || fail "the raw job has $pages pages, not 2"
  [ ! -f "$HOME/Documents/Photos.pdf" ] || fail "the raw queue's job went to a file as well"
  kill -TERM "$pid"
  finish_program SIGTERM
  sh "$(dirname "$0")/../export/print/private-cups.sh" stop "$cups"
  echo "the raw queue was named before printing; No printed nothing, Yes sent $pages A4 pages to it"
  exit 0
fi
print_selection
pdf="$HOME/Documents/Photos.pdf"
# The PDF is whole once the progress window has gone too.
printed() { [ -f "$pdf" ] && ! titled Progress; }
wait_until "a PDF printed and its progress window gone" printed
pages=$(pdfinfo "$pdf" | awk '/^Pages:/ { print $2 }')
images=$(pdfimages -list "$pdf" | tail -n +3 | wc -l)
pdfinfo "$pdf" | grep -q "(A4)" || fail "the PDF's pages are not A4: $(pdfinfo "$pdf")"
# With the pictures' count a short PDF tells a lost selection (fewer
# pictures) from a layout step that did not take (five on other pages).
[ "$pages" = 2 ] || fail "the PDF has $pages pages, not 2 (with $images pictures)"
[ "$images" = 5 ] || fail "the PDF has $images pictures, not 5"
kill -TERM "$pid"
finish_program SIGTERM
echo "five photos at four per page printed to a PDF of $pages pages with $images pictures"
exit 0
