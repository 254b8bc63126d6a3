#!/usr/bin/env bash
# Clones the committed state of this repository into a temporary folder and
# runs the README's two set-up commands there exactly as they stand in
# README.md, so that a missing install step or a file that was never
# committed shows up.
#
#   scripts/clean-clone-check.sh [--only run|test] [--keep] [--timeout SECONDS]
#
# The commands are read from README.md between the markers
# <!-- build-and-run --> / <!-- /build-and-run --> and
# <!-- build-and-test --> / <!-- /build-and-test -->, so the check cannot
# drift from what the README tells a newcomer.
#
# The build-and-run command ends in the interactive program. It runs in a
# tmux pane of 80 x 25; once the desktop shows, Alt-X quits and the exit
# status must be 0. Without tmux (a fresh machine before the first command
# has installed it) only the part before "&& ./build/tavrin" runs, and the
# program must then exist.
#
# Uncommitted changes of the working tree are not part of the check.
set -euo pipefail

only=""
keep=0
timeout=3600
while [ $# -gt 0 ]; do
    case "$1" in
    --only) only=$2; shift 2 ;;
    --keep) keep=1; shift ;;
    --timeout) timeout=$2; shift 2 ;;
    *) echo "usage: $0 [--only run|test] [--keep] [--timeout SECONDS]" >&2; exit 2 ;;
    esac
done
case "$only" in ""|run|test) ;; *) echo "--only takes run or test" >&2; exit 2 ;; esac

src=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
tmp=$(mktemp -d "${TMPDIR:-/tmp}/tavrin-clean-clone.XXXXXX")
socket="tavrin-clean-clone-$$"
cleanup() {
    tmux -L "$socket" kill-server 2>/dev/null || true
    if [ "$keep" = 1 ]; then echo "kept: $tmp"; else rm -rf "$tmp"; fi
}
trap cleanup EXIT

fail() { echo "clean-clone-check: FAIL: $*" >&2; exit 1; }

dirty=$(git -C "$src" status --porcelain --untracked-files=no | wc -l)
[ "$dirty" -eq 0 ] || echo "note: $dirty changed tracked file(s) in $src are not committed and not checked"

clone="$tmp/tavrin"
git clone --quiet --no-local "$src" "$clone"
echo "cloned $(git -C "$clone" rev-parse --short HEAD) into $clone"

# readme_command NAME: the one command line between the NAME markers, with
# the code fence and blank lines left out.
readme_command() {
    local name=$1 text
    text=$(awk -v first="<!-- $name -->" -v last="<!-- /$name -->" '
        index($0, last) == 1 { inside = 0 }
        inside && !/^```/ && NF { print }
        index($0, first) == 1 { inside = 1 }
    ' "$clone/README.md")
    [ -n "$text" ] || fail "README.md has no command between <!-- $name --> and <!-- /$name -->"
    [ "$(printf '%s\n' "$text" | wc -l)" -eq 1 ] || fail "README.md: the $name command is not one line: $text"
    printf '%s' "$text"
}

[ -f "$clone/README.md" ] || fail "the committed tree has no README.md"
run_cmd=$(readme_command build-and-run)
test_cmd=$(readme_command build-and-test)

check_run() {
    echo "== build and run: $run_cmd"
    if ! command -v tmux >/dev/null 2>&1; then
        local build_part=${run_cmd% && ./build/tavrin}
        [ "$build_part" != "$run_cmd" ] || fail "no tmux, and the command does not end in '&& ./build/tavrin'"
        echo "(no tmux: running the build part only)"
        (cd "$clone" && bash -c "$build_part") || fail "build-and-run command failed"
        [ -x "$clone/build/tavrin" ] || fail "build/tavrin was not built"
        return
    fi
    local status="$tmp/run.status"
    # The pane stays after the command, so its last screen can be shown on failure.
    tmux -L "$socket" -f /dev/null new-session -d -s check -x 80 -y 25 \
        "cd $(printf %q "$clone") && bash -c $(printf %q "$run_cmd"); echo \$? > $(printf %q "$status"); sleep 3600"
    tmux -L "$socket" set-option -g status off >/dev/null
    tmux -L "$socket" set-option -g history-limit 5000 >/dev/null
    local start=$SECONDS shown=0
    while [ $((SECONDS - start)) -lt "$timeout" ]; do
        if [ -s "$status" ]; then break; fi
        if tmux -L "$socket" capture-pane -p -t check | grep -q "Alt-X Ende"; then shown=1; break; fi
        sleep 1
    done
    if [ "$shown" != 1 ]; then
        tmux -L "$socket" capture-pane -p -S -60 -t check >&2 || true
        [ -s "$status" ] && fail "build-and-run ended with status $(cat "$status") before the desktop showed"
        fail "the desktop did not show within $timeout s"
    fi
    echo "desktop shown after $((SECONDS - start)) s; quitting with Alt-X"
    sleep 0.5
    tmux -L "$socket" send-keys -t check M-x
    for _ in $(seq 1 100); do [ -s "$status" ] && break; sleep 0.1; done
    [ -s "$status" ] || fail "the program did not end on Alt-X"
    [ "$(cat "$status")" = 0 ] || fail "build-and-run ended with status $(cat "$status")"
    tmux -L "$socket" kill-server 2>/dev/null || true
}

check_test() {
    echo "== build and test: $test_cmd"
    (cd "$clone" && bash -c "$test_cmd") || fail "build-and-test command failed"
}

[ "$only" = test ] || check_run
[ "$only" = run ] || check_test
echo "clean-clone-check: PASS"
