# Helpers for the reliability tests, on top of the end-to-end helpers: several
# program runs in one script, the program's process id, the pane's terminal
# modes as tmux tracks them, and layout checks at any screen size.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

# Printed on the normal screen before the program starts: once the program
# has ended, the pane must show it again (the desktop's screen is gone).
NORMAL_MARK="normal-screen-before-tavrin"
BASH_BIN=$(command -v bash)
E2E_CASE=0

# start_marked DIR W H [ENV=VALUE...] -- PROGRAM [ARGS...]: start_program with
# NORMAL_MARK on the normal screen first and no core files written.
start_marked() {
    local head=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do head+=("$1"); shift; done
    shift
    start_program "${head[@]}" -- "$BASH_BIN" -c 'ulimit -c 0; echo "$0"; exec "$@"' "$NORMAL_MARK" "$@"
}

# end_session: ends the pane of the current case; the next start_program
# gets a tmux server of its own.
end_session() {
    tmux -L "$E2E_SOCKET" kill-server 2>/dev/null || true
    rm -f "$E2E_TMP/status" "$E2E_TMP/stty.before" "$E2E_TMP/stty.after"
    E2E_CASE=$((E2E_CASE + 1))
    E2E_SOCKET="tavrin-e2e-$$-$E2E_CASE"
}

tmux_cmd() { tmux -L "$E2E_SOCKET" "$@"; }

# pane_flag NAME: a tmux format variable of the pane (alternate_on, ...).
pane_flag() { tmux -L "$E2E_SOCKET" display -p -t main "#{$1}"; }

# program_pid: the running program (the pane's shell has it as its child).
program_pid() {
    local pid
    pid=$(pgrep -P "$(pane_flag pane_pid)" | head -n 1) || fail "no program process"
    [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = tavrin ] || fail "pane runs $(cat "/proc/$pid/comm" 2>/dev/null) instead"
    echo "$pid"
}

# resize W H: the pane's window gets exactly W x H cells.
resize() { tmux -L "$E2E_SOCKET" resize-window -t main -x "$1" -y "$2"; }

# wait_pty_size W H: tmux hands a new size to the pane's terminal a little
# later; waits until the terminal itself reports W x H.
wait_pty_size() {
    local tty i
    tty=$(pane_flag pane_tty)
    for ((i = 0; i < 100; i++)); do
        [ "$(stty -F "$tty" size 2>/dev/null)" = "$2 $1" ] && return 0
        sleep 0.05
    done
    fail "the terminal never became $1x$2 (it is $(stty -F "$tty" size))"
}

# After the program ended: the terminal settings as the shell had them, the
# normal screen, mouse reporting off, cursor shown, autowrap on.
check_modes_restored() {
    check_terminal_restored
    [ "$(pane_flag alternate_on)" = 0 ] || fail "the alternate screen is still on"
    [ "$(pane_flag mouse_any_flag)" = 0 ] || fail "mouse reporting is still on"
    [ "$(pane_flag cursor_flag)" = 1 ] || fail "the cursor is still hidden"
    [ "$(pane_flag wrap_flag)" = 1 ] || fail "autowrap is still off"
}

# quit: Alt-X ends the program with status 0 and the terminal restored.
quit() {
    send_keys M-x
    local status
    status=$(wait_exit)
    [ "$status" = 0 ] || fail "exit status $status"
    check_modes_restored
}

# check_modes_restored, and the shell's own screen back as it was.
check_handed_back() {
    check_modes_restored
    screen_text | grep -qF "$NORMAL_MARK" || fail "the shell's screen did not come back"
    if screen_text | grep -qF "Alt-X Ende"; then fail "the desktop is still on the screen"; fi
}

# wait_row Y TEXT [SECONDS]: waits until row Y starts with TEXT.
wait_row() {
    local y=$1 text=$2 limit=${3:-10} i
    for ((i = 0; i < limit * 20; i++)); do
        [[ "$(screen_row "$y")" == "$text"* ]] && return 0
        sleep 0.05
    done
    fail "row $y never started with: $text (it shows: $(screen_row "$y"))"
}

MENU_BAR_TEXT="  ≡  Menü  Programme  Lesen  Tools  Fenster"
STATUS_TEXT=" Tavrin/Win32 │  F1 Info"

# check_bars W H: the screen is W x H, the menu bar on row 0 and the status
# line on the last row (both cut to the width where it is narrow).
check_bars() {
    local w=$1 h=$2
    [ "$(pane_flag pane_width)x$(pane_flag pane_height)" = "${w}x$h" ] ||
        fail "pane is $(pane_flag pane_width)x$(pane_flag pane_height), expected ${w}x$h"
    wait_row $((h - 1)) "${STATUS_TEXT:0:w}" 5
    wait_row 0 "${MENU_BAR_TEXT:0:w}" 5
    [ "$(screen_text | wc -l)" -eq "$h" ] || fail "the screen has $(screen_text | wc -l) rows"
}

