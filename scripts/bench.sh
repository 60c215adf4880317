#!/bin/bash
# Builds and runs the benchmarks under Wine and prints their figures.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)"
source "$root/tests/support/wine-session.sh"
wine_session_start "$build"
for b in "$build"/bench-bin/*.exe; do
  echo "== $(basename "$b")"
  bash "$build/wine-run.sh" "$b" 2>&1 | cat
done
