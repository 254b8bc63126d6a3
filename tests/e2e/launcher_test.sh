#!/usr/bin/env bash
# The launcher in a real terminal: every item of "Programme", "Tools" and
# "Bestellschein ausdrucken" runs its fixture tool (shell scripts of our own
# that print their arguments), found in the current directory, in the
# program's directory or along PATH; the program line, the tool's output and
# the prompt on the last row, the desktop back after a key. A missing tool
# gives its box; a tool that cannot be started still gets the prompt; a tool
# that leaves the terminal raw, on the other screen and with mouse reporting
# on does not harm the desktop; Ctrl-C and Ctrl-\ end the tool, not the
# shell; F9 runs the command interpreter and comes straight back; a native
# tool in a folder "Y.BAT" runs directly.
source "$(dirname "$0")/reliability/rlib.sh"
prog=$(realpath "$1")

work="$E2E_TMP/work"      # the current directory
progdir="$E2E_TMP/prog"   # the program's own directory
pathdir="$E2E_TMP/path"   # a directory along PATH
mkdir -p "$work/TOOLS" "$progdir/TOOLS" "$pathdir"
cp "$prog" "$progdir/tavrin"
cp "$(dirname "$prog")/tavrin.txt" "$progdir/tavrin.txt"

# tool PATH: a script that names itself and prints its arguments and the
# directory it runs in.
tool() {
    cat > "$1" <<'TOOL'
#!/bin/sh
echo "TOOL $(basename "$0") RUNS IN $(pwd)"
for a in "$@"; do echo "ARG [$a]"; done
echo "TOOL END"
TOOL
    chmod +x "$1"
}
tool "$work/KALMOOR.EXE"
tool "$work/TILMARES.COM"
tool "$progdir/FERNHOLD.EXE"
tool "$pathdir/PELLMAR.EXE"
tool "$work/TOOLS/DROCKAN.COM"
tool "$work/TOOLS/ZOK.COM"
tool "$progdir/TOOLS/GARNELOT.EXE"
tool "$progdir/TOOLS/WELMOTAR.EXE"
tool "$progdir/TOOLS/PRAVENOL.EXE"

PATH_ENV="PATH=$pathdir:/usr/bin:/bin"
run_program() {
    start_marked "$work" 80 25 "$PATH_ENV" "$@" -- "$progdir/tavrin"
    wait_for "Alt-X Ende"
    wait_for "Kurzhilfe"
}
# choose MENU-KEY N: opens the pull-down and chooses its N-th item (0-based,
# separators not counted), from the top.
choose() {
    send_keys "$1"
    sleep 0.1
    send_keys Home
    local i
    for ((i = 0; i < $2; i++)); do send_keys Down; done
    send_keys Enter
}
# After a tool: the prompt at the start of the last row; a key brings the
# desktop back whole.
prompt_and_back() {
    wait_row 24 ">> Tavrin/Win32 >>  Bitte eine Taste drücken ..." 10
    send_keys Space
    wait_row 24 " Tavrin/Win32 │" 5
    check_bars 80 25
    check_full_window 80 25
}

