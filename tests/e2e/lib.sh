# Helpers for end-to-end tests that run the real program in tmux.
# Each test script sources this file; the program is passed as $1.
set -euo pipefail
export LC_ALL=C.UTF-8 LANG=C.UTF-8

E2E_TMP=$(mktemp -d)
# Named after the temporary folder, which no other run has at the same time:
# a process number can be another sandbox's too, and the socket folder is shared.
E2E_SOCKET="tavrin-e2e-${E2E_TMP##*/}"
trap 'tmux -L "$E2E_SOCKET" kill-server 2>/dev/null || true; rm -rf "$E2E_TMP"' EXIT

fail() { echo "FAIL: $*" >&2; echo "--- screen ---" >&2; screen_text >&2 || true; exit 1; }

# start_program DIR W H [ENV=VALUE...] -- COMMAND...: runs COMMAND in DIR in a
# new tmux pane of W x H cells, recording the terminal settings before and
# after and the exit status.
start_program() {
    local dir=$1 w=$2 h=$3; shift 3
    local envs=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do envs+=("$1"); shift; done
    shift
    local cmd
    printf -v cmd '%q ' "$@"
    # A Ctrl-C or Ctrl-\ typed just as the program ends reaches the script
    # in the terminal's foreground: it must not end the pane before the
    # program's status and the terminal's settings are on record. A trap
    # with a handler is not passed on: the program starts with the signals'
    # defaults.
    cat > "$E2E_TMP/run.sh" <<SCRIPT
cd $(printf %q "$dir")
stty -g > $E2E_TMP/stty.before
trap : INT QUIT
env ${envs[*]:-} $cmd
echo \$? > $E2E_TMP/status
trap '' INT QUIT
stty -g > $E2E_TMP/stty.after
sleep 600
SCRIPT
    tmux -L "$E2E_SOCKET" -f /dev/null new-session -d -s main -x "$w" -y "$h" "bash $E2E_TMP/run.sh"
    tmux -L "$E2E_SOCKET" set-option -g status off >/dev/null
}

screen_text() { tmux -L "$E2E_SOCKET" capture-pane -p -t main; }
screen_row() { screen_text | sed -n "$(( $1 + 1 ))p"; }

# The time the clock shows in columns 71-78 of the top row (characters, not
# bytes: the menu bar before it holds umlauts and box characters).
shown_clock() { local row; row=$(screen_row 0); echo "${row:71:8}"; }

# check_clock_ticks: the clock shows a time of day and another one within
# three seconds.
check_clock_ticks() {
    local first now i
    first=$(shown_clock)
    [[ "$first" =~ ^[0-2][0-9]:[0-5][0-9]:[0-5][0-9]$ ]] || fail "no clock at columns 71-78: '$first'"
    for ((i = 0; i < 60; i++)); do
        sleep 0.05
        now=$(shown_clock)
        if [ "$now" != "$first" ]; then
            [[ "$now" =~ ^[0-2][0-9]:[0-5][0-9]:[0-5][0-9]$ ]] || fail "clock shows '$now' after '$first'"
            return 0
        fi
    done
    fail "clock does not tick: still '$first' after three seconds"
}
send_keys() { tmux -L "$E2E_SOCKET" send-keys -t main "$@"; }

# wait_for TEXT [SECONDS]: waits until the screen shows TEXT.
wait_for() {
    local text=$1 limit=${2:-10} i
    for ((i = 0; i < limit * 20; i++)); do
        screen_text | grep -qF -- "$text" && return 0
        sleep 0.05
    done
    fail "screen never showed: $text"
}

# wait_gone TEXT [SECONDS]
wait_gone() {
    local text=$1 limit=${2:-10} i
    for ((i = 0; i < limit * 20; i++)); do
        screen_text | grep -qF -- "$text" || return 0
        sleep 0.05
    done
    fail "screen still shows: $text"
}

# wait_exit [SECONDS]: waits until the program has ended; prints its status.
wait_exit() {
    local limit=${1:-10} i
    for ((i = 0; i < limit * 20; i++)); do
        [ -s "$E2E_TMP/stty.after" ] && { cat "$E2E_TMP/status"; return 0; }
        sleep 0.05
    done
    fail "program did not end"
}

# The terminal settings must be as they were before the program ran.
check_terminal_restored() {
    cmp -s "$E2E_TMP/stty.before" "$E2E_TMP/stty.after" ||
        fail "terminal settings changed: $(cat "$E2E_TMP/stty.before") -> $(cat "$E2E_TMP/stty.after")"
}
