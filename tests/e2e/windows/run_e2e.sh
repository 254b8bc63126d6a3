#!/usr/bin/env bash
# tavrin.exe under wine in a real terminal (an 80 x 25 tmux pane): the desktop
# with its bars and ticking clock, a box, a tool started through
# CreateProcessA with the exact command line, the prompt after it, the command
# shell, a document window, Ctrl-O, the 25/50-line switch (in a pane of 50 rows), and
# quitting with Alt-X and exit code 0.
#   run_e2e.sh BUILD_DIR      (a build of the win32 or win64 preset)
source "$(dirname "$0")/wine_tmux_lib.sh"
wine_setup "$1"

# A working directory with a tool and a document of our own: the program
# search finds both in the current directory.
work=$E2E_TMP/work
wine_workdir "$work"
printf 'Erste Zeile der Anleitung\r\nZweite Zeile\r\n' > "$work/FERNHOLD.DOC"

wine_start "$work" 80 25
# The first run may have to create the wine prefix.
wait_for "Tavrin/Win32" 90
wait_for "Alt-X Ende"

row0=$(screen_row 0)
[[ "$row0" == *"Programme"*"Lesen"*"Tools"*"Fenster"* ]] || fail "menu bar: $row0"
check_clock_ticks
screen_text | grep -q "tavrin.txt" || fail "help window not opened at start-up"

# A box, and back.
send_keys F1
wait_for "TAVRIN.TXT"
send_keys Enter
wait_gone "TAVRIN.TXT"

# A tool: "Kalmoor Festplatte" runs KALMOOR.EXE C: in the same console.
send_keys M-p
wait_for "Kalmoor Festplatte"
send_keys f
wait_for "Bitte eine Taste"
screen_text | grep -qF "Programm: $winwork\\KALMOOR.EXE Parameter: C:" || fail "program line"
# What the tool itself received: the quoted path, one blank, the parameters.
screen_text | grep -qF "[\"$winwork\\KALMOOR.EXE\" C:]" || fail "command line of the tool"
last=$(screen_row 24)
[[ "$last" == ">> Tavrin/Win32 >>  Bitte eine Taste dr"*" ..."* ]] || fail "prompt on the last line: $last"
# The tool ends with exit code 3: told on a line of its own after its output.
[ "$(screen_row 2)" = "Das Programm endete mit dem Code 3." ] || fail "exit code line: $(screen_row 2)"
send_keys Space
wait_gone "Bitte eine Taste"
wait_for "Alt-X Ende"

# Ctrl-O: the user's screen buffer as the tool left it, until a key.
send_keys C-o
wait_for "Das Programm endete mit dem Code 3." 10
wait_for "Bitte eine Taste" 2
send_keys x
wait_gone "Bitte eine Taste"
wait_for "Alt-X Ende"

# The command shell (COMSPEC, wine's cmd.exe) in the same console, and back.
send_keys F9
wait_for "Type EXIT to return..."
wait_for ">" 20
send_keys "exit" Enter
wait_gone "Type EXIT to return..."
wait_for "Alt-X Ende"

# A document window from the "Lesen" menu (its first item).
send_keys M-l
wait_for "Anleitung Fernhold"
send_keys Enter
wait_for "Erste Zeile der Anleitung"

# A console as high as this pane cannot take 50 lines: the switch says so
# and leaves the 25 lines and the desktop whole.
send_keys M-v
wait_for "Zeilenzahl nicht" 10
send_keys Enter
sleep 1
! screen_text | grep -q "Zeilenzahl nicht" || fail "the box did not close"
[[ "$(screen_row 24)" == *"Alt-X Ende"* ]] || fail "status line left row 24: $(screen_row 24)"
screen_text | grep -q "Erste Zeile der Anleitung" || fail "document window lost in the switch"

send_keys M-x
status=$(wait_exit 30)
[ "$status" = 0 ] || fail "exit status $status"
check_terminal_restored
! screen_text | grep -q "Tavrin/Win32" || fail "screen not cleared at the end"

# In a pane of 50 rows the console starts with 50 lines; the switch goes to
# 25 and back to 50, and the end leaves the 50 lines of the start.
tmux -L "$E2E_SOCKET" kill-session -t main
rm -f "$E2E_TMP/status" "$E2E_TMP/stty.after"
wine_start "$work" 80 50
wait_for "Alt-X Ende" 60
[[ "$(screen_row 49)" == *"Alt-X Ende"* ]] || fail "50-line start: status line not on row 49"
send_keys M-v
for ((i = 0; i < 100; i++)); do [[ "$(screen_row 24)" == *"Alt-X Ende"* ]] && break; sleep 0.05; done
[[ "$(screen_row 24)" == *"Alt-X Ende"* ]] || fail "no switch to 25 lines: $(screen_row 24)"
send_keys M-v
for ((i = 0; i < 100; i++)); do [[ "$(screen_row 24)" != *"Alt-X Ende"* ]] && break; sleep 0.05; done
[[ "$(screen_row 49)" == *"Alt-X Ende"* && "$(screen_row 24)" != *"Alt-X Ende"* ]] ||
    fail "no switch back to 50 lines"
send_keys M-x
status=$(wait_exit 30)
[ "$status" = 0 ] || fail "exit status $status after the switch"
check_terminal_restored
echo "PASS"
