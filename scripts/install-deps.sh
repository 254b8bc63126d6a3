#!/usr/bin/env bash
# Installs what building and testing Tavrin on Debian needs, when it is
# missing. Safe to run again; does nothing when everything is there.
set -euo pipefail

# locales: the sources from which the tests compile a Latin-1 locale of their own.
# libvterm-dev: the terminal interpreter that records what a tool printed (found with pkg-config).
packages=(cmake ninja-build g++ clang-format libgtest-dev libgmock-dev libbenchmark-dev libncurses-dev tmux lintian
  locales libvterm-dev pkg-config)
[ "${1:-}" = "--with-fuzz" ] && packages+=(clang libclang-rt-14-dev)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
