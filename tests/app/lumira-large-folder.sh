#!/bin/sh
# The program's explorer on a folder of 100,000 files, on a virtual X
# server: started with one of them, its main window appears (every file's
# absent side file was looked up by reading the whole folder again, so it
# never did), and SIGTERM while the list fills ends it with exit 0
# (emptying the list walked all its rows again for each row; the listing
# of the sub-folders, the records' listing and the folder watch's each
# read the whole folder before the program could end). Exits 77 (skipped) when the
# virtual server or the tools are missing.
set -u
program="$1"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb xdotool import python3 -- "$@"

program_home big
# Empty files do: what is measured is the folder's size, not decoding.
python3 - "$work/big" <<'PY' || fail "the folder was not made"
import os, sys
for i in range(100000):
    open(os.path.join(sys.argv[1], "IMG_%05d.jpg" % i), "w").close()
PY

start_program -x "$work/big/IMG_00000.jpg"
end_by_sigterm
