#!/usr/bin/env bash
# A tool's output read back from wine's console window and opened with Alt-O,
# in a console of 80 x 150 cells with a 25-line window, where the buffer
# scrolls: a run that fits is whole; a run longer than the buffer starts with
# the line saying that earlier lines are gone; a run in a buffer that has
# filled up and scrolls with each line is still whole, its start found where
# the scrolling took it. Exits 77 (skipped) only when no X server can be
# started.
#   console_window_run_output_test.sh BUILD_DIR [TAVRIN_EXE]
BUILD=$(realpath "$1")
source "$(dirname "$0")/console_window_lib.sh"

exe=$(realpath "${2:-$BUILD/tavrin.exe}")
tool=$BUILD/tests/e2e/windows/print_lines.exe
for f in "$exe" "$tool" "$probe_exe"; do [ -f "$f" ] || fail "no $f"; done
prepare_console

work=$CW_TMP/work
mkdir -p "$work"
cp "$tool" "$work/KALMOOR.EXE"

start_console cmd.exe
wait_for ">" 60
type_line "cd /d $(winpath "$work")"
wait_for "work>"
type_line "$(winpath "$exe")"
wait_for "Alt-X Ende" 30

# run_kalmoor N: "Kalmoor Festplatte" printing N lines, its prompt answered,
# and its output opened with Alt-O.
run_kalmoor() {
    echo "$1" > "$work/KALMOOR.EXE.lines"
    keys alt+p
    wait_for "Kalmoor Festplatte"
    keys f
    wait_for "Bitte eine Taste" 30
    keys space
    wait_for "Alt-X Ende"
    keys alt+o
    wait_for "Ausgabe: KALMOOR.EXE C: (Code 2)" 10
}
close_window() {
    keys alt+F3
    wait_gone "Ausgabe:"
}

run_kalmoor 60
[[ "$(row 2)" == "║Zeile 1: geprüft ?  "* ]] || fail "a run that fits: first line $(row 2)"
shot fits
close_window

run_kalmoor 200
[[ "$(row 2)" == "║(Frühere Zeilen sind nicht mehr im Puffer der Konsole.) "* ]] ||
    fail "a run longer than the buffer: first line $(row 2)"
[[ "$(row 3)" == "║Zeile "* ]] || fail "a run longer than the buffer: second line $(row 3)"
shot longer_than_the_buffer
close_window

# The buffer is full now: each line of the next run scrolls it.
run_kalmoor 30
[[ "$(row 2)" == "║Zeile 1: geprüft ?  "* ]] || fail "a run in a scrolling buffer: first line $(row 2)"
keys ctrl+End
wait_for "Zeile 30: geprüft ?" 5
[[ "$(window_text)" != *"Das Programm endete"* ]] || fail "the report line after the run was read back too"
shot scrolling_buffer

keys alt+x
wait_gone "Alt-X Ende" 30
[ "$CW_FAILURES" = 0 ] || exit 1
echo "PASS"
