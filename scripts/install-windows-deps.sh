#!/bin/sh
# Installs what the Windows cross builds and their tests need on Debian:
# the mingw-w64 C/C++ cross compilers (i686 and x86_64), the GoogleTest
# sources they build the tests with, wine with its 32-bit part (which
# needs the i386 architecture), and for the test in wine's console window a
# private X server, xdotool for keys, xdpyinfo and ImageMagick for
# screenshots, and script (bsdutils) for the console driver's test, which
# gives the program a pseudo terminal and so a console. Installs only what is missing, so it is cheap to run on every
# CI pass. Needs root (or sudo).
set -eu

packages="g++-mingw-w64-i686 g++-mingw-w64-x86-64 googletest wine wine32 wine64 xvfb xdotool x11-utils imagemagick bsdutils"

installed() {
    dpkg-query -W -f='${db:Status-Status}\n' "$1" 2>/dev/null | grep -qx installed
}

missing=""
for p in $packages; do
    # wine32 is an i386 package; ask for it by its architecture.
    [ "$p" = wine32 ] && q=wine32:i386 || q=$p
    installed "$q" || missing="$missing $q"
done

if [ -z "$missing" ]; then
    echo "install-windows-deps: all present"
    exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
        SUDO="sudo -n"
    else
        echo "install-windows-deps: need root to install:$missing" >&2
        exit 1
    fi
else
    SUDO=""
fi

export DEBIAN_FRONTEND=noninteractive
if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $SUDO dpkg --add-architecture i386
fi
$SUDO apt-get update -qq
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends $missing
echo "install-windows-deps: installed$missing"
