#!/usr/bin/env bash
# Every way out of the desktop hands the terminal back: Alt-X, the signals
# that end a program quietly or by their default action, crash signals sent
# from outside, a closed pane, and a stop from outside followed by SIGCONT
# (the desktop takes the terminal again, redrawn at the size it has now).
#
#   signals_test.sh PROGRAM
source "$(dirname "$0")/rlib.sh"
prog=$(realpath "$1")

start_desktop() {
    start_marked "$E2E_TMP" 80 25 -- "$prog"
    wait_for "Alt-X Ende"
    wait_for "Kurzhilfe"
}

# end_by HOW STATUS: ends the desktop by Alt-X or a signal sent from outside;
# the shell must report STATUS (128 + the signal's number where the signal
# ends the program by its default action).
end_by() {
    local how=$1 want=$2 status
    start_desktop
    if [ "$how" = alt-x ]; then
        send_keys M-x
    else
        kill -s "$how" "$(program_pid)"
    fi
    status=$(wait_exit)
    [ "$status" = "$want" ] || fail "$how: exit status $status, expected $want"
    # No tool ran: a normal end and a signal both leave the user's screen as
    # it was.
    check_handed_back
}

# Stopped from outside (SIGSTOP cannot be caught: the terminal stays as the
# desktop left it), resized meanwhile, then continued: the desktop takes the
# terminal again, is drawn at the new size, and still works.
stop_and_continue() {
    local pid i
    start_desktop
    pid=$(program_pid)
    kill -s STOP "$pid"
    for ((i = 0; i < 100; i++)); do
        grep -q '^State:.*T' "/proc/$pid/status" && break
        sleep 0.02
    done
    grep -q '^State:.*T' "/proc/$pid/status" || fail "SIGSTOP did not stop the program"
    resize 100 30
    wait_pty_size 100 30
    kill -s CONT "$pid"
    check_bars 100 30
    check_full_window 100 30
    check_answers
    quit
}

# SIGTSTP from outside: the desktop hands the terminal back before it stops.
# The pane's shell has no job control, so the program's process group is
# orphaned and the kernel discards the stop: the desktop must take the
# terminal back by itself, redraw and go on.
outside_tstp() {
    start_desktop
    kill -s TSTP "$(program_pid)"
    sleep 0.3
    check_bars 80 25
    check_full_window 80 25
    check_answers
    quit
}

# The terminal goes away (the pane is closed): the program ends at once
# instead of spinning on a dead terminal.
pane_closed() {
    local pid i
    start_desktop
    pid=$(program_pid)
    tmux_cmd kill-pane -t main
    for ((i = 0; i < 100; i++)); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.05
    done
    kill -s KILL "$pid"
    fail "the program outlived its closed terminal"
}

# Every signal whose default ends the program, and Alt-X.
for c in "TERM 0" "HUP 0" "INT 130" "QUIT 131" "ILL 132" "TRAP 133" "ABRT 134" "BUS 135" "FPE 136" "USR1 138" \
    "SEGV 139" "USR2 140" "PIPE 141" "ALRM 142" "STKFLT 144" "XCPU 152" "XFSZ 153" "VTALRM 154" "PROF 155" \
    "PWR 158" "SYS 159" "IO 157" "RTMIN 162" "RTMAX 192" "alt-x 0"; do
    run_case "end by $c" end_by $c
done
run_case "STOP, resize, CONT" stop_and_continue
run_case "TSTP from outside" outside_tstp
run_case "pane closed" pane_closed
finish_cases
