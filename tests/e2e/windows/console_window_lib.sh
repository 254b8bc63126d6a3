# Helpers for tests of tavrin.exe in a real console window: wine's own console
# window (wineconsole) on a private X display (Xvfb), keys and clicks through
# xdotool, the console read back with console_probe.exe, screenshots with
# imagemagick's import. Sourced by the console-window tests, which set BUILD
# (a win32 or win64 build folder) first.
set -euo pipefail
export LC_ALL=C.UTF-8 LANG=C.UTF-8

CW_TMP=$(mktemp -d)
CW_PIDS=()
CW_SHOTS=${CW_SHOTS:-$CW_TMP/shots}
mkdir -p "$CW_SHOTS"
export WINEPREFIX=$BUILD/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
probe_exe=$BUILD/tests/e2e/windows/console_probe.exe

cw_cleanup() {
    # The console and everything in it belong to this prefix's server, which
    # was started for this test (with this display) and goes with it.
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    for p in "${CW_PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
    [ -n "${CW_NOCLEAN:-}" ] || rm -rf "$CW_TMP"
}
trap cw_cleanup EXIT

# With CW_KEEP_GOING set, a failed check is reported and the test goes on
# (to see every fault of a build at once); it still fails at the end.
CW_FAILURES=0
fail() {
    echo "FAIL: $*" >&2
    CW_FAILURES=$((CW_FAILURES + 1))
    [ -n "${CW_KEEP_GOING:-}" ] && return 0
    if [ -s "$CW_TMP/probe.txt" ]; then
        echo "--- console (last read) ---" >&2
        sed -n '1,5p' "$CW_TMP/probe.txt" >&2
        window_text >&2 || true
    fi
    shot failure || true
    [ -n "${CW_KEEP:-}" ] && cp "$CW_TMP/probe.txt" "$CW_KEEP.probe.txt" 2>/dev/null
    [ -n "${CW_KEEP:-}" ] && cp -r "$CW_SHOTS" "$CW_KEEP" 2>/dev/null && echo "screenshots in $CW_KEEP" >&2
    exit 1
}

# prepare_console: the tools checked, a private display, this prefix's wine
# server started anew with that display, and the console's defaults set to a
# buffer of 80 x 150 cells with a window of 25 lines.
prepare_console() {
    local tool value
    for tool in wine wineconsole Xvfb xdotool xdpyinfo import; do
        command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-windows-deps.sh installs it)"
    done
    start_display
    # A server of this prefix started without this display (by another test)
    # would give the console no screen to size its window against.
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    "$(dirname "${BASH_SOURCE[0]}")/../../../cmake/wine-run.sh" --prefix "$WINEPREFIX" cmd.exe /c exit
    for value in "ScreenBufferSize 0x00960050" "WindowSize 0x00190050"; do
        wine reg add 'HKCU\Console' /v "${value% *}" /t REG_DWORD /d "${value#* }" /f >/dev/null 2>&1
    done
}

# start_display: a private X server (a screen of CW_SCREEN, 1600x1200x24 unless
# set), or exit 77 (skipped) when none can start.
start_display() {
    local d
    for d in $(seq 120 199); do
        [ -e /tmp/.X11-unix/X$d ] || [ -e /tmp/.X$d-lock ] || break
    done
    Xvfb ":$d" -screen 0 "${CW_SCREEN:-1600x1200x24}" -nolisten tcp >"$CW_TMP/xvfb.log" 2>&1 &
    CW_PIDS+=("$!")
    export DISPLAY=:$d
    for _ in $(seq 1 50); do
        xdpyinfo >/dev/null 2>&1 && return 0
        kill -0 "${CW_PIDS[-1]}" 2>/dev/null || break
        sleep 0.1
    done
    echo "SKIP: no X server could be started on :$d ($(head -c 300 "$CW_TMP/xvfb.log"))"
    exit 77
}

# start_console COMMAND...: the command in a new console window; sets CW_WIN.
start_console() {
    wineconsole "$@" >"$CW_TMP/wineconsole.log" 2>&1 &
    CW_PIDS+=("$!")
    CW_WIN=""
    for _ in $(seq 1 300); do
        CW_WIN=$(xdotool search --onlyvisible --name 'cmd\.exe' 2>/dev/null | head -n 1) && [ -n "$CW_WIN" ] && break
        sleep 0.2
    done
    [ -n "$CW_WIN" ] || fail "no console window appeared"
    xdotool windowfocus --sync "$CW_WIN" 2>/dev/null || xdotool windowfocus "$CW_WIN"
}

# keys KEY...: xdotool key names, pressed in the console window.
keys() { xdotool windowfocus "$CW_WIN" 2>/dev/null || true; xdotool key --delay 60 "$@"; }
# type_line TEXT: types TEXT and Enter.
type_line() { xdotool windowfocus "$CW_WIN" 2>/dev/null || true; xdotool type --delay 15 "$1"; xdotool key Return; }

