#!/usr/bin/env bash
# Hostile documents opened through the "Lesen" menu in a real terminal. The
# menu's names are made to hold them in the current directory: every byte
# value and NUL bytes, a 100 MB line, files that grow or shrink while they
# are read, a file in /proc that reports size 0, symlinks to /dev/zero, to a
# FIFO and to nowhere, a directory, a file that cannot be opened, and a
# current directory whose name holds blanks, quotes, invalid UTF-8 and
# control sequences. Each shows its text or the right box, quickly, and the
# desktop goes on working.
#
#   documents_test.sh PROGRAM
source "$(dirname "$0")/rlib.sh"
prog=$(realpath "$1")

docs="$E2E_TMP/docs"

# The "Lesen" items used here: the keys that choose them once it is open
# (Home first: the pull-down opens at the item chosen last).
declare -A ITEM_KEYS=(
    [FERNHOLD.DOC]="Home Enter" [KALMOOR.IRC]="Home Down Down Down Down Down Down Down Down Down Enter"
    [KALMOOR.EXT]="s" [KALMOOR.LST]="l" [KALMHELP.TXT]="k" [KALMOOR.TXT]="e"
    [SELTAMOR.DOC]="v" [NUVARTIK.DOC]="b" [OSKAMEL.TXT]="h" [JORVELT.DOC]="m"
)

# A fresh directory with DOKU in it and the program started there.
start_in() {
    local dir=$1
    rm -rf "$dir"
    mkdir -p "$dir/DOKU"
}
run_program() {
    start_program "$1" 80 25 -- "$prog"
    wait_for "Alt-X Ende"
    wait_for "Kurzhilfe"
}

# choose NAME: opens the "Lesen" pull-down and chooses the item of NAME.
choose() {
    send_keys M-l
    wait_for "Kurzreferenz zu Kalmoor"
    local key
    for key in ${ITEM_KEYS[$1]}; do send_keys "$key"; done
}

# A window for NAME is in front: its title on row 1 ends with NAME.
wait_window() {
    local name=$1 limit=${2:-10} i
    for ((i = 0; i < limit * 20; i++)); do
        [[ "$(screen_row 1)" == "╔═[■]"*"$name"* ]] && return 0
        sleep 0.05
    done
    fail "no window for $name"
}

# The desktop still answers, quits with Alt-X and hands the terminal back.
finish() {
    check_answers
    quit
}


