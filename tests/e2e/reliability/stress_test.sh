#!/usr/bin/env bash
# Faults under stress, end to end: the terminal going away while the command
# shell or a tool runs, SIGTERM and SIGHUP while a tool runs (passed on to
# its whole process group), SIGINT from outside while a tool runs, a writer
# a tool left behind and text from outside (the repaint key), whatever a
# tool leaves set on the terminal
# (a scroll region, origin and insert mode, colours, character sets, keypad
# and mouse modes, an unfinished control string), also before the start; a
# storm of signals while a large document is split on a thread of its own
# (under ThreadSanitizer a signal taken on that thread is a reported race,
# and the program then ends with status 66).
#
#   stress_test.sh PROGRAM
source "$(dirname "$0")/rlib.sh"
prog=$(realpath "$1")
work="$E2E_TMP/work"
mkdir -p "$work"
cp "$(dirname "$prog")/tavrin.txt" "$work/"

# tool SCRIPT: "Bestellschein ~a~usdrucken" (TILMARES.COM, found in the
# current directory) runs SCRIPT; it records its process id first.
tool() {
    printf '#!/bin/sh\necho $$ > %q/tool.pid\n%s\n' "$work" "$1" > "$work/TILMARES.COM"
    chmod +x "$work/TILMARES.COM"
}
start_tool() {
    start_marked "$work" 80 25 "$@" -- "$prog"
    wait_for "Alt-X Ende"
    wait_for "Kurzhilfe"
    rm -f "$work/tool.pid" "$work/got"
    send_keys M-m
    sleep 0.1
    send_keys Home Down Down Enter
}
tool_pid() {
    local i
    for ((i = 0; i < 100; i++)); do [ -s "$work/tool.pid" ] && { cat "$work/tool.pid"; return; }; sleep 0.05; done
    fail "the tool never started"
}
# gone_within PID SECONDS WHAT: the process has ended (a zombie whose
# parent the closed pane took along counts as ended).
gone_within() {
    local i state
    for ((i = 0; i < $2 * 20; i++)); do
        state=$(ps -o stat= -p "$1" 2>/dev/null) || return 0
        [[ "$state" == Z* ]] && return 0
        sleep 0.05
    done
    fail "$3 still runs $2 s later"
}

# The pane closes while the command shell (F9) runs: the shell is hung up,
# the program ends within a second.
closed_during_shell() {
    local pid
    start_marked "$work" 80 25 COMSPEC= SHELL=/bin/sh -- "$prog"
    wait_for "Alt-X Ende"
    pid=$(program_pid)
    send_keys F9
    wait_for "Type exit to return..."
    sleep 0.3
    tmux_cmd kill-pane -t main
    gone_within "$pid" 1 "the program"
}

# The pane closes while a tool waits for input, or while a tool that ignores
# hang-ups runs: the program ends within a second either way.
closed_during_tool() {
    local pid tpid
    tool "$1"
    start_tool
    pid=$(program_pid)
    tpid=$(tool_pid)
    sleep 0.2
    tmux_cmd kill-pane -t main
    gone_within "$pid" 1 "the program"
    kill -KILL "$tpid" 2>/dev/null || true
}

# SIGNAL sent to the program while a tool (and a reader of the terminal that
# the tool started) runs: the tool's whole process group gets it, the
# program restores the terminal and ends with status 0.
signal_during_tool() {
    local sig=$1 pid tpid status
    tool "trap 'echo $sig > $work/got; kill \$reader 2>/dev/null; exit 0' $sig
cat & reader=\$!
echo TOOL WAITS
while :; do sleep 0.1; done"
    start_tool
    pid=$(program_pid)
    tpid=$(tool_pid)
    wait_for "TOOL WAITS"
    kill -s "$sig" "$pid"
    status=$(wait_exit 3)
    [ "$status" = 0 ] || fail "exit status $status"
    [ "$(cat "$work/got" 2>/dev/null)" = "$sig" ] || fail "the tool never got SIG$sig"
    gone_within "$tpid" 1 "the tool"
    ! pgrep -g "$tpid" >/dev/null || fail "the tool's process group lives on: $(pgrep -g "$tpid" -a)"
    check_terminal_restored
}

# SIGINT sent to the program from outside while a tool runs: the keys' own
# signals belong to the tool then, and so does this one; the program goes on,
# shows the prompt when the tool ends, and the desktop comes back working.
interrupt_during_tool() {
    local pid
    rm -f "$work/release"
    tool "echo TOOL WAITS; while [ ! -e $work/release ]; do sleep 0.05; done; echo TOOL DONE"
    start_tool
    pid=$(program_pid)
    wait_for "TOOL WAITS"
    kill -s INT "$pid"
    sleep 0.3
    kill -0 "$pid" 2>/dev/null || fail "SIGINT ended the program"
    touch "$work/release"
    wait_for "TOOL DONE"
    wait_row 24 ">> Tavrin/Win32 >>  Bitte eine Taste drücken ..." 5
    send_keys Space
    check_bars 80 25
    check_full_window 80 25
    check_answers
    quit
}

