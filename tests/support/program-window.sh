# Shell functions for the program's tests on a virtual X server, sourced by
# them first. start_program and finish_program need $program and $work.
# The screenshot helpers (shot, pixel, ...) and the waits (holds, wait_until,
# one bound for all: LUMIRA_SCREEN_WAIT) come along.

. "${lumira_support:-$(dirname "$0")/../support}/screen-poll.sh"

# The main window's status row (the disc buttons, the capacity meter and the
# album's size) takes this many pixels under the main area: a place measured
# up from the window's bottom edge inside the main area adds it.
foot=22
# A line end, for the shell's own cutting of texts.
newline='
'

# under_xvfb TOOL... -- ARGUMENT...: unless the calling script already runs
# on the virtual X server, checks that every TOOL is installed (exit 77,
# skipped, when one is not) and runs the script again there with the
# ARGUMENTs. The screen is 800 x 600 unless $xvfb_screen names another
# ("1600x1000x24").
under_xvfb() {
  [ -n "${LUMIRA_UNDER_XVFB:-}" ] && return 0
  while [ "$1" != "--" ]; do
    command -v "$1" >/dev/null 2>&1 || { echo "skipped: $1 is not installed"; exit 77; }
    shift
  done
  shift
  LUMIRA_UNDER_XVFB=1 exec sh "${lumira_support:-$(dirname "$0")/../support}/with-xvfb.sh" "-screen 0 ${xvfb_screen:-800x600x24} -nolisten tcp" \
    sh "$0" "$@"
}

# program_home [FOLDER...]: a fresh folder in $work, removed on exit, that
# holds the user's home and XDG folders, and the FOLDERs below it.
program_home() {
  work=$(mktemp -d)
  trap 'end_background_programs; rm -rf "$work"' EXIT
  export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
  export XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/run" ASAN_OPTIONS=detect_leaks=0
  # The test machine has no sound card: the program plays into SDL's null
  # device instead of polling for ALSA devices that never come.
  export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
  # What the display does with each top-level window goes to the error
  # output, for a main window that never appears.
  export LUMIRA_TRACE_DISPLAY=1
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  for folder in "$@"; do mkdir -p "$work/$folder"; done
  # The welcome dialog of the first starts stays away; its own test starts
  # without this.
  mkdir -p "$XDG_DATA_HOME/lumira/common/Tavik/C_app/UserData"
  printf '[FirstStart]\r\nPlayTutorial=1\r\n' >"$XDG_DATA_HOME/lumira/common/Tavik/C_app/UserData/lumira.ini"
}

# song_home: program_home with a folder "music" holding a 3 s 440 Hz MP3
# made by ffmpeg (song.mp3), the program's log on and SDL's "disk" driver
# writing the sound output into $work/output.raw.
song_home() {
  program_home music
  ffmpeg -loglevel error -f lavfi -i sine=frequency=440:duration=3 -c:a libmp3lame "$work/music/song.mp3" ||
    fail "ffmpeg made no song"
  export LUMIRA_DEBUG=1
  export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/output.raw"
}

# background_programs: the processes the program left running for this
# test's user (the database's background program), found by their HOME.
background_programs() {
  for environ in /proc/[0-9]*/environ; do
    { tr '\0' '\n' <"$environ"; } 2>/dev/null | grep -qx "HOME=$work/home" && basename "$(dirname "$environ")"
  done
}
end_background_programs() {
  for leftover in $(background_programs); do kill "$leftover" 2>/dev/null; done
}
# stop_background_programs: ends them and waits until they have let go of
# the catalogue, which another program may then open.
no_background_programs() { [ -z "$(background_programs)" ]; }
stop_background_programs() {
  end_background_programs
  wait_until "the database's background program to end" no_background_programs
}

# program_stacks: where each thread of the program stands (when gdb is
# installed), for a failure whose cause the program's output does not show.
program_stacks() {
  command -v gdb >/dev/null 2>&1 && kill -0 "${pid:-}" 2>/dev/null || return 0
  # The main thread first and in full: a report that is cut short (CI keeps
  # only part of a test's output) must still show where the window's thread
  # stands; the others follow with their top frames.
  # One attachment, so that the threads are seen as they stood together.
  # Under load a minute was once too short: the report came without stacks.
  timeout 180 gdb -p "$pid" -batch -ex "echo --- the program's main thread\n" -ex "thread apply 1 bt 40" \
    -ex "echo --- the program's other threads\n" -ex "thread apply all bt 8" 2>/dev/null |
    grep -E '^(---|Thread|#)' | head -n 343
}

