#!/usr/bin/env bash
# Runs console_size_probe.exe under wine in an 80 x 25 tmux pane, resizes the
# pane to 100 x 30 and to 60 x 20, and prints what the console reported.
#   tools/wine-probes/console_size_probe.sh WINEPREFIX
source "$(dirname "$0")/../../tests/e2e/lib.sh"
set +e +o pipefail
here=$(cd "$(dirname "$0")" && pwd)
exe=$E2E_TMP/console_size_probe.exe
i686-w64-mingw32-g++ -O2 -static -o "$exe" "$here/console_size_probe.cpp" || fail "cannot build the probe"
start_program "$E2E_TMP" 80 25 -- "$here/../../cmake/wine-run.sh" --prefix "$1" "$exe"
sleep 3
echo "80x25:  $(screen_text | grep buffer)"
tmux -L "$E2E_SOCKET" resize-window -t main -x 100 -y 30
sleep 1.5
echo "100x30: $(screen_text | grep buffer)"
tmux -L "$E2E_SOCKET" resize-window -t main -x 60 -y 20
sleep 1.5
echo "60x20:  $(screen_text | grep buffer)"
