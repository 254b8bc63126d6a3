#!/usr/bin/env bash
# tavrin.exe under wine in an 80 x 25 tmux pane for SECONDS of random keys,
# clicks, pastes and tool runs; after every few events it checks that row 0
# starts with the menu bar in column 0, and it records everything wine sent
# to the terminal (OUT/raw-N.bin, one file a program run; the program is
# started again when a random key quits it). Prints the anomalies found.
#   tools/wine-probes/top_row_probe.sh BUILD_DIR SECONDS OUT
source "$(dirname "$0")/../../tests/e2e/lib.sh"
set +e +o pipefail
build=$(realpath "$1") secs=$2 out=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
work=$E2E_TMP/work
mkdir -p "$work" "$out"
cp "$build/tests/framework/system/win32/print_cmdline.exe" "$work/KALMOOR.EXE"
run=0
start() {
    run=$((run + 1))
    tmux -L "$E2E_SOCKET" kill-server 2>/dev/null
    rm -f "$E2E_TMP/status" "$E2E_TMP/stty.after"
    start_program "$work" 80 25 -- "$here/../../cmake/wine-run.sh" --prefix "$build/wineprefix" "$build/tavrin.exe"
    tmux -L "$E2E_SOCKET" pipe-pane -o -t main "cat >> $out/raw-$run.bin"
    wait_for "Alt-X Ende" 90 >/dev/null
}
keys=(F10 Escape M-l M-f Down Up Left Right Enter Escape F1 Enter F2 F3 F6 F5 Home End PPage NPage Space S-F4 S-F5
    M-p f)
start
end=$((SECONDS + secs)) n=0 anomalies=0
while ((SECONDS < end)); do
    for i in 1 2 3 4 5; do
        case $((RANDOM % 6)) in
        0)
            x=$((RANDOM % 82 + 1)) y=$((RANDOM % 23 + 2)) b=$((RANDOM % 3))
            # shellcheck disable=SC2046
            tmux -L "$E2E_SOCKET" send-keys -t main -H $(printf '\e[<%d;%d;%dM\e[<%d;%d;%dm' $b $x $y $b $x $y | od -An -tx1)
            ;;
        1)
            tmux -L "$E2E_SOCKET" set-buffer -- "$(head -c 40 /dev/urandom | tr -dc 'a-zA-Z0-9 äöü')"
            tmux -L "$E2E_SOCKET" paste-buffer -t main -d
            ;;
        *) send_keys "${keys[RANDOM % ${#keys[@]}]}" ;;
        esac
        n=$((n + 1))
    done
    send_keys Escape Escape
    sleep 0.3
    [ -s "$E2E_TMP/stty.after" ] && { start; continue; }
    screen_text | grep -q "Bitte eine Taste" && { send_keys Space; sleep 0.3; }
    row=$(screen_row 0)
    if [[ "$row" != "  ≡  Menü  Programme"* ]] && screen_text | grep -q "Alt-X Ende"; then
        anomalies=$((anomalies + 1))
        echo "event $n, run $run, byte $(stat -c %s "$out/raw-$run.bin"): '$row'"
    fi
done
echo "top_row_probe: $secs s, $n events, $run program runs, $anomalies rows 0 out of place"
send_keys M-x
sleep 2
