#!/usr/bin/env bash
# Resizes around a tool's run, as the monkey makes them: while the tool
# runs, at its prompt, and one right after the key that brings the desktop
# back. tmux hands a resize that comes within a quarter second of the one
# before to the pane's terminal only when that time is up, so the last one
# reaches the program on the desktop, after it took the terminal back at the
# size before. Each time the desktop ends up laid out at the terminal's size.
#
#   deferred_resize_test.sh PROGRAM
source "$(dirname "$0")/../e2e/reliability/rlib.sh"
source "$(dirname "$0")/desktop_checks.sh"
prog=$(realpath "$1")

work="$E2E_TMP/work"
mkdir -p "$work"
cp "$(dirname "$prog")/tavrin.txt" "$work/"
# The command shell and a tool from the menus run until the test lets them
# go; the tool's end has a prompt, the shell's none.
cat > "$work/SHELL.SH" <<TOOL
#!/bin/sh
echo "started"
i=0
while [ ! -e "$E2E_TMP/release" ] && [ \$i -lt 200 ]; do sleep 0.05; i=\$((i + 1)); done
stty size > "$E2E_TMP/tool_size" 2>/dev/null
TOOL
cp "$work/SHELL.SH" "$work/KALMOOR.EXE"
chmod +x "$work/SHELL.SH" "$work/KALMOOR.EXE"

at_prompt() { [[ "$(screen_row $(($(pane_flag pane_height) - 1)))" == ">> Tavrin/Win32 >>"* ]]; }
wait_prompt() {
    local i
    for ((i = 0; i < 100; i++)); do at_prompt && return 0; sleep 0.05; done
    fail "no prompt after the tool"
}

# check_desktop W H: the terminal gets W x H and the desktop follows.
check_desktop() {
    terminal_has_pane_size || fail "the pane's terminal is $(pane_terminal_size), the pane ${1}x$2"
    [ "$(pane_terminal_size)" = "${1}x$2" ] || fail "the pane's terminal is $(pane_terminal_size), not ${1}x$2"
    whole_desktop "$1" "$2" || fail "no whole desktop at ${1}x$2"
}

# run KEYS...: what the keys start has started, the desktop handed over.
run() {
    rm -f "$E2E_TMP/release" "$E2E_TMP/tool_size"
    send_keys "$@"
    wait_for "started"
}
run_shell() { run F9; }
run_tool() { run M-p f; }

start_program "$work" 80 25 COMSPEC="$work/SHELL.SH" -- "$prog"
tmux_cmd set-option -g window-size manual
wait_for "Alt-X Ende"

# While the command shell runs: the pseudo terminal it has follows at once,
# and the desktop once it is back.
run_shell
resize 120 40
wait_pty_size 120 40
touch "$E2E_TMP/release"
check_desktop 120 40
[ "$(cat "$E2E_TMP/tool_size")" = "40 120" ] || fail "the shell ended at $(cat "$E2E_TMP/tool_size"), not 40 120"

# While the shell runs, and again as it ends.
run_shell
resize 90 30
touch "$E2E_TMP/release"
resize 150 45
check_desktop 150 45

# At a tool's prompt, then at once after its key: the second size comes
# late, to the desktop.
run_tool
touch "$E2E_TMP/release"
wait_prompt
resize 200 50
wait_pty_size 200 50
send_keys Space
resize 130 34
check_desktop 130 34

send_keys M-x
status=$(wait_exit)
[ "$status" = 0 ] || fail "exit status $status"
echo "deferred resizes: the desktop followed the terminal each time"
