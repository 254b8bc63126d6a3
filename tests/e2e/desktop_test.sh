#!/usr/bin/env bash
# The desktop as a user sees it in a real terminal: bars, clock, help window,
# a box, and quitting with Alt-X leaving the terminal as it was.
source "$(dirname "$0")/lib.sh"
prog=$(realpath "$1")

start_program "$E2E_TMP" 80 25 -- "$prog"
wait_for "Tavrin/Win32"
wait_for "Alt-X Ende"

row0=$(screen_row 0)
[[ "$row0" == *"Programme"*"Lesen"*"Tools"*"Fenster"* ]] || fail "menu bar: $row0"
check_clock_ticks

# The short help file opens at start-up, titled with its full path.
screen_row 1 | grep -q "tavrin.txt" || fail "help window title: $(screen_row 1)"
screen_text | grep -q "Kurzhilfe" || fail "help text not shown"

# A pull-down as a user sees it: labels, and file names at the right.
send_keys M-l
wait_for "Anleitung Fernhold"
screen_text | grep -q "Anleitung Fernhold.*FERNHOLD.DOC" || fail "Lesen pull-down"
screen_text | grep -q "Virenmeldebogen.*DOKU.JORVELT.DOC" || fail "Lesen pull-down, last item"
send_keys Escape
wait_gone "Anleitung Fernhold"

send_keys F1
wait_for "TAVRIN.TXT"
send_keys Enter
wait_gone "TAVRIN.TXT"

# Esc and then a letter within a second is Alt with it on the bare desktop,
# for terminals whose Alt keys do not reach the program (xterm's default
# inside tmux); where a box is open Esc closes it and nothing more.
send_keys Escape
sleep 0.2  # past the wait that tells a lone Esc from an Esc sequence
send_keys l
wait_for "Anleitung Fernhold"
send_keys Escape Escape
wait_gone "Anleitung Fernhold"
send_keys F1
wait_for "TAVRIN.TXT"
send_keys Escape
wait_gone "TAVRIN.TXT"
sleep 0.2
send_keys x
sleep 0.3
screen_text | grep -q "Alt-X Ende" || fail "Esc in a box, then x, ended the desktop"
send_keys Escape
sleep 0.2
send_keys x
status=$(wait_exit)
[ "$status" = 0 ] || fail "exit status $status"
check_terminal_restored
echo "PASS"
