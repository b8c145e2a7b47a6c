#!/usr/bin/env bash
# Runs a command inside one Xvfb session with one Wine server kept alive, in
# a fresh Wine prefix inside the build folder; the server is ended after and
# the prefix removed (Wine copies over a gigabyte of its own DLLs into it).
#   scripts/wine-session.sh BUILD-FOLDER COMMAND [ARGS...]
# JUCE's message window needs a display, and a warm server saves starting
# one for every test program.
set -euo pipefail
build="$(cd "${1:?build folder}" && pwd)"; shift

if [ -z "${ORQ_IN_WINE_SESSION:-}" ]; then
  export ORQ_IN_WINE_SESSION=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$@"
fi

export WINEPREFIX="$build/wine-prefix" WINEARCH=win64
export WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG="${WINEDEBUG:--all}"
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
wineserver -p
trap 'wineserver -k || true; wineserver -w || true; rm -rf "$WINEPREFIX"' EXIT
wineboot --init > /dev/null 2>&1
wine cmd /c exit > /dev/null 2>&1   # warm-up

"$@"