# probe: reads the console of the window into $CW_TMP/probe.txt.
probe() {
    local i
    for i in 1 2 3; do
        wine "$probe_exe" cmd.exe "$(winpath "$CW_TMP/probe.txt")" 2>"$CW_TMP/probe.err" && return 0
        sleep 0.3
    done
    fail "cannot read the console: $(cat "$CW_TMP/probe.err")"
}
winpath() { local p=$1; echo "Z:${p//\//\\}"; }
field() { sed -n "s/^$1 //p" "$CW_TMP/probe.txt"; }
buffer_size() { field buffer; }
window_top() { field window | cut -d' ' -f2; }
window_rows() { field window | awk '{print $4 - $2 + 1}'; }
cursor_visible() { field cursor | cut -d' ' -f3; }
title() { field title; }
# row N: the text of the window's row N (0 = its top row).
row() { sed -n "s/^row $(($(window_top) + $1)) //p" "$CW_TMP/probe.txt"; }
# buffer_row N: row N of the whole buffer.
buffer_row() { sed -n "s/^row $1 //p" "$CW_TMP/probe.txt"; }
window_text() {
    local top rows y
    top=$(window_top) rows=$(window_rows)
    for ((y = top; y < top + rows; y++)); do sed -n "s/^row $y //p" "$CW_TMP/probe.txt"; done
}
# window_attrs: the attribute of every cell the window shows, one per line,
# with counts ("  1200 1e").
window_attrs() {
    local top rows y
    top=$(window_top) rows=$(window_rows)
    for ((y = top; y < top + rows; y++)); do sed -n "s/^attrs $y //p" "$CW_TMP/probe.txt"; done |
        fold -w2 | sort | uniq -c
}

# wait_for TEXT [SECONDS]: probes until the window shows TEXT.
wait_for() {
    local text=$1 limit=${2:-20} start=$SECONDS
    while ((SECONDS - start < limit)); do
        probe
        [[ "$(window_text)" == *"$text"* ]] && return 0
        sleep 0.2
    done
    fail "the console never showed: $text"
}
# wait_gone TEXT [SECONDS]
wait_gone() {
    local text=$1 limit=${2:-20} start=$SECONDS
    while ((SECONDS - start < limit)); do
        probe
        [[ "$(window_text)" == *"$text"* ]] || return 0
        sleep 0.2
    done
    fail "the console still shows: $text"
}
# wait_until COMMAND... [within 20 s]: probes until COMMAND succeeds.
wait_until() {
    local start=$SECONDS
    while ((SECONDS - start < 20)); do
        probe
        "$@" && return 0
        sleep 0.2
    done
    fail "never true: $*"
}

# shot NAME: a screenshot of the console window, in $CW_SHOTS/NAME.png.
shot() { import -window "$CW_WIN" "$CW_SHOTS/$1.png" 2>/dev/null; }
# window_pixels: the console window's inner size in pixels ("W H").
window_pixels() { xdotool getwindowgeometry "$CW_WIN" | sed -n 's/ *Geometry: \([0-9]*\)x\([0-9]*\)/\1 \2/p'; }
# buffer_is "W H": the buffer last read has that size (for wait_until).
buffer_is() { [ "$(buffer_size)" = "$1" ]; }
# cursor_hidden: the buffer's cursor is hidden. For a second after a size
# change the driver turns it on and off again now and then (only a change
# makes the console window hide its caret), so the look waits that out.
cursor_hidden() { sleep 1.2; probe; [ "$(cursor_visible)" = 0 ]; }

# cursor_blinks: true when a cursor blinks anywhere in the console window. The
# console may draw its caret even when the buffer says the cursor is hidden,
# so this looks at the pictures: six screenshots over 1.5 s (the caret blinks
# twice a second), compared with the clock at the top right painted over. A
# caret changes the picture in every round; the console still repainting
# after a resize changes it only in the first, so a second round decides.
cursor_blinks() {
    changes_in_pictures && sleep 1 && changes_in_pictures
}
changes_in_pictures() {
    local w h i clock
    read -r w h < <(window_pixels)
    clock=$((w * 70 / 80))
    for i in 0 1 2 3 4 5; do
        import -window "$CW_WIN" "$CW_TMP/blink$i.png"
        sleep 0.25
    done
    for i in 0 1 2 3 4 5; do
        convert "$CW_TMP/blink$i.png" -fill black -draw "rectangle $clock,0 $w,$((h / 20))" "$CW_TMP/blink$i.png"
    done
    for i in 1 2 3 4 5; do
        [ "$(compare -metric AE "$CW_TMP/blink0.png" "$CW_TMP/blink$i.png" null: 2>&1)" = 0 ] || return 0
    done
    return 1
}
