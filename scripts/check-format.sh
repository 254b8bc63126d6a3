#!/usr/bin/env bash
# Checks that every C++ file of the repository is formatted as .clang-format
# says; prints the files that are not. `scripts/check-format.sh --fix`
# formats them instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
if ! clang-format --dry-run --Werror "${files[@]}" 2>/tmp/tavrin-format.$$; then
  grep -o '^[^:]*:[0-9]*:[0-9]*: error' /tmp/tavrin-format.$$ | cut -d: -f1 | sort -u | sed 's/^/not formatted: /'
  rm -f /tmp/tavrin-format.$$
  echo "run scripts/check-format.sh --fix" >&2
  exit 1
fi
rm -f /tmp/tavrin-format.$$
echo "formatting: ok (${#files[@]} files)"
