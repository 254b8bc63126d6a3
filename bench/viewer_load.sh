#!/bin/sh
# Opens generated documents of 10 MB and 100 MB the way a file window does and
# sets the time against `wc -l` on the same cached file, run side by side.
# The documents have the suite's shape (CR LF, code page 437 umlauts, lines
# of about 42 bytes). Prints the medians, the ratio, the quartiles, in how
# many turns the document was ready within 1.1x of that turn's `wc -l`, the
# growth from 10 MB to 100 MB and the memory a shown document costs.
#
#   bench/viewer_load.sh            (BUILD=dir DATA=dir RUNS=n CPUS=list to change;
#                                    CPUS=2-9 runs all of it on those processors)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build-bench}
data=${DATA:-${TMPDIR:-/tmp}/tavrin-bench}
runs=${RUNS:-11}
pin=""
[ -n "${CPUS:-}" ] && pin="taskset -c $CPUS"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVRIN_BENCH=ON \
  -DTAVRIN_TESTS=OFF >/dev/null
cmake --build "$build" --target bench_viewer_load >/dev/null
bench=$build/bench/bench_viewer_load

mkdir -p "$data"
for mb in 10 100; do
  [ -f "$data/dos$mb.txt" ] || "$bench" generate-dos "$data/dos$mb.txt" "$mb"
  cat "$data/dos$mb.txt" >/dev/null   # into the page cache
done

median() { sort -n | sed -n "$(( (runs + 1) / 2 ))p"; }
field() { tr ' ' '\n' | sed -n "/^$1\$/{n;p;}"; }

for mb in 10 100; do
  file=$data/dos$mb.txt
  # Side by side, in turns, timed by the benchmark itself: wc -l as a whole
  # process; a process that loads the document, until it reports the
  # document ready and until it has ended.
  race=$($pin "$bench" race "$file" "$runs")
  : >"$data/load.$mb"; : >"$data/touch.$mb"
  i=0
  while [ "$i" -lt "$runs" ]; do
    $pin "$bench" load "$file" >>"$data/load.$mb"
    $pin "$bench" touch "$file" | field touch_ms >>"$data/touch.$mb"
    i=$(( i + 1 ))
  done
  wc_ms=$(echo "$race" | field wc_ms)
  ready_ms=$(echo "$race" | field ready_ms)
  whole_ms=$(echo "$race" | field whole_ms)
  load_ms=$(field load_ms <"$data/load.$mb" | median)
  touch_ms=$(median <"$data/touch.$mb")
  last=$(tail -n 1 "$data/load.$mb")
  lines=$(echo "$last" | field lines)
  idle=$(echo "$last" | field idle_rss_kib)
  peak=$(echo "$last" | field peak_rss_kib)
  size=$(wc -c <"$file")
  echo "$mb MB, $lines lines (median of $runs runs):"
  echo "  wc -l, whole process           $wc_ms ms"
  echo "  open: process start to ready   $ready_ms ms   ratio $(awk "BEGIN { printf \"%.2f\", $ready_ms / $wc_ms }")" \
       "(quartiles $(echo "$race" | field ready_q1_ms) .. $(echo "$race" | field ready_q3_ms) ms;" \
       "within 1.1x of its turn's wc -l in $(echo "$race" | field within_1.1x) of $runs turns)"
  echo "  open: whole process, with exit $whole_ms ms   ratio $(awk "BEGIN { printf \"%.2f\", $whole_ms / $wc_ms }")"
  echo "  ReadDocument alone             $load_ms ms"
  echo "  fresh memory of the file's size, written: $touch_ms ms"
  echo "  memory while shown    $(( (peak - idle) * 1024 )) bytes above idle" \
       "(budget file + 8/line = $(( size + 8 * lines )))," \
       "$(awk "BEGIN { printf \"%.2f\", (($peak - $idle) * 1024 - $size) / $lines }") bytes a line over the file"
  eval "load_$mb=$load_ms"
done
echo "growth 10 MB -> 100 MB: $(awk "BEGIN { printf \"%.2f\", $load_100 / $load_10 }")x (linear: <= 11)"
