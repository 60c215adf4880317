#!/bin/bash
# The program with its standard output redirected to a regular file by the shell (the case the
# embedded interpreter cannot turn into a stream under Wine) still starts and runs its scripts.
# usage: stdout_file_test.sh <build folder>
set -u
build=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
win=$(winepath -w "$dir" 2>/dev/null)
printf "open(r'%s\\\\ok.txt', 'w').write('ran')\n" "$win" > "$dir/ok.py"
timeout 60 bash "$build/wine-run.sh" "$build/bin/Morvi++.exe" /headless /configfile=- "/run=$win\\ok.py" \
  > "$dir/stdout.txt" 2> "$dir/stderr.txt"
rc=$?
[ "$rc" = 0 ] || { echo "exit code $rc"; cat "$dir/stderr.txt"; exit 1; }
[ "$(cat "$dir/ok.txt" 2>/dev/null)" = ran ] || { echo "the script did not run"; cat "$dir/stderr.txt"; exit 1; }
