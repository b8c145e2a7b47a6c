#!/usr/bin/env bash
# Installs what the 32-bit Windows build (the RTAS deliverable) needs on top
# of scripts/setup.sh: MinGW-w64 for i686 with posix threads, and the 32-bit
# half of Wine (wine32 from Debian's i386 architecture), without which Wine
# starts a 32-bit program, prints nothing and exits 0.
# Only missing packages are installed; nothing is fetched from anywhere but Debian.
set -euo pipefail

packages=(
  g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix binutils-mingw-w64-i686
  wine32:i386
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing Debian packages: ${missing[*]}" >&2
  echo "Run this script as root, or add the i386 architecture and install them with apt-get." >&2
  exit 1
fi
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
