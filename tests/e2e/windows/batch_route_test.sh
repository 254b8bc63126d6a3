#!/usr/bin/env bash
# tavrin.exe under wine: a tool kept in a folder whose name ends in ".BAT"
# and holds blanks, "&", "^" and brackets ("a b (1)\a&set&x ^.BAT") is a
# native program: it runs directly, not through the command interpreter,
# gets its parameter, and no piece of the path runs as a command. Before,
# ".BAT" anywhere in the path sent it through the interpreter. (How a batch
# file itself reaches the interpreter is the launcher's unit tests' matter:
# no menu item names one.)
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
[ "$(screen_row 0)" = "Programm: $winwork\\KALMOOR.EXE Parameter: C:" ] ||
    fail "the tool was not started directly: $(screen_row 0)"
# The tool ran and got its parameter; no piece of the path ran as a command.
screen_text | grep -qF "KALMOOR.EXE\" C:]" || fail "the tool did not run with its parameter"
if screen_text | grep -qE '^[A-Za-z_][A-Za-z0-9_]*='; then fail "the path ran 'set'"; fi
screen_text | grep -qF "Das Programm endete mit dem Code 3." || fail "the tool's exit code is not told"
send_keys Space
wait_gone "Bitte eine Taste"
wait_for "Alt-X Ende"
send_keys M-x
status=$(wait_exit 30)
[ "$status" = 0 ] || fail "exit status $status"
echo "PASS"
