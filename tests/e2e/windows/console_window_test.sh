#!/usr/bin/env bash
# tavrin.exe in a real console window, as its users have it: wine's console
# window on a private X display, started from cmd.exe in a console of 80 x 150
# cells with a 25-line window, yellow on blue (color 1e), a title of its own
# and a history of 60 lines. Keys go in through xdotool; console_probe.exe
# reads the console back (text, colours, sizes, cursor, title). Covered: the
# start-up, a click in the menu bar, Alt+letter with Alt let go first, Alt-V
# to 50 lines and back with the windows cascaded, a resize of the window, a
# tool run with its prompt and exit code, Ctrl-O showing the tool's output again,
# F9 and exit, and Alt-X handing back colours,
# buffer, window, history and title. Exits 77 (skipped) only when no X server can be started.
#   console_window_test.sh BUILD_DIR [TAVRIN_EXE]
# BUILD_DIR: a build of the win32 or win64 preset (its tests' helpers and wine
# prefix); TAVRIN_EXE: another build of the program to try, by default the
# one in BUILD_DIR.
BUILD=$(realpath "$1")
source "$(dirname "$0")/console_window_lib.sh"

exe=$(realpath "${2:-$BUILD/tavrin.exe}")
fixture=$BUILD/tests/framework/system/win32/print_cmdline.exe
for f in "$exe" "$fixture" "$probe_exe"; do [ -f "$f" ] || fail "no $f"; done
prepare_console

# A tool and a document of our own in the working directory.
work=$CW_TMP/work
mkdir -p "$work"
cp "$fixture" "$work/KALMOOR.EXE"
printf 'Erste Zeile der Anleitung\r\nZweite Zeile\r\n' >"$work/FERNHOLD.DOC"

start_console cmd.exe
wait_for ">" 60
type_line 'color 1e'
type_line 'title Konsole des Anwenders'
type_line 'for /l %i in (1,1,60) do @echo Zeile %i der Vorgeschichte'
type_line "cd /d $(winpath "$work")"
wait_for "Zeile 60 der Vorgeschichte"
probe
[ "$(buffer_size)" = "80 150" ] || fail "the console did not start with 80 x 150 cells: $(buffer_size)"
[ "$(window_rows)" = 25 ] || fail "the console window did not start with 25 lines: $(window_rows)"
start_top=$(window_top)

# Start-up: the desktop in 80 x 25, in a buffer of its own, no cursor.
desktop_shown() {
    [[ "$(row 0)" == *"Programme"*"Lesen"*"Tools"*"Fenster"* && "$(row $(($(window_rows) - 1)))" == *"Alt-X Ende"* ]]
}
type_line "$(winpath "$exe")"
wait_for "Alt-X Ende" 30
wait_until desktop_shown
shot start
[ "$(buffer_size)" = "80 25" ] || fail "desktop buffer: $(buffer_size)"
[[ "$(row 0)" == *"Programme"*"Lesen"*"Tools"*"Fenster"* ]] || fail "menu bar: $(row 0)"
[[ "$(row 24)" == *"Alt-X Ende"* ]] || fail "status line: $(row 24)"
cursor_hidden || fail "the cursor shows on the desktop"
! cursor_blinks || fail "a cursor blinks on the desktop after start-up"
[ "$(title)" = "Konsole des Anwenders" ] || fail "title at start-up: $(title)"

# A click on "Lesen" in the menu bar opens that menu.
read -r px_w px_h < <(window_pixels)
cell_w=$((px_w / 80)) cell_h=$((px_h / 25))
menu_bar=$(row 0)
column=$(($(printf %s "${menu_bar%%Lesen*}" | wc -m) + 1))
xdotool mousemove --window "$CW_WIN" $((column * cell_w + cell_w / 2)) $((cell_h / 2)) click 1
wait_for "Anleitung Fernhold"
keys Escape
wait_gone "Anleitung Fernhold"

# Alt+letter with Alt let go before the letter (as xdotool sends it): the
# menu opens, and nothing in it is chosen by itself.
keys alt+p
wait_for "Kalmoor Festplatte"
sleep 1
probe
[[ "$(window_text)" == *"Kalmoor Festplatte"* && "$(buffer_size)" == "80 25" ]] ||
    fail "Alt+P did more than open the menu"
keys Escape
wait_gone "Kalmoor Festplatte"
keys alt+l
wait_for "Anleitung Fernhold"
sleep 1
probe
[[ "$(window_text)" == *"Anleitung Fernhold"* ]] || fail "Alt+L did more than open the menu"
# Its first item: a document window.
keys Return
wait_for "Erste Zeile der Anleitung"

# Alt-V with the windows cascaded: 50 lines, the console window as high, the
# windows down to the new status line; and back.
keys shift+F5
keys alt+v
wait_until buffer_is "80 50"
shot lines50
[[ "$(row 49)" == *"Alt-X Ende"* ]] || fail "50 lines: status line $(row 49)"
[[ "$(row 48)" == *"╝"* ]] || fail "50 lines: the cascaded windows do not reach row 48: $(row 48)"
[ "$(window_rows)" = 50 ] || fail "50 lines: the window shows $(window_rows) rows"
cursor_hidden || fail "the cursor shows after the switch to 50 lines"
! cursor_blinks || fail "a cursor blinks on the desktop after the switch to 50 lines"
read -r px_w50 px_h50 < <(window_pixels)
((px_h50 > px_h * 3 / 2)) || fail "the console window did not grow: ${px_h} -> ${px_h50} pixels"
keys alt+v
wait_until buffer_is "80 25"
[[ "$(row 24)" == *"Alt-X Ende"* ]] || fail "back to 25 lines: status line $(row 24)"
[[ "$(row 23)" == *"╝"* ]] || fail "back to 25 lines: the windows do not end on row 23: $(row 23)"
cursor_hidden || fail "the cursor shows after the switch back to 25 lines"
! cursor_blinks || fail "a cursor blinks on the desktop after the switch back to 25 lines"