# program_windows: every window of the program, shown or not, with its
# name and place, for a failure to find one.
program_windows() {
  kill -0 "${pid:-}" 2>/dev/null || return 0
  echo "--- the program's windows (id, name, geometry; * when shown)"
  shown=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null)
  for w in $(xdotool search --pid "$pid" 2>/dev/null); do
    mark=' '
    echo "$shown" | grep -qx "$w" && mark='*'
    echo "$mark $w \"$(xdotool getwindowname "$w" 2>/dev/null)\" $(xdotool getwindowgeometry "$w" 2>/dev/null | tail -n 2 | tr -s ' \n' ' ')"
  done | head -n 40
  if [ -z "$(xdotool search --pid "$pid" 2>/dev/null)" ] && command -v xwininfo >/dev/null 2>&1; then
    echo "--- none: every window on the server"
    xwininfo -root -tree 2>&1 | head -n 40
  fi
}

# fail TEXT: ends the program and the test, with the screen as it stood
# (kept in a file), where its threads stood (a window that never answered
# is seen waiting there), its windows and its errors, which come last
# since a log cut short keeps its end.
fail() {
  echo "FAILED: $*"
  program_stacks 2>/dev/null
  keep_screen "$(basename "$0" .sh)"
  program_windows 2>/dev/null
  [ -n "${pid:-}" ] && kill -9 "$pid" 2>/dev/null
  # What the program drew last (window, text, place, font, colour): the
  # answer a check waited for in vain often shows there as another text.
  if [ -n "${LUMIRA_TEXT_LOG:-}" ] && [ -s "$LUMIRA_TEXT_LOG" ]; then
    echo "--- the last texts drawn"; tail -n 40 "$LUMIRA_TEXT_LOG"
  fi
  echo "--- program errors"; cat "$work/err" 2>/dev/null
  # A fault the program caught is reported in its crash log, not on stderr.
  find "$work" -name Crash.log -exec sh -c 'echo "--- $1"; tail -n 60 "$1"' sh {} \; 2>/dev/null
  exit 1
}

# find_main_window: waits, while $pid runs, for its main window (a visible
# one at least 600 pixels wide; the splash is smaller), in $window; empty
# when none came.
main_window_found() {
  window=
  for candidate in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    # The splash may be gone between the search and this question.
    WIDTH=0
    eval "$(xdotool getwindowgeometry --shell "$candidate" 2>/dev/null)"
    [ "${WIDTH:-0}" -ge 600 ] && window=$candidate
  done
  [ -n "$window" ] || gone "$pid"
}
find_main_window() {
  holds main_window_found
  [ -n "$window" ] || return 0
  # Its geometry, not the last candidate's, for the caller's eval.
  eval "$(xdotool getwindowgeometry --shell "$window")"
}

# start_program [arguments...]: starts the program in the background and
# waits for its main window (the splash before it is smaller). Its process
# in $pid, the window in $window, which gets the input focus: there is no
# window manager to give it, and keys go to the window that has it. The
# window is $main too, which others leaves out: the server numbers windows
# by the connection slot of their client, so a later start, which may get
# another slot while an xdotool of the check holds the last one's, may get
# another id for its main window than the start before. Tests type with a plain "xdotool key", through the
# server as a keyboard does: with --window xdotool chooses for the press and
# for the release apart how to send each, by where the focus is then, so a
# key whose press moves the focus (a window shown or closed) is released
# only to that window, never in the server, which repeats it from then on.
# The pointer goes off the program's place first: a button under it (where
# the run before clicked) watches it leave 25 times a second, and a preview
# under it keeps the window's timer running, so the program would never
# count as idle.
start_program() {
  if old_bound_dropped "${1:-}"; then shift; fi
  xdotool mousemove 5 5
  run_begins
  "$program" "$@" >"$work/out" 2>"$work/err" &
  pid=$!
  find_main_window
  if [ -z "$window" ]; then
    echo "--- what the display did with the program's windows (the last 40)"
    grep -F "lumira: display:" "$work/err" | tail -n 40
    if gone "$pid"; then fail "the program ended before its main window appeared"; fi
    fail "no main window of the program appeared within $screen_wait s"
  fi
  main=$window
  xdotool windowfocus --sync "$window" 2>/dev/null || true
}

