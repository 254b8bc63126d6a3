#!/usr/bin/env bash
# What a tool printed, as its user reads it afterwards, in a real terminal:
# 3,000 lines of findings and a progress counter, then Alt-O shows them all
# in a window (the first lines that scrolled off the terminal long ago, the
# counter in its last state, the umlauts), and find goes to one of them; a
# command shell session (F9) is there too, typed commands and their output.
source "$(dirname "$0")/reliability/rlib.sh"
prog=$(realpath "$1")

work="$E2E_TMP/work"
mkdir -p "$work"
PROMPT=">> Tavrin/Win32 >>  Bitte eine Taste drücken ..."

start() {
    start_marked "$work" 80 25 "PATH=/usr/bin:/bin" "LANG=C.UTF-8" "$@" -- "$prog"
    wait_for "Alt-X Ende"
    wait_for "Kurzhilfe"
}

three_thousand_lines_and_find() {
    cat > "$work/KALMOOR.EXE" <<'TOOL'
#!/bin/sh
i=1
while [ $i -le 3000 ]; do
    printf 'Befund %d: C:\\PRÜFUNG\\DATEI%d.DAT\r\n' $i $i
    i=$((i + 1))
done
for p in 10 40 70 100; do printf '\rFortschritt %d %%' $p; done
printf '\r\nFertig.\r\n'
TOOL
    chmod +x "$work/KALMOOR.EXE"
    start
    send_keys M-p
    sleep 0.1
    send_keys Home Enter
    wait_row 24 "$PROMPT" 20
    send_keys Space
    wait_row 24 " Tavrin/Win32 │" 5
    send_keys M-o
    wait_for "Ausgabe: " 5
    wait_for 'Befund 1: C:\PRÜFUNG\DATEI1.DAT' 5
    send_keys C-f
    wait_for "Suchtext"
    send_keys -l "datei2999."
    send_keys Enter
    wait_gone "Suchtext" 5
    wait_for 'Befund 2999: C:\PRÜFUNG\DATEI2999.DAT' 5
    send_keys C-End
    wait_for "Fertig." 5
    screen_text | grep -qF "Fortschritt 100 %" || fail "the progress counter is not in its last state"
    if screen_text | grep -qF "Fortschritt 70 %"; then fail "an earlier state of the counter is kept"; fi
    quit
}

command_shell_session() {
    start "COMSPEC=/bin/sh"
    send_keys F9
    wait_for "Type exit to return" 5
    sleep 0.3
    send_keys -l "echo hallo-aus-der-shell"
    send_keys Enter
    wait_for "echo hallo-aus-der-shell" 5
    sleep 0.3
    send_keys -l "exit"
    send_keys Enter
    wait_row 24 " Tavrin/Win32 │" 5
    send_keys M-o
    wait_for "Ausgabe: Befehlsshell" 5
    screen_text | grep -qF 'echo hallo-aus-der-shell' || fail "the typed command is not in the window"
    screen_text | grep -qE '║hallo-aus-der-shell +' || fail "the shell's output is not in the window"
    quit
}

run_case "3,000 lines and find in them" three_thousand_lines_and_find
run_case "a command shell session" command_shell_session
finish_cases
