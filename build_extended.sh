#!/bin/sh
# Builds and runs the Extended tests and benchmark outside CMake, until base/ is wired into
# the project (see base/CMakeLists.fragment.txt):
#   build/extended/identity       hardware long double as Extended, soft type checked against it
#   build/extended/identity_soft  the same test with Extended forced to the software type
#   build/extended/identity_asan  AddressSanitizer and UndefinedBehaviorSanitizer, -O1
#   build/extended/extended_bench Google Benchmark, long double beside the software type
# CXX picks the compiler (g++ by default); RUN=0 only builds; BENCH=1 also runs the benchmark.
set -e
cd "$(dirname "$0")"
CXX=${CXX:-g++}
OUT=build/extended
mkdir -p "$OUT"
FLAGS="-std=c++20 -ffp-contract=off -Wall -Wextra -Wpedantic -Werror -I."
SOURCES="base/extended_decimal.cpp"
TEST=tests/base/extended_identity_test.cpp

$CXX $FLAGS -O2 $TEST $SOURCES -o $OUT/identity -lgtest -lgtest_main -pthread &
$CXX $FLAGS -O2 -DPUG_SOFT_EXTENDED $TEST $SOURCES -o $OUT/identity_soft -lgtest -lgtest_main -pthread
wait $!
$CXX $FLAGS -O1 -g -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer \
  $TEST $SOURCES -o $OUT/identity_asan -lgtest -lgtest_main -pthread &
$CXX $FLAGS -O2 bench/extended_bench.cpp -o $OUT/extended_bench -lbenchmark -pthread
wait $!

if [ "${RUN:-1}" != 0 ]; then
  $OUT/identity
  $OUT/identity_soft
  $OUT/identity_asan
fi
if [ "${BENCH:-0}" != 0 ]; then
  $OUT/extended_bench
fi