# text_log: a fresh record of the texts the program draws, in $texts
# (LUMIRA_TEXT_LOG; a line each, tab-separated: window, text, rectangle,
# font, extent, full width, colour); called before start_program. The
# program writes a text when it draws it, so a step can wait for what the
# program drew in answer to the last, however long a loaded program takes.
text_log() {
  texts="$work/texts.log"
  : >"$texts"
  export LUMIRA_TEXT_LOG="$texts"
}
# cut_texts LOG: the texts of the text log LOG that do not fit their
# rectangles: wider or taller than it, or shortened with "..." though
# they fit.
cut_texts() {
  awk -F'\t' '
    NF < 6 { next }
    {
      split($3, r, ","); split($5, e, "x")
      rw = r[3] - r[1]; rh = r[4] - r[2]
      if (e[1] > rw) print "wider than its rectangle (" e[1] " > " rw "): " $1 " | " $2
      if (e[2] > rh) print "taller than its rectangle (" e[2] " > " rh "): " $1 " | " $2
      if (index($2, "...") && $6 != e[1] && $6 <= rw) print "shortened though it fits: " $1 " | " $2
    }' "$1" | sort -u
}
# drawn_after LINES WINDOW TEXT: after the text log's first LINES lines,
# the window titled WINDOW (any window when empty), or one of its controls
# ("WINDOW#<id>" in the log), drew TEXT. The finders below all ask it.
drawn_after() {
  tail -n +$(($1 + 1)) "$texts" 2>/dev/null |
    awk -F'\t' -v w="$2" -v t="$3" '(w == "" || $1 == w || index($1, w "#") == 1) && $2 == t { found = 1 } END { exit !found }'
}
# text_drawn TEXT: some window drew TEXT.
text_drawn() { drawn_after 0 "" "$1"; }
# drawn_in WINDOW TEXT: the window titled WINDOW, or one of its controls
# ("WINDOW#<id>" in the log), drew TEXT.
drawn_in() { drawn_after 0 "$1" "$2"; }
# text_mark: remembers how far the text log is written; drawn_in_since
# WINDOW TEXT is drawn_in among the texts drawn after it, for the answer to
# an input when the same text was drawn before it too.
text_mark() { text_marked=$(wc -l <"$texts"); }
drawn_in_since() { drawn_after "${text_marked:-0}" "$1" "$2"; }
# drawn_since TEXT: some window drew TEXT after the mark (a dialog's
# controls log under names of their own).
drawn_since() { drawn_after "${text_marked:-0}" "" "$1"; }
# drawn_line: every text drawn so far on one line, line ends and runs of
# spaces as one space (a message box wraps its text at spaces), for a
# message looked for whole.
drawn_line() { cut -f2 "$texts" 2>/dev/null | sed 's/\\n/ /g' | tr '\n' ' ' | tr -s ' '; }
# status_line: the status line under the photo tab as drawn last ("2
# Files/Folders | -- | December 2026 | sub": the count of the list's
# entries, their size and date, and the one selected); the line and the
# buttons that act on the selection are brought up to date together.
status_line() { awk -F'\t' 'index($2, "Files/Folders | ") { line = $2 } END { print line }' "$texts" 2>/dev/null; }
# status_line_like PATTERN: the status line matches the shell PATTERN.
status_line_like() {
  case "$(status_line)" in $1) return 0 ;; esac
  return 1
}

# area_colours LEFT TOP WIDTH HEIGHT: the distinct colours of a part of the
# window (offsets into it, after eval of its geometry): a plasma thumbnail
# has thousands, a tree's names and icons some hundreds, an empty list a
# handful. wait_area_colours LEFT TOP WIDTH HEIGHT AT_LEAST AT_MOST waits up
# for a count in that range (in $count); status 1 when none came.
area_colours() {
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop "${3}x${4}+$((X + $1))+$((Y + $2))" +repage -format "%k" info:
}
area_colours_within() {
  count=$(area_colours "$1" "$2" "$3" "$4")
  [ "$count" -ge "$5" ] && [ "$count" -le "$6" ]
}
wait_area_colours() { holds area_colours_within "$@"; }

# wait_idle: waits until the program has used no more than 1 % of a core
# over 2 s, that is until its start-up work (the scan of the folder, the
# thumbnails, a delayed selection) is done. Clicks made before then may
# meet a list that the start-up still rearranges. The two seconds are the
# span the use is measured over, not a wait for something to happen.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
idle_ticks=$(getconf CLK_TCK)
idle_for_2s() {
  idle_before=$(cpu_ticks)
  sleep 2
  [ $(($(cpu_ticks) - idle_before)) -le $((idle_ticks * 2 / 100)) ]
}
# ticks_used_in SECONDS: the clock ticks of processor time the program
# used over SECONDS, the span its use is measured over.
ticks_used_in() {
  tu_before=$(cpu_ticks)
  sleep "$1"
  echo $(($(cpu_ticks) - tu_before))
}
wait_idle() {
  wait_until "the program to become idle after its start" idle_for_2s
}

