#!/bin/sh
# The waits of the screen checks and their virtual X server: a wait ends
# as soon as its condition holds and fails after the one bound naming what
# it waited for; a failure keeps the screen in a file; a server that cannot
# start skips the check, but fails it in CI.
set -u
support="$(cd "$(dirname "$0")" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

# A condition that comes true later ends the wait then, far inside the bound.
cat >"$work/soon.sh" <<EOF
. "$support/screen-wait.sh"
fail() { echo "FAILED: \$*"; exit 1; }
( sleep 0.3; touch "$work/flag" ) &
file_there() { [ -e "$work/flag" ]; }
wait_until "the flag" file_there
echo ok
EOF
start=$(date +%s)
out=$(LUMIRA_SCREEN_WAIT=60 sh "$work/soon.sh") || fail "a wait whose condition came true failed: $out"
[ "$out" = ok ] || fail "a wait whose condition came true said: $out"
[ $(($(date +%s) - start)) -lt 10 ] || fail "a wait went on after its condition held"

# A condition that never holds fails after the bound, naming what it waited for.
cat >"$work/never.sh" <<EOF
. "$support/screen-wait.sh"
fail() { echo "FAILED: \$*"; exit 1; }
wait_until "the bars to show" false
echo "passed"
EOF
start=$(date +%s)
out=$(LUMIRA_SCREEN_WAIT=1 sh "$work/never.sh")
status=$?
took=$(($(date +%s) - start))
[ "$status" -eq 1 ] || fail "a wait that never held ended with $status: $out"
[ "$out" = "FAILED: waited 1 s for this, in vain: the bars to show" ] || fail "a failed wait said: $out"
[ "$took" -ge 1 ] && [ "$took" -lt 10 ] || fail "a wait of 1 s took $took s"

# What the condition saw last goes into the failure.
out=$(LUMIRA_SCREEN_WAIT=0 sh -c ". '$support/screen-wait.sh'; fail() { echo \"FAILED: \$*\"; exit 1; }
  partly() { wait_seen=\"3 of 5\"; false; }; wait_until 'the five rows' partly")
[ "$out" = "FAILED: waited 0 s for this, in vain: the five rows (3 of 5)" ] || fail "a failed wait with a last sight said: $out"

# holds_within says no without failing, and the bound defaults to 120 s.
out=$(sh -c ". '$support/screen-wait.sh'; holds_within 0 false && echo held || echo not; echo \$screen_wait")
[ "$out" = "not
120" ] || fail "holds_within 0 false and the default bound gave: $out"

# A number that scripts of old give first as their bound is told from a
# first argument that is text.
out=$(sh -c ". '$support/screen-wait.sh'; for a in 20 'the bar' '' 2x; do old_bound_dropped \"\$a\" && echo yes || echo no; done" | tr '\n' ' ')
[ "$out" = "yes no no no " ] || fail "old bounds told as: $out"

# The server: Xvfb refuses an unknown option and ends; a missing Xvfb is
# one missing from the PATH. Each case: CI, the server, the status wanted.
command -v Xvfb >/dev/null 2>&1 || { echo "skipped: Xvfb is not installed"; exit 77; }
mkdir "$work/bin"
for tool in sh mktemp cat rm head kill dirname date sleep; do ln -s "$(command -v "$tool")" "$work/bin/$tool"; done
while read -r ci server wanted; do
  [ "$ci" = - ] && ci=
  path=$PATH
  [ "$server" = missing ] && path=$work/bin
  out=$(env PATH="$path" CI="$ci" LUMIRA_SCREEN_WAIT=20 "$(command -v sh)" "$support/with-xvfb.sh" "-no-such-option" true 2>&1)
  status=$?
  [ "$status" -eq "$wanted" ] || fail "with CI='$ci' and the server $server, with-xvfb.sh ended with $status, not $wanted: $out"
done <<EOF
- refuses 77
1 refuses 1
- missing 77
1 missing 1
EOF
out=$(CI=1 sh "$support/with-xvfb.sh" "-screen 0 64x48x24 -nolisten tcp" sh -c 'echo "on $DISPLAY"')
case "$out" in "on :"*) ;; *) fail "a server that started did not run the command: $out" ;; esac

# A run that leaves a crash report fails when it ends, even with exit 0;
# a report from before the run does not count.
cat >"$work/run.sh" <<EOF
. "$support/program-window.sh"
fail() { echo "FAILED: \$*"; exit 1; }
work="$work/check"
mkdir -p "\$work/home"
echo "an earlier fault" >"\$work/home/Crash.log"
run_begins
sh -c "\$1" sh "\$work/home/Crash.log" &
pid=\$!
finish_program SIGTERM
echo "ended with \$status"
EOF
# program-window.sh finds its neighbours from the check's own place.
as_check() { sh -c ". '$work/run.sh'" "$support/../app/crash-report-case" "$@"; }
out=$(as_check 'exit 0') || fail "a run that left no new crash report failed: $out"
[ "$out" = "ended with 0" ] || fail "a run without a new crash report said: $out"
out=$(as_check 'echo "Error code=0xc0000005 (ACCESS_VIOLATION)" >>"$1"')
case "$out" in
  *"FAILED: the run ended by SIGTERM left a crash report"*) ;;
  *) fail "a run that left a crash report did not fail: $out" ;;
esac
case "$out" in *ACCESS_VIOLATION*) ;; *) fail "the failure did not show the report: $out" ;; esac

# A failure's screenshot stays in the folder named by LUMIRA_SCREEN_KEEP.
if command -v import >/dev/null 2>&1; then
  out=$(LUMIRA_SCREEN_KEEP="$work/kept" sh "$support/with-xvfb.sh" "-screen 0 64x48x24 -nolisten tcp" \
    sh -c ". '$support/screen-wait.sh'; keep_screen check")
  kept=$(ls "$work/kept" 2>/dev/null)
  case "$kept" in check-*.png) ;; *) fail "no screenshot kept (folder: '$kept'; output: $out)" ;; esac
  case "$out" in *"$work/kept/$kept"*) ;; *) fail "the failure did not say where its screenshot is: $out" ;; esac
  [ "$(identify -format '%wx%h' "$work/kept/$kept")" = 64x48 ] || fail "the kept screenshot is not of the whole screen"
fi
# A compared picture is kept beside it; a picture never taken, nowhere.
printf 'P1 1 1 0\n' >"$work/seen.pbm"
out=$(LUMIRA_SCREEN_KEEP="$work/pictures" sh -c ". '$support/screen-wait.sh'; keep_picture '$work/seen.pbm' before; \
  keep_picture '$work/never.png' after")
kept=$(ls "$work/pictures" 2>/dev/null)
case "$kept" in
  before-*.png) ;;
  *) fail "the compared picture was not kept, or one never taken was (folder: '$kept')" ;;
esac
case "$out" in *"before: $work/pictures/$kept"*) ;; *) fail "keeping a picture did not say where: $out" ;; esac
echo "waits end when their condition holds and fail after the bound saying what they waited for;" \
  "a run that leaves a crash report fails; a failure keeps the screen and the pictures it compared;" \
  "a server that cannot start fails the check in CI"
exit 0
