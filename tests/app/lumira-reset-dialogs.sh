#!/bin/sh
# --resetdialogs on a virtual X server, handed to a running program and run
# alone: a question answered with "Don't show this message again" (the
# offer to restore the file types another program took over, asked a few
# seconds after the first paint) stays away at the next start and comes
# back after either. Exits 77 (skipped) when the virtual server or the
# tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb crudini timeout xdotool import convert -- "$@"

program_home photos
convert -size 320x240 plasma:fractal "$work/photos/p1.jpg"
settings="$XDG_DATA_HOME/lumira/common/Tavik/C_app/lumira.ini"
answers="$XDG_DATA_HOME/lumira/common/Tavik/C_app/UserData/lumira.ini"
restore_question=62204

# The program's log says when its delayed check of the file types is done
# (after any question it asked was answered).
export LUMIRA_DEBUG=1
checked="main window: the file types were checked"
# question: the box of the restore question, at once (in $box).
question() {
  box=
  for w in $(others); do
    eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null)" || continue
    [ "$WIDTH" -lt 700 ] && [ "$(xdotool getwindowname "$w" 2>/dev/null)" = Lumira ] && box=$w
  done
  [ -n "$box" ]
}
wait_question() { wait_until "$1" question; }
# answer_no_for_good: ticks the box's "Don't show this message again" and
# answers No (the places within the box at $X, $Y) once the box is drawn;
# the tick is seen on the box before No is pressed.
box_changed() { [ "$(area_colours 0 0 "$WIDTH" "$HEIGHT")" != "$unticked" ]; }
box_gone() { ! xdotool getwindowname "$box" >/dev/null 2>&1; }
answer_no_for_good() {
  wait_drawn "$box" "the question"
  eval "$(xdotool getwindowgeometry --shell "$box")"
  xdotool mousemove --sync $((X + 34)) $((Y + 64))
  unticked=$(area_colours 0 0 "$WIDTH" "$HEIGHT")
  xdotool click 1
  wait_until "the tick of \"Don't show this message again\" to show" box_changed
  xdotool mousemove --sync $((X + 478)) $((Y + 99)) click 1
  wait_until "the question to close after No" box_gone
}
# The answer kept in the user's settings ("id,answer" pairs).
remembered() { crudini --get "$answers" IDsForNotToShowAgain Set1 2>/dev/null | grep -Eq "(^|,)$restore_question,7(,|\$)"; }

# The program registers its file types; a first run with the user's
# agreement notes them as its own; then another program takes JPEG photos.
timeout 60 "$program" --register >"$work/out" 2>&1 || fail "--register ended with $?"
crudini --set "$settings" FirstStart DesktopRegistrationAgreed 1
start_program -x "$work/photos/p1.jpg"
main=$window
# The check runs some seconds after the first paint, later on a busy
# machine.
wait_logged "$checked" || fail "the first run did not check the file types"
end_by_sigterm
crudini --get "$settings" FILETYPE Lumira.1.jpg >/dev/null 2>&1 || fail "the first run did not note the JPEG type as its own"
crudini --set "$XDG_CONFIG_HOME/mimeapps.list" "Default Applications" image/jpeg "other.desktop;"

start_program -x "$work/photos/p1.jpg"
main=$window
wait_question "a question offering to restore the file types"
answer_no_for_good
end_by_sigterm
remembered || fail "the answer was not remembered"

# Remembered: no question. A later start with --resetdialogs is handed to
# the running program, which forgets the answers.
start_program -x "$work/photos/p1.jpg"
main=$window
wait_logged "$checked" || fail "the program did not check the file types"
logged "$checked; a question was asked" && fail "a remembered question was asked again"
question && fail "a remembered question was asked again"
timeout "$screen_wait" "$program" --resetdialogs >"$work/later.out" 2>&1 || fail "a later start with --resetdialogs ended with $?"
forgotten() { ! remembered; }
wait_until "the running program to forget the answer after --resetdialogs" forgotten
end_by_sigterm
remembered && fail "the answer came back at the end of the run"

start_program -x "$work/photos/p1.jpg"
main=$window
wait_question "the question to come back after --resetdialogs handed to the running program"
answer_no_for_good
end_by_sigterm
remembered || fail "the second answer was not remembered"

# Without a running program --resetdialogs does the work itself and ends.
timeout "$screen_wait" "$program" --resetdialogs >"$work/out" 2>&1 || fail "--resetdialogs alone ended with $?"
remembered && fail "--resetdialogs alone kept the answer"
start_program -x "$work/photos/p1.jpg"
main=$window
wait_question "the question to come back after --resetdialogs alone"
end_by_sigterm

echo "--resetdialogs brings answered questions back, here and in the running program"
exit 0
