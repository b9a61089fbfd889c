# Shell functions for the program's tests on a virtual X server, sourced by
# them once $program, $work and a fail() that reports and exits are set.

# start_program SECONDS [arguments...]: starts the program in the
# background and waits up to SECONDS for its main window (the splash before
# it is smaller). Its process in $pid, the window in $window, which gets the
# input focus: there is no window manager to give it, and keys go to the
# window that has it.
start_program() {
  limit=$(($1 * 10))
  shift
  "$program" "$@" >"$work/out" 2>"$work/err" &
  pid=$!
  window=
  i=0
  while [ -z "$window" ] && [ $i -lt $limit ] && kill -0 "$pid" 2>/dev/null; do
    for candidate in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
      eval "$(xdotool getwindowgeometry --shell "$candidate")"
      [ "$WIDTH" -ge 600 ] && window=$candidate
    done
    [ -n "$window" ] || { sleep 0.1; i=$((i + 1)); }
  done
  [ -n "$window" ] || fail "no main window of the program appeared within $((limit / 10)) s"
  xdotool windowfocus --sync "$window" 2>/dev/null || true
}

# finish_program STEP: waits up to 60 s for the program to end after STEP;
# its exit status in $status.
finish_program() {
  i=0
  while kill -0 "$pid" 2>/dev/null && [ $i -lt 600 ]; do sleep 0.1; i=$((i + 1)); done
  kill -0 "$pid" 2>/dev/null && { kill -9 "$pid"; fail "the program did not end within 60 s after $1"; }
  wait "$pid"
  status=$?
}
