#!/usr/bin/env bash
# Sets up the machine, builds the plug-in and orq-render, installs the VST 3
# bundle for the current user, then renders through the installed plug-in:
# the response plot of every factory program and a short demo.
# JOBS=N limits the build's parallel jobs (default: one per core).
set -euo pipefail
cd "$(dirname "$0")"

./scripts/setup.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "${JOBS:-$(nproc)}" --target ORQ310_VST3 orq-render

bundle="build/ORQ310_artefacts/Release/VST3/ORQ-310.vst3"
installed="$HOME/.vst3/ORQ-310.vst3"
mkdir -p "$HOME/.vst3"
rm -rf "$installed"
cp -R "$bundle" "$HOME/.vst3/"
echo "Installed $installed"

render=(build/tools/render/orq-render --plugin "$installed")
out="$PWD/out"
rm -rf "$out/plots" "$out/demo"
mkdir -p "$out/plots" "$out/demo"

# A file name from a program name: "MIX- Drum Bus" -> "MIX-Drum-Bus".
slug() { printf '%s' "$1" | tr -cs 'A-Za-z0-9' '-' | sed 's/^-*//; s/-*$//'; }

echo
echo "== Response of every factory program (Analog off)"
programs=$("${render[@]}" --list | sed -n 's/^program \([0-9]*\): \(.*\)$/\1\t\2/p')
while IFS=$'\t' read -r number name; do
  plot="$out/plots/$(printf '%02d' "$number")-$(slug "$name").png"
  "${render[@]}" --program "$number" --length 0.1 --plot "$plot" --quiet
  echo "  $plot"
done <<< "$programs"

echo
echo "== Demo: a musical phrase, dry and through three programs (Analog on)"
demo=(--signal music --length 8 --level -12 --bits 24)
"${render[@]}" "${demo[@]}" --set On=0 --output "$out/demo/00-dry.wav"
number=1
for program in "MIX- Drum Bus" "MIX- Stereo High Spread" "VOCALS- Airy Lead"; do
  echo
  "${render[@]}" "${demo[@]}" --program "$program" --output "$out/demo/0$number-$(slug "$program").wav"
  number=$((number + 1))
done

echo
echo "Response plots: $out/plots"
echo "Demo renders:   $out/demo"
