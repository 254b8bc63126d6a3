#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ in build-fuzz/ (clang, with
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs each of them for
# SECONDS (default 20), all at the same time, each on a temporary copy of its
# seed corpus in fuzz/corpus/<target>/, which a run never changes.
# Fails when a target finds a crash, a leak, a hang or a broken check; the
# input that did it is kept in build-fuzz/artifacts/.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-20}
case "$seconds" in
  ''|*[!0-9]*) echo "usage: scripts/fuzz.sh [SECONDS]" >&2; exit 2 ;;
esac

scripts/install-deps.sh --with-fuzz
cxx=$(command -v clang++-14 || command -v clang++)

echo "== build fuzz targets"
cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
cmake --build build-fuzz -j "$(nproc)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Only this run's findings stay in the artifacts folder.
artifacts=build-fuzz/artifacts
rm -rf "$artifacts"
mkdir -p "$artifacts"

mapfile -t targets < build-fuzz/fuzzers.txt
echo "== run ${#targets[@]} targets for ${seconds}s each"
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$work/$t"
  cp -R "fuzz/corpus/$t/." "$work/$t/" 2>/dev/null || true
  dict=()
  [ -f "fuzz/$t.dict" ] && dict=(-dict="fuzz/$t.dict")
  "build-fuzz/$t" "$work/$t" "${dict[@]}" \
    -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$artifacts/$t-" >"$work/$t.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$t.log")
    echo "fuzz: $t clean, ${runs:-?} executions in ${seconds}s"
  else
    failed=$((failed + 1))
    echo "fuzz: $t FAILED; log:"
    grep -v -E '^#[0-9]+' "$work/$t.log" | tail -n 40
    cp "$work/$t.log" "$artifacts/$t.log"
  fi
done

if [ "$failed" -ne 0 ]; then
  echo "fuzz: $failed of ${#targets[@]} targets failed; inputs in $artifacts/"
  exit 1
fi
echo "fuzz: ${#targets[@]} targets clean"
