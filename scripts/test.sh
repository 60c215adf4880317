#!/bin/bash
# Builds everything and runs every test under Wine in a private display and prefix.
# usage: scripts/test.sh [ctest arguments]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)"
source "$root/tests/support/wine-session.sh"
wine_session_start "$build"
# A test that fails is run once more: GUI tests under Wine in a loaded machine can lose a race
# with the display server. A test that fails twice fails the run.
ctest --test-dir "$build" -j"$(nproc)" --output-on-failure --timeout 300 --repeat until-pass:2 "$@"
