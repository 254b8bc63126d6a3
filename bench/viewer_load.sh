#!/bin/sh
# Opens generated documents of 10 MB and 100 MB the way a file window does and
# sets the time against `wc -l` on the same cached file, run side by side.
# Prints the medians, the ratio, the growth from 10 MB to 100 MB and the memory
# a shown document costs.
#
#   bench/viewer_load.sh            (BUILD=dir DATA=dir RUNS=n to change)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build-bench}
data=${DATA:-${TMPDIR:-/tmp}/tavrin-bench}
runs=${RUNS:-9}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVRIN_BENCH=ON \
  -DTAVRIN_TESTS=OFF >/dev/null
cmake --build "$build" --target bench_viewer_load >/dev/null
bench=$build/bench/bench_viewer_load

mkdir -p "$data"
for mb in 10 100; do
  [ -f "$data/doc$mb.txt" ] || "$bench" generate "$data/doc$mb.txt" "$mb"
  cat "$data/doc$mb.txt" >/dev/null   # into the page cache
done

now_us() { echo $(( $(date +%s%N) / 1000 )); }
median() { sort -n | sed -n "$(( (runs + 1) / 2 ))p"; }
field() { tr ' ' '\n' | sed -n "/^$1\$/{n;p;}"; }

for mb in 10 100; do
  file=$data/doc$mb.txt
  : >"$data/wc.$mb"; : >"$data/open.$mb"; : >"$data/load.$mb"; : >"$data/touch.$mb"
  i=0
  while [ "$i" -lt "$runs" ]; do
    t0=$(now_us); wc -l "$file" >/dev/null; t1=$(now_us)
    echo $(( t1 - t0 )) >>"$data/wc.$mb"
    t0=$(now_us); line=$("$bench" load "$file"); t1=$(now_us)
    echo $(( t1 - t0 )) >>"$data/open.$mb"
    echo "$line" >>"$data/load.$mb"
    "$bench" touch "$file" | field touch_ms >>"$data/touch.$mb"
    i=$(( i + 1 ))
  done
  wc_us=$(median <"$data/wc.$mb")
  open_us=$(median <"$data/open.$mb")
  load_ms=$(field load_ms <"$data/load.$mb" | median)
  touch_ms=$(median <"$data/touch.$mb")
  last=$(tail -n 1 "$data/load.$mb")
  lines=$(echo "$last" | field lines)
  idle=$(echo "$last" | field idle_rss_kib)
  peak=$(echo "$last" | field peak_rss_kib)
  size=$(wc -c <"$file")
  echo "$mb MB, $lines lines (median of $runs runs, whole processes):"
  echo "  wc -l                 $(( wc_us / 1000 )).$(( wc_us % 1000 / 100 )) ms"
  echo "  open (process)        $(( open_us / 1000 )).$(( open_us % 1000 / 100 )) ms" \
       "  ratio $(awk "BEGIN { printf \"%.2f\", $open_us / $wc_us }")"
  echo "  ReadDocument alone    $load_ms ms"
  echo "  fresh memory of the file's size, written: $touch_ms ms"
  echo "  memory while shown    $(( (peak - idle) * 1024 )) bytes above idle" \
       "(budget file + 8/line = $(( size + 8 * lines )))," \
       "$(awk "BEGIN { printf \"%.2f\", (($peak - $idle) * 1024 - $size) / $lines }") bytes a line over the file"
  eval "load_$mb=$load_ms"
done
echo "growth 10 MB -> 100 MB: $(awk "BEGIN { printf \"%.2f\", $load_100 / $load_10 }")x (linear: <= 11)"
