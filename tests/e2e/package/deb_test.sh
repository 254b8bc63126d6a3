#!/usr/bin/env bash
# The Debian package from end to end: build it with CPack, install it with
# dpkg on this machine, run `tavrin` from PATH in a tmux pane (the desktop
# with the help file from the suite folder, Alt-X quits with status 0),
# remove it and check that nothing is left. Where lintian is installed, the
# package must pass it without an error.
#
#   tests/e2e/package/deb_test.sh [BUILD_DIR]
#
# BUILD_DIR (default build-package in the repository) is configured and
# built here, without the tests. Needs root and dpkg; skips otherwise, and
# when a tavrin package is installed already (it is not ours to replace).
set -euo pipefail
export LC_ALL=C.UTF-8 LANG=C.UTF-8

repo=$(cd "$(dirname "$0")/../../.." && pwd)
build=${1:-$repo/build-package}

skip() { echo "skipped: $*"; exit 0; }
command -v dpkg >/dev/null 2>&1 || skip "dpkg is not installed"
command -v dpkg-deb >/dev/null 2>&1 || skip "dpkg-deb is not installed"
[ "$(id -u)" -eq 0 ] || skip "installing a package needs root"
command -v tmux >/dev/null 2>&1 || skip "tmux is not installed"
if dpkg-query -W -f='${db:Status-Status}' tavrin 2>/dev/null | grep -qx installed; then
    skip "a tavrin package is installed already (dpkg -r tavrin to run this test)"
fi
[ ! -e /usr/bin/tavrin ] && [ ! -e /usr/lib/tavrin ] || skip "/usr/bin/tavrin or /usr/lib/tavrin exists outside a package"

socket="tavrin-deb-$$"
tmp=$(mktemp -d)
installed=0
cleanup() {
    tmux -L "$socket" kill-server 2>/dev/null || true
    [ "$installed" = 1 ] && dpkg -r tavrin >/dev/null 2>&1 || true
    rm -rf "$tmp"
}
trap cleanup EXIT
screen_text() { tmux -L "$socket" capture-pane -p -t pkg 2>/dev/null; }
fail() { echo "FAIL: $*" >&2; echo "--- screen ---" >&2; screen_text >&2 || true; exit 1; }
wait_for() {
    local i
    for ((i = 0; i < ${2:-10} * 20; i++)); do
        screen_text | grep -qF -- "$1" && return 0
        sleep 0.05
    done
    fail "screen never showed: $1"
}

echo "== build the package in $build"
cmake -S "$repo" -B "$build" -G Ninja -DTAVRIN_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
[ -f "$build/CPackConfig.cmake" ] || fail "no CPack configuration (is cmake/packaging.cmake included?)"
rm -f "$build"/tavrin_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/tavrin_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "cpack made no tavrin_*.deb"
echo "package: $(basename "$deb")"

echo "== contents and control fields"
dpkg-deb -c "$deb" > "$tmp/contents"
for path in ./usr/lib/tavrin/tavrin ./usr/lib/tavrin/tavrin.txt ./usr/lib/tavrin/DOKU/ ./usr/lib/tavrin/TOOLS/ \
            ./usr/share/man/man1/tavrin.1.gz ./usr/share/doc/tavrin/copyright \
            ./usr/share/doc/tavrin/changelog.Debian.gz; do
    grep -q " $path\$" "$tmp/contents" || fail "package lacks $path"
done
grep -q " ./usr/bin/tavrin -> ../lib/tavrin/tavrin\$" "$tmp/contents" || fail "package lacks the link /usr/bin/tavrin"
[ "$(dpkg-deb -f "$deb" Package)" = tavrin ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Maintainer)" = "Tavrin developers <dev@tavrin.example>" ] || fail "maintainer"
[ "$(dpkg-deb -f "$deb" Section)" = utils ] || fail "section"
depends=$(dpkg-deb -f "$deb" Depends)
# The C++ run time is linked into the program, so libstdc++6 is no dependency.
# The program links the C library and libvterm (the C++ run time is linked
# in, the terminfo database is read without the terminfo library).
[[ "$depends" == *libc6* && "$depends" == *libvterm0* && "$depends" != *libtinfo* && "$depends" != *libstdc++* ]] ||
    fail "depends: $depends"
