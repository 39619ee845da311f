#!/bin/sh
# The Debian package as a user gets it: built (or given), checked with lintian,
# desktop-file-validate and appstreamcli, installed with apt-get, both programs checked with
# hardening-check and run from /usr/bin, every driver script and the round cross-check run
# through the installed pugcalc, then purged, with a check that none of its files is left.
#   sh tests/package/install_test.sh BUILD-FOLDER   (runs cpack -G DEB there)
#   sh tests/package/install_test.sh PACKAGE.deb
# Installing needs root. Without it the package is unpacked into a temporary folder and the
# programs run from there; the install and purge checks are skipped.
set -eu
start=$(date +%s)
src=$(cd "$(dirname "$0")/../.." && pwd)
arg=${1:?usage: install_test.sh BUILD-FOLDER | PACKAGE.deb}
name=pugnet-calculator
work=$(mktemp -d)
installed=""
cleanup() {
  if [ -n "$installed" ]; then
    apt-get remove --purge -y "$name" >/dev/null 2>&1 || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "install_test: FAIL: $*" >&2
  exit 1
}
step() { echo "== [$(($(date +%s) - start)) s] $*"; }

for tool in dpkg-deb lintian desktop-file-validate appstreamcli file hardening-check readelf \
  cmake python3; do
  command -v "$tool" >/dev/null ||
    fail "$tool is missing (sh scripts/install-deps.sh --tests installs it)"
done

