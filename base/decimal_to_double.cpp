#include "base/decimal_to_double.h"

#include <cfloat>
#include <cstdint>
#include <limits>
#include <string>

#include "base/big_uint.h"
#include "base/bit_cast.h"

namespace pug {

namespace {

__extension__ typedef unsigned __int128 U128;

// A decimal value as digits x 10^exp10, the digits an integer without leading zeros.
struct DecimalValue {
  std::string digits;  // "" for zero
  long long exp10 = 0;
  bool sticky = false;  // non-zero digits were dropped after `digits`
};

// Enough digits to tell the value from every point halfway between two doubles: those have at
// most 767 significant digits, so a value cut after 800 digits and marked as "a little more"
// lies on the same side of each of them.
constexpr std::size_t kMaxDigits = 800;
// Exponents saturate here, far beyond the double range even after a million digits.
constexpr long long kExponentCap = 1'000'000'000'000LL;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool parse(std::string_view s, DecimalValue& v) {
  std::size_t i = 0;
  bool point = false, any = false;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (!isDigit(c)) break;
    any = true;
    if (v.digits.empty() && c == '0') {  // a leading zero only moves the point
      v.exp10 -= point;
      continue;
    }
    if (v.digits.size() < kMaxDigits) {
      v.digits.push_back(c);
      v.exp10 -= point;
    } else {
      v.sticky = v.sticky || c != '0';
      v.exp10 += !point;
    }
  }
  if (!any) return false;
  if (i < s.size()) {
    if (s[i] != 'e' && s[i] != 'E') return false;
    ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (i == s.size()) return false;
    long long e = 0;
    for (; i < s.size(); ++i) {
      if (!isDigit(s[i])) return false;
      if (e < kExponentCap) e = e * 10 + (s[i] - '0');
    }
    v.exp10 += negative ? -e : e;
  }
  return true;
}

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Up to 15 digits and a power of ten up to 10^22 are both exact doubles, so one IEEE
// multiplication or division rounds the exact value once. Only where double arithmetic is
// not carried out in a wider format.
bool fastPath(const DecimalValue& v, double& out) {
#if FLT_EVAL_METHOD == 0
  if (v.sticky || v.digits.size() > 15 || v.exp10 < -22 || v.exp10 > 22) return false;
  uint64_t n = 0;
  for (char c : v.digits) n = n * 10 + static_cast<uint64_t>(c - '0');
  const auto d = static_cast<double>(n);
  out = v.exp10 >= 0 ? d * kPowersOfTen[v.exp10] : d / kPowersOfTen[-v.exp10];
  return true;
#else
  (void)v;
  (void)out;
  return false;
#endif
}

// The exact quotient floor(x / y) when it is below 2^64, x left as the remainder.
uint64_t divide(BigUint& x, const BigUint& y) {
  // An estimate from the top bits is off by a few at most; the loops correct it.
  const int from = y.bitLength() > 64 ? y.bitLength() - 64 : 0;
  const U128 estimate = x.bitsFrom(from) / y.bitsFrom(from);
  uint64_t n = estimate >> 64 != 0 ? ~uint64_t{0} : static_cast<uint64_t>(estimate);
  BigUint product = y.times(n);
  for (; compare(product, x) > 0; --n) product.subtract(y);
  x.subtract(product);
  for (; compare(x, y) >= 0; ++n) x.subtract(y);
  return n;
}

double slowPath(const DecimalValue& v) {
  // value = num / den, with 10^exp10 as 5^exp10 x 2^exp10 and the 2^exp10 kept apart.
  BigUint num;
  for (std::size_t i = 0; i < v.digits.size(); i += 19) {
    uint64_t chunk = 0, scale = 1;
    for (std::size_t j = i; j < v.digits.size() && j < i + 19; ++j) {
      chunk = chunk * 10 + static_cast<uint64_t>(v.digits[j] - '0');
      scale *= 10;
    }
    num.mulAdd(scale, chunk);
  }
  auto exp10 = static_cast<int>(v.exp10);
  if (v.sticky) {  // one more digit, 1: just above the cut value, below the next one
    num.mulAdd(10, 1);
    --exp10;
  }
  BigUint den(1);
  (exp10 > 0 ? num : den).mulPow5(exp10 > 0 ? exp10 : -exp10);

  constexpr int kMinExp = -1022, kMaxExp = 1023;
  // The leading bit's exponent is e or e - 1.
  int e = num.bitLength() - den.bitLength() + exp10;
  if (e - 1 > kMaxExp) return std::numeric_limits<double>::infinity();
  // q = floor(value x 2^k): 53 bits for a normal value, fewer below 2^kMinExp.
  uint64_t q = 0;
  int half = 0;
  for (bool again = true; again;) {
    const int k = 52 - (e > kMinExp ? e : kMinExp);
    BigUint x = num, y = den;
    const int shift = exp10 + k;
    (shift > 0 ? x : y).shiftLeft(shift > 0 ? shift : -shift);
    q = divide(x, y);
    x.shiftLeft(1);
    half = compare(x, y);
    again = q >> 52 == 0 && e > kMinExp;  // e was one too high
    e -= again;
  }
  q += half > 0 || (half == 0 && (q & 1) != 0);
  if (e < kMinExp) e = kMinExp;
  if (e > kMaxExp) return std::numeric_limits<double>::infinity();
  // q's leading bit (2^52) adds one to the exponent field; a carry to 2^53 adds two, which at
  // the top of the range is the infinity pattern. Below the normal range q < 2^52 is the
  // subnormal's pattern itself, and a carry to 2^52 the smallest normal.
  return bitCast<double>((static_cast<uint64_t>(e - kMinExp) << 52) + q);
}

}  // namespace

bool decimalToDouble(std::string_view text, double& out) {
  DecimalValue v;
  if (!parse(text, v)) return false;
  if (v.digits.empty()) {
    out = 0.0;
    return true;
  }
  // value in [10^(m-1), 10^m): beyond 10^309 infinity, below 10^-324 (< 2^-1075) zero.
  const auto m = static_cast<long long>(v.digits.size()) + v.exp10;
  if (m > 310) {
    out = std::numeric_limits<double>::infinity();
  } else if (m < -324) {
    out = 0.0;
  } else if (!fastPath(v, out)) {
    out = slowPath(v);
  }
  return true;
}

}  // namespace pug
