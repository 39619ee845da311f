#pragma once
// Exact conversions between decimal text and the 64-bit-significand format, without the C
// library's long double: the _x literals use the first, number formatting the second.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/big_uint.h"

namespace pug {

// A finite value as significand x 2^(exponent - 63), bit 63 of the significand set, or zero
// with significand 0. Below 2^-16382 the significand carries fewer bits (subnormal).
struct ExtendedParts {
  bool negative = false;
  int32_t exponent = 0;
  uint64_t significand = 0;
};

// Unsigned decimal text read exactly: its significant digits as an integer, how many there are,
// and the power of ten they are scaled by. Malformed text throws.
struct DecimalText {
  BigUint digits;
  int count = 0, exp10 = 0;
};

constexpr DecimalText readDecimalText(std::string_view text) {
  BigUint digits;
  uint64_t chunk = 0, chunkScale = 1;  // digits not yet in `digits`, up to 19 of them
  int count = 0, exp10 = 0;
  bool any = false, point = false;
  std::size_t i = 0;
  for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
    const char c = text[i];
    if (c == '\'') continue;
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9') throw std::invalid_argument("not a decimal number");
    any = true;
    exp10 -= point;
    if (count == 0 && c == '0') continue;  // leading zeros only move the point
    ++count;
    chunk = chunk * 10 + static_cast<uint64_t>(c - '0');
    chunkScale *= 10;
    if (chunkScale == 10000000000000000000u) {
      digits.mulAdd(chunkScale, chunk);
      chunk = 0;
      chunkScale = 1;
    }
  }
  digits.mulAdd(chunkScale, chunk);
  if (!any) throw std::invalid_argument("not a decimal number");
  if (i < text.size()) {
    ++i;
    const bool minus = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    if (i == text.size()) throw std::invalid_argument("exponent without digits");
    int e = 0;
    for (; i < text.size(); ++i) {
      if (text[i] < '0' || text[i] > '9') throw std::invalid_argument("not a decimal number");
      if (e < 100000) e = e * 10 + (text[i] - '0');
    }
    exp10 += minus ? -e : e;
  }
  return {digits, count, exp10};
}

// The extended value nearest to unsigned decimal text ("0.15", "1e-5", "9223372036854775808.0",
// any number of digits, digit separators allowed), ties to even, subnormals rounded once. Text
// that is malformed or lies outside the finite non-zero range (unless it is zero) throws,
// which makes a literal using it fail to compile.
constexpr ExtendedParts nearestExtended(std::string_view text) {
  constexpr int kMinExp = -16382, kMaxExp = 16383;
  const DecimalText d = readDecimalText(text);
  const int count = d.count, exp10 = d.exp10;
  if (count == 0) return {};
  if (exp10 + count > 4933 || exp10 + count < -4951) throw std::out_of_range("out of range");

  // value = num / den x 2^exp10, with 10^exp10 split into 5^exp10 x 2^exp10.
  BigUint num = d.digits, den(1);
  (exp10 > 0 ? num : den).mulPow5(exp10 > 0 ? exp10 : -exp10);
  // The leading bit's exponent is e or e - 1.
  int e = num.bitLength() - den.bitLength() + exp10;
  if (e - 1 > kMaxExp) throw std::out_of_range("overflows");

  // n = floor(value x 2^k) and the remainder's place against half a unit: 64 bits for a
  // normal value, fewer below 2^kMinExp.
  uint64_t n = 0;
  int half = 0;
  int k = 0;
  for (bool again = true; again;) {
    k = 63 - (e > kMinExp ? e : kMinExp);
    BigUint x = num, y = den;
    const int shift = exp10 + k;
    (shift > 0 ? x : y).shiftLeft(shift > 0 ? shift : -shift);
    // The quotient is below 2^64; one from the top bits is off by a few at most.
    const int from = y.bitLength() > 64 ? y.bitLength() - 64 : 0;
    const auto top = y.bitsFrom(from);
    const auto estimate = x.bitsFrom(from) / top;
    n = estimate >> 64 != 0 ? ~uint64_t{0} : static_cast<uint64_t>(estimate);
    BigUint product = y.times(n);
    for (; compare(product, x) > 0; --n) product.subtract(y);
    x.subtract(product);
    for (; compare(x, y) >= 0; ++n) x.subtract(y);
    x.shiftLeft(1);
    half = compare(x, y);
    again = n >> 63 == 0 && e > kMinExp;  // e was one too high
    e -= again;
  }
  ExtendedParts r;
  if (half > 0 || (half == 0 && (n & 1))) {
    if (++n == 0) {  // 2^64
      r.significand = uint64_t{1} << 63;
      r.exponent = 64 - k;
      if (r.exponent > kMaxExp) throw std::out_of_range("overflows");
      return r;
    }
  }
  if (n == 0) throw std::out_of_range("underflows to zero");
  int z = 0;
  while ((n << z >> 63) == 0) ++z;
  r.significand = n << z;
  r.exponent = 63 - z - k;
  if (r.exponent > kMaxExp) throw std::out_of_range("overflows");
  return r;
}

// The exact decimal expansion of significand x 2^exponent2: its digits without trailing
// zeros, the value being 0.<digits> x 10^exponent10. Zero gives "" and exponent10 0.
std::string exactDecimalDigits(uint64_t significand, int exponent2, int& exponent10);

}  // namespace pug
