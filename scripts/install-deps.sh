#!/bin/bash
# Installs the Debian packages the build and the tests need. Idempotent: quick when all is there.
set -euo pipefail
need=(g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix mingw-w64-tools binutils-mingw-w64-i686
      libz-mingw-w64-dev cmake make patch python3.11 libboost1.81-dev googletest
      wine wine32:i386 xvfb xauth dpkg-dev)
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO=sudo
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $SUDO dpkg --add-architecture i386
fi
# Source entries for the same archive (the Python build fetches its sources with apt-get source).
if [ ! -f /etc/apt/sources.list.d/debsrc-bookworm.sources ] && [ -f /etc/apt/sources.list.d/debian.sources ]; then
  awk 'BEGIN{RS="";ORS="\n\n"} !/Suites:[^\n]*-security/' /etc/apt/sources.list.d/debian.sources \
    | sed 's/^Types: deb$/Types: deb-src/' | $SUDO tee /etc/apt/sources.list.d/debsrc-bookworm.sources >/dev/null
fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
