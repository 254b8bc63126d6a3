#!/usr/bin/env bash
# What a tool printed, read back from wine's console and opened with Alt-O
# (tavrin.exe under wine in an 80 x 25 tmux pane, whose console keeps only
# its window): a short run whole, its lines in code page 437 ("?" for the
# euro sign) and its exit code in the title; a run longer than the buffer
# with the first line saying that earlier lines are gone; the run before
# from the run's window.
#   run_output_test.sh BUILD_DIR      (a build of the win32 or win64 preset)
source "$(dirname "$0")/wine_tmux_lib.sh"
wine_setup "$1"
lines_tool=$build/tests/e2e/windows/print_lines.exe
[ -f "$lines_tool" ] || fail "no $lines_tool"

work=$E2E_TMP/work
wine_workdir "$work"
cp "$lines_tool" "$work/KALMOOR.EXE"

wine_start "$work" 80 25
wait_for "Alt-X Ende" 90

# run_kalmoor N: "Kalmoor Festplatte" (KALMOOR.EXE C:) printing N lines, its
# prompt answered.
run_kalmoor() {
    echo "$1" > "$work/KALMOOR.EXE.lines"
    send_keys M-p
    wait_for "Kalmoor Festplatte"
    send_keys f
    wait_for "Bitte eine Taste" 20
    send_keys Space
    wait_gone "Bitte eine Taste"
    wait_for "Alt-X Ende"
}

run_kalmoor 3
send_keys M-o
wait_for "Ausgabe: KALMOOR.EXE C: (Code 2)" 10
[[ "$(screen_row 2)" == "║Zeile 1: geprüft ?  "* ]] || fail "first line: $(screen_row 2)"
[[ "$(screen_row 4)" == "║Zeile 3: geprüft ?  "* ]] || fail "third line: $(screen_row 4)"
[[ "$(screen_row 5)" == "║       "* && "$(screen_row 5)" != *Zeile* ]] ||
    fail "more than the run wrote: $(screen_row 5)"
! screen_text | grep -q "Frühere Zeilen" || fail "a note on a run that fitted"
send_keys M-F3
wait_gone "Ausgabe:"

run_kalmoor 60
send_keys M-o
wait_for "Ausgabe: KALMOOR.EXE C: (Code 2)" 10
[[ "$(screen_row 2)" == "║(Frühere Zeilen sind nicht mehr im Puffer der Konsole.) "* ]] ||
    fail "no note on the first line: $(screen_row 2)"
[[ "$(screen_row 3)" == "║Zeile "* ]] || fail "second line: $(screen_row 3)"
send_keys C-End
wait_for "Zeile 60: geprüft ?" 5
# From the run's window, the run before it.
send_keys M-o
wait_for "║Zeile 1: geprüft ?" 5
send_keys M-x
status=$(wait_exit 30)
[ "$status" = 0 ] || fail "exit status $status"
check_terminal_restored
echo "PASS"
