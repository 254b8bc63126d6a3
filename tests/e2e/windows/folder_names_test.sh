#!/usr/bin/env bash
# tavrin.exe under wine, installed in and started from a folder whose name the
# console's code page lacks in part ("São Größe": ã is in code page 850, not
# in 437; ö and ß are in both), once with wine's US code pages (437) and once
# with a German locale (850): the help file beside the program, a document
# and a tool are found and open or run, and the names show ö and ß as they
# are and ã as "?" in the window's title and the program line, whatever the
# code page. Before, under 437 the help file and every document were
# reported missing and the tool never started, and under 850 the names
# showed "S╞o".
#   folder_names_test.sh BUILD_DIR [TAVRIN_EXE]
source "$(dirname "$0")/wine_tmux_lib.sh"
wine_setup "$1"
[ -n "${2:-}" ] && exe=$(realpath "$2")

# A German locale for wine, made here when the system has none.
german=(LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8)
if ! LC_ALL=de_DE.UTF-8 locale charmap 2>/dev/null | grep -q UTF-8; then
    mkdir -p "$E2E_TMP/locales"
    localedef -i de_DE -f UTF-8 "$E2E_TMP/locales/de_DE.UTF-8" 2>/dev/null || true
    [ -d "$E2E_TMP/locales/de_DE.UTF-8" ] || fail "no German locale could be made (localedef)"
    german+=(LOCPATH="$E2E_TMP/locales")
fi

work="$E2E_TMP/São Größe"
wine_workdir "$work"
cp "$exe" "$work/tavrin.exe"
cp "$build/tavrin.txt" "$work/tavrin.txt"
printf 'Erste Zeile der Anleitung\r\nZweite Zeile\r\n' >"$work/FERNHOLD.DOC"
shown="${winwork/São/S?o}"

run_in_folder() {
    local locale_env=("$@")
    rm -f "$E2E_TMP/status" "$E2E_TMP/stty.after" "$work/KALMOOR.EXE.cmdline"
    start_program "$work" 100 25 "${locale_env[@]}" -- "$wine_run" --prefix "$build/wineprefix" "$work/tavrin.exe"
    wait_for "Alt-X Ende" 90
    sleep 0.5
    ! screen_text | grep -q "existiert nicht" || fail "$*: a file reported missing at start-up"
    screen_text | grep -qF "$shown\\tavrin.txt" || fail "$*: the help window's title does not show $shown\\tavrin.txt"
    screen_text | grep -q "Kurzhilfe\|Tavrin" || fail "$*: the help file is not shown"

    send_keys M-l
    wait_for "Anleitung Fernhold"
    send_keys Enter
    wait_for "Erste Zeile der Anleitung"
    screen_text | grep -qF "$shown\\FERNHOLD.DOC" || fail "$*: the document's title"

    send_keys M-p
    wait_for "Kalmoor Festplatte"
    send_keys f
    wait_for "Bitte eine Taste" 20
    screen_text | grep -qF "Programm: $shown\\KALMOOR.EXE Parameter: C:" || fail "$*: program line"
    # The tool ran, and got its own path whole.
    screen_text | grep -qF "[\"$winwork\\KALMOOR.EXE\" C:]" || fail "$*: the tool did not run"
    [ "$(cat "$work/KALMOOR.EXE.cmdline")" = "\"$winwork\\KALMOOR.EXE\" C:" ] || fail "$*: the tool's command line"
    send_keys Space
    wait_gone "Bitte eine Taste"
    wait_for "Alt-X Ende"
    send_keys M-x
    status=$(wait_exit 30)
    [ "$status" = 0 ] || fail "$*: exit status $status"
    tmux -L "$E2E_SOCKET" kill-server 2>/dev/null || true
}

run_in_folder LANG=C.UTF-8
run_in_folder "${german[@]}"
echo "PASS"
