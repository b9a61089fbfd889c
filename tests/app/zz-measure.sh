#!/bin/sh
set -u
program="$1"
. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb xdotool import python3 -- "$@"
program_home big
python3 - "$work/big" <<'PY' || fail "the folder was not made"
import os, sys
for i in range(100000):
    open(os.path.join(sys.argv[1], "IMG_%06d.jpg" % i), "w").close()
PY
t0=$(date +%s.%N)
start_program -x "$work/big/IMG_000000.jpg"
t1=$(date +%s.%N)
echo "window after $(echo "$t1 - $t0" | bc) s"
gdb -p "$pid" -batch -ex "thread apply 1 bt 40" > /tmp/folders-m/bt0.txt 2>&1
kill -TERM "$pid"
t2=$(date +%s.%N)
sleep 4
gdb -p "$pid" -batch -ex "thread apply all bt 40" > /tmp/folders-m/bt1.txt 2>&1
sleep 6
gdb -p "$pid" -batch -ex "thread apply all bt 40" > /tmp/folders-m/bt2.txt 2>&1
finish_program SIGTERM
t3=$(date +%s.%N)
echo "SIGTERM to end $(echo "$t3 - $t2" | bc) s, status $status"
