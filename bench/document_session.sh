#!/bin/sh
# The real program with a large document as its help file on a pseudo
# terminal, side by side with less and wc -l on the same file: the first page
# of a 100 MB document, the whole of a 100 MB and a 1.6 GB document known,
# the same from a cold page cache, and the memory a shown document costs.
# The generated documents are deleted at the end (KEEP=1 keeps them).
#
#   bench/document_session.sh       (BUILD=dir DATA=dir RUNS=n COLD_RUNS=n to change)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build-bench}
data=${DATA:-${TMPDIR:-/tmp}/tavrin-bench}
runs=${RUNS:-9}
cold_runs=${COLD_RUNS:-5}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVRIN_BENCH=ON \
  -DTAVRIN_TESTS=OFF >/dev/null
cmake --build "$build" --target tavrin bench_viewer_load bench_document_session >/dev/null
session=$build/bench/bench_document_session

mkdir -p "$data"
cleanup() { [ "${KEEP:-0}" = 1 ] || rm -f "$data/list100.txt" "$data/list1600.txt"; }
trap cleanup EXIT
# About 50 bytes a line (2 million lines), and about 27 (some 60 million).
[ -f "$data/list100.txt" ] || "$build/bench/bench_viewer_load" generate "$data/list100.txt" 100 15
[ -f "$data/list1600.txt" ] || "$build/bench/bench_viewer_load" generate "$data/list1600.txt" 1600 8
cat "$data/list100.txt" "$data/list1600.txt" >/dev/null   # into the page cache

echo "== first page, 100 MB"
"$session" first-page "$build/tavrin" "$data/list100.txt" "$runs"
for mb in 100 1600; do
  echo "== whole document known, $mb MB"
  "$session" whole "$build/tavrin" "$data/list$mb.txt" "$runs"
done
echo "== cold page cache, 1.6 GB"
"$session" cold "$build/tavrin" "$data/list1600.txt" "$cold_runs"
