#!/bin/sh
# End-to-end check of the terminal driver in a real terminal (tmux): glyphs
# of all 256 code page 437 bytes, key decoding, resize, and the terminal's
# settings unchanged after quitting with Alt-X.
# Usage: tmux_terminal_check.sh path/to/terminal_showcase [TERM inside tmux]
set -eu
prog=$1
inner_term=${2:-screen}
work=$(mktemp -d)
sock="tavrin-driver-check-$$"
tm() { tmux -L "$sock" -f /dev/null "$@"; }
cleanup() { tm kill-server >/dev/null 2>&1 || true; rm -rf "$work"; }
trap cleanup EXIT INT TERM

fail() { echo "FAIL: $*"; echo "--- screen:"; tm capture-pane -p -t check 2>/dev/null || true; exit 1; }

# Waits until the screen shows the text (a fixed string).
wait_for() {
    i=0
    while ! tm capture-pane -p -t check | grep -qF -- "$1"; do
        i=$((i + 1))
        [ $i -lt 100 ] || fail "timed out waiting for '$1'"
        sleep 0.05
    done
}

"$prog" --expect > "$work/expected"

tm new-session -d -s check -x 80 -y 25 \
    "TERM=$inner_term; export TERM; stty -g > '$work/before'; '$prog'; echo \$? > '$work/rc'; stty -g > '$work/after'; exec sleep 60"

wait_for "key=none"
tm capture-pane -p -t check | head -16 | sed 's/ *$//' > "$work/grid"
sed 's/ *$//' "$work/expected" > "$work/expected.trimmed"
diff "$work/expected.trimmed" "$work/grid" > "$work/grid.diff" || { cat "$work/grid.diff"; fail "glyphs differ"; }
# The bottom-right cell was written without scrolling: the grid is still on top.
tm capture-pane -p -t check | tail -1 | grep -q '#$' || fail "bottom-right cell missing"

check_key() {  # tmux key name, expected key text
    tm send-keys -t check "$1"
    wait_for "$2"
}
check_key F1 "key=3B00 state=0000"
check_key S-F4 "key=5700 state=0003"
check_key C-F5 "key=6200 state=0004"
check_key M-F3 "key=6A00 state=0008"
check_key S-Right "key=4D00 state=0003"
check_key C-Left "key=7300 state=0004"
check_key Enter "key=1C0D state=0000"
check_key Tab "key=0F09 state=0000"
check_key Space "key=3920 state=0000"
check_key M-Space "key=0200 state=0008"
check_key Escape "key=011B state=0000"
check_key a "key=1E61 state=0000"
tm send-keys -t check -l "ä"
wait_for "key=0084 state=0000"
# An unknown sequence is swallowed whole: nothing shows, the next key does.
tm send-keys -t check -l "$(printf '\033[99;9~')"
tm send-keys -t check b
wait_for "key=3062 state=0000"

tm resize-window -t check -x 100 -y 30
wait_for "size=100x30"

tm send-keys -t check M-x
i=0
while [ ! -s "$work/after" ]; do
    i=$((i + 1)); [ $i -lt 100 ] || fail "did not quit on Alt-X"; sleep 0.05
done
[ "$(cat "$work/rc")" = 0 ] || fail "exit status $(cat "$work/rc")"
cmp -s "$work/before" "$work/after" || fail "stty -g changed: $(cat "$work/before") -> $(cat "$work/after")"
echo "PASS ($inner_term)"
