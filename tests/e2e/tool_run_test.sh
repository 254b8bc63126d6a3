#!/usr/bin/env bash
# Running a tool as its user needs it, in a real terminal: Ctrl-O shows the
# last tool's (or the command shell's) output again and brings the desktop
# back as it was; a tool that asks the terminal something just before it
# ends leaves the prompt waiting; a tool that cannot start, a script without
# "#!" line, an exit code and a signal are told before the prompt; kill -INT
# while the prompt waits ends the program with the terminal restored; a
# terminal without an alternate screen says that it keeps no output.
source "$(dirname "$0")/reliability/rlib.sh"
prog=$(realpath "$1")

work="$E2E_TMP/work"
mkdir -p "$work"
PROMPT=">> Tavrin/Win32 >>  Bitte eine Taste drücken ..."

# tool BODY: KALMOOR.EXE in the current directory ("Kalmoor automatisch",
# the first item of "Programme") runs the shell code BODY.
tool() {
    printf '#!/bin/sh\n%s\n' "$1" > "$work/KALMOOR.EXE"
    chmod +x "$work/KALMOOR.EXE"
}
start() {
    start_marked "$work" 80 25 "PATH=/usr/bin:/bin" "$@" -- "$prog"
    wait_for "Alt-X Ende"
    wait_for "Kurzhilfe"
}
run_tool() {
    send_keys M-p
    sleep 0.1
    send_keys Home Enter
}
# The screen without the clock's columns.
desktop_text() { screen_text | cut -c1-70; }

ctrl_o_shows_the_last_output() {
    tool 'echo "Ergebnis: 1 Virus gefunden"; echo "Datei C:\KALMOOR.TST"'
    start
    send_keys C-o
    wait_for "Es wurde noch kein Programm ausgeführt." 5
    send_keys Enter
    wait_gone "Es wurde noch kein" 5
    run_tool
    wait_row 24 "$PROMPT" 10
    send_keys Space
    wait_row 24 " Tavrin/Win32 │" 5
    # The desktop as the user left it: the help window scrolled, then Ctrl-O.
    send_keys Down Down Down
    sleep 0.3
    local before
    before=$(desktop_text)
    send_keys C-o
    wait_for "Ergebnis: 1 Virus gefunden" 5
    [ "$(screen_row 0)" = "Programm: $work/KALMOOR.EXE Parameter: -auto" ] || fail "no program line on row 0"
    [ "$(screen_row 2)" = 'Datei C:\KALMOOR.TST' ] || fail "the output is not whole"
    wait_row 24 "$PROMPT" 2
    [ "$(pane_flag alternate_on)" = 0 ] || fail "Ctrl-O did not show the normal screen"
    sleep 0.5
    screen_text | grep -qF "Ergebnis: 1 Virus gefunden" || fail "the output went away without a key"
    send_keys x
    wait_row 24 " Tavrin/Win32 │" 5
    [ "$(desktop_text)" = "$before" ] || fail "the desktop came back changed"
    check_clock_ticks
    # Again: the output stays until the next run.
    send_keys C-o
    wait_for "Ergebnis: 1 Virus gefunden" 5
    send_keys Enter
    wait_row 24 " Tavrin/Win32 │" 5
    check_answers
    quit
    if screen_text | grep -qF "Ergebnis: 1 Virus gefunden"; then fail "the output outlived the program"; fi
}

# The terminal's answers to DA and CPR arrive after the tool ended: the
# prompt goes on waiting for a key.
answers_are_no_key() {
    tool "printf 'Ergebnis: 0 Viren gefunden\n\033[c\033[6n\033[5n\033[>c'"
    start
    run_tool
    wait_row 24 "$PROMPT" 10
    sleep 1
    wait_row 24 "$PROMPT" 1
    screen_text | grep -qF "Ergebnis: 0 Viren gefunden" || fail "the output is gone"
    send_keys Enter
    wait_row 24 " Tavrin/Win32 │" 5
    check_answers
    quit
}

# told ROW TEXT: after the tool, row ROW shows TEXT and the prompt waits.
told() {
    wait_row 24 "$PROMPT" 10
    [ "$(screen_row "$1")" = "$2" ] || fail "row $1 is not '$2'"
}
# back: a key brings the desktop back.
back() {
    send_keys Enter
    wait_row 24 " Tavrin/Win32 │" 5
}

