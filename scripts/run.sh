#!/bin/bash
# Builds the editor and runs it under Wine. usage: scripts/run.sh [files and switches]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target MorviPP
export WINEPREFIX=${WINEPREFIX:-$HOME/.morvi-wine}
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ -z "${DISPLAY:-}" ]; then
  echo "No X display: starting a private Xvfb (the window is not visible)." >&2
  source "$root/tests/support/wine-session.sh"
  wine_session_start "$build"
fi
wine "$build/bin/Morvi++.exe" "$@"
