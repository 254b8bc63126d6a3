#!/bin/sh
# Runs a Windows program under wine in a private prefix, quietly.
#   wine-run.sh [--prefix DIR] program.exe [args...]
# The prefix defaults to $WINEPREFIX, else ./wineprefix. It is created on first
# use; a lock keeps parallel test runs from creating it twice.
set -eu

prefix=${WINEPREFIX:-$PWD/wineprefix}
if [ "${1:-}" = "--prefix" ]; then
    prefix=$2
    shift 2
fi
if [ $# -eq 0 ]; then
    echo "usage: wine-run.sh [--prefix DIR] program.exe [args...]" >&2
    exit 2
fi
if ! command -v wine >/dev/null 2>&1; then
    echo "wine-run.sh: wine is not installed (scripts/install-windows-deps.sh installs it)" >&2
    exit 127
fi

WINEPREFIX=$prefix
WINEDEBUG=-all
# No Mono or Gecko installer dialogs while the prefix is created.
WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES

# The prefix's wine server and its system processes (services, devices) are
# started here with their output detached: started by the program itself they
# would inherit its output pipe and hold it open until they end, and a test
# runner reading that pipe would wait for them each time. The server stays
# for a minute after its last program, so a test run keeps using it.
mkdir -p "$(dirname "$prefix")"
(
    flock 9
    if [ ! -f "$prefix/system.reg" ]; then
        wineboot --init </dev/null >/dev/null 2>&1 9>&- || true
        wineserver --wait 9>&- || true
    fi
    # (9>&-: the lock must not live on in the server.)
    if wineserver -p60 </dev/null >/dev/null 2>&1 9>&-; then
        wine cmd.exe /c exit </dev/null >/dev/null 2>&1 9>&- || true
    fi
) 9>"$prefix.lock"

exec wine "$@"
