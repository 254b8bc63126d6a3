#!/usr/bin/env bash
# Documents in a real terminal: every item of "Lesen" and the short help
# opens its fixture in a numbered window; a window scrolls by keys, by its
# scroll bar and by the mouse wheel; text is found in it and a line gone to,
# with the desktop live while a long search runs; a missing document gives its box, as
# does a missing help file at start-up; and a document full of terminal
# control sequences shows their glyphs and leaves the terminal's title,
# colours, modes and screen alone.
source "$(dirname "$0")/reliability/rlib.sh"
prog=$(realpath "$1")
work="$E2E_TMP/work"

# The items of "Lesen" in order, and the name each one opens.
ITEMS=("FERNHOLD.DOC" "PELLMAR.DOC" "KALMOOR.DOC" "BEXLORAN.DOC" "QUANDREL.DOC" "KT.DOC"
       "KALMOOR.EXT" "KALMOOR.TRJ" "KALMOOR.WSM" "KALMOOR.IRC"
       "KALMOOR.LST" "KALMHELP.TXT" "KALMOOR.TXT"
       "DOKU/SELTAMOR.DOC" "DOKU/NUVARTIK.DOC" "DOKU/OSKAMEL.TXT" "DOKU/JORVELT.DOC")

fresh_work() { rm -rf "$work"; mkdir -p "$work/DOKU"; }
run_program() {
    start_program "$work" 80 25 -- "$prog"
    wait_for "Alt-X Ende"
}
# choose_item N: opens "Lesen" and chooses its N-th item (0-based), counting
# from the top (the pull-down opens at the item chosen last).
choose_item() {
    send_keys M-l
    wait_for "Kurzreferenz zu Kalmoor"
    send_keys Home
    local i
    for ((i = 0; i < $1; i++)); do send_keys Down; done
    send_keys Enter
}

