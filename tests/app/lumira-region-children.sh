#!/bin/sh
# A web radio recording's regions are its children in the explorer, on a
# virtual X server: a folder holds a recording (an MP3 made by ffmpeg); after
# a first start has made the catalogue, the program's own database handler
# (make-region-catalogue) marks it a recording, as a recorder would. Started
# again on the folder, the explorer lists the recording; the regions "News"
# and "Weather" are stored inside it only then, while the program runs. In
# the details view the recording stands alone; a double-click on it reads
# its regions and shows both below it (and, the folder staying listed, plays
# it as any song's double-click does). The screenshot goes to
# SHOT. Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"
make_regions="$2"
shot="${3:-}"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb timeout xdotool import ffmpeg -- "$@"

program_home radio
drive() { printf 'C:%s' "$(printf '%s' "$1" | tr '/' '\\')"; }
recording="$work/radio/Morning show.mp3"
ffmpeg -loglevel error -f lavfi -i sine=frequency=440:duration=8 -c:a libmp3lame -b:a 64k "$recording" ||
  fail "ffmpeg made no recording"

# The first start makes the catalogue; the recording is marked while the
# program is not running.
start_program -x "$recording"
wait_idle
end_by_sigterm
stop_background_programs
"$make_regions" "$(drive "$recording")" || fail "the recording was not marked"

text_log
start_program -x "$recording"
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_idle
# The start's listing ran before the catalogue was open: the folder is
# entered again from its parent (the second tile there, after "home").
lines_before=$(wc -l <"$texts")
point_and_click $((X + 134)) $((Y + 67))
drawn_since() { tail -n +$((lines_before + 1)) "$texts" | cut -f2 | grep -Eq "$1"; }
wait_until "the parent folder to be listed" drawn_since '^radio$'
lines_before=$(wc -l <"$texts")
xdotool key Return
wait_until "the folder to be listed again" drawn_since '^Morning'
"$make_regions" "$(drive "$recording")" News Weather || fail "the regions were not written"
# The explorer's menu on the recording's tile; its first entry, "Details",
# shows the rows in their details.
xdotool mousemove $((X + 335)) $((Y + 210)) click 3
wait_other "explorer menu"
tallest_other
eval "$(xdotool getwindowgeometry --shell "$tallest" | sed 's/^/MENU_/')"
lines_before=$(wc -l <"$texts")
xdotool mousemove $((MENU_X + 30)) $((MENU_Y + 7)) click 1
wait_until "the details view to title its columns" drawn_since '^File size$'
wait_until "the details view to list the recording" drawn_since '^Morning show\.mp3$'
eval "$(xdotool getwindowgeometry --shell "$main")"
if drawn_since '^(News|Weather)'; then fail "the regions were listed as rows of the folder"; fi

# The recording's row is the first below the column titles (the window
# stands at its place on the screen in the layout of 800 x 600).
lines_before=$(wc -l <"$texts")
xdotool mousemove $((X + 350)) $((Y + 161)) click --repeat 2 --delay 80 1
wait_until "the double-click to show the region News" drawn_since '^News(\.mp3)?$'
wait_until "the double-click to show the region Weather" drawn_since '^Weather(\.mp3)?$'
[ -z "$shot" ] || import -window root "$shot"
end_by_sigterm
stop_background_programs