# A tool leaves a child behind that writes a line every 50 ms for a second
# and a half after the tool ended: the desktop's terminal stops such a
# writer, as a shell stops a background job, so the desktop stays whole and
# none of its lines lands on it. Then text written to the terminal from
# outside (another session's, which nothing stops) spoils the picture: the
# clock still ticks on row 0, and the repaint key draws it whole again.
background_writer_after_tool() {
    local tty
    tool "( sleep 0.4; for i in \$(seq 30); do echo STRAY-LINE; sleep 0.05; done ) & echo TOOL DONE"
    start_tool
    wait_row 24 ">> Tavrin/Win32 >>  Bitte eine Taste drücken ..." 5
    send_keys Space
    check_bars 80 25
    sleep 2
    if screen_text | grep -qF STRAY-LINE; then fail "the tool's writer wrote on the desktop"; fi
    check_bars 80 25
    check_full_window 80 25
    tty=$(pane_flag pane_tty)
    printf 'SPOILED\r\n%.0s' $(seq 30) > "$tty"
    sleep 0.2
    screen_text | grep -qF SPOILED || fail "the text from outside never reached the pane"
    # The clock goes on ticking on row 0, not on the row where the outside
    # text left the cursor (the last one, blank after the text's last line).
    sleep 1.2
    [[ "$(screen_row 24)" != *[0-9]* ]] || fail "the clock's tick landed on the cursor's row: $(screen_row 24)"
    send_keys C-w
    sleep 0.3
    if screen_text | grep -qF SPOILED; then fail "the repaint key left the outside text"; fi
    check_bars 80 25
    check_clock 80
    check_full_window 80 25
    check_answers
    quit
}

LEFTOVERS='\033[5;10r\033[?6h\033[4h\033[?7l\033[31;44m\016\033(0\033[?1h\033=\033[?1003h\033[?1005h\033[?1015h\033[?2004h\033[?25l'
# check_no_leftovers: the pane's modes as a terminal has them at the start.
check_no_leftovers() {
    local want flag
    for want in scroll_region_upper=0 scroll_region_lower=24 origin_flag=0 insert_flag=0 keypad_cursor_flag=0 \
        keypad_flag=0 mouse_utf8_flag=0 mouse_all_flag=0 mouse_any_flag=0 wrap_flag=1 cursor_flag=1; do
        flag=$(pane_flag "${want%=*}")
        [ "$flag" = "${want#*=}" ] || fail "${want%=*} is $flag after $1, expected ${want#*=}"
    done
}

# A tool leaves every mode set and ends inside a DCS string: the prompt
# stands in the start-up colours on the last row, the desktop comes back
# whole, and the terminal handed back at the end carries nothing of it.
tool_leaves_modes() {
    local colours
    tool "printf 'TOOL DONE\\n$LEFTOVERS'; printf '\\033P+q'"
    start_tool
    wait_row 24 ">> Tavrin/Win32 >>  Bitte eine Taste drücken ..." 5
    colours=$(row_colours 24)
    [[ "$colours" != *31* && "$colours" != *44* ]] || fail "the prompt took the tool's colours: $colours"
    screen_text | grep -qF "TOOL DONE" || fail "the tool's output is gone before the key"
    send_keys Space
    check_bars 80 25
    check_full_window 80 25
    check_answers
    quit
    check_no_leftovers "Alt-X"
}

# The same modes set before the program started.
modes_before_start() {
    start_marked "$work" 80 25 -- "$BASH_BIN" -c "printf '$LEFTOVERS'; exec \"\$0\"" "$prog"
    check_bars 80 25
    check_full_window 80 25
    check_answers
    send_keys M-x
    [ "$(wait_exit)" = 0 ] || fail "exit status $(cat "$E2E_TMP/status")"
    check_no_leftovers "Alt-X"
}

# SIGCONT and SIGWINCH every few milliseconds while a document of six
# million lines (85 MB) is read and split: the desktop redraws and goes on,
# the document is read whole (Ctrl-End keeps to its end as it grows), and
# Alt-X ends the program with status 0.
signals_during_split() {
    local pid storm lines=6000000
    seq -f "Zeile %.0f" 1 "$lines" > "$work/KALMOOR.EXT"
    start_marked "$work" 80 25 -- "$prog"
    wait_for "Alt-X Ende"
    wait_for "Kurzhilfe"
    pid=$(program_pid)
    send_keys M-l
    wait_for "Kurzreferenz zu Kalmoor"
    ( while [ ! -e "$work/calm" ]; do
        kill -s CONT "$pid" 2>/dev/null || exit 0
        kill -s WINCH "$pid" 2>/dev/null || exit 0
        sleep 0.002
      done ) &
    storm=$!
    send_keys s
    wait_for "KALMOOR.EXT" 10
    send_keys C-End
    wait_for "Zeile $lines" 120
    touch "$work/calm"
    wait "$storm"
    rm -f "$work/calm"
    check_answers
    send_keys M-x
    [ "$(wait_exit 20)" = 0 ] || fail "exit status $(cat "$E2E_TMP/status")"
    rm -f "$work/KALMOOR.EXT"
}

run_case "signal storm while a large document is split" signals_during_split
run_case "pane closed during the command shell" closed_during_shell
run_case "pane closed during a tool waiting for input" closed_during_tool 'read line'
run_case "pane closed during a tool that ignores hang-ups" closed_during_tool "trap '' HUP; while :; do sleep 0.1; done"
run_case "SIGTERM during a tool" signal_during_tool TERM
run_case "SIGHUP during a tool" signal_during_tool HUP
run_case "SIGINT from outside during a tool" interrupt_during_tool
run_case "a tool's writer runs on after it ended; the repaint key" background_writer_after_tool
run_case "a tool leaves modes and a DCS string" tool_leaves_modes
run_case "modes set before the start" modes_before_start
finish_cases
