#!/usr/bin/env bash
# The project's monkey: drives the real program in a tmux pane with random
# keys, mouse reports (good and broken), pastes of random bytes and resizes,
# runs misbehaving tools from the menus (and as the command shell), while
# another process keeps rewriting, cutting and growing the documents the
# menus open. Every few dozen events it brings the desktop back (Esc, or a
# key at a tool's prompt) and checks that the program is alive, answers
# within 10 s and shows a whole desktop at the pane's size; a program that
# quits (a random Enter on "Tavrin Beenden", Alt-X) must hand the terminal
# back restored, and is started again. At the end it quits with Alt-X and
# checks the terminal handed back. Sanitizer reports (an ASan/UBSan build)
# count as findings.
#
#   monkey.sh PROGRAM [SECONDS [SEED]]      (defaults: 60 s, a random seed)
#
# Prints one line of figures; exits 1 with the findings listed if there
# were any (the screen of each is in the findings file it names).
source "$(dirname "$0")/../e2e/reliability/rlib.sh"
source "$(dirname "$0")/desktop_checks.sh"
# A command that fails (a pane gone between two looks) is no finding by
# itself: the checks below say what counts.
set +e +o pipefail
prog=$(realpath "$1")
duration=${2:-60}
seed=${3:-$((RANDOM * 32768 + RANDOM))}
RANDOM=$seed
here=$(cd "$(dirname "$0")" && pwd)

work="$E2E_TMP/work"
mkdir -p "$work/TOOLS" "$work/DOKU" "$E2E_TMP/asan"
cp "$(dirname "$prog")/tavrin.txt" "$work/"
export MONKEY_DIR=$work
: > "$work/launches"
for name in KALMOOR.EXE FERNHOLD.EXE PELLMAR.EXE TILMARES.COM MONKEYSH TOOLS/GARNELOT.EXE TOOLS/WELMOTAR.EXE \
    TOOLS/DROCKAN.COM TOOLS/ZOK.COM TOOLS/PRAVENOL.EXE; do
    cp "$here/misbehaving_tool.sh" "$work/$name"
    chmod +x "$work/$name"
done
DOCS=(FERNHOLD.DOC PELLMAR.DOC KALMOOR.DOC BEXLORAN.DOC QUANDREL.DOC KT.DOC KALMOOR.EXT KALMOOR.TRJ KALMOOR.WSM
    KALMOOR.IRC KALMOOR.LST KALMHELP.TXT KALMOOR.TXT DOKU/SELTAMOR.DOC DOKU/NUVARTIK.DOC DOKU/OSKAMEL.TXT
    DOKU/JORVELT.DOC)
for d in "${DOCS[@]}"; do seq 1 200 > "$work/$d"; done

findings_file="$E2E_TMP/findings"
: > "$findings_file"
FINDINGS=0
finding() {
    FINDINGS=$((FINDINGS + 1))
    {
        echo "== finding $FINDINGS (event $EVENTS, seed $seed): $*"
        screen_text 2>/dev/null
        echo "-- the pane $(pane_flag pane_width 2>/dev/null)x$(pane_flag pane_height 2>/dev/null)," \
            "its terminal $(pane_terminal_size)"
        echo "-- the pane's processes"
        ps -o pid,pgid,tpgid,stat,wchan:24,args -s "$(pane_flag pane_pid 2>/dev/null || echo 1)" 2>/dev/null
    } >> "$findings_file"
    echo "monkey: finding: $*" >&2
}

# The documents change under the viewer: rewritten, cut to nothing, grown,
# turned into binary, removed and made again, a few times a second.
change_documents() {
    local d n=0
    while :; do
        d="$work/${DOCS[RANDOM % ${#DOCS[@]}]}"
        case $((RANDOM % 6)) in
        0) seq 1 $((RANDOM % 500)) > "$d" ;;
        1) : > "$d" ;;
        2) seq 1 2000 >> "$d" ;;
        3) head -c $((RANDOM % 20000)) /dev/urandom > "$d" ;;
        4) rm -f "$d"; sleep 0.05; seq 1 50 > "$d" ;;
        5) truncate -s $((RANDOM % 4096)) "$d" ;;
        esac
        n=$((n + 1))
        echo "$n" > "$E2E_TMP/doc_changes"
        sleep 0.$((RANDOM % 3 + 1))
    done
}

W=80 H=25
EVENTS=0 KEYS=0 MICE=0 PASTES=0 RESIZES=0 QUITS=0 RESTARTS=0
# Looks skipped because tmux had not yet given the pane's size to its terminal.
UNSETTLED=0
start() {
    rm -f "$E2E_TMP/status" "$E2E_TMP/stty.before" "$E2E_TMP/stty.after"
    start_marked "$work" "$W" "$H" COMSPEC="$work/MONKEYSH" MONKEY_DIR="$work" \
        "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}log_path=$E2E_TMP/asan/report" \
        "UBSAN_OPTIONS=${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}print_stacktrace=1:log_path=$E2E_TMP/asan/report" -- "$prog"
    local i
    for ((i = 0; i < 600; i++)); do
        [[ "$(screen_row $((H - 1)))" == "${STATUS_START:0:W}"* ]] && return 0
        sleep 0.05
    done
    finding "no desktop 30 s after the start"
    return 1
}
restart() {
    end_session
    RESTARTS=$((RESTARTS + 1))
    W=80 H=25
    start
}

