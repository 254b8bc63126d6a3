#!/usr/bin/env bash
# tavrin.exe in wine's console window: what the console is like when the
# desktop hands it over. Covered: with a buffer the size of the window
# (80 x 25) and no tool run, Alt-X gives the user's lines back as they were
# (none cleared, none moved); a tool that switches the code pages to 1252,
# makes the console 40 lines high and hides the cursor gets its prompt on the
# last of the 40 lines with the cursor shown, and the code pages are the
# user's again once the desktop is back and after Alt-X. Exits 77 (skipped)
# only when no X server can be started.
#   console_window_handover_test.sh BUILD_DIR [TAVRIN_EXE]
BUILD=$(realpath "$1")
source "$(dirname "$0")/console_window_lib.sh"

exe=$(realpath "${2:-$BUILD/tavrin.exe}")
sizer=$BUILD/tests/e2e/windows/set_console_size.exe
changer=$BUILD/tests/e2e/windows/console_changer.exe
for f in "$exe" "$sizer" "$changer" "$probe_exe"; do [ -f "$f" ] || fail "no $f"; done
prepare_console

work=$CW_TMP/work
mkdir -p "$work"
cp "$sizer" "$work/SIZE.EXE"
cp "$changer" "$work/KALMOOR.EXE"

start_console cmd.exe
wait_for ">" 60
type_line "cd /d $(winpath "$work")"
wait_for "work>"
type_line 'SIZE.EXE 80 25'
wait_for "set_console_size: 80 x 25"
type_line cls
type_line 'echo Zeile A des Anwenders'
type_line 'echo Zeile B des Anwenders'
wait_until grep -q "^row [0-9]* Zeile B des Anwenders" "$CW_TMP/probe.txt"
sleep 0.5
probe
[ "$(buffer_size)" = "80 25" ] || fail "the console is not 80 x 25 cells: $(buffer_size)"
mapfile -t before < <(window_text | sed 's/ *$//')
last=${#before[@]}
while ((last > 0)) && [ -z "${before[last - 1]}" ]; do last=$((last - 1)); done
((last >= 3)) || fail "the user's lines are not on the screen"
start_cp=$(field codepages)
[ "$start_cp" != "1252 1252" ] || fail "the console starts in code page 1252: nothing to tell apart"

# No tool: Alt-X gives the lines back where they were.
type_line "$(winpath "$exe")"
wait_for "Alt-X Ende" 30
keys alt+x
wait_until grep -q "^row [0-9]* Zeile A des Anwenders" "$CW_TMP/probe.txt"
sleep 1
probe
shot no_tool_end
mapfile -t after < <(window_text | sed 's/ *$//')
for ((i = 0; i < last - 1; i++)); do
    [ "${after[i]}" = "${before[i]}" ] || fail "row $i after Alt-X is '${after[i]}', before the start '${before[i]}'"
done
[[ "${after[last - 1]}" == "${before[last - 1]}"*"tavrin.exe" ]] ||
    fail "the command line is not where it was: '${after[last - 1]}'"
[ "$(field codepages)" = "$start_cp" ] || fail "code pages after Alt-X: $(field codepages), at the start $start_cp"

# A tool that leaves the console changed.
type_line cls
type_line "$(winpath "$exe")"
wait_for "Alt-X Ende" 30
keys alt+p
wait_for "Kalmoor Festplatte"
keys f
wait_for "Bitte eine Taste"
sleep 0.5
probe
shot prompt_after_growth
[[ "$(window_text)" == *"console_changer: 80 x 40, code page 1252"* ]] || fail "the tool did not run"
rows=$(window_rows)
((rows > 25)) || fail "the tool's console did not grow: $rows rows"
[[ "$(row $((rows - 1)))" == ">> Tavrin/Win32 >>  Bitte eine Taste dr"*" ..."* ]] ||
    fail "the prompt is not on the last of $rows lines: '$(row $((rows - 1)))'"
[ "$(cursor_visible)" = 1 ] || fail "the cursor is hidden at the prompt"
keys space
wait_for "Alt-X Ende"
sleep 0.5
probe
[ "$(field codepages)" = "$start_cp" ] || fail "code pages after the tool: $(field codepages), at the start $start_cp"
keys alt+x
wait_until buffer_is "80 25"
sleep 1
probe
shot tool_end
[ "$(field codepages)" = "$start_cp" ] || fail "code pages after the tool and Alt-X: $(field codepages)"
[[ "$(window_text)" != *"console_changer"* ]] || fail "the tool's output is still shown after Alt-X"
[ "$(cursor_visible)" = 1 ] || fail "no cursor after Alt-X"
((CW_FAILURES == 0)) || exit 1
echo PASS
