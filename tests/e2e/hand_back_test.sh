#!/usr/bin/env bash
# The terminal as the user gets it back at the end, in a real terminal: with
# no tool run, Alt-X leaves the user's screen exactly as it was before the
# start (the desktop lived on the alternate screen), the lines, the cursor
# below them, and a line begun without its end (a prompt) ended; after a
# tool ran, what it left on the screen goes with the program.
source "$(dirname "$0")/reliability/rlib.sh"
prog=$(realpath "$1")

work="$E2E_TMP/work"
mkdir -p "$work"

start() {
    start_program "$work" 80 25 "PATH=/usr/bin:/bin" -- "$BASH_BIN" -c "$1"' exec "$0"' "$prog"
    wait_for "Alt-X Ende"
    wait_for "Kurzhilfe"
}
cursor_row() { pane_flag cursor_y; }

no_tool_leaves_the_screen_as_it_was() {
    start 'echo one; echo two;'
    send_keys M-x
    [ "$(wait_exit)" = 0 ] || fail "exit status $(cat "$E2E_TMP/status")"
    check_modes_restored
    sleep 0.2
    [ "$(screen_row 0)" = one ] || fail "row 0 is not the user's: '$(screen_row 0)'"
    [ "$(screen_row 1)" = two ] || fail "row 1 is not the user's: '$(screen_row 1)'"
    [ "$(cursor_row)" = 2 ] || fail "the cursor is on row $(cursor_row), not below the user's lines"
    if screen_text | grep -qF "Alt-X Ende"; then fail "the desktop is still on the screen"; fi
    end_session
}

half_line_is_ended() {
    start 'echo one; printf "two> ";'
    send_keys M-x
    [ "$(wait_exit)" = 0 ] || fail "exit status $(cat "$E2E_TMP/status")"
    sleep 0.2
    [ "$(screen_row 0)" = one ] || fail "row 0 is not the user's: '$(screen_row 0)'"
    [ "$(screen_row 1)" = "two>" ] || fail "row 1 is not the user's: '$(screen_row 1)'"
    [ "$(cursor_row)" = 2 ] || fail "the cursor is on row $(cursor_row), not on a line of its own"
    end_session
}

a_tools_output_goes_with_the_program() {
    printf '#!/bin/sh\necho "Ergebnis: 1 Virus gefunden"\n' > "$work/KALMOOR.EXE"
    chmod +x "$work/KALMOOR.EXE"
    start 'echo one; echo two;'
    send_keys M-p
    sleep 0.1
    send_keys Home Enter
    wait_for "Bitte eine Taste" 10
    send_keys Space
    wait_gone "Bitte eine Taste" 5
    wait_for "Alt-X Ende"
    send_keys M-x
    [ "$(wait_exit)" = 0 ] || fail "exit status $(cat "$E2E_TMP/status")"
    check_modes_restored
    sleep 0.2
    if screen_text | grep -qF "Ergebnis"; then fail "the tool's output is still on the screen"; fi
    if screen_text | grep -qF "Bitte eine Taste"; then fail "the prompt is still on the screen"; fi
    [ "$(cursor_row)" = 0 ] || fail "the cursor is on row $(cursor_row) of a cleared screen"
    end_session
}

no_tool_leaves_the_screen_as_it_was
half_line_is_ended
a_tools_output_goes_with_the_program
echo PASS
