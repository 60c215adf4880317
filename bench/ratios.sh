#!/bin/bash
# Builds Morvi++ and runs the side-by-side benchmarks against Wine's notepad in one run (same
# display, same prefix), and those against the editor's own open of the same file and against
# fixed goals (replace all, find, faulty handlers, keys while scripts print), then prints every
# ratio with its goal and its spread over the pairs. Takes a while: the opens and the save of the
# 20 MB file run several times for each editor. RUNS sets the number of pairs; BASE, the ship
# folder of another build (a copy of its build/bin), adds that build's start-up to the same rounds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
runs=${RUNS:-5}
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target bench_startup bench_open bench_edit bench_pages bench_keys bench_replace \
  bench_console
source "$root/tests/support/wine-session.sh"
wine_session_start "$build"
log=$(mktemp)
trap 'rm -f "$log"; wine_session_stop' EXIT
run() { bash "$build/wine-run.sh" "$build/bench-bin/$1.exe" "${@:2}" 2>&1 | tee -a "$log"; }
echo "== machine load: $(uptime)"
run bench_startup "runs=$((runs * 3))" ${BASE:+"base=$(winepath -w "$BASE")"}
run bench_open 1 5 20 wrap=5 "runs=$runs"
run bench_edit save=20 lines=100,200000 "runs=$runs"
run bench_replace "runs=$runs"
run bench_console
echo "== the editor's own share of a load and a save, and of a keystroke, in process"
run bench_pages
run bench_keys
echo "== every ratio (machine load at the end: $(uptime))"
grep '^ratio ' "$log"