# topic_row NAME: the middle of the navigator's row NAME in its tree
# (indented there, where the explorer's tiles draw their names 5 pixels
# in), from the text log ($texts, text_log); the tree's rows are drawn off
# screen first, their middle 255 pixels below the window's top (the
# default skin). topic_drawn NAME: whether that row is drawn.
topic_row() {
  awk -F'\t' -v t="$1" -v top="$Y" '$2 == t { split($3, r, ","); if (r[1] >= 40) y = top + 255 + int((r[2] + r[4]) / 2) }
    END { if (y == "") exit 1; print y }' "$texts"
}
topic_drawn() { topic_row "$1" >/dev/null; }
# rested: how often the program said that its topics came to rest (at the
# end of every slide of a navigator; the log needs LUMIRA_DEBUG=1).
rested() { grep -c "assistant panel: the topics came to rest" "$work/err" 2>/dev/null; }
# navigator_click X Y WHAT: a click at X, Y on WHAT, a title or button
# that sets the navigator's topics sliding, and the wait until they came
# to rest. Until then a topic's tree is drawn where it is going, not where
# its window stands: a click aimed at one of its rows met another topic's
# title sliding past. A slide still running when the next click starts
# another ends with it, in one rest: so each such click waits for its own.
rested_since_click() { [ "$(rested)" -gt "$nc_rests" ]; }
navigator_click() {
  [ -n "${LUMIRA_DEBUG:-}" ] || fail "navigator_click reads the program's log: the check must export LUMIRA_DEBUG=1"
  nc_rests=$(rested)
  point_and_click "$1" "$2"
  wait_until "the navigator's topics to come to rest after $3" rested_since_click
}

