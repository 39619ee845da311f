#!/bin/sh
# clang-tidy with the root's .clang-tidy over every source of the libraries, programs and tools
# (not the tests, benchmarks or fuzz targets), from a build folder's compile_commands.json.
#   sh scripts/tidy.sh [BUILD_DIR]     default build/ci
set -e
cd "$(dirname "$0")/.."
BUILD=${1:-build/ci}
JOBS=${JOBS:-2}
RUN=$(command -v run-clang-tidy || command -v run-clang-tidy-14)
FILES=$(python3 - "$BUILD" <<'PY'
import json, os, sys
root = os.getcwd()
for c in json.load(open(os.path.join(sys.argv[1], "compile_commands.json"))):
    rel = os.path.relpath(c["file"], root)
    if rel.split(os.sep)[0] in ("app", "base", "engine", "ui", "picture", "cli", "gui", "tools"):
        print(c["file"])
PY
)
# The build's GCC-only warning options mean nothing to clang.
"$RUN" -p "$BUILD" -j "$JOBS" -quiet -extra-arg=-Wno-unknown-warning-option $FILES
