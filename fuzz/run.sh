#!/bin/sh
# Builds the fuzz targets with clang and runs each for SECONDS (default 20).
#   fuzz/run.sh [SECONDS] [TARGET...]      TARGET: fighterfile archive settings boutplan picture
# Environment: BUILD_DIR (default build-fuzz beside the sources), JOBS (default 2).
# Each run starts from the seeds in fuzz/corpus/<target>/ and keeps what it finds in
# $BUILD_DIR/corpus/<target>/, so later runs go on from there. A crash leaves its input
# in $BUILD_DIR/artifacts/ and makes the script fail.
set -eu

seconds=${1:-20}
[ $# -gt 0 ] && shift
targets=${*:-"fighterfile archive settings boutplan picture"}

src=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$src/build-fuzz}
jobs=${JOBS:-2}

CC=${CC:-clang} CXX=${CXX:-clang++} cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPUG_BUILD_FUZZ=ON -DPUG_BUILD_GUI=OFF -DPUG_BUILD_TESTS=OFF -DPUG_BUILD_BENCH=OFF >/dev/null
for t in $targets; do
  cmake --build "$build" --target "fuzz_$t" -j "$jobs"
done

mkdir -p "$build/artifacts"
status=0
for t in $targets; do
  mkdir -p "$build/corpus/$t"
  echo "== fuzz_$t for ${seconds}s"
  # The picture target gets more memory: a damaged JPEG header may ask libjpeg for a lot.
  if ! QT_QPA_PLATFORM=offscreen "$build/fuzz/fuzz_$t" -max_total_time="$seconds" \
      -rss_limit_mb=2560 -print_final_stats=1 -artifact_prefix="$build/artifacts/$t-" \
      "$build/corpus/$t" "$src/fuzz/corpus/$t"; then
    echo "fuzz_$t found a failure; input saved under $build/artifacts/" >&2
    status=1
  fi
done
exit $status
