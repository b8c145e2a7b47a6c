#!/usr/bin/env bash
# Cross-builds the static libraries that JUCE's image code needs on Windows,
# from Debian's source packages: libpng and libjpeg-turbo (zlib comes from
# libz-mingw-w64-dev).  Everything stays under the given folder; a finished
# build is kept and not repeated.
#   scripts/build-win64-deps.sh build-win64/deps [TOOLCHAIN-FILE]
# (cmake/toolchain-win64.cmake unless another toolchain file is given).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
deps="$(mkdir -p "${1:?folder for the dependencies}" && cd "$1" && pwd)"
prefix="$deps/prefix"
toolchain="$(realpath "${2:-$root/cmake/toolchain-win64.cmake}")"

if [ -f "$prefix/.complete" ]; then
  exit 0
fi
rm -rf "$deps/src" "$deps/work" "$prefix"
mkdir -p "$deps/src" "$deps/work" "$prefix"

(cd "$deps/src" && apt-get source -qq libpng1.6 libjpeg-turbo > "$deps/work/source.log" 2>&1) \
  || { cat "$deps/work/source.log" >&2; exit 1; }
png_src=$(find "$deps/src" -maxdepth 1 -type d -name 'libpng1.6-*' | head -n1)
jpeg_src=$(find "$deps/src" -maxdepth 1 -type d -name 'libjpeg-turbo-*' | head -n1)

configure() {
  local name=$1 source=$2; shift 2
  cmake -S "$source" -B "$deps/work/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_POSITION_INDEPENDENT_CODE=ON -Wno-dev "$@" > "$deps/work/$name.log"
  cmake --build "$deps/work/$name" --target install >> "$deps/work/$name.log" \
    || { tail -n 40 "$deps/work/$name.log" >&2; exit 1; }
}

configure png "$png_src" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
          -DPNG_BUILD_ZLIB=OFF -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_FILES=ON
configure jpeg "$jpeg_src" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
          -DWITH_JAVA=OFF

# JUCE reads jpeglib.h with JPEG_INTERNALS, which wants jpegint.h (Debian's
# libjpeg-dev installs it too).
cp "$jpeg_src/jpegint.h" "$prefix/include/"

# windows.h brings rpcndr.h's own "boolean" into the global namespace first;
# JUCE reads jpeglib.h inside a namespace of its own, where the typedef must
# exist too, so jconfig.h always emits it.
sed -i '/#ifndef __RPCNDR_H__/,/#endif/{/#ifndef __RPCNDR_H__/d;/#endif/d}' "$prefix/include/jconfig.h"
grep -q '^typedef unsigned char boolean;' "$prefix/include/jconfig.h"

touch "$prefix/.complete"