if [ -d "$arg" ]; then
  step "cpack -G DEB in $arg"
  (cd "$arg" && cpack -G DEB) >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
  deb=$(sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p' "$work/cpack.log")
else
  deb=$(cd "$(dirname "$arg")" && pwd)/$(basename "$arg")
fi
[ -f "$deb" ] || fail "no package: $deb"
[ "$(dpkg-deb -f "$deb" Package)" = "$name" ] || fail "the package is not named $name"
version=$(dpkg-deb -f "$deb" Version)
echo "$deb ($version)"

step "lintian (fails on an error or a warning)"
status=0
lintian --fail-on error,warning --display-info "$deb" >"$work/lintian.log" 2>&1 || status=$?
grep -v '^running with root privileges' "$work/lintian.log" || true
[ "$status" = 0 ] || fail "lintian"

dpkg-deb -x "$deb" "$work/unpacked"
step "desktop-file-validate"
desktop-file-validate "$work/unpacked/usr/share/applications/$name.desktop" || fail "desktop file"
step "appstreamcli validate --no-net"
appstreamcli validate --no-net "$work/unpacked"/usr/share/metainfo/*.metainfo.xml ||
  fail "AppStream metadata"

if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
  if dpkg-query -W -f '${Status}' "$name" 2>/dev/null | grep -q ' installed$'; then
    fail "$name is installed already; remove it first: apt-get remove --purge $name"
  fi
  step "apt-get install $deb"
  installed=1
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "$deb" \
    >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get install"; }
  dpkg -L "$name" >"$work/files"
  root=""
else
  echo "not root: the package is unpacked, not installed"
  root=$work/unpacked
fi
bin=$root/usr/bin
mkdir "$work/run"
cd "$work/run"

step "hardening-check"
# Control flow integrity (the IBT and SHSTK property) is on only when every object linked in has
# it; Debian 12's C start files (Scrt1.o) do not, so no program linked there can, its own
# included. It is required only where the start files carry it.
cfi=--nocfprotection
crt=$(c++ -print-file-name=Scrt1.o 2>/dev/null || true)
if [ -f "$crt" ] && readelf -n "$crt" | grep -q 'x86 feature: IBT, SHSTK'; then cfi=""; fi
for program in pugnet-calculator pugcalc; do
  status=0
  hardening-check $cfi "$bin/$program" >"$work/hardening.log" 2>&1 || status=$?
  cat "$work/hardening.log"
  [ "$status" = 0 ] || fail "hardening-check $program"
  # "unknown" passes: a program with no call to a libc function that has a checked variant
  # has nothing _FORTIFY_SOURCE could replace.
  if grep -q 'Fortify Source functions: unknown' "$work/hardening.log"; then
    echo "  ($program calls no libc function that _FORTIFY_SOURCE replaces: nothing to fortify)"
  fi
done
if [ -n "$cfi" ]; then
  echo "  (control flow integrity not required: ${crt:-Scrt1.o} has no IBT/SHSTK property)"
fi

step "$bin/pugcalc"
line=$("$bin/pugcalc" --version | head -n 1)
[ "$line" = "pugcalc (Pugnet Calculator) $version" ] || fail "pugcalc --version: $line"
"$bin/pugcalc" --help | grep -q '^Usage: pugcalc ' || fail "pugcalc --help"
about=$(printf 'dump frmabout\n' | "$bin/pugcalc" -)
case $about in
  *'"form":"frmabout"'*"\"Version $version\""*) ;;
  *) fail "the About window does not show version $version: $about" ;;
esac
main=$(printf 'type frmmain.txtstr1 16\ndump frmmain\n' | "$bin/pugcalc" -)
case $main in
  *'"txtstr1":{"kind":"edit","text":"16"'*) ;;
  *) fail "pugcalc did not type into Fighter A: $main" ;;
esac

# The same digits as the development build: every driver script, byte for byte, with its
# files, exit status and standard error (as CTest runs them), and the round cross-check.
step "driver scripts through $bin/pugcalc"
for script in "$src"/tests/cli/*.pug "$src"/tests/web/scripts/*.pug; do
  stem=$(basename "$(dirname "$script")")_$(basename "$script" .pug)
  cmake -Wno-dev -DPUGCALC="$bin/pugcalc" -DSCRIPT="$script" -DWORKDIR="$work/cli/$stem" \
    -P "$src/tests/cli/run_script.cmake" >"$work/cli.log" 2>&1 ||
    { cat "$work/cli.log"; fail "driver script $script"; }
done
echo "$(ls "$work/cli" | grep -c .) driver scripts give their expected output"
step "round cross-check through $bin/pugcalc"
python3 "$src/tools/crosscheck/round_crosscheck.py" --pugcalc "$bin/pugcalc" --rounds 300 \
  --seed 1 || fail "round cross-check"

step "$bin/pugnet-calculator (offscreen)"
line=$("$bin/pugnet-calculator" --version | head -n 1)
[ "$line" = "pugnet-calculator (Pugnet Calculator) $version" ] ||
  fail "pugnet-calculator --version: $line"
QT_QPA_PLATFORM=offscreen PUG_SHOW=frmabout PUG_GRAB="$work/shots" "$bin/pugnet-calculator" \
  2>"$work/gui.log" || { cat "$work/gui.log"; fail "pugnet-calculator did not run"; }
for window in frmmain frmabout; do
  file "$work/shots/$window.png" | grep -q 'PNG image data' || fail "no screenshot of $window"
done

step "manual pages, icons"
for page in pugcalc pugnet-calculator; do
  gzip -t "$root/usr/share/man/man1/$page.1.gz" || fail "manual page $page"
done
for size in 48 64 128 256; do
  file "$root/usr/share/icons/hicolor/${size}x$size/apps/$name.png" | grep -q "$size x $size" ||
    fail "icon ${size}x$size"
done

if [ -n "$installed" ]; then
  step "apt-get remove --purge $name"
  DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y "$name" >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log"; fail "apt-get remove"; }
  installed=""
  case $(dpkg-query -W -f '${Status}' "$name" 2>/dev/null || true) in
    *' installed' | *config-files) fail "$name is still known to dpkg" ;;
  esac
  # A file must be gone; a folder may stay only if another package owns it or it holds files.
  left=""
  while read -r path; do
    if [ -d "$path" ] && [ ! -L "$path" ]; then
      if [ -z "$(ls -A "$path")" ] && ! dpkg -S "$path" >/dev/null 2>&1; then
        left="$left $path"
      fi
    elif [ -e "$path" ] || [ -L "$path" ]; then
      left="$left $path"
    fi
  done <"$work/files"
  [ -z "$left" ] || fail "left after the purge:$left"
  echo "$(grep -c . "$work/files") paths installed, none left"
fi

echo "install_test: passed in $(($(date +%s) - start)) s"
