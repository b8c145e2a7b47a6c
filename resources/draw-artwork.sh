#!/usr/bin/env bash
# Draws the editor's 15 PNG images again into resources/.  Needs the Debian
# packages juce-modules-source and fonts-dejavu-core (plus a C++ tool chain).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${ORQ_ARTWORK_BUILD:-$here/../build-artwork}"

cmake -S "$here/artwork" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" -j "${JOBS:-4}"
"$build/orq_draw_artwork_artefacts/Release/orq_draw_artwork" "$here"