# The user makes the window larger: the desktop fills it.
xdotool windowsize "$CW_WIN" $((cell_w * 100)) $((cell_h * 30))
wait_until buffer_is "100 30"
sleep 0.5
probe
shot resized
[[ "$(row 29)" == *"Alt-X Ende"* ]] || fail "resized: status line $(row 29)"
[[ "$(row 0)" =~ [0-2][0-9]:[0-5][0-9]:[0-5][0-9]\ $ ]] || fail "resized: no clock at the right end: $(row 0)"
cursor_hidden || fail "the cursor shows after the resize"
! cursor_blinks || fail "a cursor blinks on the desktop after the resize"
xdotool windowsize "$CW_WIN" "$px_w" "$px_h"
wait_until buffer_is "80 25"

# A tool: the console handed over in the user's colours and title, the
# program line, the tool's output and the prompt; the history stays.
keys alt+p
wait_for "Kalmoor Festplatte"
keys f
wait_for "Bitte eine Taste"
shot tool
[ "$(buffer_size)" = "80 150" ] || fail "the tool runs in a buffer of $(buffer_size)"
[ "$(window_rows)" = 25 ] || fail "the tool's window has $(window_rows) rows"
[[ "$(window_text)" == *"Programm: $(winpath "$work")\\KALMOOR.EXE Parameter: C:"* ]] || fail "program line"
[[ "$(row 24)" == ">> Tavrin/Win32 >>  Bitte eine Taste dr"*" ..."* ]] || fail "prompt on the last line: $(row 24)"
[ "$(window_attrs | awk '{print $2}')" = 1e ] || fail "the tool's screen is not all yellow on blue: $(window_attrs)"
grep -q "^row [0-9]* Zeile 1 der Vorgeschichte" "$CW_TMP/probe.txt" || fail "the history is gone during the tool run"
keys space
wait_for "Alt-X Ende"
[ "$(title)" = "Konsole des Anwenders" ] || fail "title after the tool: $(title)"

# Ctrl-O: the user's buffer as the tool left it, the prompt included, until
# a key; then the desktop as it was.
keys ctrl+o
wait_for "Bitte eine Taste"
shot last_output
[ "$(buffer_size)" = "80 150" ] || fail "Ctrl-O shows a buffer of $(buffer_size)"
[[ "$(window_text)" == *"Programm: $(winpath "$work")\\KALMOOR.EXE Parameter: C:"* ]] || fail "Ctrl-O: no program line"
[[ "$(window_text)" == *"Das Programm endete mit dem Code 3."* ]] || fail "Ctrl-O: no exit code line"
[[ "$(row 24)" == ">> Tavrin/Win32 >>  Bitte eine Taste dr"*" ..."* ]] || fail "Ctrl-O: no prompt: $(row 24)"
keys x
wait_for "Alt-X Ende"
[[ "$(window_text)" != *"Bitte eine Taste"* ]] || fail "the desktop did not come back after Ctrl-O"
cursor_hidden || fail "the cursor shows after Ctrl-O"

# The command shell: cmd.exe names itself in the title; exit brings the
# desktop back under the title of before.
keys F9
wait_for "Type EXIT to return..."
sleep 1
type_line exit
wait_for "Alt-X Ende"
sleep 0.5
probe
[ "$(title)" = "Konsole des Anwenders" ] || fail "title after F9 and exit: $(title)"
cursor_hidden || fail "the cursor shows after F9 and exit"
! cursor_blinks || fail "a cursor blinks on the desktop after F9 and exit"

# Alt-X: the console as the user had it, cleared in their colours, with
# its history and title; cmd's prompt follows.
keys alt+x
wait_until buffer_is "80 150"
sleep 1
probe
shot end
[ "$(window_rows)" = 25 ] || fail "the window has $(window_rows) rows after Alt-X"
read -r end_w end_h < <(window_pixels)
[ "$end_h" = "$px_h" ] || fail "the console window is $end_h pixels high after Alt-X, $px_h at the start"
[ "$(title)" = "Konsole des Anwenders" ] || fail "title after Alt-X: $(title)"
[ "$(window_attrs | awk '{print $2}')" = 1e ] || fail "the console is not all yellow on blue after Alt-X: $(window_attrs)"
for n in 1 30 60; do
    grep -q "^row [0-9]* Zeile $n der Vorgeschichte" "$CW_TMP/probe.txt" || fail "history line $n is gone after Alt-X"
done
[ "$(cursor_visible)" = 1 ] || fail "no cursor after Alt-X"
[[ "$(window_text)" != *"Tavrin/Win32"* ]] || fail "the desktop or the prompt is still shown after Alt-X"
((CW_FAILURES == 0)) || exit 1
echo PASS
