# What the tmux cases of tavrin.exe under wine share, on top of ../lib.sh:
# the build's program and the tool fixture, checked, and a working folder
# with the fixture as the tool the menus start. Sourced by run_e2e.sh and
# batch_route_test.sh.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

# wine_setup BUILD_DIR: sets build, wine_run, exe and fixture.
wine_setup() {
    build=$(realpath "$1")
    wine_run=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)/cmake/wine-run.sh
    exe=$build/tavrin.exe
    fixture=$build/tests/framework/system/win32/print_cmdline.exe
    [ -f "$exe" ] || fail "no $exe"
    [ -f "$fixture" ] || fail "no $fixture"
    command -v wine >/dev/null || fail "wine is not installed (scripts/install-windows-deps.sh)"
}

# wine_workdir DIR: DIR with the fixture as KALMOOR.EXE; sets winwork to
# DIR's name under wine (Z:\...).
wine_workdir() {
    mkdir -p "$1"
    cp "$fixture" "$1/KALMOOR.EXE"
    winwork="Z:${1//\//\\}"
}

# wine_start DIR COLUMNS ROWS: tavrin.exe in DIR in a pane of that size.
wine_start() { start_program "$1" "$2" "$3" -- "$wine_run" --prefix "$build/wineprefix" "$exe"; }