# check_clock W: the clock (hh:mm:ss and a blank) takes the nine rightmost
# columns of row 0.
check_clock() {
    local w=$1 row clock
    row=$(screen_row 0)
    clock=${row:w-9:8}
    [[ "$clock" =~ ^[0-2][0-9]:[0-5][0-9]:[0-5][0-9]$ ]] ||
        fail "no clock at columns $((w - 9))-$((w - 2)) of a ${w}-column screen: '$row'"
}

# check_full_window W H: a window covers the whole desktop (rows 1 to H-2).
check_full_window() {
    local w=$1 h=$2 top bottom y row
    top=$(screen_row 1)
    bottom=$(screen_row $((h - 2)))
    [[ "$top" == "╔"* && "${top:w-1:1}" == "╗" ]] || fail "no window top edge on row 1: '$top'"
    [[ "$bottom" == "╚"* && "${bottom:w-1:1}" == "╝" ]] || fail "no window bottom edge on row $((h - 2)): '$bottom'"
    for ((y = 2; y < h - 2; y++)); do
        row=$(screen_row "$y")
        [[ "$row" == "║"* ]] || fail "row $y is not inside the window: '$row'"
    done
}

# check_layout W H: bars, clock and a window over the desktop at W x H.
check_layout() {
    check_bars "$1" "$2"
    check_clock "$1"
    check_full_window "$1" "$2"
}

# check_answers: the desktop still answers keys (F1 opens the box, Enter
# closes it).
check_answers() {
    send_keys F1
    wait_for "TAVRIN.TXT" 5
    send_keys Enter
    wait_gone "TAVRIN.TXT" 5
}

# run_case NAME COMMAND...: runs one case in a subshell (a failure ends that
# case only), then ends its session. finish_cases reports and sets the
# status: every case is tried even when an earlier one fails.
CASES_PASSED=0
CASES_FAILED=()
run_case() {
    local name=$1; shift
    if ( "$@" ); then
        echo "ok: $name"
        CASES_PASSED=$((CASES_PASSED + 1))
    else
        echo "FAILED: $name"
        CASES_FAILED+=("$name")
    fi
    end_session
}
finish_cases() {
    if [ ${#CASES_FAILED[@]} -gt 0 ]; then
        echo "FAIL: ${#CASES_FAILED[@]} of $((CASES_PASSED + ${#CASES_FAILED[@]})) cases: ${CASES_FAILED[*]}"
        exit 1
    fi
    echo "PASS ($CASES_PASSED cases)"
}

# row_colours Y: the SGR sequences that colour row Y, as tmux holds them.
row_colours() {
    tmux -L "$E2E_SOCKET" capture-pane -e -p -t main -S "$1" -E "$1" | grep -o $'\e\\[[0-9;]*m' | sort -u | tr -d '\n'
}

# col_of ROW TEXT: the column (in characters) where TEXT starts in ROW, or -1.
col_of() {
    local row=$1 text=$2 head
    [[ "$row" == *"$text"* ]] || { echo -1; return; }
    head=${row%%"$text"*}
    echo "${#head}"
}

# row_with TEXT: the first row that holds TEXT, or -1.
row_with() {
    local text=$1 y h
    h=$(pane_flag pane_height)
    for ((y = 0; y < h; y++)); do
        [[ "$(screen_row "$y")" == *"$text"* ]] && { echo "$y"; return; }
    done
    echo -1
}

# check_box_whole TOP TOP_LEFT TOP_RIGHT SIDE BOTTOM_LEFT BOTTOM_RIGHT TEXT...:
# the box whose top border is on row TOP is drawn whole: both corners of the
# top border, one of the characters of SIDE at both of its edges on every
# row down to the bottom border, both corners there, and each TEXT on one of
# its rows.
check_box_whole() {
    local top=$1 tl=$2 tr=$3 side=$4 bl=$5 br=$6; shift 6
    local y left right row rest h text box
    h=$(pane_flag pane_height)
    [ "$top" -ge 0 ] || fail "no box to check"
    row=$(screen_row "$top")
    left=$(col_of "$row" "$tl")
    [ "$left" -ge 0 ] || fail "no top left corner on row $top: '$row'"
    rest=${row:left+1}
    right=$(col_of "$rest" "$tr")
    [ "$right" -ge 0 ] || fail "no top right corner on row $top: '$row'"
    right=$((left + 1 + right))
    for ((y = top + 1; y < h; y++)); do
        row=$(screen_row "$y")
        if [ "${row:left:1}" = "$bl" ]; then
            [ "${row:right:1}" = "$br" ] || fail "box on row $top: bottom border broken on row $y: '$row'"
            break
        fi
        [[ -n "${row:left:1}" && -n "${row:right:1}" && "$side" == *"${row:left:1}"* && "$side" == *"${row:right:1}"* ]] ||
            fail "box on row $top: its edge is broken on row $y: '$row'"
    done
    [ "$y" -lt "$h" ] || fail "box on row $top has no bottom border"
    box=$(screen_text | sed -n "$((top + 1)),$((y + 1))p")
    for text in "$@"; do
        grep -qF -- "$text" <<<"$box" || fail "box on row $top does not show '$text'"
    done
}
