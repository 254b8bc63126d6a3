#!/usr/bin/env bash
# Runs grown_cells_probe.exe under wine in an 80 x 25 tmux pane and prints what
# it found: the colours of cells a console buffer regains or gains.
#   tools/wine-probes/grown_cells_probe.sh WINEPREFIX
source "$(dirname "$0")/../../tests/e2e/lib.sh"
set +e +o pipefail
here=$(cd "$(dirname "$0")" && pwd)
exe=$E2E_TMP/grown_cells_probe.exe
i686-w64-mingw32-g++ -O2 -static -o "$exe" "$here/grown_cells_probe.cpp" || fail "cannot build the probe"
start_program "$E2E_TMP" 80 25 -- "$here/../../cmake/wine-run.sh" --prefix "$1" "$exe"
wait_for "done" 60
screen_text | grep -E 'cells'