# others: the visible windows of the program other than its main window
# ($main); wait_other WHAT waits for one (in $other), wait_no_other WHAT
# for none.
# others: the program's visible windows besides the main one, without the
# veil that darkens the main window behind a dialog (it lies exactly over
# the main window).
# The waits ask it several times a second, so it starts no more processes
# than it must: a window's place is compared without its first line (the
# window's id), cut off by the shell.
others() {
  main_at=$(xdotool getwindowgeometry "${main:-}" 2>/dev/null)
  main_at=${main_at#*"$newline"}
  for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    [ "$w" != "${main:-}" ] || continue
    if [ -n "$main_at" ]; then
      w_at=$(xdotool getwindowgeometry "$w" 2>/dev/null)
      [ "${w_at#*"$newline"}" != "$main_at" ] || continue
    fi
    echo "$w"
  done
}
# tallest_other: the tallest of the program's other windows in $tallest (a
# menu, when a tooltip shows beside it).
tallest_other() {
  tallest=$(for w in $(others); do
    HEIGHT=0
    eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null)"
    echo "$HEIGHT $w"
  done | sort -n | tail -n 1 | cut -d' ' -f2)
}
other_shown() { other=$(others | head -n 1) && [ -n "$other" ]; }
wait_other() { wait_until "a $1 to appear" other_shown; }
# again_at_rest WHAT CONDITION ACTION...: does ACTION (a command and its
# arguments) until CONDITION (a command without arguments) holds, for an
# input the program may have lost (one that came while its start still
# rearranged the window, or while the window took the focus in). ACTION
# is done again only once the program rests, no processor time for two
# seconds, with CONDITION still false: while it is busy it may yet answer,
# and a second click or key could undo the first (close the menu it
# opened). WHAT says what is waited for.
again_at_rest() {
  ar_what=$1 ar_condition=$2
  shift 2
  ar_end=$(($(date +%s) + screen_wait))
  while :; do
    "$@"
    wait_until "$ar_what, or the program to rest without it" answered_or_rest "$ar_condition"
    "$ar_condition" && return 0
    [ "$(date +%s)" -lt "$ar_end" ] || fail "waited $screen_wait s for this, in vain: $ar_what"
  done
}
answered_or_rest() { "$1" || { idle_for_2s && ! "$1"; }; }
# click_until_menu X Y WHAT: clicks the screen at X, Y once the pointer is
# there, and again (again_at_rest) while no window of the program besides
# the main one shows; WHAT names what was clicked.
any_other() { [ -n "$(others)" ]; }
# point_and_click X Y [BUTTON]: the pointer to X, Y, and a click there (of
# BUTTON, else the left one) as it arrives, which the program takes where
# the pointer went. A row of a navigator's topic is clicked once its slide
# came to rest (navigator_click).
point_and_click() { xdotool mousemove "$1" "$2" click "${3:-1}"; }
# point_then_keys X Y KEY...: the pointer to X, Y (a menu's row, which it
# highlights), then the KEYs as it arrives: the program reads the move
# before them, so they start from that row.
point_then_keys() {
  ptk_x=$1 ptk_y=$2
  shift 2
  xdotool mousemove "$ptk_x" "$ptk_y" key --delay 150 "$@"
}
# point_and_click_in WINDOW X Y [BUTTON]: point_and_click at X, Y of
# WINDOW.
point_and_click_in() {
  eval "$(xdotool getwindowgeometry --shell "$1" | sed 's/^/PC_/')"
  point_and_click $((PC_X + $2)) $((PC_Y + $3)) "${4:-1}"
}
click_until_menu() { again_at_rest "$3 to open a menu" any_other point_and_click "$1" "$2"; }
# no_window_follows WHAT: shows that the last input brought up no window
# (a question, a message): File on the menu bar of the main window at $X,
# $Y opens its menu, which the program does only after it handled that
# input, and fails with WHAT when a window with a title (a menu has none)
# shows beside it; Escape then closes the menu.
# untitled_other [EXCEPT]: the first of the other windows without a title
# (but EXCEPT), in $untitled: an open menu, which has none (a tooltip
# beside it, from a tile the pointer crossed, is named by its tip).
untitled_other() {
  untitled=
  for w in $(others); do
    [ "$w" != "${1:-}" ] && [ -z "$(xdotool getwindowname "$w" 2>/dev/null)" ] && untitled=$w && return 0
  done
  return 1
}
# wait_menu WHAT: waits for the menu that WHAT opened; its window in $menu.
wait_menu() {
  wait_until "$1 to show its menu" untitled_other
  menu=$untitled
}
titled_other() {
  for w in $(others); do
    [ -n "$(xdotool getwindowname "$w" 2>/dev/null)" ] && return 0
  done
  return 1
}
no_window_follows() {
  click_until_menu $((X + 115)) $((Y + 10)) "File on the menu bar"
  if titled_other; then fail "$1"; fi
  xdotool key Escape
  wait_no_other "File menu"
}
# File > Options of the main window at $X, $Y: a click on File opens its
# menu, whose first item opens the options (their window in $options).
# The program may still be busy with its start: the click is repeated
# until the menu shows.
# options_tab NAME: once the text log ($texts) shows the options' tab NAME
# drawn, clicks it at its place in the tab row (its rectangle from the log;
# the row stands 8 pixels in from the sheet's edges). The sheet's geometry
# is left in OX, OY, OWIDTH, OHEIGHT.
options_tab_place() {
  ot_place=$(awk -F'\t' -v t="$ot_name" '$1 == "Options#12320" && $2 == t { split($3, r, ","); print r[1], r[3], r[2], r[4]; exit }' "$texts" 2>/dev/null)
  [ -n "$ot_place" ]
}
options_tab() {
  ot_name=$1
  wait_until "the options to draw their $1 tab" options_tab_place
  eval "$(xdotool getwindowgeometry --shell "$options" | sed 's/^/O/')"
  set -- $ot_place
  point_and_click $((OX + 8 + ($1 + $2) / 2)) $((OY + 8 + ($3 + $4) / 2))
}
open_options() {
  click_until_menu $((X + 115)) $((Y + 10)) "File on the menu bar"
  # Options stands above "Change skin" (the program installs two skins)
  # and "Exit", the last entry: Down then Up reaches the last entry.
  xdotool key --delay 150 Down Up Up Up Return
  wait_title_like 'Options*' "File > Options"
  options=$dialog
}
# open_menu LEFT WHAT: clicks the menu-bar button LEFT pixels into the main
# window at $X, $Y until its menu shows (the program may still be busy with
# its start).
open_menu() {
  click_until_menu $((X + $1)) $((Y + 10)) "$2 on the menu bar"
}
# titled_like PATTERN: one of the other windows whose title matches the
# shell PATTERN, in $dialog.
titled_like() {
  dialog=
  for w in $(others); do
    case "$(xdotool getwindowname "$w" 2>/dev/null)" in $1) dialog=$w ;; esac
  done
  [ -n "$dialog" ]
}
# titled TITLE: one titled exactly TITLE, in $named.
titled() {
  named=
  for w in $(others); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && named=$w
  done
  [ -n "$named" ]
}
# wait_named TITLE WHAT: waits for a window of the program titled TITLE (in
# $named).
wait_named() { wait_until "$2 to open a window \"$1\"" titled "$1"; }
# wait_title_like PATTERN WHAT: waits for a window whose title matches
# PATTERN (in $dialog), then for it to be drawn (more than a blank face's
# few colours).
wait_title_like() {
  wait_until "$2 to open a window \"$1\"" titled_like "$1"
  wait_drawn "$dialog" "the window \"$1\""
}
# wait_drawn WINDOW WHAT: waits until WINDOW shows more than a handful of
# colours, that is until its controls are painted.
# The window's geometry goes to D_X, D_Y, ...: the caller's X, Y, WIDTH and
# HEIGHT (the main window's, as a rule) stay.
drawn() {
  eval "$(xdotool getwindowgeometry --shell "$1" 2>/dev/null | sed 's/^/D_/')"
  [ -n "${D_WIDTH:-}" ] || return 1
  import -window root "$work/screen.png"
  [ "$(convert "$work/screen.png" -crop "${D_WIDTH}x${D_HEIGHT}+${D_X}+${D_Y}" +repage -format "%k" info:)" -ge 8 ]
}
wait_drawn() { wait_until "$2 to be drawn" drawn "$1"; }
no_other() { [ -z "$(others)" ]; }
wait_no_other() { wait_until "the $1 to leave the screen" no_other; }

