#!/usr/bin/env bash
# Patterns with umlauts in the Windows build, under wine in a tmux pane: a
# word edge before "über" (ü is a letter, so "drüber" does not match),
# letters folded without case (Ü matches ü), the frame's place among all
# matches and the list of a pattern's lines.
#   pattern_search_test.sh BUILD_DIR      (a build of a Windows preset)
source "$(dirname "$0")/wine_tmux_lib.sh"
wine_setup "$1"

work=$E2E_TMP/work
wine_workdir "$work"
{
    printf 'Zeile eins\r\n'
    printf 'dr\x81ber hinaus\r\n'
    printf '\x9aBER die Br\x81cke\r\n'
    printf 'Zeile vier\r\n'
    printf 'gleich \x81ber dem Gr\x94\xe1ten\r\n'
} > "$work/FERNHOLD.DOC"

wine_start "$work" 80 25
wait_for "Alt-X Ende" 90
send_keys M-l
wait_for "Anleitung Fernhold"
send_keys Enter
wait_for "Zeile eins" 30
send_keys C-f
wait_for "Suchtext" 10
send_keys -l '\<über'
send_keys M-u
wait_for "[X] Reguläre Ausdrücke" 10
send_keys Enter
wait_gone "Suchtext" 10
wait_for "Treffer 1 von 2" 10
send_keys C-l
wait_for "Treffer 2 von 2" 10
# Every line with "Gr" and a letter run ending in ten: the umlaut and ß
# inside [[:alpha:]].
send_keys C-f
wait_for "Suchtext" 10
send_keys -l 'gr[[:alpha:]]+ten$'
send_keys M-a
wait_for "[X] Alle Treffer auflisten" 10
send_keys Enter
wait_for "Treffer: gr[[:alpha:]]+ten$ (1)" 10
wait_for "║5 gleich über dem Größten" 10
send_keys M-x
status=$(wait_exit 60)
[ "$status" = 0 ] || fail "exit status $status"
echo "PASS"
