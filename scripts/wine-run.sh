#!/usr/bin/env bash
# Runs one Windows program under Wine, as ctest's emulator in a Windows
# build:  scripts/wine-run.sh PREFIX PROGRAM [ARGS...]
# PREFIX is the Wine prefix (Wine makes it on first use; scripts/wine-session.sh
# makes a fresh one and keeps one server running for a whole test run).
# A non-zero exit is also reported on a line of its own, since a Windows
# test is judged by its output.
set -uo pipefail
prefix=$(realpath -m "$1"); shift

export WINEPREFIX="$prefix" WINEARCH=win64
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export WINEDEBUG="${WINEDEBUG:--all}"

wine "$@"
status=$?
if [ "$status" -ne 0 ]; then
  echo "wine-run: exit code $status"
fi
exit "$status"