# keyboard_mark, then wait_keyboard_back WHAT: after a window of the
# program closed (WHAT), waits until the display's trace says that the
# main window took the keyboard since the mark. Xvfb runs no window
# manager: between the closed window's end and the program's handing the
# keyboard back, no window has the X focus, and a key pressed then is
# lost in the X server.
keyboard_mark() { kb_mark=$(wc -l <"$work/err"); }
# log_after N: the program's log past its first N lines.
log_after() { tail -n +$(($1 + 1)) "$work/err" 2>/dev/null; }
keyboard_back() {
  log_after "$kb_mark" | grep -q "^lumira: display: gives the keyboard \(back \)\?to $(printf '%#x' "$main_hwnd") "
}
wait_keyboard_back() {
  # The main window is the first the program shows by its name (dialogs
  # may bear it too).
  main_hwnd=$(awk '/^lumira: display: shows 0x[0-9a-f]* "Lumira" / { print $4; exit }' "$work/err")
  [ -n "$main_hwnd" ] || fail "the display's trace names no main window"
  wait_until "the main window to take the keyboard back after the $1 closed" keyboard_back
}

# The video monitor while it is on screen (empty when it is not).
monitor_visible() { xdotool search --all --onlyvisible --pid "$pid" --name '^Slideshow monitor$' 2>/dev/null | head -n 1; }
monitor_shown() { monitor=$(monitor_visible) && [ -n "$monitor" ]; }
# wait_monitor WHAT: waits for the monitor (in $monitor, its geometry in X,
# Y, WIDTH and HEIGHT).
wait_monitor() {
  wait_until "$1 to show the video monitor" monitor_shown
  eval "$(xdotool getwindowgeometry --shell "$monitor")"
}

# copy_one_by_one FOLDER FILE...: copies each FILE into FOLDER, one every
# 30 ms, as a card reader or another program writes a batch: the pace is
# the arrival the check plays, not a wait for the program.
copy_one_by_one() {
  cob_folder=$1
  shift
  for cob_file in "$@"; do
    cp "$cob_file" "$cob_folder/" || return 1
    sleep 0.03
  done
}

# finish_program STEP: waits for the program to end after STEP; its exit
# status in $status.
finish_program() {
  holds gone "$pid" || fail "the program did not end within $screen_wait s after $1"
  wait "$pid"
  status=$?
  # A fault the program caught on the way may still end it with 0: its
  # report fails the check here, not at the next start's Crash Guard.
  new_crash_report && { tail -n 40 "$report"; engine_log; fail "the run ended by $1 left a crash report"; }
  return 0
}
# engine_log: the end of what the database engine logged in the test's
# home (its own reasons for ending a process, which the crash report
# cannot give).
engine_log() {
  find "$work" -name firebird.log 2>/dev/null | while read -r el_path; do
    echo "--- $el_path"
    tail -n 30 "$el_path"
  done
}
# run_begins: notes the crash reports as a run of the program begins
# (start_program does; a check that starts the program itself calls it
# first), so that finish_program looks only at what the run wrote. Nothing
# is written into $work, whose files some checks count.
crash_reports() { find "$work" -name Crash.log -printf '%p %T@ %s\n' 2>/dev/null | sort; }
run_begins() { crash_before=$(crash_reports); }
# new_crash_report: true when the run wrote a report; the one it wrote (not
# an older one beside it) in $report.
new_crash_report() {
  crash_now=$(crash_reports)
  [ "$crash_now" != "${crash_before:-}" ] || return 1
  report=$(printf '%s\n' "$crash_now" | while read -r cr_path cr_stamp cr_size; do
    printf '%s\n' "${crash_before:-}" | grep -qxF "$cr_path $cr_stamp $cr_size" || { echo "$cr_path"; break; }
  done)
  [ -n "$report" ]
}

# wait_logged TEXT: waits for the program's log to hold TEXT; status 1 when
# it did not within the bound, or at once when the program has ended.
logged() { grep -qF "$1" "$work/err" 2>/dev/null; }
logged_or_gone() { logged "$1" || gone "$pid"; }
wait_logged() {
  holds logged_or_gone "$1"
  logged "$1"
}
# log_mark: remembers how far the program's log is written; shown_since
# TITLE: after it, the display (under LUMIRA_DEBUG) said that it shows a
# new window titled TITLE ("" for one without a name: a menu, a dropped
# list). It says so once the window is on the screen, so the pointer's
# crossing into it comes before any key sent after this handshake.
log_mark() { log_marked=$(wc -l <"$work/err"); }
# said_since LINE: the program's log holds LINE after the mark.
said_since() { log_after "${log_marked:-0}" | grep -qxF "$1"; }
shown_since() {
  log_after "${log_marked:-0}" |
    awk -v t="\"$1\" " 'index($0, "lumira: display: shows ") == 1 && index($0, t) { found = 1 } END { exit !found }'
}