# Each item opens its own fixture in a window over the desktop that carries
# the next number (the help window is 1); numbers 1 to 9 are shown.
every_item() {
    fresh_work
    local i name
    for name in "${ITEMS[@]}"; do printf 'Dokument %s\nzweite Zeile\n' "$name" > "$work/$name"; done
    run_program
    wait_for "Kurzhilfe"
    for ((i = 0; i < ${#ITEMS[@]}; i++)); do
        name=${ITEMS[i]}
        choose_item "$i"
        wait_row 2 "║Dokument $name" 5
        local top
        top=$(screen_row 1)
        [[ "$top" == "╔═[■]"*"${name##*/}"* ]] || fail "title of $name: $top"
        if [ $((i + 2)) -le 9 ]; then
            [[ "$top" == *"═$((i + 2))═[↕]═╗" ]] || fail "window $name is not number $((i + 2)): $top"
        fi
        check_full_window 80 25
    done
    # The short help from "Menü" opens the help file again.
    send_keys M-m
    wait_for "Kurzhilfe zu Tavrin"
    send_keys k
    wait_row 2 "║Tavrin - Kurzhilfe" 5
    [[ "$(screen_row 1)" == *"tavrin.txt"* ]] || fail "help title: $(screen_row 1)"
    quit
}

# A window of 60 lines scrolls by keys, its scroll bar and the mouse wheel.
scrolling() {
    fresh_work
    local n
    for ((n = 1; n <= 60; n++)); do printf 'Zeile %02d\n' "$n"; done > "$work/FERNHOLD.DOC"
    run_program
    wait_for "Kurzhilfe"
    choose_item 0
    wait_row 2 "║Zeile 01" 5
    send_keys Down
    wait_row 2 "║Zeile 02"
    send_keys PageDown
    wait_row 2 "║Zeile 22"
    send_keys C-PageDown  # the end: the last line on the pane's last row
    wait_row 22 "║Zeile 60"
    send_keys C-PageUp
    wait_row 2 "║Zeile 01"
    # The wheel (SGR reports: 65 down, 64 up) moves three lines a notch.
    send_keys -l $'\e[<65;40;10M'
    wait_row 2 "║Zeile 04"
    send_keys -l $'\e[<65;40;10M\e[<65;40;10M'
    wait_row 2 "║Zeile 10"
    send_keys -l $'\e[<64;40;10M'
    wait_row 2 "║Zeile 07"
    # A click on the scroll bar's arrows: down at the bottom, up at the top
    # of column 79 (1-based 80).
    send_keys -l $'\e[<0;80;23M\e[<0;80;23m'
    wait_row 2 "║Zeile 08"
    send_keys -l $'\e[<0;80;3M\e[<0;80;3m'
    wait_row 2 "║Zeile 07"
    quit
}

# Finding text: Ctrl-F with German letters typed as UTF-8 and matched
# without case, a bracketed paste whose line break presses nothing, Ctrl-L
# to the end and its box, and Ctrl-G.
finding() {
    fresh_work
    local n
    for ((n = 1; n <= 100; n++)); do
        if [ "$n" = 40 ]; then printf 'Die GR\x99\xe1E des \x9abels\n'; else printf 'Zeile %02d\n' "$n"; fi
    done > "$work/FERNHOLD.DOC"
    run_program
    wait_for "Kurzhilfe"
    choose_item 0
    wait_row 2 "║Zeile 01" 5
    local plain
    plain=$(row_colours 3)
    send_keys C-f
    wait_for "Suchtext"
    send_keys -l "größe"
    send_keys Enter
    wait_row 2 "║Die GRÖßE des Übels" 5
    [ "$(row_colours 2)" != "$plain" ] || fail "the match is not marked"
    # Pasted with a line break: the dialog stays open with the text in it.
    send_keys C-f
    wait_for "Suchtext"
    tmux -L "$E2E_SOCKET" set-buffer $'zeile 75\n'
    tmux -L "$E2E_SOCKET" paste-buffer -p -t main
    wait_for "zeile 75"
    sleep 0.3
    [[ "$(screen_text)" == *"Suchtext"* ]] || fail "the pasted line break closed the dialog"
    send_keys Enter
    wait_row 2 "║Zeile 75" 5
    # The only match: search again asks to go on from the top, and "Nein"
    # leaves the window where it was; a text with no match gets the box.
    send_keys C-l
    wait_for "Keine weiteren Treffer bis zum Ende." 5
    send_keys M-n
    wait_gone "Keine weiteren Treffer"
    [[ "$(screen_row 2)" == "║Zeile 75"* ]] || fail "the window moved after the question"
    send_keys C-f
    wait_for "Suchtext"
    send_keys -l "nirgends"
    send_keys Enter
    wait_for "Der Suchtext wurde nicht gefunden." 5
    send_keys Enter
    wait_gone "Der Suchtext wurde nicht gefunden."
    [[ "$(screen_row 2)" == "║Zeile 75"* ]] || fail "the window moved after the box"
    send_keys C-g
    wait_for "Gehe zu Zeile"
    send_keys -l "12"
    send_keys Enter
    wait_row 2 "║Zeile 12" 5
    check_full_window 80 25
    quit
}

# Patterns: the check boxes, the box for a faulty pattern (the dialog opens
# again with the text), the texts searched before, the frame's "Treffer n von
# m", going on from the top, and the list of all matches of a pattern.
patterns() {
    fresh_work
    local n
    for ((n = 1; n <= 100; n++)); do
        case $n in
        10) printf 'W32/Kalmo.A und Kalmoor\r\n' ;;
        50) printf 'W97M/Kalmo.B \x9aber 12345\r\n' ;;
        90) printf 'kalmo allein\r\n' ;;
        *) printf 'Zeile %02d\r\n' "$n" ;;
        esac
    done > "$work/FERNHOLD.DOC"
    run_program
    wait_for "Kurzhilfe"
    choose_item 0
    wait_row 2 "║Zeile 01" 5
    send_keys C-f
    wait_for "Reguläre Ausdrücke"
    send_keys -l "W[0-9]+M?/Kalmo\.(A"
    send_keys M-u
    wait_for "[X] Reguläre Ausdrücke"
    send_keys Enter
    wait_for "Der Suchtext ist kein gültiger regulärer" 5
    wait_for "Ausdruck: ( ohne )"
    send_keys Enter
    wait_for "Suchtext" 5
    wait_for "Kalmo\.(A"
    # The text comes back selected: End, then the last two characters off.
    send_keys End BSpace BSpace
    send_keys -l "[AB]"
    send_keys Enter
    wait_for "Treffer 1 von 2" 5
    [[ "$(screen_row 11)" == "║W32/Kalmo.A"* ]] || fail "the first match moved the window"
    send_keys C-l
    wait_row 2 "║W97M/Kalmo.B" 5
    wait_for "Treffer 2 von 2" 5
    send_keys C-l
    wait_for "Am Anfang weitersuchen?" 5
    send_keys Enter
    wait_row 2 "║W32/Kalmo.A" 5
    # Whole words: "kalmo" alone, not in "Kalmo.A" (a dot ends a word, so
    # that one counts) nor in "Kalmoor". The last text is offered by Down.
    send_keys C-f
    wait_for "Suchtext"
    send_keys -l "kalmo"
    send_keys M-u M-n
    wait_for "[X] Nur ganze Wörter"
    send_keys Enter
    wait_for "Treffer 1 von 3" 5
    send_keys C-f
    wait_for "Suchtext"
    send_keys Down
    wait_for "W[0-9]+M?/Kalmo\.[AB]" 5
    send_keys Down Enter
    wait_gone "W[0-9]+M?/Kalmo\.(A" 5
    wait_for "Suchtext"
    [[ "$(screen_row 8)" == *"W[0-9]+M?/Kalmo\.[AB]"* ]] || fail "the text taken from the history: $(screen_row 8)"
    send_keys Escape
    wait_gone "Suchtext" 5
    # The list of all lines with a five-digit number.
    send_keys C-f
    wait_for "Suchtext"
    send_keys -l "[0-9]{5}"
    send_keys M-n M-u M-a
    wait_for "[X] Alle Treffer auflisten"
    send_keys Enter
    wait_for "Treffer: [0-9]{5} (1)" 5
    wait_row 2 "║50 W97M/Kalmo.B Über 12345" 5
    check_full_window 80 25
    quit
}

