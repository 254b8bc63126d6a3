#!/bin/sh
# Searches a generated 100 MB document (about 2 million lines of about 50
# bytes) to its end for a text it does not hold, and sets the time against
# `LC_ALL=C grep -c -i -F` on the same cached file, run side by side.
#
#   bench/viewer_search.sh          (BUILD=dir DATA=dir RUNS=n TEXT=t to change)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build-bench}
data=${DATA:-${TMPDIR:-/tmp}/tavrin-bench}
runs=${RUNS:-21}
text=${TEXT:-Kalmoor-Signatur}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVRIN_BENCH=ON \
  -DTAVRIN_TESTS=OFF >/dev/null
cmake --build "$build" --target bench_viewer_load bench_viewer_search >/dev/null

mkdir -p "$data"
file=$data/doc100.txt
[ -f "$file" ] || "$build/bench/bench_viewer_load" generate "$file" 100
cat "$file" >/dev/null   # into the page cache
"$build/bench/bench_viewer_search" "$file" "$text" "$runs"