# end_by_sigterm: sends the program SIGTERM and fails unless it ends with
# exit 0.
end_by_sigterm() {
  kill -TERM "$pid"
  finish_program SIGTERM
  [ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
}

# no_crash_report WHAT: fails when a crash report lies in $work, naming
# WHAT left it, with the report's end.
no_crash_report() {
  report=$(find "$work" -name Crash.log 2>/dev/null | head -n 1)
  [ -z "$report" ] || { tail -n 40 "$report"; fail "$1 left a crash report"; }
}
# start_again_without_crash_guard: after the program ended, the run left
# no crash report, and the next start comes to its main window without
# the Crash Guard; SIGTERM then ends it with exit 0.
start_again_without_crash_guard() {
  no_crash_report "the run"
  start_program
  ! xdotool search --onlyvisible --name "^Crash Guard\$" >/dev/null 2>&1 || fail "the next start showed the Crash Guard"
  end_by_sigterm
}

# tiles [ROWS]: the tiles of the explorer's first row (or first ROWS rows,
# 140 pixels each), by their left edge, one "x width height y" line
# each: the framed pictures that stand out from the list's background ($X
# and $Y the window's place, $left the list's start). The first row starts
# 128 pixels below the window's top, under the photo tab.
row_top=128
tiles() {
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop "480x$((140 * ${1:-1}))+$((X + left + 3))+$((Y + row_top))" +repage "$work/row.png"
  background=$(convert "$work/row.png" -format '%[pixel:p{1,1}]' info:)
  convert "$work/row.png" -fill black -fuzz 10% -opaque "$background" -fill white +opaque black \
    -define connected-components:verbose=true -define connected-components:area-threshold=400 \
    -connected-components 8 null: |
    awk '/srgb\(255,255,255\)/ { split($2, g, /[x+]/); print g[3], g[1], g[2], g[4] }' | sort -n
}

# open_tile X WIDTH HEIGHT Y: double-clicks the middle of that tile (a line
# of tiles).
open_tile() {
  xdotool mousemove $((X + left + 3 + $1 + $2 / 2)) $((Y + row_top + $4 + $3 / 2)) click --repeat 2 --delay 80 1
}

# play_first_tile: once the program is idle, double-clicks the explorer's
# first tile (a song, with song_home's disk driver) and waits until it
# plays and the driver has opened its device, whose format it gives in
# $rate, $channels, $encoding ("signed-integer"), $bits, $endian and
# $frame_bytes. Needs main-layout.sh.
play_first_tile() {
  wait_idle
  eval "$(xdotool getwindowgeometry --shell "$window")"
  main_layout
  wait_tiles 1 '$2 >= 20 && $3 >= 20'
  open_tile $(tiles | sed -n 1p)
  wait_logged "main window: plays " || fail "the double-click played nothing"
  # The device opens when the first sound plays.
  wait_logged "sound output: the disk driver opened a device: " || fail "the disk driver opened no device"
  pf_format=$(sed -n 's/.*the disk driver opened a device: \([0-9]*\) Hz, \([0-9]*\) channels, \([a-z]*\) \([0-9]*\)-bit \([a-z]*\)-endian.*/\1 \2 \3 \4 \5/p' "$work/err" | head -n 1)
  set -- $pf_format
  [ $# -eq 5 ] || fail "the device's format was not logged whole ($pf_format)"
  rate=$1 channels=$2 encoding=$3-integer bits=$4 endian=$5
  frame_bytes=$((channels * bits / 8))
}

# crop_preview [FROM]: the picture view's preview, the black rows of the
# list area's left margin between the tool bar above and the strip below
# ($left the list's start), cropped from a new screenshot into
# $work/preview.png; its first and last rows on the screen in $preview_top
# and $preview_bottom. The rows are looked for from FROM pixels below the
# window's top (40 unless given). Fails while there is none.
preview_rows() {
  convert "$work/screen.png" -crop "1x$((HEIGHT - foot - $1))+$((X + left + 8))+$((Y + $1))" +repage -depth 8 txt:- |
    awk -F'[,:]' '/^[0-9]/ && /#000000/ { print $2 }'
}
crop_preview() {
  from=${1:-40}
  import -window root "$work/screen.png" 2>/dev/null
  rows=$(preview_rows "$from")
  [ -n "$rows" ] || return 1
  preview_top=$(($(echo "$rows" | head -n 1) + Y + from))
  preview_bottom=$(($(echo "$rows" | tail -n 1) + Y + from))
  [ $((preview_bottom - preview_top)) -gt 200 ] || return 1
  convert "$work/screen.png" -crop "$((WIDTH - left - 24))x$((preview_bottom - preview_top + 1))+$((X + left + 3))+$preview_top" \
    +repage "$work/preview.png" 2>/dev/null
}

# wait_preview WHAT: waits until crop_preview finds the preview holding a
# picture (WHAT names it in the failure).
wait_preview() { wait_until "the preview to show $1" crop_preview; }

# fullscreen_view: waits for the program's full-screen window, into $view
# (empty when none came).
fullscreen_shown() {
  view=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Fullscreen$' 2>/dev/null | head -n 1)
  [ -n "$view" ]
}
fullscreen_view() { holds fullscreen_shown; }

# The full-screen view's tool bars, by the program's log (LUMIRA_DEBUG):
# it says when they (and the console with them) have come whole and when
# they have left. bars_are stand|left: the last it said; bars_away_then_back
# X Y WHAT: rests the mouse on the picture's middle (at $bars_rest_x,
# $bars_rest_y) until they have left, then at X, Y on an edge until they
# have come back whole; from then on the mouse at the edge keeps them.
bars_said() { grep -c "full screen: the tool bars $1" "$work/err"; }
bars_last() { grep -o "full screen: the tool bars \(stand\|left\)" "$work/err" | tail -n 1 | awk '{ print $NF }'; }
bars_are() { [ "$(bars_last)" = "$1" ]; }
bars_came_again() { [ "$(bars_said stand)" -gt "$bars_stood" ] && bars_are stand; }
bars_away_then_back() {
  xdotool mousemove --sync "$bars_rest_x" "$bars_rest_y"
  wait_until "the bars to leave while the mouse rests on the picture" bars_are left
  bars_stood=$(bars_said stand)
  xdotool mousemove --sync "$1" "$2"
  wait_until "$3 to bring the bars" bars_came_again
}

# wait_fullscreen_gone WHAT: waits until the program's full-screen window
# is gone after WHAT.
fullscreen_gone() { ! fullscreen_shown; }
wait_fullscreen_gone() { wait_until "$1 to leave full screen" fullscreen_gone; }

# start_slides_by_key: the slideshow key (B in the checks' shortcuts) and
# the wait until the program says the slideshow started (the log needs
# LUMIRA_DEBUG=1), so that the next key meets the running slideshow.
start_slides_by_key() {
  [ -n "${LUMIRA_DEBUG:-}" ] || fail "start_slides_by_key reads the program's log: the check must export LUMIRA_DEBUG=1"
  sk_started=$(slides_started)
  xdotool key b
  wait_until "the slideshow key to start the slideshow" slides_started_since
}
slides_started() { grep -c "Slideshow: starts over list" "$work/err" 2>/dev/null; }
slides_started_since() { [ "$(slides_started)" -gt "${sk_started:-0}" ]; }

# show_monitor: the monitor key (V) shows the video monitor, drawn: its
# window in $monitor, its place in $mx, $my, its size in $WIDTH, $HEIGHT.
show_monitor() {
  xdotool key v
  wait_until "the monitor key to show the video monitor" monitor_shown
  wait_drawn "$monitor" "the video monitor"
  eval "$(xdotool getwindowgeometry --shell "$monitor")"
  mx=$X my=$Y
}

# fullscreen_first_photo PHOTO TILES: starts the program on
# $work/photos/PHOTO.jpg, waits for TILES thumbnails, opens the first, waits
# for the preview and double-clicks it into the full-screen view ($view).
# The main window's place is in $main_x, $main_y, $main_width,
# $main_height.
fullscreen_first_photo() {
  start_program -x "$work/photos/$1.jpg"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  main_x=$X main_y=$Y main_width=$WIDTH main_height=$HEIGHT
  wait_idle
  left=270
  wait_tiles "$2" '$2 >= 60 && $3 >= 60'
  open_tile $(tiles | sed -n 1p)
  wait_preview "$1"
  xdotool mousemove $((main_x + left + (main_width - left) / 2)) $(((preview_top + preview_bottom) / 2)) \
    click --repeat 2 --delay 80 1
  fullscreen_view || fail "no full-screen window came after the double-click on the picture"
}

# wait_tiles COUNT CONDITION: waits until COUNT tiles of the first row
# meet the awk condition on their fields (x, width, height, y).
tiles_met() { [ "$(tiles | awk "$2" | wc -l)" -ge "$1" ]; }
wait_tiles() {
  holds tiles_met "$1" "$2" || fail "the thumbnails did not appear within $screen_wait s (tiles: $(tiles | tr '\n' ';'))"
}

# quit: ends the program with SIGTERM, which must end it cleanly, and the
# database's background program after it.
quit() {
  kill -TERM "$pid"
  finish_program SIGTERM
  [ "$status" -eq 0 ] || fail "SIGTERM ended the program with $status"
  stop_background_programs
}

# drag X1 Y1 X2 Y2: the left button held from one point to the other, the
# pointer moved there in twelve steps.
drag() {
  xdotool mousemove "$1" "$2" sleep 0.3 mousedown 1
  steps=12
  s=1
  while [ $s -le $steps ]; do
    xdotool mousemove $(($1 + ($3 - $1) * s / steps)) $(($2 + ($4 - $2) * s / steps)) sleep 0.1
    s=$((s + 1))
  done
  xdotool sleep 0.5 mouseup 1
}
