#!/bin/sh
# Installs what is missing on Debian 12.
#   sh scripts/install-deps.sh           building and running the window program and pugcalc
#   sh scripts/install-deps.sh --tests   that and everything scripts/test.sh needs
set -e
TESTS=""
case ${1-} in
  "") ;;
  --tests) TESTS=1 ;;
  *) echo "usage: sh scripts/install-deps.sh [--tests]" >&2; exit 2 ;;
esac

# The build with its default options and the window at run time: Qt's Charts module needs the
# OpenGL module's CMake files (libqt6opengl6-dev, only recommended by qt6-base-dev), the window
# needs a platform plugin and the DejaVu fonts its layouts are measured in.
PACKAGES="cmake g++ make qt6-base-dev qt6-charts-dev libqt6opengl6-dev qt6-qpa-plugins
  libjpeg-dev zlib1g-dev nlohmann-json3-dev fonts-dejavu-core"
# scripts/test.sh: GoogleTest, Google Benchmark and Qt Test; clang-format and clang-tidy for the
# style checks; clang for the fuzz targets; Xvfb,
# a window manager and ImageMagick for the tests on a real X display; Python and numpy for the
# cross-check; Emscripten, Node and Chromium for the WebAssembly build and the page; lintian,
# desktop-file-utils, appstream, dpkg-dev (dpkg-buildflags) and devscripts (hardening-check)
# for the package.
TEST_PACKAGES="pkg-config libqt6test6 libgtest-dev libgmock-dev libbenchmark-dev
  clang-format clang-tidy clang libclang-rt-14-dev xvfb xauth openbox imagemagick locales python3 python3-numpy
  emscripten node-acorn nodejs chromium
  dpkg-dev file lintian desktop-file-utils appstream devscripts"
if [ -n "$TESTS" ]; then PACKAGES="$PACKAGES $TEST_PACKAGES"; fi

SUDO=""
if [ "$(id -u)" != 0 ]; then SUDO=sudo; fi
missing=""
for p in $PACKAGES; do
  dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
done
# Debian's nodejs comes without npm; a nodejs that brings its own is left alone.
if [ -n "$TESTS" ] && ! command -v npm >/dev/null; then missing="$missing npm"; fi
if [ -n "$missing" ]; then
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
fi
[ -n "$TESTS" ] || exit 0

# A decimal-comma locale lets the tests prove that "." stays the separator whatever the locale.
if ! locale -a 2>/dev/null | grep -qi '^de_DE.utf8$'; then
  if [ -f /etc/locale.gen ]; then
    $SUDO sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
    $SUDO locale-gen >/dev/null || true
  fi
fi
# The browser tests' puppeteer-core and axe-core (tests/web/package-lock.json; puppeteer-core
# drives Debian's chromium and downloads no browser), and Lighthouse for tests/web/lighthouse.mjs
# in a folder of its own (tests/web/lighthouse, about 110 MB) so that the browser test's install
# stays small. `npm ci` again when a lock file is newer than its install or a package is missing.
WEB_TESTS="$(dirname "$0")/../tests/web"
npm_ci() {  # folder, packages that must be there
  dir=$1; shift
  stale=""
  [ "$dir/package-lock.json" -nt "$dir/node_modules" ] && stale=1
  for p in "$@"; do [ -d "$dir/node_modules/$p" ] || stale=1; done
  if [ -n "$stale" ]; then (cd "$dir" && npm ci --no-audit --no-fund); fi
}
npm_ci "$WEB_TESTS" puppeteer-core axe-core
npm_ci "$WEB_TESTS/lighthouse" lighthouse
