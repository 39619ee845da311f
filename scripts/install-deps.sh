#!/bin/sh
# Installs what building, running and testing the calculator needs on Debian 12.
set -e
PACKAGES="cmake g++ make pkg-config qt6-base-dev qt6-qpa-plugins libqt6test6 libjpeg-dev
  dpkg-dev file lintian desktop-file-utils appstream
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev fonts-dejavu-core
  clang libclang-rt-14-dev xvfb xauth imagemagick locales python3 python3-numpy
  qt6-charts-dev libqt6opengl6-dev emscripten node-acorn nodejs chromium"
SUDO=""
if [ "$(id -u)" != 0 ]; then SUDO=sudo; fi
missing=""
for p in $PACKAGES; do
  dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
done
if [ -n "$missing" ]; then
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
fi
# A decimal-comma locale lets the tests prove that "." stays the separator whatever the locale.
if ! locale -a 2>/dev/null | grep -qi '^de_DE.utf8$'; then
  if [ -f /etc/locale.gen ]; then
    $SUDO sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
    $SUDO locale-gen >/dev/null || true
  fi
fi
# The browser tests' puppeteer-core (tests/web/package-lock.json; it drives Debian's chromium
# and downloads no browser).
WEB_TESTS="$(dirname "$0")/../tests/web"
if [ ! -d "$WEB_TESTS/node_modules/puppeteer-core" ] ||
  [ "$WEB_TESTS/package-lock.json" -nt "$WEB_TESTS/node_modules" ]; then
  (cd "$WEB_TESTS" && npm ci --no-audit --no-fund)
fi
