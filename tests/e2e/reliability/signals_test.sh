#!/usr/bin/env bash
# Every way out of the desktop hands the terminal back: Alt-X, the signals
# that end a program quietly or by their default action, crash signals sent
# from outside, a closed pane, and a stop from outside followed by SIGCONT
# (the desktop takes the terminal again, redrawn at the size it has now).
#
#   signals_test.sh PROGRAM
source "$(dirname "$0")/rlib.sh"
prog=$(realpath "$1")
survived=0

start_desktop() {
    start_marked "$E2E_TMP" 80 25 -- "$prog"
    wait_for "Alt-X Ende"
    wait_for "Kurzhilfe"
}

# One way out: how it is triggered and the status the shell must report
# (128 + the signal's number where the signal ends the program).
cases=(
    "alt-x 0"
    "TERM 0"
    "HUP 0"
    "INT $((128 + 2))"
    "QUIT $((128 + 3))"
    "ILL $((128 + 4))"
    "ABRT $((128 + 6))"
    "BUS $((128 + 7))"
    "FPE $((128 + 8))"
    "SEGV $((128 + 11))"
)
for c in "${cases[@]}"; do
    read -r how want <<<"$c"
    start_desktop
    if [ "$how" = alt-x ]; then
        send_keys M-x
    else
        kill -s "$how" "$(program_pid)"
    fi
    status=$(wait_exit)
    [ "$status" = "$want" ] || fail "$how: exit status $status, expected $want"
    check_handed_back
    echo "ok: $how (status $status)"
    survived=$((survived + 1))
    end_session
done

# Stopped from outside (SIGSTOP cannot be caught: the terminal stays as the
# desktop left it), resized meanwhile, then continued: the desktop takes the
# terminal again and is drawn at the new size, and it still works.
start_desktop
pid=$(program_pid)
kill -s STOP "$pid"
for ((i = 0; i < 100; i++)); do
    grep -q '^State:.*T' "/proc/$pid/status" && break
    sleep 0.02
done
grep -q '^State:.*T' "/proc/$pid/status" || fail "SIGSTOP did not stop the program"
resize 100 30
sleep 0.2
kill -s CONT "$pid"
check_bars 100 30
check_full_window 100 30
check_answers
send_keys M-x
status=$(wait_exit)
[ "$status" = 0 ] || fail "STOP/CONT: exit status $status"
check_handed_back
echo "ok: STOP and CONT"
survived=$((survived + 1))
end_session

# SIGTSTP from outside: the desktop hands the terminal back before it stops.
# The pane's shell has no job control, so the program's process group is
# orphaned and the kernel discards the stop: the desktop must take the
# terminal back by itself and redraw.
start_desktop
kill -s TSTP "$(program_pid)"
sleep 0.3
check_bars 80 25
check_full_window 80 25
check_answers
send_keys M-x
status=$(wait_exit)
[ "$status" = 0 ] || fail "TSTP: exit status $status"
check_handed_back
echo "ok: TSTP"
survived=$((survived + 1))
end_session

# The terminal goes away (the pane is closed): the program ends at once
# instead of spinning on a dead terminal.
start_desktop
pid=$(program_pid)
tmux_cmd kill-pane -t main
for ((i = 0; i < 100; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
done
if kill -0 "$pid" 2>/dev/null; then
    kill -s KILL "$pid"
    fail "the program outlived its closed terminal"
fi
echo "ok: pane closed"
survived=$((survived + 1))
end_session

echo "PASS ($survived ways out)"
