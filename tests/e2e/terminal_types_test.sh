#!/usr/bin/env bash
# The desktop in tmux under another locale and terminal type than UTF-8 and
# a colour xterm: in the C locale the German texts come out as ASCII and
# the frames as line drawing, never as UTF-8 bytes; on a terminal type
# without colours no colour is sent; a type of the xterm family that the
# terminfo database lacks starts all the same and says so at the end.
source "$(dirname "$0")/lib.sh"
prog=$(realpath "$1")

# run_case NAME ENV...: starts the program with ENV, waits for the desktop,
# runs the checks named NAME_checks, and quits.
run_case() {
    local name=$1; shift
    start_program "$E2E_TMP" 80 25 "$@" -- "$prog"
    wait_for "Alt-X Ende"
    "${name}_checks"
    send_keys M-x
    status=$(wait_exit)
    [ "$status" = 0 ] || fail "$name: exit status $status"
    if declare -F "${name}_after" >/dev/null; then "${name}_after"; fi
    tmux -L "$E2E_SOCKET" kill-server
    rm -f "$E2E_TMP/stty.after" "$E2E_TMP/status"
}

c_locale_checks() {
    local row0 styled
    row0=$(screen_row 0)
    [[ "$row0" == *" Menu  Programme"* ]] || fail "C locale, menu bar: $row0"
    screen_text | grep -q "Men.berfl" && ! screen_text | grep -q "Menuoberflache" && fail "C locale: UTF-8 in the help text"
    screen_text | grep -q "Menuoberflache" || fail "C locale: help text"
    # tmux marks the cells drawn from the line-drawing set with SO ... SI.
    styled=$(tmux -L "$E2E_SOCKET" capture-pane -p -e -t main | sed -n 2p)
    [[ "$styled" == *$'\x0e'* ]] || fail "C locale: frame not drawn with the line-drawing set: $styled"
}

mono_checks() {
    local styled
    styled=$(tmux -L "$E2E_SOCKET" capture-pane -p -e -t main)
    # 39 and 49 (the default colours) are how tmux writes a cell without any.
    if grep -qE $'\x1b\\[([0-9;]*;)?(3[0-8]|4[0-8]|9[0-7]|10[0-7])(;[0-9;]*)?m' <<< "$styled"; then
        fail "xterm-mono: colours sent"
    fi
    grep -q $'\x1b\\[7m\\|;7m' <<< "$styled" || fail "xterm-mono: nothing in reverse"
    screen_row 0 | grep -q "Menü" || fail "xterm-mono: menu bar"
}

missing_type_checks() {
    screen_row 0 | grep -q "Menü  Programme" || fail "missing type: menu bar: $(screen_row 0)"
    screen_text | grep -q "Kurzhilfe" || fail "missing type: help text"
}
missing_type_after() {
    check_terminal_restored
    # The note is the program's last output: the pane may show it a moment
    # after the program's status is on record.
    # (Joined: the note is longer than the pane is wide.)
    local i
    for ((i = 0; i < 100; i++)); do
        tmux -L "$E2E_SOCKET" capture-pane -p -J -t main |
            grep -qF "tavrin: Terminaltyp 'xterm-nowhere' ist hier unbekannt, dargestellt als xterm-256color" && return 0
        sleep 0.05
    done
    fail "no note of the missing type"
}

run_case c_locale LC_ALL=C
run_case missing_type TERM=xterm-nowhere
run_case mono TERM=xterm-mono
echo "PASS"
