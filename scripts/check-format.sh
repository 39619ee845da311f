#!/bin/sh
# Fails when a C++ file differs from what clang-format writes with the root's .clang-format.
#   sh scripts/check-format.sh        check
#   sh scripts/check-format.sh -i     format in place
set -e
cd "$(dirname "$0")/.."
FORMAT=$(command -v clang-format || command -v clang-format-14)
FILES=$(find app base bench cli engine fuzz gui picture tests tools ui web \
  \( -name node_modules -prune \) -o \( -name '*.cpp' -o -name '*.h' \) -print | sort)
if [ "${1-}" = -i ]; then
  "$FORMAT" -i $FILES
else
  "$FORMAT" --dry-run -Werror $FILES
fi
