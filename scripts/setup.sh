#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the benchmarks need.
# Only missing packages are installed; nothing is fetched from anywhere but Debian.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config patch
  juce-modules-source libcurl4-gnutls-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth
  fonts-dejavu-core fontconfig-config
  # The 64-bit Windows library: MinGW-w64 with posix threads, its zlib, Wine
  # to run the Windows tests, dpkg-dev to unpack Debian's libpng and
  # libjpeg-turbo sources for cross-building, python3 to compare renders,
  # xwd and netpbm for the editor's screenshot.
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  libz-mingw-w64-dev wine wine64 dpkg-dev python3 x11-apps netpbm
)

# libpng and libjpeg-turbo are cross-built from Debian's source packages,
# which apt-get source fetches only with source entries in apt's sources.
source_list=/etc/apt/sources.list.d/orq-debian-sources.sources
needs_update=0
if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "apt has no Debian source entries; run this script as root." >&2
    exit 1
  fi
  . /etc/os-release
  cat > "$source_list" <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $VERSION_CODENAME $VERSION_CODENAME-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  needs_update=1
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ] && [ "$needs_update" -eq 1 ]; then
  apt-get update -q
fi

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages: ${missing[*]}" >&2
    echo "Run this script as root, or install them with apt-get." >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The 32-bit Windows build's packages (an i386 architecture of their own).
"$(dirname "$0")/setup-win32.sh"
