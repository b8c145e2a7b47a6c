#!/usr/bin/env bash
# Builds and runs every test: the full build as users build it (Release:
# unit, host, plugin and gui tests), the format libraries, their wrappers and
# the host tests under AddressSanitizer and UndefinedBehaviorSanitizer (a
# debug build, so JUCE's assertions are live), the threaded tests under
# ThreadSanitizer, the 64-bit Windows library cross-built with its tests run
# under Wine, and the 32-bit RTAS library with its tests under 32-bit Wine.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/setup.sh

# The editor tests talk to their own HTTP server on the loopback address.
export no_proxy="127.0.0.1,localhost${no_proxy:+,$no_proxy}" NO_PROXY="127.0.0.1,localhost${NO_PROXY:+,$NO_PROXY}"

jobs=$(nproc)
# All five builds together take several gigabytes; say what there is.
echo "== Disk space here: $(df -h --output=avail . | tail -1 | tr -d ' ') free"
generator=(-G Ninja)

echo "== Full build and tests"
cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs")

echo "== Format libraries, wrappers and hosts under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan "${generator[@]}" -DCMAKE_BUILD_TYPE=Debug \
      -DORQ_SANITIZE=address,undefined -DORQ_BUILD_BENCHMARKS=OFF
cmake --build build-asan -j "$jobs" --target orq_tests
(cd build-asan && ctest --output-on-failure -j "$jobs")

echo "== Threaded tests under ThreadSanitizer"
cmake -S . -B build-tsan "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DORQ_SANITIZE=thread -DORQ_BUILD_BENCHMARKS=OFF
cmake --build build-tsan -j "$jobs" --target orq_thread_tests
(cd build-tsan && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" ctest --output-on-failure -j "$jobs")

# A Windows cross-build in FOLDER with TOOLCHAIN, built (with any further
# build arguments) and its tests run under Wine in one session.
windows_stage() {
  local folder=$1 toolchain=$2; shift 2
  scripts/build-win64-deps.sh "$folder/deps" "$toolchain"
  cmake -S . -B "$folder" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain"
  cmake --build "$folder" -j "$jobs" "$@"
  scripts/wine-session.sh "$folder" \
    bash -c 'cd "$1" && ctest --output-on-failure -j "$2"' _ "$folder" "$jobs"
}

echo "== Windows 64-bit library: cross-built with MinGW-w64, tests under Wine"
windows_stage build-win64 cmake/toolchain-win64.cmake

# The 32-bit RTAS library "ORQ-310 RTAS", the RTAS library's tests and the
# stand-in host libraries as 32-bit Windows programs; each judged by its
# closing line.  Only what those tests run is built.
echo "== Windows 32-bit RTAS library: cross-built with MinGW-w64 i686, tests under 32-bit Wine"
windows_stage build-win32 cmake/toolchain-win32.cmake --target orq_tests
