#!/usr/bin/env bash
# A hostile environment: PATH with ten thousand entries or with very long
# ones (a tool at its end is still found and run), COMSPEC and SHELL naming
# programs that do not exist (F9 tells so and waits for a key), TERM unset, dumb,
# unknown or holding control sequences (one clear line on stderr, status 1,
# the terminal untouched), and no terminal at all (a clear line, status 1,
# no hang).
#
#   environment_test.sh PROGRAM
source "$(dirname "$0")/rlib.sh"
prog=$(realpath "$1")

work="$E2E_TMP/work"
pathdir="$E2E_TMP/path"
mkdir -p "$work" "$pathdir"
cat > "$pathdir/PELLMAR.EXE" <<'TOOL'
#!/bin/sh
echo "PELLMAR FOUND ALONG PATH"
TOOL
chmod +x "$pathdir/PELLMAR.EXE"

run_program() {
    start_marked "$work" 80 25 "$@" -- "$prog"
    wait_for "Alt-X Ende" 20
    wait_for "Kurzhilfe"
}

# "Pellmar" is found in the last directory but two of PATH and runs.
pellmar_runs() {
    local start
    start=$(date +%s%N)
    send_keys M-p
    wait_for "Pellmar"
    send_keys m
    wait_for "PELLMAR FOUND ALONG PATH" 10
    echo "  Pellmar found and run after $(( ($(date +%s%N) - start) / 1000000 )) ms"
    wait_row 24 ">> Tavrin/Win32 >>  Bitte eine Taste drücken ..."
    send_keys Space
    check_bars 80 25
    check_full_window 80 25
}

many_path_entries() {
    local path="" i
    for ((i = 0; i < 10000; i++)); do path+="/nx/e$i:"; done
    run_program "PATH=$path$pathdir:/usr/bin:/bin"
    pellmar_runs
    quit
}

# Entries far beyond the longest name and the longest path the system
# takes, quoted ones, empty ones and drive names among them.
long_path_entries() {
    local long_name long_path="" i
    long_name="/$(printf 'n%.0s' {1..30000})"
    for ((i = 0; i < 6000; i++)); do long_path+="/d"; done
    run_program "PATH=$long_name:$long_path::\"/q\":C\\DOS:$long_name/x:$pathdir:/usr/bin:/bin"
    pellmar_runs
    quit
}

# F9 with COMSPEC (or, without it, SHELL) naming nothing that exists: the
# message, then straight back to the desktop.
missing_interpreter() {
    run_program "$@"
    send_keys F9
    wait_for "Das Programm konnte nicht gestartet werden: Interpreter nicht gefunden" 5
    wait_row 24 ">> Tavrin/Win32 >>  Bitte eine Taste drücken ..." 2
    send_keys Enter
    wait_for "Alt-X Ende" 5
    check_bars 80 25
    check_full_window 80 25
    check_answers
    quit
}

# refused ENV... : the program refuses to start with exactly one line on
# stderr and status 1, and leaves the terminal as it was.
refused() {
    start_marked "$work" 80 25 "$@" -- "$BASH_BIN" -c 'exec "$0" 2>"$1"' "$prog" "$E2E_TMP/stderr"
    local status
    status=$(wait_exit)
    [ "$status" = 1 ] || fail "exit status $status"
    [ "$(wc -l < "$E2E_TMP/stderr")" = 1 ] || fail "stderr: $(cat -v "$E2E_TMP/stderr")"
    grep -q '^tavrin: ..' "$E2E_TMP/stderr" || fail "stderr: $(cat -v "$E2E_TMP/stderr")"
    echo "  stderr: $(cat -v "$E2E_TMP/stderr")"
    check_handed_back
}

# TERM holding control sequences: the line on stderr must not carry them to
# the terminal (the pane's title stays).
hostile_term() {
    start_marked "$work" 80 25 -- "$BASH_BIN" -c 'TERM=$1 exec "$0" 2>"$2"' "$prog" \
        $'x\e]2;PWNED\a\e[31m' "$E2E_TMP/stderr"
    local title
    title=$(pane_flag pane_title)
    [ "$(wait_exit)" = 1 ] || fail "exit status $(cat "$E2E_TMP/status")"
    # The line goes to the terminal as the user would see it.
    cat "$E2E_TMP/stderr" > "$(tmux_cmd display -p -t main '#{pane_tty}')"
    sleep 0.2
    [ "$(pane_flag pane_title)" = "$title" ] || fail "the error line set the pane's title to '$(pane_flag pane_title)'"
    if grep -q $'\e' "$E2E_TMP/stderr"; then fail "stderr holds an escape byte: $(cat -v "$E2E_TMP/stderr")"; fi
    check_modes_restored
}

# Without any terminal: stdin and stdout are not terminals and there is no
# controlling terminal. Run outside tmux, under a time limit.
no_terminal() {
    local status=0
    timeout 10 setsid -w "$prog" </dev/null >/dev/null 2>"$E2E_TMP/stderr" || status=$?
    [ "$status" = 1 ] || fail "exit status $status (124: it hung)"
    [ "$(wc -l < "$E2E_TMP/stderr")" = 1 ] && grep -q '^tavrin: .*kein Terminal' "$E2E_TMP/stderr" ||
        fail "stderr: $(cat -v "$E2E_TMP/stderr")"
    echo "  stderr: $(cat "$E2E_TMP/stderr")"
}
# Only one side of the terminal redirected.
half_terminal() {
    start_marked "$work" 80 25 -- "$BASH_BIN" -c "exec \"\$0\" $1 2>\"\$1\"" "$prog" "$E2E_TMP/stderr"
    [ "$(wait_exit)" = 1 ] || fail "exit status $(cat "$E2E_TMP/status")"
    grep -q '^tavrin: .*kein Terminal' "$E2E_TMP/stderr" || fail "stderr: $(cat -v "$E2E_TMP/stderr")"
    check_handed_back
}
# The terminal on the descriptors, but not the controlling terminal (a new
# session): the desktop works as usual.
not_controlling() {
    run_program -- setsid -w
    check_answers
    quit
}

run_case "PATH with ten thousand entries" many_path_entries
run_case "PATH with very long entries" long_path_entries
run_case "COMSPEC naming nothing" missing_interpreter "COMSPEC=/nonexistent/command.com"
run_case "SHELL naming nothing" missing_interpreter -u COMSPEC "SHELL=/nonexistent/sh"
run_case "TERM unset" refused -u TERM
run_case "TERM=dumb" refused TERM=dumb
run_case "TERM=unknown-terminal-xyz" refused TERM=unknown-terminal-xyz
run_case "TERM holding control sequences" hostile_term
run_case "no terminal at all" no_terminal
run_case "standard input not a terminal" half_terminal "</dev/null"
run_case "standard output not a terminal" half_terminal ">/dev/null"
run_case "not the controlling terminal" not_controlling
finish_cases
