# shellcheck shell=bash
# The monkey's look at the desktop, for monkey.sh and the cases of its
# findings; sourced after the end-to-end helpers (../e2e/reliability/rlib.sh).
#
# tmux takes a pane's new size at once (pane_width, pane_height and the
# screen it captures) but holds a resize back for a quarter of a second
# after the one before, and only then hands it to the pane's terminal:
# until then the program knows, and shows, the size before. A look at the
# layout waits for the terminal first.

# The status line drops the keys that do not fit; the clock covers the
# menu bar's end.
STATUS_START=" Tavrin/Win32 │"

# pane_terminal_size: the size the pane's terminal has now, as WxH.
pane_terminal_size() {
    local size
    size=$(stty -F "$(pane_flag pane_tty)" size 2>/dev/null) || return 1
    echo "${size#* }x${size% *}"
}

# terminal_has_pane_size: waits (up to 2 s) until the pane's terminal has
# the pane's size.
terminal_has_pane_size() {
    local i
    for ((i = 0; i < 40; i++)); do
        [ "$(pane_terminal_size)" = "$(pane_flag pane_width)x$(pane_flag pane_height)" ] && return 0
        sleep 0.05
    done
    return 1
}

# bars_whole W H: H rows, the menu bar on row 0 up to the clock, the status
# line on the last row.
bars_whole() {
    local w=$1 h=$2 bar=$(($1 - 9 < 0 ? 0 : $1 - 9))
    (($(screen_text | wc -l) == h)) && [[ "$(screen_row 0)" == "${MENU_BAR_TEXT:0:bar}"* ]] &&
        [[ "$(screen_row $((h - 1)))" == "${STATUS_START:0:w}"* ]]
}

# whole_desktop W H: the bars and, where the screen is 60 columns wide or
# more, the clock; within 5 s (a loaded machine, a document read from a busy
# disk). A frame of the size before passes the bars where tmux cuts it to the
# pane (the status line lands on the last row), not the clock.
whole_desktop() {
    local w=$1 h=$2 i
    for ((i = 0; i < 50; i++)); do
        bars_whole "$w" "$h" && { ((w < 60)) || (check_clock "$w") >/dev/null 2>&1; } && return 0
        sleep 0.1
    done
    return 1
}