# Every byte value: lines of 16 bytes, "Lx:" and the bytes x0 to xF and "|".
# LF, CR and Ctrl-Z are replaced by "." in their lines (they end a line, are
# dropped, end the file); a line of NUL bytes; Ctrl-Z and text after it.
every_byte() {
    start_in "$docs"
    local hi lo b
    {
        for ((hi = 0; hi < 16; hi++)); do
            printf 'L%X:' "$hi"
            for ((lo = 0; lo < 16; lo++)); do
                b=$((hi * 16 + lo))
                case $b in 10 | 13 | 26) printf . ;; *) printf "\\x$(printf %02x "$b")" ;; esac
            done
            printf '|\n'
        done
        printf 'NUL:\0\0\0|end\n'
        printf 'last line\n\x1aHIDDEN AFTER CTRL-Z\n'
    } > "$docs/FERNHOLD.DOC"
    run_program "$docs"
    choose FERNHOLD.DOC
    wait_window FERNHOLD.DOC
    local expected=(
        "L0: ☺☻♥♦♣♠•◘○.♂♀.♫☼|" "L1:►◄↕‼¶§▬↨↑↓.←∟↔▲▼|" "L2: !\"#\$%&'()*+,-./|" "L3:0123456789:;<=>?|"
        "L4:@ABCDEFGHIJKLMNO|" "L5:PQRSTUVWXYZ[\\]^_|" "L6:\`abcdefghijklmno|" "L7:pqrstuvwxyz{|}~⌂|"
        "L8:ÇüéâäàåçêëèïîìÄÅ|" "L9:ÉæÆôöòûùÿÖÜ¢£¥₧ƒ|" "LA:áíóúñÑªº¿⌐¬½¼¡«»|" "LB:░▒▓│┤╡╢╖╕╣║╗╝╜╛┐|"
        "LC:└┴┬├─┼╞╟╚╔╩╦╠═╬╧|" "LD:╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀|" "LE:αßΓπΣσµτΦΘΩδ∞φε∩|" "LF:≡±≥≤⌠⌡÷≈°∙·√ⁿ²■"$'\u00a0'"|"
        "NUL:   |end" "last line"
    )
    local y
    for ((y = 0; y < ${#expected[@]}; y++)); do
        [[ "$(screen_row $((y + 2)))" == "║${expected[y]} "* ]] ||
            fail "line $y shows '$(screen_row $((y + 2)))', expected '${expected[y]}'"
    done
    if screen_text | grep -qF "HIDDEN"; then fail "text after Ctrl-Z is shown"; fi
    # No byte changed the colours: every line has the colours of a plain one.
    local plain
    plain=$(row_colours 6)
    for ((y = 2; y < 2 + ${#expected[@]}; y++)); do
        [ "$(row_colours "$y")" = "$plain" ] || fail "row $y is coloured differently from a plain line"
    done
    [ "$(pane_flag alternate_on)$(pane_flag mouse_any_flag)" = 11 ] || fail "a byte changed the terminal's modes"
    send_keys M-F3
    wait_gone "FERNHOLD.DOC"
    finish
}

# A line of 100 MB: the window comes at once, the line keeps its first 255
# bytes (it ends in "12345"), the next line follows, and the rest of the
# line takes no memory of the program's own: the file is mapped, so its pages
# count as resident while they are mapped but stay the page cache's.
long_line() {
    start_in "$docs"
    {
        printf 'a%.0s' {1..250}
        printf '12345'
        head -c 100000000 /dev/zero | tr '\0' z
        printf '\nSECOND LINE\n'
    } > "$docs/KALMOOR.EXT"
    run_program "$docs"
    local pid before after anon_before anon_after start ms file_kb
    pid=$(program_pid)
    file_kb=$(( $(wc -c < "$docs/KALMOOR.EXT") / 1024 ))
    before=$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status")
    anon_before=$(awk '/^RssAnon/ {print $2}' "/proc/$pid/status")
    start=$(date +%s%N)
    choose KALMOOR.EXT
    wait_window KALMOOR.EXT 10
    wait_row 3 "║SECOND LINE" 10
    ms=$(( ($(date +%s%N) - start) / 1000000 ))
    after=$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status")
    anon_after=$(awk '/^RssAnon/ {print $2}' "/proc/$pid/status")
    echo "100 MB line: window after $ms ms, peak resident $before kB -> $after kB" \
         "(file $file_kb kB), own memory $anon_before kB -> $anon_after kB"
    [ $((after - before)) -le $((file_kb + 4096)) ] || fail "the 100 MB line took $((after - before)) kB"
    [ $((anon_after - anon_before)) -lt 16384 ] || fail "the 100 MB line took $((anon_after - anon_before)) kB of own memory"
    [[ "$(screen_row 2)" == "║$(printf 'a%.0s' {1..78})"* ]] || fail "line 1 shows '$(screen_row 2)'"
    send_keys End  # the horizontal bar to its end: the line's last columns
    sleep 0.2
    local row
    row=$(screen_row 2)
    [[ "$row" == "║"*"aaa12345"[\ ▲]* ]] || fail "the line does not end after 255 bytes: '$row'"
    if [[ "$row" == *z* ]]; then fail "bytes after the 255th are shown: '$row'"; fi
    finish
}

# waits until PID has FILE open, then runs COMMAND... (the "other process"
# that changes the file while the shell reads it).
when_open() {
    local pid=$1 file=$2 i; shift 2
    for ((i = 0; i < 5000; i++)); do
        if readlink /proc/"$pid"/fd/* 2>/dev/null | grep -qF "$file"; then
            "$@"
            return
        fi
    done
}
grow_for_ever() {
    local i
    for ((i = 0; i < 600; i++)); do truncate -c -s +1G "$1" || return; sleep 0.02; done
}

# A document that another process keeps extending while the shell reads it
# (sparse, so that no disk fills up): the window still comes, soon, holding
# what the file had when it was opened.
growing() {
    start_in "$docs"
    printf 'GROWING START\n' > "$docs/KALMHELP.TXT"
    truncate -s 400M "$docs/KALMHELP.TXT"
    run_program "$docs"
    local pid
    pid=$(program_pid)
    when_open "$pid" "$docs/KALMHELP.TXT" grow_for_ever "$docs/KALMHELP.TXT" &
    writer=$!
    trap 'kill "$writer" 2>/dev/null || true' EXIT
    choose KALMHELP.TXT
    wait_window KALMHELP.TXT 10
    kill "$writer" 2>/dev/null || true
    wait_row 2 "║GROWING START" 2
    finish
}

# A document cut short by another process while the shell reads it.
shrinking() {
    start_in "$docs"
    printf 'SHRINKING START\n' > "$docs/DOKU/JORVELT.DOC"
    truncate -s 400M "$docs/DOKU/JORVELT.DOC"
    run_program "$docs"
    local pid
    pid=$(program_pid)
    when_open "$pid" "$docs/DOKU/JORVELT.DOC" truncate -c -s 8 "$docs/DOKU/JORVELT.DOC" &
    writer=$!
    trap 'kill "$writer" 2>/dev/null || true' EXIT
    choose JORVELT.DOC
    wait_window JORVELT.DOC 10
    wait "$writer" || true
    wait_row 2 "║SHRINKIN" 2
    finish
}

# A file in /proc reports size 0 but has content: it is a regular file, and
# the reader goes by what it reads, not by the size, so the window shows
# the content (the shell's own status).
proc_file() {
    start_in "$docs"
    ln -s /proc/self/status "$docs/KALMOOR.LST"
    run_program "$docs"
    choose KALMOOR.LST
    wait_window KALMOOR.LST
    [[ "$(screen_row 2)" == "║Name:"*"tavrin"* ]] || fail "row 2 shows '$(screen_row 2)'"
    screen_text | grep -q "║State:" || fail "no State line"
    finish
}

# not_found NAME SHOWN SETUP...: NAME, made by SETUP, gives the not-found box
# at once, naming SHOWN (the full path upper-cased where the name was found,
# else the name as the menu has it).
not_found() {
    local name=$1 shown=$2; shift 2
    start_in "$docs"
    "$@"
    run_program "$docs"
    choose "$name"
    wait_for "existiert nicht!" 5
    screen_text | grep -qF "$shown" || fail "the box does not name $shown"
    send_keys Enter
    wait_gone "existiert nicht!"
    if [[ "$(screen_row 1)" == *"$name"* ]]; then fail "a window for $name is open"; fi
    finish
}

# A regular file that even root cannot open for reading: the "cannot open"
# box, and no window.
unopenable() {
    start_in "$docs"
    ln -s /proc/sys/vm/drop_caches "$docs/KALMOOR.IRC"
    if cat "$docs/KALMOOR.IRC" >/dev/null 2>&1; then echo "skipped: drop_caches is readable here"; return 0; fi
    run_program "$docs"
    choose KALMOOR.IRC
    wait_for "Kann Datei" 5
    wait_for "nicht öffnen."
    send_keys Enter
    wait_gone "nicht öffnen."
    if [[ "$(screen_row 1)" == *"KALMOOR.IRC"* ]]; then fail "a window for KALMOOR.IRC is open"; fi
    finish
}

# The current directory's name holds blanks, quotes, invalid UTF-8 and
# control sequences (a title change, a colour, a clear, a reset): the window
# title and the not-found box show them as glyphs, and nothing of them
# reaches the terminal.
hostile_directory() {
    local dir="$E2E_TMP/a b 'q' \"d\" "$'\xff\xfe\e]0;EVIL\a\e[31m\e[2J\ec'
    start_in "$dir"
    printf 'inside the hostile directory\n' > "$dir/FERNHOLD.DOC"
    mkdir "$dir/KALMOOR.TXT"  # found, but not a document: the box names its path
    local title
    run_program "$dir"
    title=$(pane_flag pane_title)
    choose FERNHOLD.DOC
    wait_window FERNHOLD
    wait_row 2 "║inside the hostile directory"
    [[ "$(screen_row 1)" == *"←]0;EVIL•←[31m←[2J←c"* ]] || fail "title row: $(screen_row 1)"
    choose KALMOOR.TXT
    wait_for "Achtung:" 5
    screen_text | grep -qF "←]0;EVIL•←[31M←[2J←C" || fail "the box does not show the upper-cased directory"
    [ "$(pane_flag pane_title)" = "$title" ] || fail "the pane's title changed to $(pane_flag pane_title)"
    [ "$(pane_flag alternate_on)$(pane_flag mouse_any_flag)" = 11 ] || fail "the terminal's modes changed"
    send_keys Enter
    check_bars 80 25
    finish
}

make_fifo() { mkfifo "$docs/DOKU/fifo"; ln -s fifo "$docs/DOKU/SELTAMOR.DOC"; }
make_zero() { ln -s /dev/zero "$docs/KALMOOR.TXT"; }
make_dangling() { ln -s nowhere "$docs/DOKU/NUVARTIK.DOC"; }
make_directory() { mkdir "$docs/DOKU/OSKAMEL.TXT"; }

run_case "every byte value and NUL bytes" every_byte
run_case "a 100 MB line" long_line
run_case "a document that grows while it is read" growing
run_case "a document that shrinks while it is read" shrinking
run_case "a /proc file of size 0" proc_file
run_case "a symlink to /dev/zero" not_found KALMOOR.TXT /DOCS/KALMOOR.TXT make_zero
run_case "a symlink to a FIFO" not_found SELTAMOR.DOC /DOCS/DOKU/SELTAMOR.DOC make_fifo
run_case "a dangling symlink" not_found NUVARTIK.DOC "DOKU\\NUVARTIK.DOC" make_dangling
run_case "a directory with the name" not_found OSKAMEL.TXT /DOCS/DOKU/OSKAMEL.TXT make_directory
run_case "a file that cannot be opened" unopenable
run_case "a hostile current directory" hostile_directory
finish_cases
