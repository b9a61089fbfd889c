#!/bin/sh
# File > "Slideshow as program" on a virtual X server: a box says that the
# photos take the screen's form (OK); the photos of the main window's list
# are converted into that form through the export dialog fixed on the
# "Screen" profile (OK), then handed to the
# slideshow packager, whose dialog shows; with "test after creation"
# checked, start makes the program in the user's pictures folder and runs
# it: it shows the first photo and then the second (photos of different
# shapes) where ImageMagick's centred fit of each to the screen puts
# them, and Escape ends it. A script library that marks its loading lies
# in the program's own folder, and copies of it beside the photos and
# where the program is made: the made program loads the first, never the
# copies. Exits 77 (skipped) when the virtual server, the tools or the
# photos are missing.
set -u
program="$1"
shot_file="${2:-}"
marker="${3:-}"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb timeout xdotool import convert identify -- "$@"
. "$(dirname "$0")/../programs/packshow/slideshow-photos.sh"

program_home photos tmp
export TMPDIR="$work/tmp"
make_slide_photos "$work/photos"
make_slide_references "$work/photos" 800 600
# The marking library as installed beside the programs, and copies of it
# where a received show and its photos would lie.
[ -f "$marker" ] || fail "no marking library was given: '$marker'"
[ "$(dirname "$marker")" = "$(dirname "$program")" ] || fail "the marking library $marker is not beside $program"
mkdir -p "$HOME/Pictures" "$work/markers"
cp "$marker" "$HOME/Pictures/beside-show.gvx"
cp "$marker" "$work/photos/beside-photos.gvx"
export LUMIRA_TEST_MARKERS="$work/markers"

# named TITLE: a visible window of that title, of any program.
named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }

start_program 120 -x "$work/photos/1.jpg"
main=$window
eval "$(xdotool getwindowgeometry --shell "$main")"
wait_idle

# File: the two slideshow items stand above Options and "Change skin",
# the last entries but one (Down then Up reaches the last).
open_menu 115 File
xdotool key --delay 150 Down Up Up Up Up Up Return
# First a box says that the photos take a screen form for the program;
# its OK leads on to the export dialog.
told_or_export() { titled Lumira || [ -n "$(named 'Export')" ]; }
holds told_or_export
titled Lumira || fail "File > Slideshow as program did not say that the photos take a screen form"
told=$named
wait_drawn "$told" "the box that the photos take a screen form"
xdotool windowfocus --sync "$told" key Return 2>/dev/null || true
export_shown() { [ -n "$(named 'Export')" ]; }
holds export_shown || fail "File > Slideshow as program showed no export dialog for the screen form"
export_dialog=$(named 'Export')
xdotool windowfocus --sync "$export_dialog" 2>/dev/null || true
wait_drawn "$export_dialog" "the export dialog for the screen form"
shot "$work/export.png"
[ -z "$(named 'Create Tavik slideshow')" ] || fail "the packager started before the photos were converted"
xdotool key Return
packager_shown() { [ -n "$(named 'Create Tavik slideshow')" ]; }
holds packager_shown
dialog=$(named 'Create Tavik slideshow')
[ -n "$dialog" ] || fail "File > Slideshow as program showed no packager dialog"
# The packager's copies wait for it: each photo fitted into the screen's
# size (the Screen profile fills the 800 x 600 display), within a pixel of
# ImageMagick's fit (the export cuts a half pixel off), and nothing of the
# conversion beside them.
handed="$work/tmp/lumira-slideshow-1"
for f in "$handed"/*.jpg; do identify -format "%w %h\n" "$f"; done | sort -n >"$work/sizes"
for f in "$work"/photos/*.jpg; do convert "$f" -resize 800x600 -format "%w %h\n" info:; done | sort -n >"$work/fitted"
paste -d ' ' "$work/sizes" "$work/fitted" | awk '{ d = $1 - $3; e = $2 - $4; if (d * d > 1 || e * e > 1 || NF != 4) bad = 1 }
  END { exit bad }' || fail "the photos were not handed over in the screen's form: $(cat "$work/sizes"), not $(cat "$work/fitted")"
[ "$(ls "$handed"/*.jpg | wc -l)" = 4 ] || fail "not the four photos were handed over: $(ls "$handed")"
[ ! -e "$handed/Screen" ] || fail "the screen-form copies were left beside the packager's"
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
wait_drawn "$dialog" "the packager dialog"
shot_settled "$work/dialog.png"
[ -n "$shot_file" ] && cp "$work/dialog.png" "$shot_file"
# The first tab stop is the target's "..." button, the next "test after
# creation"; Return presses start.
xdotool key Tab space
shot_changed 30 "the test box was not checked" "$work/dialog.png" "$work/checked.png"
xdotool key Return

made="$HOME/Pictures/Slideshow"
holds test -x "$made" || fail "no program was made at $made"
show_started() { [ -n "$(pgrep -f "$made")" ]; }
holds show_started
show=$(pgrep -f "$made" | head -n 1)
[ -n "$show" ] || fail "the test run did not start the made program"
trap 'kill "$show" 2>/dev/null; end_background_programs; rm -rf "$work"' EXIT
for photo in 1 2; do
  holds slide_is "$photo" "$work/show.png" ||
    fail "the made program does not show photo $photo where its fit stands: $slide_judged"
done
for w in $(xdotool search --onlyvisible --pid "$show" 2>/dev/null); do xdotool windowfocus --sync "$w" 2>/dev/null; done
xdotool key Escape
holds gone "$show" || fail "Escape did not end the made program"
installed="$work/markers/$(basename "$marker")"
grep -qxF "$made" "$installed" 2>/dev/null ||
  fail "the made program did not load the library of the program's own folder: $(cat "$installed" 2>/dev/null)"
[ -z "$(ls "$work/markers" | grep -v -xF "$(basename "$marker")")" ] ||
  fail "a library beside the show or its photos was loaded: $(cd "$work/markers" && grep -r . .)"
[ -d "$work/tmp/lumira-slideshow-1" ] || fail "the photos were not handed over in a folder of their own"
[ -z "$(ls "$work/tmp/lumira-slideshow-1")" ] ||
  fail "the packager or the screen-form conversion left files: $(ls "$work/tmp/lumira-slideshow-1")"
[ -f "$work/photos/1.jpg" ] || fail "the photo itself was deleted"
kill "$pid" 2>/dev/null
echo "lumira: File > Slideshow as program, screen-form export, packager dialog, test run on photos 1 and 2 in place, Escape; the program's own script library loaded, none beside the show: passed"
