#pragma once
// Extended: the number type formulas are evaluated in, with the same digits on every target.
//
// Its arithmetic is that of the x87 80-bit format:
// - a value has a sign, a 64-bit significand and an exponent in -16382..16383; below that,
//   gradual underflow through subnormals down to 2^-16445; then +-infinity and NaN;
// - + - * / and sqrt give the exact result rounded once to 64 bits (fewer for a subnormal),
//   to nearest, ties to even; too large a result becomes infinity;
// - fabs, trunc, floor, fmod and frexp are exact; ldexp rounds only below the normal range
//   and becomes infinity above it;
// - doubles and integers convert to Extended exactly; in a mixed operation or comparison the
//   double or integer is converted first;
// - static_cast<double> rounds once, to nearest, ties to even, with double's subnormals and
//   overflow to infinity; static_cast<long long> (or int) truncates, as C++ does where the
//   result fits;
// - comparisons are exact; NaN is unordered. A NaN's sign and payload are not part of the
//   rules.
//
// Where long double is that format (LDBL_MANT_DIG == 64: GCC and Clang on x86) and
// PUG_SOFT_EXTENDED is not defined, Extended is long double and costs nothing. Elsewhere it is
// pug::SoftExtended (base/soft_extended.h), which computes the same bits with integers.
//
// Formulas compile unchanged on both only when written like this:
// - functions as pug::sqrt(x), pug::fabs, pug::trunc, pug::floor, pug::fmod, pug::frexp,
//   pug::ldexp, pug::signbit, pug::isnan, pug::isinf, pug::isfinite (or unqualified inside
//   namespace pug). Not std::sqrt, which has no overload for the software type, nor
//   unqualified at global scope, where ::sqrt(double) could take a long double;
// - constants as 0.15_x (using namespace pug::literals): the Extended nearest to the decimal
//   text, computed at compile time, equal to 0.15L where Extended is long double. Never 0.15L
//   (the software type refuses long double) or 0.15 (the nearest double, a different value);
// - stores as plain assignments to double: both types convert implicitly, and the software
//   type's operators take a double or integer operand as it is, so mixing stays unambiguous.
//   This is also why a std:: function must never see an Extended: it would quietly get the
//   double overload;
// - limits as std::numeric_limits<Extended>.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>

#include "base/extended_decimal.h"

#if LDBL_MANT_DIG == 64 && !defined(PUG_SOFT_EXTENDED)

namespace pug {

using Extended = long double;

inline Extended sqrt(Extended x) { return std::sqrt(x); }
inline Extended fabs(Extended x) { return std::fabs(x); }
inline Extended trunc(Extended x) { return std::trunc(x); }
inline Extended floor(Extended x) { return std::floor(x); }
inline Extended fmod(Extended a, Extended b) { return std::fmod(a, b); }
inline Extended frexp(Extended x, int* exponent) { return std::frexp(x, exponent); }
inline Extended ldexp(Extended x, int n) { return std::ldexp(x, n); }
inline bool signbit(Extended x) { return std::signbit(x); }
inline bool isnan(Extended x) { return std::isnan(x); }
inline bool isinf(Extended x) { return std::isinf(x); }
inline bool isfinite(Extended x) { return std::isfinite(x); }

namespace extended_detail {
consteval Extended fromParts(ExtendedParts p) {
  auto v = static_cast<Extended>(p.significand);  // exact: 64 bits
  for (int s = p.exponent - 63; s != 0;) {        // powers of two, exact down to the value itself
    const int step = s > 32 ? 32 : s < -32 ? -32 : s;
    const auto power = static_cast<Extended>(uint64_t{1} << (step > 0 ? step : -step));
    v = step > 0 ? v * power : v / power;
    s -= step;
  }
  return p.negative ? -v : v;
}
}  // namespace extended_detail

}  // namespace pug

#else

#include "base/soft_extended.h"

namespace pug {

using Extended = SoftExtended;

namespace extended_detail {
consteval Extended fromParts(ExtendedParts p) {
  return SoftExtended::fromParts(p.negative, p.exponent, p.significand);
}
}  // namespace extended_detail

}  // namespace pug

#endif

namespace pug {

namespace extended_detail {
template <char... Text>
consteval Extended literal() {
  constexpr char text[] = {Text...};
  return fromParts(nearestExtended({text, sizeof text}));
}
// Each literal's value, computed once while compiling: a constexpr variable's initializer is
// always a constant expression, even where a compiler fails to evaluate a consteval call in a
// template at once (Clang 14, the compiler of Emscripten 3.1, leaves some as calls).
template <char... Text>
inline constexpr Extended kLiteral = literal<Text...>();
}  // namespace extended_detail

inline namespace literals {
// 0.15_x, 1e-5_x, 9223372036854775808.0_x: see nearestExtended for what the text may hold.
template <char... Text>
constexpr Extended operator""_x() {
  return extended_detail::kLiteral<Text...>;
}
}  // namespace literals

// The exact decimal expansion of |v| (see base/extended_decimal.h): no rounding, so callers
// round the digits as their format says. Zero, infinity and NaN give "" and exponent10 0.
inline std::string exactDecimalDigits(Extended v, int& exponent10) {
  exponent10 = 0;
  if (!pug::isfinite(v)) return {};
  int e = 0;
  const Extended f = pug::frexp(pug::fabs(v), &e);  // |v| = f x 2^e, f in [0.5, 1)
  return exactDecimalDigits(static_cast<uint64_t>(pug::ldexp(f, 64)), e - 64, exponent10);
}

}  // namespace pug

// The short name formulas use, and their constants (0.15_x) everywhere.
using Ext = pug::Extended;
using pug::literals::operator""_x;
