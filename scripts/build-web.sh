#!/bin/sh
# Builds the WebAssembly version with Emscripten (Debian's emscripten package) into
# build-web/cmake, then gathers the static site into build-web/site: the page, its script, the
# .wasm and the icon, as the web build's CMake puts them in build-web/cmake/site. The same
# build has pugcalc for Node and its tests: ctest --test-dir build-web/cmake -L web.
# Reruns reuse the folder. JOBS sets the build's parallelism; arguments go to CMake
# (scripts/test.sh passes -DPUG_WERROR=ON, and -DPUG_NATIVE_PUGCALC=PATH: the native pugcalc
# the page's random walk, web.walk, is compared with; without it that test is skipped).
set -e
cd "$(dirname "$0")/.."
JOBS=${JOBS:-2}
BUILD=build-web/cmake
SITE=build-web/site
# Emscripten's tools need node-acorn, which Debian installs for the system's Node only.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

# -O2 rather than CMake's -O3: a smaller download and a shorter build. CMake passes these
# flags to emcc's link step too, which optimises the JavaScript and the .wasm.
emcmake cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DPUG_BUILD_TESTS=ON "$@"
cmake --build "$BUILD" -j"$JOBS"

rm -rf "$SITE"
mkdir -p "$SITE"
if [ -d "$BUILD/site" ]; then
  cp -R "$BUILD/site/." "$SITE/"
  echo "build-web.sh: the site is in $SITE ($(ls "$SITE" | tr '\n' ' '))"
else
  echo "build-web.sh: $BUILD/site is missing: this tree has no page target (pugcalc_web_site) yet" >&2
fi
