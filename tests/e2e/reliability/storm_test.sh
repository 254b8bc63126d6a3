#!/usr/bin/env bash
# Resize storms: a thousand random size changes in a few seconds, on the
# bare desktop, with a pull-down menu open, with a message box open and while
# a tool runs. Afterwards the shell still runs, its layout fits the final size
# (menu bar and clock on row 0, the status line on the last row, the help
# window over the desktop after a cascade) and it still answers keys.
#
#   storm_test.sh PROGRAM [COUNT]
source "$(dirname "$0")/rlib.sh"
prog=$(realpath "$1")
count=${2:-1000}

work="$E2E_TMP/work"
mkdir -p "$work"
# The tool waits until the test lets it go, so that the whole storm falls
# into its run however long the storm takes.
cat > "$work/KALMOOR.EXE" <<TOOL
#!/bin/sh
echo "tool started with \$*"
i=0
while [ ! -e "$E2E_TMP/release" ] && [ \$i -lt 600 ]; do sleep 0.1; i=\$((i + 1)); done
echo "tool done"
TOOL
chmod +x "$work/KALMOOR.EXE"

start_desktop() {
    start_program "$work" 80 25 -- "$prog"
    tmux_cmd set-option -g window-size manual
    wait_for "Alt-X Ende"
    wait_for "Kurzhilfe"
    send_keys S-F5  # cascade: the help window covers the desktop
}

# storm SEED W H: COUNT random sizes between 20x8 and 200x60, each unlike the
# one before, then W x H.
storm() {
    local seed=$1 w=$2 h=$3 i x=0 y=0 nx ny start pid rss
    pid=$(program_pid)
    rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
    RANDOM=$seed
    start=$(date +%s%N)
    for ((i = 0; i < count; i++)); do
        nx=$((20 + RANDOM % 181)); ny=$((8 + RANDOM % 53))
        if [ "$nx" = "$x" ] && [ "$ny" = "$y" ]; then nx=$((nx == 20 ? 21 : nx - 1)); fi
        x=$nx; y=$ny
        resize "$x" "$y"
    done
    resize "$w" "$h"
    wait_pty_size "$w" "$h"
    echo "storm: $count sizes in $(( ($(date +%s%N) - start) / 1000000 )) ms, final ${w}x$h," \
        "resident $rss kB before, $(awk '/^VmRSS/ {print $2}' "/proc/$pid/status") kB after"
}

# The pull-down of "Programme" and F1's box, drawn whole.
PULLDOWN_ITEMS=("│ Kalmoor Autopilot   KALMOOR.EXE -auto │" "│ Kalmoor Festplatte     KALMOOR.EXE C: │"
                "│ Diskette in B: prüfen  KALMOOR.EXE B: │")
# The pull-down hangs from the menu bar: its top border is row 1.
check_pulldown() { check_box_whole 1 ┌ ┐ "│├┤" └ ┘ "${PULLDOWN_ITEMS[@]}"; }
pulldown_open() { [[ "$(screen_row 1)" == *┌* ]]; }
check_about_box() {
    check_box_whole "$(row_with " Information ")" ╔ ╗ ║ ╚ ╝ "Tavrin - SAA Benutzeroberfläche" "TAVRIN.TXT!" " OK "
}

bare_desktop() {
    start_desktop
    storm 1 100 30
    check_layout 100 30
    check_answers
    quit
}

# The pull-down may stay open or close; if it is open, it is whole and works.
menu_open() {
    start_desktop
    send_keys M-p
    wait_for "Kalmoor Autopilot"
    check_pulldown
    storm 2 90 35
    check_bars 90 35
    check_clock 90
    if pulldown_open; then
        check_pulldown
        send_keys Escape
        send_keys Escape
        sleep 0.2
        ! pulldown_open || fail "Esc Esc did not close the pull-down"
    fi
    check_full_window 90 35
    check_answers
    quit
}

# A message box stays open through the storm and is whole afterwards.
box_open() {
    start_desktop
    send_keys F1
    wait_for "TAVRIN.TXT"
    check_about_box
    storm 3 120 40
    check_bars 120 40
    check_clock 120
    check_about_box
    send_keys Enter
    wait_gone "TAVRIN.TXT" 5
    check_full_window 120 40
    check_answers
    quit
}

# The storm falls into a tool's run; after the prompt and a key, the desktop
# comes back at the final size.
tool_running() {
    rm -f "$E2E_TMP/release"
    start_desktop
    send_keys M-p
    wait_for "Kalmoor Festplatte"
    send_keys f
    wait_for "tool started with C:"
    storm 4 110 33
    touch "$E2E_TMP/release"
    wait_for "tool done"
    wait_for "Bitte eine Taste drücken"
    # The prompt starts the last row of the screen as it is now.
    wait_row 32 ">> Tavrin/Win32 >>  Bitte eine Taste drücken ..." 1
    send_keys Space
    check_layout 110 33
    check_answers
    quit
}

run_case "storm on the desktop" bare_desktop
run_case "storm with a pull-down open" menu_open
run_case "storm with a message box open" box_open
run_case "storm while a tool runs" tool_running
finish_cases
