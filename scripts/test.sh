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
# A test that fails is run once more: a program test under Wine on a loaded machine has hung
# once in many runs, cause not yet found. A test that fails twice fails the run.
ctest --test-dir "$build" -j"$(nproc)" --output-on-failure --timeout 300 --repeat until-pass:2 "$@"
