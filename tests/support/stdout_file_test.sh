#!/bin/bash
# The program with its standard output redirected to a regular file by the shell (the case the
# embedded interpreter cannot turn into a stream under Wine) still starts and runs its scripts,
# and a document written to standard output at the end arrives there, even after the script has
# opened and closed files of its own.
# usage: stdout_file_test.sh <build folder>
set -u
build=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
win=$(winepath -w "$dir" 2>/dev/null)
# script name, script text, the standard output wanted
run() {
  printf '%s' "$2" > "$dir/$1"
  rm -f "$dir/ok.txt"
  timeout 60 bash "$build/wine-run.sh" "$build/bin/Morvi++.exe" /headless /configfile=- "/run=$win\\$1" \
    > "$dir/stdout.txt" 2> "$dir/stderr.txt"
  rc=$?
  [ "$rc" = 0 ] || { echo "$1: exit code $rc"; cat "$dir/stderr.txt"; exit 1; }
  [ "$(cat "$dir/ok.txt" 2>/dev/null)" = ran ] || { echo "$1: the script did not run"; cat "$dir/stderr.txt"; exit 1; }
  [ "$(cat "$dir/stdout.txt")" = "$3" ] || { echo "$1: standard output: $(cat "$dir/stdout.txt")"; cat "$dir/stderr.txt"; exit 1; }
}
ran="open(r'$win\\ok.txt', 'w').write('ran')
"
run ok.py "$ran" ""
run document.py "${ran}import morvix, sys
morvix.window.curPage.text = 'doc'
sys.exit()
" doc
