# Writes IN as a byte array into the C++ source OUT.
file(READ ${IN} hex HEX)
string(LENGTH "${hex}" len)
math(EXPR size "${len} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE ${OUT} "// Generated from ${IN}.\n#include <cstddef>\nextern const unsigned char kDefaultBackground[] = {${bytes}};\nextern const std::size_t kDefaultBackgroundSize = ${size};\n")