no_execute_permission() {
    tool 'echo never'
    chmod -x "$work/KALMOOR.EXE"
    start
    run_tool
    told 1 "Das Programm konnte nicht gestartet werden: keine Berechtigung zum Ausführen"
    back
    quit
}

# A script without "#!" line: the system cannot run it (ENOEXEC), a shell can.
script_without_interpreter_line() {
    printf 'echo "RUN BY A SHELL WITH $1"\n' > "$work/KALMOOR.EXE"
    chmod +x "$work/KALMOOR.EXE"
    start
    run_tool
    told 1 "RUN BY A SHELL WITH -auto"
    [ "$(screen_row 2)" = "" ] || fail "more than the output: $(screen_row 2)"
    back
    # A foreign binary is not given to the shell.
    printf 'MZ\220\0\3\0\0\0echo RAN\n' > "$work/KALMOOR.EXE"
    run_tool
    told 1 "Das Programm konnte nicht gestartet werden: kein ausführbares Dateiformat"
    back
    quit
}

exit_code_and_signal() {
    tool 'echo "Ergebnis: 2 Viren gefunden"; exit 3'
    start
    run_tool
    told 2 "Das Programm endete mit dem Code 3."
    back
    tool 'printf "no line end"; kill -TERM $$'
    run_tool
    told 2 "Das Programm wurde durch das Signal 15 (SIGTERM) beendet."
    [ "$(screen_row 1)" = "no line end" ] || fail "the tool's last line was written over"
    back
    tool 'echo clean'
    run_tool
    told 2 ""
    back
    quit
}

# kill -INT while the prompt waits: the program ends by it, once the desktop
# is back, with the terminal as it was.
interrupt_at_the_prompt() {
    tool 'echo done'
    start
    local pid
    pid=$(program_pid)
    run_tool
    wait_row 24 "$PROMPT" 10
    kill -INT "$pid"
    local status
    status=$(wait_exit 5)
    [ "$status" = 130 ] || fail "exit status $status after SIGINT at the prompt"
    check_modes_restored
    if screen_text | grep -qx "done"; then fail "the tool's output outlived the program"; fi
}

# F9, then Ctrl-O: what the command shell left.
ctrl_o_after_the_command_shell() {
    printf '#!/bin/sh\necho "THE SHELL WAS HERE"\n' > "$E2E_TMP/interpreter"
    chmod +x "$E2E_TMP/interpreter"
    start "COMSPEC=$E2E_TMP/interpreter"
    send_keys F9
    wait_row 24 " Tavrin/Win32 │" 5
    send_keys C-o
    wait_for "THE SHELL WAS HERE" 5
    send_keys Enter
    wait_row 24 " Tavrin/Win32 │" 5
    quit
}

# A command shell that cannot start is told, and waits for a key.
command_shell_that_cannot_start() {
    start "COMSPEC=$E2E_TMP/no-such-interpreter"
    send_keys F9
    wait_for "Das Programm konnte nicht gestartet werden: Interpreter nicht gefunden" 5
    wait_row 24 "$PROMPT" 2
    send_keys Enter
    wait_row 24 " Tavrin/Win32 │" 5
    quit
}

no_alternate_screen() {
    tool 'echo output'
    start TERM=vt100
    run_tool
    wait_row 24 "$PROMPT" 10
    send_keys Enter
    wait_for "Alt-X Ende" 5
    send_keys C-o
    wait_for "Die letzte Ausgabe ist auf diesem Terminal" 5
    send_keys Enter
    wait_gone "Die letzte Ausgabe" 5
    quit
}

run_case "Ctrl-O shows the last output" ctrl_o_shows_the_last_output
run_case "the terminal's answers are no key" answers_are_no_key
run_case "no execute permission" no_execute_permission
run_case "a script without #! line" script_without_interpreter_line
run_case "exit code and signal" exit_code_and_signal
run_case "SIGINT at the prompt" interrupt_at_the_prompt
run_case "Ctrl-O after the command shell" ctrl_o_after_the_command_shell
run_case "a command shell that cannot start" command_shell_that_cannot_start
run_case "a terminal without alternate screen" no_alternate_screen
finish_cases
