#!/bin/sh
# Pattern searches over a generated 100 MB document in the shape of the
# suite's lists (CR LF, German words with umlauts, "Kalmoor" one word in 16),
# set against `LC_ALL=C grep -c -i -E` and ripgrep on the same cached file:
# a pattern behind a literal ("Kalmoor[0-9]+X") and one with none
# ("[0-9]{5}"); then the background count's slices.
#
#   bench/pattern_search.sh          (BUILD=dir DATA=dir RUNS=n to change)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build-bench}
data=${DATA:-${TMPDIR:-/tmp}/tavrin-bench}
runs=${RUNS:-11}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVRIN_BENCH=ON \
  -DTAVRIN_TESTS=OFF >/dev/null
cmake --build "$build" --target bench_pattern_search >/dev/null

mkdir -p "$data"
[ -f "$data/kalmoor100.txt" ] || "$build/bench/bench_pattern_search" generate "$data/kalmoor100.txt" 100
cat "$data/kalmoor100.txt" >/dev/null   # into the page cache
"$build/bench/bench_pattern_search" "$data/kalmoor100.txt" "$runs" 'Kalmoor[0-9]+X' '[0-9]{5}'