# A long search leaves the desktop live: the clock ticks and the frame tells
# how far while it runs, and Esc stops it with the view where it was. The
# document is one of the search's hardest: 1 GB of lines of "abab...", and a
# text that every other start matches up to its last byte, too short for the
# comparisons to be counted; the search takes linear time, but seconds for
# that much.
long_search() {
    fresh_work
    local line text
    line=$(printf 'ab%.0s' {1..100})
    text="abababae"
    head -c 1000000000 < <(yes "$line") > "$work/FERNHOLD.DOC"
    run_program
    wait_for "Kurzhilfe"
    choose_item 0
    wait_row 2 "║abab" 5
    # "Gehe zu Zeile" opened while the document is read: its count follows
    # the reading to the last line. Reading in parts may be done before the
    # box comes (the headless tests hold the count while it grows); then the
    # box has the whole count at once.
    send_keys C-g
    wait_for "Gehe zu Zeile" 5
    wait_gone "(wird noch gelesen)" 30
    [[ "$(screen_text)" == *"Das Dokument hat 4.975.125 Zeilen."* ]] || fail "the count in the open box stayed behind"
    send_keys Escape
    wait_gone "Gehe zu Zeile" 5
    wait_gone "% " 20
    send_keys C-f
    wait_for "Suchtext"
    send_keys -l "$text"
    send_keys Enter
    wait_gone "Suchtext" 5
    wait_for "% " 5
    # The desktop answers while the search goes on: a box comes and goes
    # (a few of tmux's round trips, well inside the search's time, where a
    # clock tick could take a second), and the search is still on after it.
    send_keys F3
    wait_for "Speicherplatz:" 2
    [[ "$(screen_text)" == *"% "* ]] || fail "the search ended before the box came"
    send_keys Enter
    wait_gone "Speicherplatz:" 2
    send_keys Escape
    wait_gone "% " 5
    [[ "$(screen_text)" != *"nicht gefunden"* ]] || fail "Esc gave the box"
    check_clock_ticks
    [[ "$(screen_row 2)" == "║abab"* ]] || fail "the view moved: $(screen_row 2)"
    check_full_window 80 25
    rm -f "$work/FERNHOLD.DOC"
    quit
}

