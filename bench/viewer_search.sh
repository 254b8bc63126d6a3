#!/bin/sh
# Searches two generated 100 MB documents to their end for a text they do not
# hold, and sets the time against `LC_ALL=C grep -c -i -F` (and `grep -c -F`)
# on the same cached file, run side by side: one of LF lines of random
# letters (about 2 million lines of about 50 bytes), and one in the shape of
# the suite's lists (CR LF, German words with umlauts, about 2.4 million lines
# of about 42 bytes). Then the worst cases, on a document of lines of "a" and
# of "abab": 201 "a" and "abab...abaa" (42 bytes).
#
#   bench/viewer_search.sh          (BUILD=dir DATA=dir RUNS=n TEXT=t WORST_RUNS=n to change)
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
[ -f "$data/doc100.txt" ] || "$build/bench/bench_viewer_load" generate "$data/doc100.txt" 100
[ -f "$data/dos100.txt" ] || "$build/bench/bench_viewer_load" generate-dos "$data/dos100.txt" 100
for file in "$data/doc100.txt" "$data/dos100.txt"; do
  cat "$file" >/dev/null   # into the page cache
  "$build/bench/bench_viewer_search" "$file" "$text" "$runs"
done

# The worst cases: texts that almost match at every start of a document.
[ -f "$data/worst100.txt" ] || "$build/bench/bench_viewer_search" generate-worst "$data/worst100.txt" 100
cat "$data/worst100.txt" >/dev/null
a201=$(printf '%0201d' 0 | tr 0 a)
period=$(printf '%020d' 0 | sed 's/0/ab/g')aa
for worst in "$a201" "$period"; do
  "$build/bench/bench_viewer_search" "$data/worst100.txt" "$worst" "${WORST_RUNS:-$runs}"
done
