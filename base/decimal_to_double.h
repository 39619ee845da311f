#pragma once
// Decimal text to the nearest double, exactly and without the C library or the locale:
// std::from_chars for floating point is missing from some standard libraries (Emscripten's
// libc++), and strtod reads the locale's decimal separator.
#include <string_view>

namespace pug {

// Unsigned decimal text: digits with at most one ".", at least one digit, then optionally
// "e" or "E", a sign and digits ("12", ".5", "1.", "1.235E4", "5e-6"). `out` gets the double
// nearest to its exact value, ties to even, through double's subnormals: a value beyond the
// largest double rounds to infinity, one below half the smallest subnormal to zero. False,
// and `out` untouched, for any other text.
bool decimalToDouble(std::string_view text, double& out);

}  // namespace pug
