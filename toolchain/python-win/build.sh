#!/bin/bash
# Builds CPython 3.11 for Windows i686 with mingw-w64 from Debian's source packages:
# python311.dll, its import library, headers with a mingw pyconfig.h, the stdlib as a bytecode
# zip and the extension modules as .pyd.  usage: build.sh WORKDIR [JOBS]
# The packages it needs come from scripts/install-deps.sh. The result is kept in WORKDIR/out and
# reused while this recipe and the source version stay the same (WORKDIR/out/.stamp).
set -euo pipefail
W=$(realpath -m "$1"); J=${2:-$(nproc)}; R=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$W"; cd "$W"
stamp=$( (cat "$R"/*; dpkg-query -W -f='${Version}' python3.11) | sha1sum | cut -c1-16)
if [ -f out/.stamp ] && [ "$(cat out/.stamp)" = "$stamp" ]; then exit 0; fi
T0=$(date +%s)
# 1. sources
[ -f python3.11_*.dsc ] || apt-get source --download-only -qq python3.11 libffi bzip2 xz-utils openssl
rm -rf src && mkdir src && cd src
tar xzf ../python3.11_*.orig.tar.gz && tar xJf ../python3.11_*.debian.tar.xz -C Python-3.11.2
tar xzf ../libffi_*.orig.tar.gz && tar xzf ../openssl_*.orig.tar.gz && tar xJf ../xz-utils_*.orig.tar.xz && tar xzf ../bzip2_*.orig.tar.gz
SRC=$W/src/Python-3.11.2; cd "$SRC"
# 2. Debian's security/bugfix patches (not its Linux layout patches), then our mingw fixes
for p in $(grep -v '^#' debian/patches/series | grep -E '^CVE|^000[0-9]-3.11|relfile-nullptr|frame_dealloc|shutdown-deadlock'); do
  patch -p1 -s < debian/patches/$p
done
patch -p1 -s < "$R/mingw-fixes.patch"
patch -p1 -s < "$R/lazy-bcrypt.patch"
patch -p1 -s < "$R/frozen-encodings.patch"
# 3. frozen modules + deepfreeze with Debian's python3.11 (same version/bytecode as the source)
"$R/gen_frozen.sh" "$SRC"
# 4. deps (static) for optional modules, in the background
P=$W/deps; rm -rf $P; mkdir -p $P/lib $P/include
export CC=i686-w64-mingw32-gcc-posix AR=i686-w64-mingw32-ar RANLIB=i686-w64-mingw32-ranlib
( cd $W/src/libffi-3.4.4 && ./configure -q --host=i686-w64-mingw32 --prefix=$P --enable-static --disable-shared --disable-docs CFLAGS=-O2 >/dev/null && make -s -j$J >/dev/null 2>&1 && make -s install >/dev/null ) &
( cd $W/src/xz-5.4.1 && ./configure -q --host=i686-w64-mingw32 --prefix=$P --enable-static --disable-shared --disable-xz --disable-xzdec --disable-lzmadec --disable-lzmainfo --disable-scripts --disable-doc --disable-nls CFLAGS=-O2 >/dev/null && make -s -j$J >/dev/null 2>&1 && make -s install >/dev/null ) &
( unset CC AR RANLIB; cd $W/src/openssl-3.0.* && ./Configure mingw no-shared no-tests no-module no-engine no-legacy --cross-compile-prefix=i686-w64-mingw32- --prefix=$P --libdir=lib CC=gcc-posix >/dev/null && make -s -j$J build_libs >/dev/null 2>&1 && make -s install_dev >/dev/null ) &
( cd $W/src/bzip2-1.0.8 && for f in blocksort huffman crctable randtable compress decompress bzlib; do $CC -O2 -c $f.c -o $f.o; done && $AR rcs $P/lib/libbz2.a *.o && cp bzlib.h $P/include/ ) &
unset CC AR RANLIB
# 5. core DLL
OUT=$W/out; rm -rf $OUT; mkdir -p $OUT/include
cp -r "$SRC"/Include/. $OUT/include/
/usr/bin/python3.11 "$R/mk_pyconfig.py" "$SRC" $OUT/include/pyconfig.h
grep -o '<ClCompile Include="\.\.\\[^"]*"' "$SRC"/PCbuild/pythoncore.vcxproj | sed 's/<ClCompile Include="..\\//; s/"$//; s/\\/\//g' > $OUT/core_sources.txt
make -s -j$J -f "$R/core.mk" SRC="$SRC" OUT=$OUT
wait   # deps
# 6. extension modules (.pyd)
make -s -j$J -f "$R/ext.mk" SRC="$SRC" OUT=$OUT DEPS=$P all opt
# 7. stdlib: bytecode zip
"$R/mkzip.sh" "$SRC" $OUT >/dev/null
i686-w64-mingw32-strip --strip-unneeded $OUT/python311.dll
rm -rf "$W/src" "$W/deps"
echo "$stamp" > $OUT/.stamp
echo "python-win: built in $(( $(date +%s) - T0 ))s"