version=$(dpkg-deb -f "$deb" Version)
mkdir "$tmp/root"
dpkg-deb -x "$deb" "$tmp/root"
doc=$tmp/root/usr/share/doc/tavrin
changelog_top=$(gzip -dc "$doc/changelog.Debian.gz" | head -n 1)
[[ "$changelog_top" == "tavrin ($version) "* ]] || fail "version $version, but the changelog begins: $changelog_top"
head -n 1 "$doc/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' ||
    fail "copyright is not in the machine-readable format"

echo "== lintian"
if command -v lintian >/dev/null 2>&1; then
    # Warnings and notes are shown; an error (E:) fails, and so does a run
    # that ends without a verdict (lintian's status is not 0).
    lintian_status=0
    lintian "$deb" > "$tmp/lintian" 2> "$tmp/lintian.err" || lintian_status=$?
    cat "$tmp/lintian"
    grep -v 'running with root privileges' "$tmp/lintian.err" >&2 || true
    ! grep -q '^E:' "$tmp/lintian" || fail "lintian reports errors"
    [ "$lintian_status" -eq 0 ] || fail "lintian ended with status $lintian_status"
    echo "lintian: no error"
else
    echo "lintian is not installed: the package is not checked against Debian policy"
fi

echo "== install"
installed=1
dpkg -i "$deb" >/dev/null
[ "$(command -v tavrin)" = /usr/bin/tavrin ] || fail "tavrin on PATH is '$(command -v tavrin || true)'"
[ "$(readlink -f /usr/bin/tavrin)" = /usr/lib/tavrin/tavrin ] || fail "/usr/bin/tavrin does not lead to the suite folder"
[ -d /usr/lib/tavrin/DOKU ] && [ -d /usr/lib/tavrin/TOOLS ] || fail "DOKU and TOOLS folders missing"
if command -v man >/dev/null 2>&1; then
    [ "$(man -w tavrin 2>/dev/null)" = /usr/share/man/man1/tavrin.1.gz ] || fail "man -w tavrin: $(man -w tavrin 2>&1)"
fi

echo "== run from PATH in another directory"
mkdir "$tmp/elsewhere"
tmux -L "$socket" -f /dev/null new-session -d -s pkg -x 80 -y 25 \
    "cd $(printf %q "$tmp/elsewhere") && tavrin; echo \$? > $(printf %q "$tmp/status"); sleep 600"
tmux -L "$socket" set-option -g status off >/dev/null
wait_for "Alt-X Ende"
wait_for "Tavrin/Win32"
# The help file comes from the suite folder the link points into.
wait_for "/usr/lib/tavrin/tavrin.txt"
tmux -L "$socket" send-keys -t pkg M-x
for _ in $(seq 1 200); do [ -s "$tmp/status" ] && break; sleep 0.05; done
[ -s "$tmp/status" ] || fail "tavrin did not end on Alt-X"
[ "$(cat "$tmp/status")" = 0 ] || fail "exit status $(cat "$tmp/status")"
tmux -L "$socket" kill-server 2>/dev/null || true

echo "== remove"
dpkg -r tavrin >/dev/null
installed=0
! dpkg -L tavrin >/dev/null 2>&1 || fail "dpkg still lists files of tavrin"
status=$(dpkg-query -W -f='${db:Status-Status}' tavrin 2>/dev/null || true)
[ -z "$status" ] || [ "$status" = not-installed ] || fail "package status after removal: $status"
for path in /usr/bin/tavrin /usr/lib/tavrin /usr/share/man/man1/tavrin.1.gz /usr/share/doc/tavrin \
            /usr/share/lintian/overrides/tavrin; do
    [ ! -e "$path" ] && [ ! -L "$path" ] || fail "$path is left after removal"
done
hash -r
! command -v tavrin >/dev/null 2>&1 || fail "tavrin still on PATH: $(command -v tavrin)"

echo "PASS"
