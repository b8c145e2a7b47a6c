#!/usr/bin/env bash
# Runs one Windows program under Wine, as ctest's emulator in a Windows
# build:  scripts/wine-run.sh PREFIX PROGRAM [ARGS...]
# PREFIX is the Wine prefix (made on first use).  A non-zero exit is also
# reported on a line of its own, since a Windows test is judged by its output.
set -uo pipefail
prefix=$(realpath -m "$1"); shift

export WINEPREFIX="$prefix" WINEARCH=win64
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export WINEDEBUG="${WINEDEBUG:--all}"

if [ ! -f "$prefix/system.reg" ]; then
  mkdir -p "$prefix"
  wineboot --init > /dev/null 2>&1
fi

wine "$@"
status=$?
if [ "$status" -ne 0 ]; then
  echo "wine-run: exit code $status"
fi
exit "$status"
