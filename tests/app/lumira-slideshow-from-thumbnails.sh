#!/bin/sh
# The Slideshow button pressed while the explorer shows only its
# thumbnails, on a virtual X server: the slides come into view above the
# strip, as an opened photo does. Two screenshots after the press each
# match one of the three photos (RMSE < 0.02 against ImageMagick's fit),
# two different ones; the button stops the slideshow again. Exits 77
# (skipped) when the virtual server, the tools or the photos are missing.
set -u
program="$1"

xvfb_screen=1280x1000x24
. "$(dirname "$0")/../support/program-window.sh"
. "$(dirname "$0")/../support/main-layout.sh"
. "$(dirname "$0")/../support/slideshow-photos.sh"
under_xvfb Xvfb crudini timeout xdotool import convert compare -- "$@"

slideshow_photos
text_log
start_program -x "$work/photos/A.jpg"
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_idle
main_layout
wait_tiles 3 '$2 >= 60 && $3 >= 60'
crop_preview && fail "a preview stood above the thumbnails before the slideshow"

: >"$texts"
slideshow_button
wait_until "the Slideshow button to read Stop" text_drawn Stop
wait_shows preview other:- "after the Slideshow button over the thumbnails"
first=$now first_difference=$best_difference
wait_shows preview "other:$first" "after $first in the slideshow"
second=$now second_difference=$best_difference
: >"$texts"
slideshow_button
wait_until "the Slideshow button to read Slideshow again" text_drawn Slideshow

end_by_sigterm
echo "over the thumbnails the Slideshow button showed $first (RMSE $first_difference), then $second (RMSE $second_difference) above the strip, and stopped"
