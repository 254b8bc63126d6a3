#!/usr/bin/env bash
# tavrin.exe under wine: a tool whose path holds ".BAT" runs through the
# command interpreter, and the path reaches it as text whatever it holds: a
# folder with blanks, "&", "^", "|"-free shell characters and brackets
# ("a b (1)\a&set&x ^.BAT"). Before, such a folder ran "set" (the whole
# environment was printed) or nothing at all. With COMSPEC naming no
# program, the missing interpreter is told.
#   batch_route_test.sh BUILD_DIR      (a build of the win32 or win64 preset)
source "$(dirname "$0")/wine_tmux_lib.sh"
wine_setup "$1"

work="$E2E_TMP/a b (1)/a&set&x ^.BAT"
wine_workdir "$work"

wine_start "$work" 120 25
wait_for "Alt-X Ende" 90
send_keys M-p
wait_for "Kalmoor Festplatte"
send_keys f
wait_for "Bitte eine Taste" 20
screen_text | grep -qF "Programm: " || fail "no program line"
# The tool ran and got its parameter; no piece of the path ran as a command.
screen_text | grep -qF "KALMOOR.EXE\" C:]" || fail "the tool did not run with its parameter"
if screen_text | grep -qE '^[A-Za-z_][A-Za-z0-9_]*='; then fail "the path ran 'set'"; fi
send_keys Space
wait_gone "Bitte eine Taste"
wait_for "Alt-X Ende"
send_keys M-x
status=$(wait_exit 30)
[ "$status" = 0 ] || fail "exit status $status"

# An interpreter that is not there: told before the prompt, and no tool ran.
tmux -L "$E2E_SOCKET" kill-session -t main
rm -f "$E2E_TMP/status" "$E2E_TMP/stty.after"
# (wine's own ComSpec outranks the Unix environment: a batch file of our
# own sets it before it starts the program.)
printf '@set ComSpec=Z:\\no\\such\\cmd.exe\r\n@%s\r\n' "Z:${exe//\//\\}" > "$E2E_TMP/nocomspec.cmd"
start_program "$work" 120 25 -- "$wine_run" --prefix "$build/wineprefix" cmd /c "Z:${E2E_TMP//\//\\}\\nocomspec.cmd"
wait_for "Alt-X Ende" 90
send_keys M-p
wait_for "Kalmoor Festplatte"
send_keys f
wait_for "Bitte eine Taste" 20
[ "$(screen_row 1)" = "Das Programm konnte nicht gestartet werden: Interpreter nicht gefunden" ] ||
    fail "no word of the missing interpreter: $(screen_row 1)"
if screen_text | grep -qF "KALMOOR.EXE\" C:]"; then fail "the tool ran"; fi
send_keys Space
wait_gone "Bitte eine Taste"
send_keys M-x
status=$(wait_exit 30)
[ "$status" = 0 ] || fail "exit status $status"
echo "PASS"
