#!/bin/sh
# Every benchmark folder is part of the build: a folder the build never
# reads loses its rows from scripts/bench without a word. A folder the
# build read has its CMakeFiles in the build tree.
# Usage: bench-folders-test.sh <source dir> <build dir>
set -u
source_dir="$1"
build_dir="$2"
[ -d "$build_dir/bench" ] || { echo "skipped: the benchmarks are not part of this build"; exit 77; }
missing=0
for list in $(cd "$source_dir" && find bench -mindepth 2 -name CMakeLists.txt | sort); do
  folder=$(dirname "$list")
  if [ ! -d "$build_dir/$folder/CMakeFiles" ]; then
    echo "FAILED: $folder is never built"
    missing=1
  fi
done
exit $missing
