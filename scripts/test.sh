#!/bin/sh
# Builds and runs every test twice: a normal build with warnings as errors, then one under
# AddressSanitizer and UndefinedBehaviorSanitizer. Then the fuzz targets run briefly.
set -e
cd "$(dirname "$0")/.."
JOBS=${JOBS:-2}

cmake -S . -B build/ci -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPUG_WERROR=ON
cmake --build build/ci -j"$JOBS"
ctest --test-dir build/ci --output-on-failure -j"$JOBS"

cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DPUG_WERROR=ON -DPUG_SANITIZE=ON -DPUG_BUILD_BENCH=OFF
cmake --build build/asan -j"$JOBS"
export UBSAN_OPTIONS=print_stacktrace=1
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build/asan --output-on-failure -j"$JOBS" -LE gui
# Qt's font and platform libraries keep caches until exit that LeakSanitizer would report.
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build/asan --output-on-failure -j"$JOBS" -L gui

if [ -x fuzz/run.sh ] && command -v clang++ >/dev/null; then
  sh fuzz/run.sh "${FUZZ_SECONDS:-15}"
fi
