#!/bin/bash
# Builds everything and runs every test under Wine in a private display and prefix.
# usage: scripts/test.sh [ctest arguments]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
# Includes against the layer order, or include cycles, fail the run before anything is built.
bash "$root/scripts/check-layers.sh"
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)"
source "$root/tests/support/wine-session.sh"
wine_session_start "$build"
# A test that fails is run once more, and the run fails only when it fails twice; every test that
# needed the second run is named at the end, since each one is a fault still to be found.
log=$(mktemp)
set +e
ctest --test-dir "$build" -j"$(nproc)" --output-on-failure --timeout 300 --repeat until-pass:2 "$@" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
set -e
bash "$root/scripts/retry-report.sh" "$log"
rm -f "$log"
exit "$status"