# menu key, item, the path the program line shows, the parameters, the
# arguments the tool gets.
ITEMS=(
    "M-p|0|$work/KALMOOR.EXE|-auto|[-auto]"
    "M-p|1|$work/KALMOOR.EXE|C:|[C:]"
    "M-p|2|$work/KALMOOR.EXE||"
    "M-p|3|$progdir/FERNHOLD.EXE||"
    "M-p|4|$pathdir/PELLMAR.EXE||"
    "M-p|5|$work/KALMOOR.EXE|A:|[A:]"
    "M-p|6|$work/KALMOOR.EXE|B:|[B:]"
    "M-t|0|$progdir/TOOLS/GARNELOT.EXE||"
    "M-t|1|$progdir/TOOLS/WELMOTAR.EXE||"
    "M-t|2|$work/TOOLS/DROCKAN.COM| /p|[/p]"
    "M-t|3|$work/TOOLS/DROCKAN.COM| /?|[/?]"
    "M-t|4|$work/TOOLS/ZOK.COM||"
    "M-t|5|$work/TOOLS/DROCKAN.COM| A: /p|[A:] [/p]"
    "M-t|6|$work/TOOLS/DROCKAN.COM| B: /p|[B:] [/p]"
    "M-t|7|$progdir/TOOLS/PRAVENOL.EXE| A:|[A:]"
    "M-t|8|$progdir/TOOLS/PRAVENOL.EXE| B:|[B:]"
    "M-m|2|$work/TILMARES.COM||"
)
every_item() {
    run_program
    local entry key n path params args row0 a text want
    for entry in "${ITEMS[@]}"; do
        IFS='|' read -r key n path params args <<<"$entry"
        choose "$key" "$n"
        wait_for "TOOL END" 10
        row0=$(screen_row 0)
        want="Programm: $path Parameter: $params"
        [ "$row0" = "${want%"${want##*[! ]}"}" ] || fail "$key $n: program line '$row0', expected 'Programm: $path Parameter: $params'"
        text=$(screen_text)
        grep -qF "TOOL $(basename "$path") RUNS IN $work" <<<"$text" || fail "$key $n: the tool did not run in $work"
        [ "$(grep -c '^ARG ' <<<"$text")" = "$(wc -w <<<"$args")" ] || fail "$key $n: arguments $(grep '^ARG ' <<<"$text" | tr '\n' ' ')"
        for a in $args; do grep -qxF "ARG $a" <<<"$text" || fail "$key $n: no argument $a"; done
        prompt_and_back
    done
    quit
}

missing_tool() {
    mv "$work/KALMOOR.EXE" "$work/KALMOOR.BAK"
    trap 'mv "$work/KALMOOR.BAK" "$work/KALMOOR.EXE"' EXIT
    run_program
    choose M-p 0
    wait_for "Programm KALMOOR.EXE existiert nicht!" 5
    wait_for "Bitte Pfadeinstellung kontrollieren!"
    send_keys Enter
    wait_gone "existiert nicht!"
    check_full_window 80 25
    quit
}

# No run bit: the program line, the reason (tool_run_test.sh) and the prompt.
cannot_start() {
    chmod -x "$work/TILMARES.COM"
    trap 'chmod +x "$work/TILMARES.COM"' EXIT
    run_program
    choose M-m 2
    wait_for "Programm: $work/TILMARES.COM Parameter:" 5
    prompt_and_back
    check_answers
    quit
}

# A tool that leaves the terminal raw without echo, on the alternate screen,
# with mouse reporting on and the cursor hidden.
rude_tool() {
    cat > "$work/TOOLS/ZOK.COM" <<'TOOL'
#!/bin/sh
stty raw -echo
printf '\033[?1049h\033[?1000h\033[?1002h\033[?1006h\033[?25l\033[?7l\033[31;44m'
echo "RUDE TOOL DONE"
TOOL
    trap 'tool "$work/TOOLS/ZOK.COM"' EXIT
    run_program
    choose M-t 4
    wait_for "RUDE TOOL DONE" 5
    prompt_and_back
    check_answers
    send_keys Down  # the help window still scrolls
    wait_row 2 "║=================="
    quit
}

# Ctrl-C and Ctrl-\ while a tool waits: the tool ends, the shell goes on.
interrupted_tool() {
    cat > "$work/TOOLS/ZOK.COM" <<'TOOL'
#!/bin/sh
echo "WAITING TOOL"
exec sleep 30
TOOL
    trap 'tool "$work/TOOLS/ZOK.COM"' EXIT
    run_program
    local pid key
    pid=$(program_pid)
    for key in C-c 'C-\'; do
        choose M-t 4
        wait_for "WAITING TOOL" 5
        sleep 0.2
        send_keys "$key"
        prompt_and_back
        [ "$(program_pid)" = "$pid" ] || fail "the shell did not survive $key"
    done
    check_answers
    quit
}

# F9: the command interpreter named by COMSPEC runs in the terminal, and the
# desktop comes back when it ends, with no prompt.
command_shell() {
    cat > "$E2E_TMP/interpreter" <<'TOOL'
#!/bin/sh
echo "INTERPRETER RUNS WITH $# ARGUMENTS"
sleep 0.3
TOOL
    chmod +x "$E2E_TMP/interpreter"
    run_program "COMSPEC=$E2E_TMP/interpreter"
    send_keys F9
    wait_for "Type exit to return..." 5
    wait_for "INTERPRETER RUNS WITH 0 ARGUMENTS" 5
    wait_row 24 " Tavrin/Win32 │" 5
    check_full_window 80 25
    check_answers
    quit
}

# A native tool (a binary, /bin/echo) kept in a folder named like a batch
# file runs directly: only the file name's own extension counts.
batch_named_folder() {
    local folder="$E2E_TMP/Y.BAT"
    mkdir -p "$folder"
    cp /bin/echo "$folder/KALMOOR.EXE"
    start_marked "$folder" 80 25 "$PATH_ENV" -- "$progdir/tavrin"
    wait_for "Alt-X Ende"
    wait_for "Kurzhilfe"
    choose M-p 1
    wait_row 24 ">> Tavrin/Win32 >>  Bitte eine Taste drücken ..." 10
    [ "$(screen_row 0)" = "Programm: $folder/KALMOOR.EXE Parameter: C:" ] ||
        fail "the tool was not started directly: $(screen_row 0)"
    [ "$(screen_row 1)" = "C:" ] || fail "the tool did not print its parameter: $(screen_row 1)"
    if screen_text | grep -qF "endete mit dem Code"; then fail "the tool failed: $(screen_text | grep -F Code)"; fi
    prompt_and_back
    quit
}

run_case "every tool item" every_item
run_case "a native tool in a folder Y.BAT" batch_named_folder
run_case "a missing tool" missing_tool
run_case "a tool that cannot be started" cannot_start
run_case "a tool that leaves the terminal raw" rude_tool
run_case "Ctrl-C and Ctrl-\\ during a tool" interrupted_tool
run_case "F9 runs the command interpreter" command_shell
finish_cases