# A missing document and a missing help file give their boxes.
missing() {
    fresh_work
    run_program
    wait_for "Kurzhilfe"
    choose_item 1
    wait_for "Datei PELLMAR.DOC  existiert nicht!" 5
    send_keys Enter
    wait_gone "existiert nicht!"
    quit
}
missing_help() {
    fresh_work
    mkdir -p "$E2E_TMP/bare"
    cp "$prog" "$E2E_TMP/bare/tavrin"
    start_program "$work" 80 25 -- "$E2E_TMP/bare/tavrin"
    wait_for "Datei TAVRIN.TXT existiert nicht!" 5
    send_keys Enter
    wait_gone "existiert nicht!"
    check_bars 80 25
    quit
}

# Terminal control sequences in a document: 7-bit and 8-bit ones, a title
# change, colours, a clear, a reset, the shift to the line-drawing set, a
# bell, a device control string. Each control byte shows as its glyph.
control_sequences() {
    fresh_work
    {
        printf 'plain line for the colours\n'
        printf 'title \e]0;EVIL TITLE\a after\n'
        printf 'title2 \e]2;EVIL2\e\\ after\n'
        printf 'colour \e[31;1;5mRED\e[0m after\n'
        printf 'clear \e[2J\e[H after\n'
        printf 'reset \ec after\n'
        printf 'eight bit \x9b31m \x9d0;T\x9c after\n'
        printf 'shift \x0e in \x0f out\n'
        printf 'bell \a\a bs \b\b del \x7f\n'
        printf 'dcs \eP1$r\e\\ apc \e_x\e\\ end\n'
        printf 'after all of them\n'
    } > "$work/KALMOOR.DOC"
    run_program
    wait_for "Kurzhilfe"
    local title
    title=$(pane_flag pane_title)
    choose_item 2
    wait_row 2 "║plain line for the colours" 5
    local expected=(
        "title ←]0;EVIL TITLE• after" "title2 ←]2;EVIL2←\\ after" "colour ←[31;1;5mRED←[0m after"
        "clear ←[2J←[H after" "reset ←c after" "eight bit ¢31m ¥0;T£ after" "shift ♫ in ☼ out"
        "bell •• bs ◘◘ del ⌂" "dcs ←P1\$r←\\ apc ←_x←\\ end" "after all of them"
    )
    local y plain
    for ((y = 0; y < ${#expected[@]}; y++)); do
        [[ "$(screen_row $((y + 3)))" == "║${expected[y]} "* ]] ||
            fail "row $((y + 3)) shows '$(screen_row $((y + 3)))', expected '${expected[y]}'"
    done
    plain=$(row_colours 2)
    for ((y = 3; y < 3 + ${#expected[@]}; y++)); do
        [ "$(row_colours "$y")" = "$plain" ] || fail "row $y is coloured differently from the plain line"
    done
    [ "$(pane_flag pane_title)" = "$title" ] || fail "the pane's title changed to '$(pane_flag pane_title)'"
    [ "$(pane_flag alternate_on)$(pane_flag mouse_any_flag)$(pane_flag cursor_flag)" = 110 ] ||
        fail "the terminal's modes changed"
    check_bars 80 25
    check_full_window 80 25
    # Scrolled sideways and back, closed: the desktop is whole.
    send_keys Right Right Left Left
    wait_row 3 "║title ←]0;EVIL"
    send_keys M-F3
    wait_row 2 "║Tavrin - Kurzhilfe"
    check_full_window 80 25
    [ "$(pane_flag pane_title)" = "$title" ] || fail "the pane's title changed"
    quit
    [ "$(pane_flag pane_title)" = "$title" ] || fail "the pane's title changed after the end"
}


run_case "every document item" every_item
run_case "scrolling" scrolling
run_case "finding text" finding
run_case "patterns" patterns
run_case "a long search" long_search
run_case "a missing document" missing
run_case "a missing help file" missing_help
run_case "control sequences in a document" control_sequences
finish_cases
