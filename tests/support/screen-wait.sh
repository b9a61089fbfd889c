# The waits of the checks on a virtual X server, the one home of their
# polling: each wait ends as soon as its condition holds, so an idle machine
# waits no longer than the program takes, and gives up after one bound for
# all of them, LUMIRA_SCREEN_WAIT seconds (120 unless set). The bound is
# generous because it only costs time when a check fails: a machine under
# twice its processors' load once took more than 30 s to open a window. The
# sourcing script defines fail TEXT.

screen_wait=${LUMIRA_SCREEN_WAIT:-120}

# holds_within SECONDS COMMAND [ARGUMENT...]: runs COMMAND every 0.1 s
# until it succeeds (status 0) or SECONDS of the clock have passed (status
# 1, after one last try). The clock, not a count of tries, bounds it: on a
# loaded machine each try itself takes a while. After the first two
# seconds it tries every 0.3 s: a try takes screenshots and compares them,
# and on a machine of two processors the tries of a long wait took the
# processor time the program under test was waiting for.
holds_within() {
  # Local: a condition may wait itself.
  local hw_now hw_end hw_brisk
  hw_now=$(date +%s)
  hw_end=$((hw_now + $1))
  hw_brisk=$((hw_now + 2))
  shift
  while :; do
    "$@" && return 0
    hw_now=$(date +%s)
    [ "$hw_now" -lt "$hw_end" ] || break
    if [ "$hw_now" -lt "$hw_brisk" ]; then sleep 0.1; else sleep 0.3; fi
  done
  "$@"
}

# holds COMMAND [ARGUMENT...]: holds_within the bound.
holds() { holds_within "$screen_wait" "$@"; }

# wait_until WHAT COMMAND [ARGUMENT...]: holds, or fails saying that WHAT
# did not come within the bound ("the equaliser opened"). A condition may
# leave what it saw last in wait_seen ("it holds 1499"): a failed wait
# names that too, which tells a slow program from one that stopped.
wait_until() {
  local wu_what
  wu_what=$1
  shift
  wait_seen=
  holds "$@" || fail "waited $screen_wait s for this, in vain: $wu_what${wait_seen:+ ($wait_seen)}"
}

# old_bound_dropped ARGUMENT: true when ARGUMENT is a number, a bound that
# scripts written before the one bound still give first (their callers
# shift it off).
old_bound_dropped() { case "${1:-}" in '' | *[!0-9]*) return 1 ;; esac; }

# after_double_click_time: lets the double-click time of the program
# under test (half a second, counted by the display's time stamps of the
# presses) pass, so that the next press starts a click of its own instead
# of pairing with the last one: a span of real time that the program
# counts, not a wait for it to do something.
after_double_click_time() { sleep 1; }

# program_counts SECONDS: lets SECONDS pass that the program counts by its
# own clock (a slideshow's slides), so that a check can show that nothing
# came of them: a span of real time the check must give, not a wait for the
# program to do something. The check follows it with a handshake.
program_counts() { sleep "$1"; }

# gone PID: the process has ended (for holds and wait_until).
gone() { ! kill -0 "$1" 2>/dev/null; }

# keep_screen NAME: copies the whole screen into the folder that outlives
# the test (LUMIRA_SCREEN_KEEP, else screen-failures in the test's working
# folder, which is its build folder), as NAME-<process>.png, and says where.
# A failure calls it, so that its last screenshot stays beside its output.
keep_screen() {
  command -v import >/dev/null 2>&1 && [ -n "${DISPLAY:-}" ] || return 0
  ks_folder=${LUMIRA_SCREEN_KEEP:-$PWD/screen-failures}
  mkdir -p "$ks_folder" 2>/dev/null || return 0
  ks_file="$ks_folder/$1-$$.png"
  import -window root "$ks_file" 2>/dev/null && echo "--- the screen at the failure: $ks_file"
}

# keep_picture FILE NAME: copies a picture the check compared into the same
# folder, as NAME-<process>.png, and says where: a failed comparison keeps
# both sides of it.
keep_picture() {
  [ -f "$1" ] || return 0
  kp_folder=${LUMIRA_SCREEN_KEEP:-$PWD/screen-failures}
  mkdir -p "$kp_folder" 2>/dev/null || return 0
  cp "$1" "$kp_folder/$2-$$.png" 2>/dev/null && echo "--- $2: $kp_folder/$2-$$.png"
}