KEYS_LIST=(F1 F2 F3 F5 F6 F10 Enter Enter Enter Escape Escape Up Down Down Left Right Home End PPage NPage Tab BTab
    Space M-m M-p M-l M-t M-f M-v M-Space M-1 M-2 M-3 M-F3 S-F4 S-F5 C-F5 S-Up S-Left S-Right S-Down
    a b c d e f g h k l m o p s v y z A B K S F9 C-c C-z)
random_key() {
    # Alt-X now and then: the program must end cleanly and is started again.
    if ((RANDOM % 400 == 0)); then send_keys M-x; else send_keys "${KEYS_LIST[RANDOM % ${#KEYS_LIST[@]}]}"; fi
    KEYS=$((KEYS + 1))
}
hex() { local s=$1 i out=(); for ((i = 0; i < ${#s}; i++)); do out+=("$(printf '%02x' "'${s:i:1}")"); done; echo "${out[@]}"; }
random_mouse() {
    local x=$((RANDOM % (W + 3))) y=$((RANDOM % (H + 3))) b report
    local buttons=(0 1 2 32 64 65 3 35)
    b=${buttons[RANDOM % ${#buttons[@]}]}
    case $((RANDOM % 8)) in
    0) report=$'\e[<'"$b;$x;${y}m" ;;                 # a release
    1) report=$'\e[<'"$b;$x;" ;;                       # cut short
    2) report=$'\e[<'"$b;99999;99999M" ;;              # far outside
    3) report=$'\e[M'"$(printf "\\x$(printf %x $((32 + b)))")!!" ;;  # X10 form
    *) report=$'\e[<'"$b;$x;${y}M" ;;
    esac
    # shellcheck disable=SC2046
    tmux_cmd send-keys -t main -H $(hex "$report")
    MICE=$((MICE + 1))
}
random_paste() {
    local n=$((RANDOM % 200 + 1)) text
    # No Ctrl-S or Ctrl-Q: typed while a tool runs they stop the terminal's
    # output for the tool as for anyone (the driver restarts it afterwards).
    # No Ctrl-C, Ctrl-\ or Ctrl-Z: the rest of a paste that quit the program
    # (a meta x in it) reaches a terminal already handed back, where they
    # are signals to whatever runs, the ending program included.
    text=$(head -c "$n" /dev/urandom | tr -d '\000\003\021\023\032\034' | tr '\033' 'E')$'\e[201~'$'\e[1;1R'$'\e''x'
    # Alt-X spelled inside a paste must not quit (it ends with ESC x): it
    # is typed, not pasted, so it may; the program is started again then.
    tmux_cmd set-buffer -- "${text:0:$n}"
    tmux_cmd paste-buffer -t main -d
    PASTES=$((PASTES + 1))
}
random_resize() {
    local storm=1 i
    ((RANDOM % 10 == 0)) && storm=20
    for ((i = 0; i < storm; i++)); do
        W=$((RANDOM % 181 + 20)) H=$((RANDOM % 53 + 8))
        resize "$W" "$H"
        RESIZES=$((RESIZES + 1))
    done
}

# program_state: "desktop", "prompt", "ended", "gone" or "busy".
program_state() {
    if [ -s "$E2E_TMP/stty.after" ]; then echo ended; return; fi
    if ! tmux_cmd has-session -t main 2>/dev/null; then echo gone; return; fi
    local last
    last=$(screen_row $(($(pane_flag pane_height) - 1)))
    if [[ "$last" == ">> Tavrin/Win32 >>"* ]]; then echo prompt
    elif [[ "$last" == "${STATUS_START:0:$(pane_flag pane_width)}"* ]]; then echo desktop
    else echo busy; fi
}

# A program that ended: by a quit (status 0, terminal restored) or not.
ended() {
    local status
    status=$(cat "$E2E_TMP/status")
    if ! tmux_cmd has-session -t main 2>/dev/null; then
        # The pane ended after the program (its script waits, keys sent
        # after the quit cannot end it; a tmux gone wrong): the terminal
        # settings are still on record, the pane's modes are not.
        if [ "$status" = 0 ]; then
            QUITS=$((QUITS + 1))
            (check_terminal_restored) >/dev/null 2>&1 || finding "terminal settings not restored after a quit"
        else
            finding "the program ended with status $status"
        fi
        restart
        return
    fi
    if [ "$status" = 0 ]; then
        QUITS=$((QUITS + 1))
        local why
        why=$( (check_modes_restored) 2>&1) || finding "terminal not restored after a quit: $(head -n 1 <<<"$why")"
        [ "$(pane_flag scroll_region_lower)" = "$(($(pane_flag pane_height) - 1))" ] ||
            finding "a scroll region is left after a quit"
    else
        finding "the program ended with status $status"
    fi
    restart
}

# Brings the desktop back and checks it; a hang or a broken desktop is a
# finding (the program is then started again).
settle() {
    local i state
    for ((i = 0; i < 100; i++)); do
        state=$(program_state)
        case $state in
        ended) ended; return ;;
        gone) finding "the pane is gone"; restart; return ;;
        prompt) send_keys Space ;;
        desktop)
            # Esc closes a pull-down or box; the desktop ignores it.
            send_keys Escape
            sleep 0.1
            [ "$(program_state)" = desktop ] && break
            ;;
        busy) send_keys Escape ;;
        esac
        sleep 0.1
    done
    if [ "$(program_state)" != desktop ]; then
        finding "no desktop 10 s after Esc (hang?)"
        kill -KILL "$(pgrep -P "$(pane_flag pane_pid)" | head -n 1)" 2>/dev/null
        restart
        return
    fi
    # The program follows its terminal, which tmux resizes a little later.
    if ! terminal_has_pane_size; then
        UNSETTLED=$((UNSETTLED + 1))
        return 0
    fi
    local w h
    w=$(pane_flag pane_width) h=$(pane_flag pane_height)
    if ! whole_desktop "$w" "$h"; then
        if bars_whole "$w" "$h"; then finding "no clock at ${w}x$h"; else finding "broken desktop at ${w}x$h"; fi
    fi
    # Asked and answered: F2's box comes and goes (where it fits whole).
    ((w >= 54 && h >= 13)) || return 0
    send_keys F2
    for ((i = 0; i < 100; i++)); do screen_text | grep -qF "Copyright" && break; sleep 0.05; done
    screen_text | grep -qF "Copyright" || finding "F2 gave no box within 5 s"
    send_keys Enter
}

