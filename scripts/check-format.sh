#!/usr/bin/env bash
# Checks that every C++ file of the repository is formatted as .clang-format
# says, and that includes follow the one include style (the header's path
# from its layer's root, never "../x.h" or a bare "x.h", which would find a
# header past the layers' include roots); prints the files that do not.
# `scripts/check-format.sh --fix` formats them instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
# fuzz/ is a tree of its own whose root holds its one helper header.
if bad=$(grep -nE '^\s*#\s*include\s*"(\.|[^/"]*")' "${files[@]}" | grep -v '^fuzz/'); then
  echo "$bad" | sed 's/^/include style: /'
  exit 1
fi
if ! clang-format --dry-run --Werror "${files[@]}" 2>/tmp/tavrin-format.$$; then
  grep -o '^[^:]*:[0-9]*:[0-9]*: error' /tmp/tavrin-format.$$ | cut -d: -f1 | sort -u | sed 's/^/not formatted: /'
  rm -f /tmp/tavrin-format.$$
  echo "run scripts/check-format.sh --fix" >&2
  exit 1
fi
rm -f /tmp/tavrin-format.$$
echo "formatting: ok (${#files[@]} files)"
