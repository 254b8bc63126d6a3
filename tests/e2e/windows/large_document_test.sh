#!/usr/bin/env bash
# The 32-bit tavrin.exe is linked large-address-aware, so that under wine (as
# on a 64-bit Windows) it has 4 GiB of address space: a list of 1.6 GB in
# 61.6 million lines, read into memory of its own as on every Windows, opens
# whole, and Ctrl-End reaches its last line without the low-memory box. So
# it does when it is closed and opened again: the space the first text had
# is still there for the second (under wine the host side's own mappings
# settled in it once it was given back, and the second read was cut).
#   large_document_test.sh BUILD_DIR      (a build of the win32 preset)
source "$(dirname "$0")/wine_tmux_lib.sh"
wine_setup "$1"

objdump=$(command -v i686-w64-mingw32-objdump || true)
[ -n "$objdump" ] || fail "no i686-w64-mingw32-objdump (scripts/install-windows-deps.sh)"
# The 32-bit objdump does not read a 64-bit file: that build is skipped.
headers=$("$objdump" -p "$exe" 2>/dev/null || true)
[[ "$headers" == *"pei-i386"* ]] || { echo "SKIP: not the 32-bit build"; exit 77; }
[[ "$headers" == *"large address aware"* ]] || fail "tavrin.exe is not large-address-aware"

work=$E2E_TMP/work
wine_workdir "$work"
# 24 bytes and CR LF a line, the last one of its own.
head -n 61599999 < <(yes $'Kalmoor.1234.A  Wurm 123\r') > "$work/FERNHOLD.DOC"
printf 'Das Ende der Liste\r\n' >> "$work/FERNHOLD.DOC"
cat "$work/FERNHOLD.DOC" > /dev/null  # into the page cache

wine_start "$work" 80 25
wait_for "Alt-X Ende" 90
# Opens the list from the menu and reads it whole; Ctrl-End shows its last
# line and Go to line counts its lines. $1 names the time, for the faults.
open_whole() {
    send_keys M-l
    wait_for "Anleitung Fernhold"
    send_keys Enter
    wait_for "Kalmoor.1234.A" 30
    # Read whole: the frame's percentage goes, and no box comes. A look at a
    # console half repainted can miss it: gone means gone three looks running.
    gone=0
    for ((i = 0; i < 1200 && gone < 3; i++)); do
        if screen_text | grep -q "% "; then gone=0; else gone=$((gone + 1)); fi
        sleep 0.1
    done
    ((gone >= 3)) || fail "$1 read: still reading after two minutes"
    screen_text | grep -q "Freier Speicher" && fail "$1 read: the low-memory box came"
    send_keys C-End
    for ((i = 0; i < 400; i++)); do
        [[ "$(screen_row 22)" == "║Das Ende der Liste"* ]] && break
        sleep 0.05
    done
    [[ "$(screen_row 22)" == "║Das Ende der Liste"* ]] || fail "$1 read: Ctrl-End shows $(screen_row 22) in the last row"
    send_keys C-g
    wait_for "Das Dokument hat 61.600.000 Zeilen." 10
    send_keys Escape
    wait_gone "Gehe zu Zeile" 10
}
open_whole first
send_keys M-F3
wait_gone "FERNHOLD.DOC" 10
open_whole again
send_keys M-x
status=$(wait_exit 60)
[ "$status" = 0 ] || fail "exit status $status"
rm -f "$work/FERNHOLD.DOC"
echo "PASS"
