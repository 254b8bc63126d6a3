#!/usr/bin/env bash
# tavrin.exe in wine's console window on a small display (1024 x 600, where a
# console window has room for fewer than 50 lines), started from cmd.exe in a
# console of 80 x 150 cells with a 25-line window, yellow on blue (color 1e).
# Covered: Alt-V gives the most lines the display allows and the next Alt-V
# goes back to 25, again and again; a console window resized while a tool's
# prompt waits is the desktop's size when it comes back, and so is one that a
# tool sized (run from the command shell: 80 x 30 cells, a buffer smaller
# than the user's); Alt-X gives the user's buffer back in its size, and the
# cells it regains are in the user's colours, not the console's grey on black. Exits 77 (skipped) only when no
# X server can be started.
#   console_window_sizes_test.sh BUILD_DIR [TAVRIN_EXE]
BUILD=$(realpath "$1")
export CW_SCREEN=1024x600x24
source "$(dirname "$0")/console_window_lib.sh"

exe=$(realpath "${2:-$BUILD/tavrin.exe}")
fixture=$BUILD/tests/framework/system/win32/print_cmdline.exe
sizer=$BUILD/tests/e2e/windows/set_console_size.exe
for f in "$exe" "$fixture" "$sizer" "$probe_exe"; do [ -f "$f" ] || fail "no $f"; done
prepare_console

work=$CW_TMP/work
mkdir -p "$work"
cp "$fixture" "$work/KALMOOR.EXE"
cp "$sizer" "$work/SIZE.EXE"

start_console cmd.exe
wait_for ">" 60
type_line 'color 1e'
type_line "cd /d $(winpath "$work")"
wait_for "work>"
probe
[ "$(buffer_size)" = "80 150" ] || fail "the console did not start with 80 x 150 cells: $(buffer_size)"
read -r px_w px_h < <(window_pixels)
cell_w=$((px_w / 80)) cell_h=$((px_h / 25))

type_line "$(winpath "$exe")"
wait_for "Alt-X Ende" 30
wait_until buffer_is "80 25"

# Alt-V: as many lines as the display has room for, then 25 again, twice.
status_on_last_row() { [[ "$(row $(($(window_rows) - 1)))" == *"Alt-X Ende"* ]]; }
most_lines() { local rows; rows=$(buffer_size | cut -d' ' -f2); ((rows > 25 && rows < 50)); }
for round in 1 2; do
    keys alt+v
    wait_until most_lines
    sleep 0.5
    probe
    status_on_last_row || fail "round $round, $(buffer_size): the status line is not on the last row"
    shot "most_lines_$round"
    echo "Alt-V, round $round: $(buffer_size)"
    keys alt+v
    wait_until buffer_is "80 25"
    status_on_last_row || fail "round $round, back to 25: the status line is not on the last row"
done

# The window resized while a tool's prompt waits: the desktop comes back in
# the window's new size.
keys alt+p
wait_for "Kalmoor Festplatte"
keys f
wait_for "Bitte eine Taste"
xdotool windowsize "$CW_WIN" $((cell_w * 97)) $((cell_h * 30))
sleep 1
probe
resized="$(field window | awk '{print $3 - $1 + 1, $4 - $2 + 1}')"
keys space
wait_for "Alt-X Ende"
sleep 1
probe
shot after_tool_resized
[[ "$resized" == 9[0-9]" 30" ]] || fail "the console window did not take about 97 x 30 cells during the prompt: $resized"
[ "$(buffer_size)" = "$resized" ] || fail "the desktop after the tool is $(buffer_size), not the window's $resized"
status_on_last_row || fail "after the tool: the status line is not on the last row"
[[ "$(row 0)" =~ [0-2][0-9]:[0-5][0-9]:[0-5][0-9]\ $ ]] || fail "after the tool: no clock at the right end: $(row 0)"

# A tool that sizes the console to 80 x 30, run in the command shell: the
# desktop comes back in that size; after Alt-X the user's buffer has its
# 80 x 150 cells again, those it regained in the user's colours.
keys F9
wait_for "Type EXIT to return..."
sleep 1
type_line 'SIZE.EXE 80 30'
wait_for "set_console_size: 80 x 30"
type_line exit
wait_for "Alt-X Ende"
wait_until buffer_is "80 30"
status_on_last_row || fail "after the sized console: the status line is not on the last row"
keys alt+x
wait_until buffer_is "80 150"
sleep 1
probe
shot end
# The rows from 30 on are the ones the hand-back added to the tool's 80 x 30
# buffer (what the tool's own console showed above them stays as it was).
others=$(for ((y = 30; y < 150; y++)); do sed -n "s/^attrs $y //p" "$CW_TMP/probe.txt"; done |
    fold -w2 | sort | uniq -c | grep -v ' 1e$' || true)
[ -z "$others" ] || fail "cells the hand-back added are not yellow on blue after Alt-X: $others"
[ "$(window_attrs | awk '{print $2}')" = 1e ] || fail "the console is not all yellow on blue after Alt-X: $(window_attrs)"
((CW_FAILURES == 0)) || exit 1
echo PASS
