#!/bin/sh
# The 32-bit and the 64-bit Windows program against the native one on the
# same cached file: each reads the document until all its lines are known
# and searches it forward and backward for a text it does not hold
# (bench_document_work), run in turns, cross-built and run under wine; `wc -l`
# and `grep -c -i -F` run natively in the same rounds as the peers.
#
#   bench/viewer_wine.sh [FILE]   (RUNS=n ROUNDS=n TEXT=t CPUS=list JOBS=n to change)
#
# FILE defaults to the 100 MB list of the suite's shape that
# bench/viewer_load.sh generates (DOS text, CR LF, umlauts, 42-byte lines).
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
data=${DATA:-${TMPDIR:-/tmp}/tavrin-bench}
runs=${RUNS:-3}
rounds=${ROUNDS:-11}
text=${TEXT:-Kalmoor-Signatur}
cpus=${CPUS:-2-9}

build() {  # build dir, extra configure arguments...
  dir=$1; shift
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVRIN_BENCH=ON -DTAVRIN_TESTS=OFF "$@" >/dev/null
  cmake --build "$dir" --target bench_document_work -j "${JOBS:-8}" >/dev/null
}
build "$root/build-bench"
build "$root/build-win32-bench" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake"
build "$root/build-win64-bench" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake"
wine="$root/cmake/wine-run.sh --prefix $root/build-win64-bench/wineprefix"

mkdir -p "$data"
file=${1:-$data/dos100.txt}
[ -f "$file" ] || { cmake --build "$root/build-bench" --target bench_viewer_load >/dev/null;
                    "$root/build-bench/bench/bench_viewer_load" generate-dos "$file" 100; }
cat "$file" >/dev/null
winfile="Z:$(echo "$file" | tr / '\\')"
$wine "$root/build-win32-bench/bench/bench_document_work.exe" "$winfile" "$text" 1 >/dev/null  # the prefix

ms() { sed -n "s/^$1_ms \([0-9.]*\).*/\1/p"; }
now() { date +%s%N; }
out=$(mktemp -d)
i=0
while [ "$i" -lt "$rounds" ]; do
  start=$(now); taskset -c "$cpus" wc -l "$file" >/dev/null; echo $(( ($(now) - start) / 1000 )) >>"$out/wc"
  start=$(now); LC_ALL=C taskset -c "$cpus" grep -c -i -F "$text" "$file" >/dev/null || true
  echo $(( ($(now) - start) / 1000 )) >>"$out/grep"
  for build in native win32 win64; do
    case $build in
      native) r=$(taskset -c "$cpus" "$root/build-bench/bench/bench_document_work" "$file" "$text" "$runs") ;;
      *) r=$(taskset -c "$cpus" $wine "$root/build-$build-bench/bench/bench_document_work.exe" "$winfile" "$text" "$runs") ;;
    esac
    for what in load forward backward; do echo "$r" | ms $what >>"$out/$build.$what"; done
  done
  i=$(( i + 1 ))
done

stats() {  # file: median (quartiles)
  sort -n "$1" | awk '{ v[NR] = $1 } END { printf "%.1f (%.1f .. %.1f)", v[int((NR + 1) / 2)], v[int(NR / 4) + 1], v[int(3 * NR / 4) + 1] }'
}
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
echo "$file, $rounds interleaved rounds (each program's figure the median of $runs runs in it), cores $cpus:"
awk '{ print $1 / 1000 }' "$out/wc" >"$out/wc.ms"; awk '{ print $1 / 1000 }' "$out/grep" >"$out/grep.ms"
echo "  wc -l (process)                $(stats "$out/wc.ms") ms"
echo "  grep -c -i -F (process)        $(stats "$out/grep.ms") ms"
for what in load forward backward; do
  n=$(median "$out/native.$what")
  for build in native win32 win64; do
    m=$(median "$out/$build.$what")
    echo "  $what, $build$(printf '%*s' $((10 - ${#build})) '')  $(stats "$out/$build.$what") ms   $(awk "BEGIN { printf \"%.2f\", $m / $n }")x native"
  done
done
rm -rf "$out"
