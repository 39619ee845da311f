#!/bin/sh
# Builds and runs every test twice: a normal build with warnings as errors, checked by
# clang-format and clang-tidy, then one under AddressSanitizer and UndefinedBehaviorSanitizer.
# Then every test but the window's with the
# software Extended type, the WebAssembly build and its tests under Node, the fuzz targets
# briefly, and the Debian package built, checked, installed, run and removed. The last line
# sums up every CTest run.
set -e
cd "$(dirname "$0")/.."
JOBS=${JOBS:-2}
LOGS=$(mktemp -d)
trap 'rm -rf "$LOGS"' EXIT

# Runs ctest, keeping its output for the summary; fails when ctest fails.
run_ctest() {
  log="$LOGS/$(date +%s%N).log"
  status=0
  ctest "$@" --output-on-failure -j"$JOBS" >"$log" 2>&1 || status=$?
  cat "$log"
  return $status
}

cmake -S . -B build/ci -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPUG_WERROR=ON -DPUG_BUILD_TESTS=ON \
  -DPUG_BUILD_BENCH=ON
cmake --build build/ci -j"$JOBS"
# Style: every C++ file as clang-format writes it, and clang-tidy clean with .clang-tidy (from
# the build's compile_commands.json).
sh scripts/check-format.sh
JOBS=$JOBS sh scripts/tidy.sh build/ci
run_ctest --test-dir build/ci

cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DPUG_WERROR=ON -DPUG_SANITIZE=ON \
  -DPUG_BUILD_TESTS=ON -DPUG_BUILD_BENCH=OFF
cmake --build build/asan -j"$JOBS"
export UBSAN_OPTIONS=print_stacktrace=1
ASAN_OPTIONS=detect_leaks=1 run_ctest --test-dir build/asan -LE gui
# Qt's font and platform libraries keep caches until exit that LeakSanitizer would report.
ASAN_OPTIONS=detect_leaks=0 run_ctest --test-dir build/asan -L gui

# Formulas in the software Extended type (base/soft_extended.h), as on targets without the x87
# format: the same digits in every test, driver script and the cross-check.
cmake -S . -B build/soft -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPUG_WERROR=ON -DPUG_SOFT_EXTENDED=ON \
  -DPUG_BUILD_TESTS=ON -DPUG_BUILD_GUI=OFF -DPUG_BUILD_BENCH=OFF
cmake --build build/soft -j"$JOBS"
run_ctest --test-dir build/soft -LE gui

# ---- The WebAssembly build -------------------------------------------------------------------
# scripts/build-web.sh (Emscripten: build-web/cmake and the site), then its tests: pugcalc under
# Node runs every driver script byte for byte and passes the cross-check (label web); the
# page's random walk is compared with build/ci's native pugcalc. PUG_WEB_TEST=0 skips it.
if [ "${PUG_WEB_TEST:-1}" != 0 ]; then
  sh scripts/build-web.sh -DPUG_WERROR=ON -DPUG_NATIVE_PUGCALC="$(pwd)/build/ci/pugcalc"
  run_ctest --test-dir build-web/cmake -L web
fi

if [ -x fuzz/run.sh ] && command -v clang++ >/dev/null; then
  sh fuzz/run.sh "${FUZZ_SECONDS:-15}"
fi

# ---- The Debian package ----------------------------------------------------------------------
# A Release build of its own with Debian's hardening flags (build/package: build/release is the
# benchmark's, without the GUI), then tests/package/install_test.sh as the CTest test
# package.install: lintian, desktop-file-validate, appstreamcli, apt-get install,
# hardening-check, both programs run from /usr/bin, the driver scripts and the cross-check
# through the installed pugcalc, purge. PUG_PACKAGE_TEST=0 skips it.
if [ "${PUG_PACKAGE_TEST:-1}" != 0 ]; then
  cmake -S . -B build/package -DCMAKE_BUILD_TYPE=Release -DPUG_BUILD_GUI=ON \
    -DPUG_BUILD_TESTS=OFF -DPUG_BUILD_BENCH=OFF -DPUG_PACKAGE_TEST=ON -DPUG_HARDENING=ON
  cmake --build build/package -j"$JOBS"
  run_ctest --test-dir build/package -L package
fi

cat "$LOGS"/*.log | awk '
  /tests passed, [0-9]+ tests failed out of [0-9]+/ {
    failed += $4; total += $NF
  }
  END { printf "%d passed, %d failed\n", total - failed, failed }'
