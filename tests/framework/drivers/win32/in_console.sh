#!/bin/sh
# Runs a command with a pseudo terminal as its input, where wine gives a
# Windows console program a console of its own (it gets none when started
# from a test runner's pipes). What the command writes goes to a file and is
# printed afterwards, as written: through the console it would come back
# redrawn in cursor moves. The exit status is the command's.
#   in_console.sh command [args...]
set -eu
log=$(mktemp)
trap 'rm -f "$log"' EXIT
command=""
for arg in "$@"; do
    command="$command '$(printf %s "$arg" | sed "s/'/'\\\\''/g")'"
done
status=0
script -qec "$command >'$log' 2>&1" /dev/null </dev/null >/dev/null || status=$?
cat "$log"
exit "$status"
