#!/bin/sh
# The Help menu's dialogs on a virtual X server: the system monitor opens
# from the menu bar, draws its texts and buttons and closes with Return; the run-time parameter window
# opens beside the main window and Escape hides it; F1 hands the Help
# folder's page to the desktop's browser; Alt+F4 then closes the
# program. A second argument keeps the screenshot of the monitor, a third
# the one of the run-time parameter window.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"
shot="${2:-}"
parameters_shot="${3:-}"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb timeout xdotool import convert compare -- "$@"

program_home home/.config/Lumira
# The browser: what the program hands it is noted.
mkdir -p "$work/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s/opened"\n' "$work" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"
start_program
main=$window
eval "$(xdotool getwindowgeometry --shell "$main")"
mainX=$X
mainY=$Y

others() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -v "^$main\$"; }
# wait_named NAME: the visible window of that title, in $found.
named_found() {
  found=
  for w in $(others); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && found=$w
  done
  [ -n "$found" ]
}
wait_named() { holds named_found "$1" || fail "no window \"$1\" appeared"; }
shown() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -q "^$1\$"; }
not_shown() { ! shown "$1"; }
# close_with KEY WINDOW NAME: focuses the window and presses the key until
# the window goes. A loaded machine may hand the key over before the focus
# arrived, so the key is pressed again, four times at most, 3 s apart.
close_with() {
  tries=0
  while shown "$2"; do
    tries=$((tries + 1))
    [ $tries -le 4 ] || fail "the $3 stayed on screen"
    xdotool windowfocus --sync "$2" 2>/dev/null || true
    xdotool key "$1"
    holds_within 3 not_shown "$2"
  done
}
# Opens the Help menu of the bar (the bar lies 90 pixels into the window,
# its Help button 242 to 292 pixels into the bar) and picks an item with
# the keys given once the menu has drawn its items (its loop then takes
# the keys): the menu starts with nothing lit, Up lights its next-to-last
# item.
popup_came() {
  popup=$(for w in $(others); do echo "$before" | grep -qx "$w" || echo "$w"; done | grep -v '^$' | head -n 1)
  [ -n "$popup" ]
}
popup_drawn() {
  eval "$(xdotool getwindowgeometry --shell "$popup")"
  import -window root "$work/screen.png"
  [ "$(convert "$work/screen.png" -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage -format "%k" info:)" -ge 3 ]
}
help_menu() {
  before=$(others | sort)
  hm_end=$(($(date +%s) + screen_wait))
  # A click while the window is still busy (its start, a dialog just
  # closed) may go unanswered: click once more after 10 s.
  until xdotool mousemove $((mainX + 90 + 267)) $((mainY + 10)) click 1 && holds_within 10 popup_came; do
    [ "$(date +%s)" -lt "$hm_end" ] || fail "the Help menu did not open"
  done
  holds popup_drawn || fail "the Help menu never drew its items"
  xdotool key "$@"
}

# ---- the system monitor: "System monitor" stands above "Runtime
# parameters...", "CD-R drive info..." and "Disc info...", the last item.
help_menu Up Up Up Return
# The screen as the menu was drawn, before the monitor opened.
cp "$work/screen.png" "$work/before.png"
wait_named "System monitor"
monitor=$found
# Its lower half holds the machine's description and the buttons: drawn,
# it has the colours of text and frames, not only the background's, and
# it no longer shows the main window that was there before. (A translucent
# shade over the main window used to be composed after every control, so
# the controls came one by one, or never while the monitor's refresh kept
# them waiting.)
eval "$(xdotool getwindowgeometry --shell "$monitor")"
lower="${WIDTH}x$((HEIGHT / 2))+$X+$((Y + HEIGHT / 2))"
convert "$work/before.png" -crop "$lower" +repage "$work/before-lower.png"
lower_drawn() {
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop "$lower" +repage "$work/lower.png"
  colours=$(convert "$work/lower.png" -format "%k" info:)
  changed=$(compare -metric AE "$work/before-lower.png" "$work/lower.png" null: 2>&1 | cut -d' ' -f1)
  [ "$colours" -ge 10 ] && [ "${changed%.*}" -ge $((WIDTH * HEIGHT / 8)) ]
}
holds lower_drawn || fail "the system monitor did not draw its description and buttons"
[ -n "$shot" ] && convert "$work/screen.png" -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$shot"
close_with Return "$monitor" "system monitor"

# ---- the run-time parameters: one down from there.
xdotool windowfocus --sync "$main" 2>/dev/null || true
help_menu Up Up Return
wait_named "Runtime Parameter Editing"
parameters=$found
# Drawn, it shows its labels, the list, the value field and "Refresh".
eval "$(xdotool getwindowgeometry --shell "$parameters")"
parameters_drawn() {
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$work/parameters.png"
  [ "$(convert "$work/parameters.png" -format "%k" info:)" -ge 10 ]
}
holds parameters_drawn || fail "the run-time parameter window did not draw its controls"
[ -n "$parameters_shot" ] && cp "$work/parameters.png" "$parameters_shot"
close_with Escape "$parameters" "run-time parameter window"

# ---- Help topics (F1): the Help folder's page in the browser.
xdotool windowfocus --sync "$main" 2>/dev/null || true
xdotool key F1
help_page_opened() { grep -q '/Help/.*\.htm$' "$work/opened" 2>/dev/null; }
holds help_page_opened || fail "F1 opened no help page in the browser ($(cat "$work/opened" 2>/dev/null))"
[ -f "$(grep '/Help/' "$work/opened" | head -n 1)" ] || fail "the help page handed to the browser does not exist"

xdotool windowfocus --sync "$main" 2>/dev/null || true
xdotool key alt+F4
finish_program "Alt+F4"
[ "$status" -eq 0 ] || fail "Alt+F4 ended the program with $status"
echo "the system monitor and the run-time parameters open from the Help menu"
exit 0
