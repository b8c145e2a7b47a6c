#!/usr/bin/env bash
# Builds the plug-in and installs the VST 3 bundle for the current user.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/setup.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target ORQ310_VST3

bundle="build/ORQ310_artefacts/RelWithDebInfo/VST3/ORQ-310.vst3"
mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/ORQ-310.vst3"
cp -R "$bundle" "$HOME/.vst3/"
echo "Installed $HOME/.vst3/ORQ-310.vst3"
