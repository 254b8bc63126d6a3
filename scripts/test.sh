#!/usr/bin/env bash
# Builds Tavrin and runs every test: the unit and end-to-end tests, the same
# suite under AddressSanitizer and UndefinedBehaviorSanitizer, the unit tests
# and the stress run (a signal storm while a document is split on a thread of
# its own) under ThreadSanitizer, the Debian package, and the Windows builds
# under wine. This is what CI runs.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
jobs=$(nproc)

echo "== formatting"
scripts/check-format.sh

echo "== build and test"
# The dev preset's options (warnings are errors; the benchmarks are built, not
# run, so that they keep up with the code), but optimised, in build/.
cmake --preset dev -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs" --timeout 300

echo "== sanitizers"
cmake --preset asan >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" --timeout 300

echo "== ThreadSanitizer"
cmake --preset tsan >/dev/null
cmake --build build-tsan -j "$jobs"
# A report ends a test program with status 66, and the program in the tmux
# runs with the same status, which the stress run checks.
TSAN_OPTIONS=exitcode=66 ctest --test-dir build-tsan --output-on-failure -j "$jobs" --timeout 300 \
  -E '^e2e_'
TSAN_OPTIONS=exitcode=66 ctest --test-dir build-tsan --output-on-failure --timeout 300 -R '^e2e_reliability_stress$'

echo "== Debian package"
tests/e2e/package/deb_test.sh

echo "== Windows builds under wine"
scripts/install-windows-deps.sh
for preset in win32 win64; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs" --timeout 300
done

echo "== fuzz targets, a short run each"
scripts/fuzz.sh 15

# CI runs this very script in a fresh clone, which checks the README's test
# command; the README's build-and-run command gets a fresh clone of its own.
if [ "${CI:-}" = "true" ]; then
  echo "== clean clone: the README's build-and-run command"
  scripts/clean-clone-check.sh --only run
fi