change_documents &
changer=$!
trap 'kill $changer 2>/dev/null; tmux -L "$E2E_SOCKET" kill-server 2>/dev/null || true; rm -rf "$E2E_TMP"' EXIT

began=$SECONDS
start || exit 1
while ((SECONDS - began < duration)); do
    case $((RANDOM % 20)) in
    0 | 1 | 2 | 3 | 4 | 5 | 6 | 7 | 8 | 9 | 10) random_key ;;
    11 | 12 | 13) random_mouse ;;
    14) random_paste ;;
    15) random_resize ;;
    16 | 17) send_keys M-p; send_keys "${KEYS_LIST[RANDOM % 8]}" Enter; KEYS=$((KEYS + 2)) ;;  # a tool, likely
    18) send_keys M-l; for ((k = RANDOM % 6; k > 0; k--)); do send_keys Down; done; send_keys Enter; KEYS=$((KEYS + 2)) ;;
    19) send_keys M-t; send_keys Down Enter; KEYS=$((KEYS + 3)) ;;
    esac
    EVENTS=$((EVENTS + 1))
    sleep 0.0$((RANDOM % 4))
    if ((EVENTS % 40 == 0)); then settle; fi
    [ -s "$E2E_TMP/stty.after" ] && ended
done

settle
send_keys M-x
for ((i = 0; i < 200; i++)); do [ -s "$E2E_TMP/stty.after" ] && break; sleep 0.05; done
if [ -s "$E2E_TMP/stty.after" ]; then
    [ "$(cat "$E2E_TMP/status")" = 0 ] || finding "status $(cat "$E2E_TMP/status") after the final Alt-X"
    ( check_modes_restored ) >/dev/null 2>&1 || finding "terminal not restored after the final Alt-X"
else
    finding "Alt-X did not end the program within 10 s"
fi
for report in "$E2E_TMP"/asan/report*; do
    [ -e "$report" ] || continue
    FINDINGS=$((FINDINGS + 1))
    { echo "== sanitizer report $report"; cat "$report"; } >> "$findings_file"
done

launches=$(wc -l < "$work/launches")
echo "monkey: $((SECONDS - began)) s, seed $seed, $EVENTS events ($KEYS keys, $MICE mouse reports, $PASTES pastes," \
    "$RESIZES resizes), $launches tool runs, $(cat "$E2E_TMP/doc_changes" 2>/dev/null || echo 0) document changes," \
    "$QUITS quits, $RESTARTS restarts, $UNSETTLED looks skipped for a resize on its way, $FINDINGS findings"
if ((FINDINGS > 0)); then
    cp "$findings_file" "${MONKEY_FINDINGS:-/tmp/monkey-findings-$seed.txt}"
    echo "monkey: findings in ${MONKEY_FINDINGS:-/tmp/monkey-findings-$seed.txt}"
    cat "$findings_file" | head -60
    exit 1
fi
