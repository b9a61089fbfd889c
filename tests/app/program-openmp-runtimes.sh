#!/bin/sh
# The program's libraries, as the loader resolves them, hold at most one
# OpenMP runtime (GCC's libgomp, LLVM's libomp or Intel's libiomp): two in
# one process are not supported, and LibRaw's decoder hung at exit with
# both. Exits 77 (skipped) without ldd.
set -u
command -v ldd >/dev/null 2>&1 || { echo "skipped: ldd is not installed"; exit 77; }
runtimes=$(ldd "$1" | awk '$1 ~ /^lib(gomp|omp|iomp5)\.so/ { print $1 }' | sort -u)
count=$(printf '%s' "$runtimes" | grep -c . || true)
[ "$count" -le 1 ] || { echo "FAILED: $1 loads $count OpenMP runtimes: $(echo $runtimes)"; exit 1; }
echo "one OpenMP runtime at most: ${runtimes:-none}"
exit 0
