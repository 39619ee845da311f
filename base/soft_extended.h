#pragma once
// The x87 80-bit format computed with integers, for targets whose long double is not it.
// base/extended.h states the arithmetic rules; this file only implements them. No long double
// is used here, so the results are the same on every target.
//
// A finite non-zero value is sig_ x 2^(exp_ - 63) with bit 63 of sig_ set. Subnormals keep that
// normalised form with exp_ below kMinExp (their low bits are then zero), so the operations
// never see an unnormalised significand. Zero has sig_ 0 and exp_ kZeroExp; infinity sig_ 0
// and NaN sig_ != 0, both with exp_ kSpecialExp.
#include <algorithm>
#include <bit>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <type_traits>

#include "base/bit_cast.h"
#include "base/soft_extended_wide.h"

namespace pug {

namespace soft_detail {
// What mixes with SoftExtended in an operation: converted exactly first.
template <typename T>
concept Mixable = std::same_as<T, double> ||(std::integral<T> && !std::same_as<T, bool>);
inline constexpr uint64_t kTop = uint64_t{1} << 63;
}  // namespace soft_detail

static_assert(std::numeric_limits<double>::is_iec559, "conversions read double's bits");

// The same names as <cmath>, found by ADL and as pug::sqrt and so on.
class SoftExtended;
constexpr bool isnan(SoftExtended x);
constexpr bool isinf(SoftExtended x);
constexpr bool isfinite(SoftExtended x);
constexpr bool signbit(SoftExtended x);
constexpr SoftExtended fabs(SoftExtended x);
inline SoftExtended sqrt(SoftExtended x);
inline SoftExtended trunc(SoftExtended x);
inline SoftExtended floor(SoftExtended x);
inline SoftExtended fmod(SoftExtended a, SoftExtended b);
inline SoftExtended frexp(SoftExtended x, int* exponent);
inline SoftExtended ldexp(SoftExtended x, int n);

class SoftExtended {
  using U128 = soft_detail::U128;
  static constexpr uint64_t kTop = soft_detail::kTop;

 public:
  static constexpr int32_t kMinExp = -16382;           // smallest normal exponent
  static constexpr int32_t kMaxExp = 16383;            // largest finite exponent
  static constexpr int32_t kMinSubExp = kMinExp - 63;  // the smallest subnormal, 2^-16445

  constexpr SoftExtended() = default;  // +0
  constexpr SoftExtended(double d) {   // exact, implicit like long double's
    const auto bits = pug::bitCast<uint64_t>(d);
    const auto field = static_cast<uint32_t>(bits >> 52) & 0x7FF;
    if (field - 1 < 0x7FE) [[likely]] {  // a normal double: its bits moved into place
      sig_ = bits << 11 | kTop;
      exp_ = static_cast<int32_t>(field) - 1023;
      neg_ = static_cast<uint32_t>(bits >> 63);
    } else {
      *this = fromDoubleOutside(bits);
    }
  }
  template <std::integral T>
  constexpr SoftExtended(T v) {  // exact: integer types have at most 64 bits
    static_assert(sizeof(T) <= 8);
    const bool neg = std::is_signed_v<T> && v < 0;
    const auto u = static_cast<uint64_t>(v);
    *this = fromMagnitude(neg, neg ? 0 - u : u);
  }
  // Would round to double first; write constants with the _x literal instead.
  SoftExtended(long double) = delete;

  // sign, exponent of the leading bit and a significand with bit 63 set, or 0 for zero.
  static constexpr SoftExtended fromParts(bool negative, int32_t exponent, uint64_t significand) {
    return significand == 0 ? zero(negative) : raw(negative, exponent, significand);
  }
  constexpr bool negative() const { return neg_; }
  constexpr int32_t exponent() const { return exp_; }
  constexpr uint64_t significand() const { return sig_; }

  static constexpr SoftExtended infinity(bool negative = false) {
    return raw(negative, kSpecialExp, 0);
  }
  // The NaN that invalid operations give, sign set as on x87.
  static constexpr SoftExtended nan() { return raw(true, kSpecialExp, kQuietNaN); }

  // Implicit, like long double's, so a formula's value stores into a double as it is written.
  // The mixed operators below match doubles and integers exactly, so no expression becomes
  // ambiguous between them and double's built-in operators.
  operator double() const {
    if (exp_ >= -1022 && exp_ <= 1023) [[likely]] {
      uint64_t keep = sig_ >> 11;
      keep += (sig_ & 0x7FF) > 0x400 - (keep & 1);
      // keep's leading bit adds one to the exponent field; a carry to 2^53 adds two, which
      // at the top of the range is the infinity pattern.
      return pug::bitCast<double>((uint64_t{neg_} << 63) +
                                  (static_cast<uint64_t>(exp_ + 1022) << 52) + keep);
    }
    return toDoubleOutside();
  }
  // Truncation toward zero, defined where the integer part fits T (as in C++).
  template <std::integral T>
  requires(!std::same_as<T, bool>) explicit constexpr operator T() const {
    uint64_t mag = 0;
    if (regular() && exp_ >= 0 && exp_ <= 63) mag = sig_ >> (63 - exp_);
    return static_cast<T>(neg_ ? 0 - mag : mag);
  }
  explicit constexpr operator bool() const { return exp_ != kZeroExp; }

  constexpr SoftExtended operator-() const { return raw(!neg_, exp_, sig_); }
  constexpr SoftExtended operator+() const { return *this; }

  // Operands whose exponents are near 0 (nearly all) take the short paths: their results are
  // normal and finite, so those round without checking the range. The rest go out of line.
  friend SoftExtended operator+(SoftExtended a, SoftExtended b) {
    if (easy(a, b)) [[likely]]
      return addRegular<true>(a, b);
    return addAny(a, b);
  }
  friend SoftExtended operator-(SoftExtended a, SoftExtended b) {
    if (easy(a, b)) [[likely]]
      return addRegular<true>(a, -b);
    return addAny(a, -b);
  }
  friend SoftExtended operator*(SoftExtended a, SoftExtended b) {
    if (easy(a, b)) [[likely]]
      return mulRegular<true>(a, b);
    return mulAny(a, b);
  }
  friend SoftExtended operator/(SoftExtended a, SoftExtended b) {
    if (easy(a, b)) [[likely]]
      return divRegular<true>(a, b);
    return divAny(a, b);
  }

  // Mixed with a double or an integer, which converts exactly first. A normal double or a
  // non-zero integer (nearly always the case) is easy: only the other operand needs checking.
  template <soft_detail::Mixable T>
  friend SoftExtended operator+(SoftExtended a, T b) {
    SoftExtended c;
    if (regularOperand(b, c) && easy(a)) [[likely]]
      return addRegular<true>(a, c);
    return addAny(a, SoftExtended(b));
  }
  template <soft_detail::Mixable T>
  friend SoftExtended operator+(T a, SoftExtended b) {
    SoftExtended c;
    if (regularOperand(a, c) && easy(b)) [[likely]]
      return addRegular<true>(c, b);
    return addAny(SoftExtended(a), b);
  }
  template <soft_detail::Mixable T>
  friend SoftExtended operator-(SoftExtended a, T b) {
    SoftExtended c;
    if (regularOperand(b, c) && easy(a)) [[likely]]
      return addRegular<true>(a, -c);
    return addAny(a, -SoftExtended(b));
  }
  template <soft_detail::Mixable T>
  friend SoftExtended operator-(T a, SoftExtended b) {
    SoftExtended c;
    if (regularOperand(a, c) && easy(b)) [[likely]]
      return addRegular<true>(c, -b);
    return addAny(SoftExtended(a), -b);
  }
  template <soft_detail::Mixable T>
  friend SoftExtended operator*(SoftExtended a, T b) {
    SoftExtended c;
    if (regularOperand(b, c) && easy(a)) [[likely]]
      return mulRegular<true>(a, c);
    return mulAny(a, SoftExtended(b));
  }
  template <soft_detail::Mixable T>
  friend SoftExtended operator*(T a, SoftExtended b) {
    SoftExtended c;
    if (regularOperand(a, c) && easy(b)) [[likely]]
      return mulRegular<true>(c, b);
    return mulAny(SoftExtended(a), b);
  }
  template <soft_detail::Mixable T>
  friend SoftExtended operator/(SoftExtended a, T b) {
    SoftExtended c;
    if (regularOperand(b, c) && easy(a)) [[likely]]
      return divRegular<true>(a, c);
    return divAny(a, SoftExtended(b));
  }
  template <soft_detail::Mixable T>
  friend SoftExtended operator/(T a, SoftExtended b) {
    SoftExtended c;
    if (regularOperand(a, c) && easy(b)) [[likely]]
      return divRegular<true>(c, b);
    return divAny(SoftExtended(a), b);
  }

  SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
  SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
  SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
  SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

  // Exact comparisons; NaN is unordered and unequal to everything. Their outcome is data, so
  // they combine flags instead of branching, except to the rare infinities and NaN.
  friend constexpr bool operator==(SoftExtended a, SoftExtended b) {
    const bool nan = a.isNan();
    return (a.sig_ == b.sig_) & (a.exp_ == b.exp_) & ((a.neg_ == b.neg_) | (a.exp_ == kZeroExp)) &
           !nan;
  }
  friend constexpr bool operator!=(SoftExtended a, SoftExtended b) { return !(a == b); }
  friend constexpr bool operator<(SoftExtended a, SoftExtended b) { return less(a, b, false); }
  friend constexpr bool operator<=(SoftExtended a, SoftExtended b) { return less(a, b, true); }
  friend constexpr bool operator>(SoftExtended a, SoftExtended b) { return b < a; }
  friend constexpr bool operator>=(SoftExtended a, SoftExtended b) { return b <= a; }
  template <soft_detail::Mixable T>
  friend constexpr bool operator==(SoftExtended a, T b) {
    return a == SoftExtended(b);
  }
  template <soft_detail::Mixable T>
  friend constexpr bool operator==(T a, SoftExtended b) {
    return SoftExtended(a) == b;
  }
  template <soft_detail::Mixable T>
  friend constexpr bool operator!=(SoftExtended a, T b) {
    return !(a == SoftExtended(b));
  }
  template <soft_detail::Mixable T>
  friend constexpr bool operator!=(T a, SoftExtended b) {
    return !(SoftExtended(a) == b);
  }
  template <soft_detail::Mixable T>
  friend constexpr bool operator<(SoftExtended a, T b) {
    return a < SoftExtended(b);
  }
  template <soft_detail::Mixable T>
  friend constexpr bool operator<(T a, SoftExtended b) {
    return SoftExtended(a) < b;
  }
  template <soft_detail::Mixable T>
  friend constexpr bool operator<=(SoftExtended a, T b) {
    return a <= SoftExtended(b);
  }
  template <soft_detail::Mixable T>
  friend constexpr bool operator<=(T a, SoftExtended b) {
    return SoftExtended(a) <= b;
  }
  template <soft_detail::Mixable T>
  friend constexpr bool operator>(SoftExtended a, T b) {
    return SoftExtended(b) < a;
  }
  template <soft_detail::Mixable T>
  friend constexpr bool operator>(T a, SoftExtended b) {
    return b < SoftExtended(a);
  }
  template <soft_detail::Mixable T>
  friend constexpr bool operator>=(SoftExtended a, T b) {
    return SoftExtended(b) <= a;
  }
  template <soft_detail::Mixable T>
  friend constexpr bool operator>=(T a, SoftExtended b) {
    return b <= SoftExtended(a);
  }

  friend constexpr bool isnan(SoftExtended x) { return x.isNan(); }
  friend constexpr bool isinf(SoftExtended x) { return x.exp_ == kSpecialExp && x.sig_ == 0; }
  friend constexpr bool isfinite(SoftExtended x) { return x.exp_ != kSpecialExp; }
  friend constexpr bool signbit(SoftExtended x) { return x.neg_; }
  friend constexpr SoftExtended fabs(SoftExtended x) { return raw(false, x.exp_, x.sig_); }
  friend SoftExtended sqrt(SoftExtended x);
  friend SoftExtended trunc(SoftExtended x);
  friend SoftExtended floor(SoftExtended x);
  friend SoftExtended fmod(SoftExtended a, SoftExtended b);
  friend SoftExtended frexp(SoftExtended x, int* exponent);
  friend SoftExtended ldexp(SoftExtended x, int n);

 private:
  static constexpr int32_t kZeroExp = kMinSubExp - 1;
  static constexpr int32_t kSpecialExp = kMaxExp + 1;
  static constexpr uint64_t kQuietNaN = kTop | kTop >> 1;

  static constexpr SoftExtended raw(bool neg, int32_t exp, uint64_t sig) {
    SoftExtended x;
    x.neg_ = neg;
    x.exp_ = exp;
    x.sig_ = sig;
    return x;
  }
  static constexpr SoftExtended zero(bool neg) { return raw(neg, kZeroExp, 0); }
  static constexpr SoftExtended fromMagnitude(bool neg, uint64_t m) {
    if (m == 0) return zero(neg);
    const int z = std::countl_zero(m);
    return raw(neg, 63 - z, m << z);
  }
  // Finite and non-zero.
  constexpr bool regular() const {
    return static_cast<uint32_t>(exp_ - kMinSubExp) <= static_cast<uint32_t>(kMaxExp - kMinSubExp);
  }
  // Exponents in [-kEasy, kEasy): the sum, difference, product and quotient of two such values
  // (a normalisation shift included) stay inside the normal range.
  static constexpr int32_t kEasy = 4096;
  static constexpr bool easy(SoftExtended x) {
    return static_cast<uint32_t>(x.exp_ + kEasy) < uint32_t{2 * kEasy};
  }
  static constexpr bool easy(SoftExtended a, SoftExtended b) {
    return (static_cast<uint32_t>(a.exp_ + kEasy) | static_cast<uint32_t>(b.exp_ + kEasy)) <
           uint32_t{2 * kEasy};
  }
  constexpr bool isNan() const { return (exp_ == kSpecialExp) & (sig_ != 0); }
  // a < b, or a <= b. Finite operands compare their magnitudes, in the order the signs say;
  // opposite signs decide alone unless both are zero.
  static constexpr bool less(SoftExtended a, SoftExtended b, bool orEqual) {
    if ((a.exp_ == kSpecialExp) | (b.exp_ == kSpecialExp)) [[unlikely]]
      return lessSpecial(a, b, orEqual);
    const U128 first = a.neg_ ? magnitude(b) : magnitude(a);
    const U128 second = a.neg_ ? magnitude(a) : magnitude(b);
    const bool sameSign = (first < second) | (orEqual & (first == second));
    const bool bothZero = (a.exp_ == kZeroExp) & (b.exp_ == kZeroExp);
    const bool oppositeSigns = bothZero ? orEqual : a.neg_ != 0;
    const bool same = a.neg_ == b.neg_, opposite = a.neg_ != b.neg_;
    return (same & sameSign) | (opposite & oppositeSigns);
  }
  [[gnu::noinline]] static constexpr bool lessSpecial(SoftExtended a, SoftExtended b,
                                                      bool orEqual) {
    const bool nanA = a.isNan(), nanB = b.isNan();
    return (orEqual ? a.order() <= b.order() : a.order() < b.order()) & !nanA & !nanB;
  }
  // A key in the values' order, NaN aside: the magnitude as exponent then significand (zero
  // lowest, infinity highest), negated for negative values, so both zeros are 0.
  constexpr soft_detail::I128 order() const {
    const U128 magnitude = static_cast<U128>(static_cast<uint32_t>(exp_ - kZeroExp)) << 64 | sig_;
    const soft_detail::I128 flip = -static_cast<soft_detail::I128>(neg_);
    return (static_cast<soft_detail::I128>(magnitude) ^ flip) - flip;
  }
  // |a| < |b| for all but NaN.
  static constexpr bool magnitudeLess(SoftExtended a, SoftExtended b) {
    return a.exp_ < b.exp_ || (a.exp_ == b.exp_ && a.sig_ < b.sig_);
  }
  // A key in the magnitudes' order: exponent, then significand.
  static constexpr U128 magnitude(SoftExtended x) {
    return static_cast<U128>(static_cast<uint32_t>(x.exp_ - kZeroExp)) << 64 | x.sig_;
  }

  // A double that is zero, subnormal, infinite or NaN.
  static constexpr SoftExtended fromDoubleOutside(uint64_t bits) {
    const bool neg = (bits >> 63) != 0;
    const uint64_t frac = bits & ((uint64_t{1} << 52) - 1);
    if ((bits >> 52 & 0x7FF) == 0x7FF) return raw(neg, kSpecialExp, frac != 0 ? kQuietNaN : 0);
    if (frac == 0) return zero(neg);
    const int z = std::countl_zero(frac);  // a double subnormal, normal here
    return raw(neg, -1074 + 63 - z, frac << z);
  }

  // (hi, lo) x 2^(e - 127) with bit 63 of hi set, rounded once to 64 bits, to nearest, ties
  // to even. inRange: e is known to be a normal exponent and e + 1 finite.
  template <bool inRange = false>
  [[gnu::always_inline]] static SoftExtended round(bool neg, int32_t e, uint64_t hi, uint64_t lo) {
    if (!inRange && static_cast<uint32_t>(e - kMinExp) >= static_cast<uint32_t>(kMaxExp - kMinExp))
        [[unlikely]] {
      return roundOutside(neg, e, static_cast<U128>(hi) << 64 | lo);
    }
    hi += lo > kTop - (hi & 1);
    if (hi == 0) [[unlikely]]
      return raw(neg, e + 1, kTop);  // all ones rounded up to 2^64
    return raw(neg, e, hi);
  }
  static SoftExtended roundOutside(bool neg, int32_t e, U128 m);

  // v as a finite non-zero value, when it is a normal double or a non-zero integer; out is
  // unspecified otherwise.
  template <soft_detail::Mixable T>
  static constexpr bool regularOperand(T v, SoftExtended& out) {
    if constexpr (std::same_as<T, double>) {
      const auto bits = pug::bitCast<uint64_t>(v);
      const auto field = static_cast<uint32_t>(bits >> 52) & 0x7FF;
      out = raw(bits >> 63 != 0, static_cast<int32_t>(field) - 1023, bits << 11 | kTop);
      return field - 1 < 0x7FE;
    } else {
      const bool neg = std::is_signed_v<T> && v < 0;
      const auto u = static_cast<uint64_t>(v);
      const uint64_t m = neg ? 0 - u : u;
      const int z = std::countl_zero(m | 1);
      out = raw(neg, 63 - z, m << z);
      return m != 0;
    }
  }

  // Both operands finite and non-zero; inRange: both also easy.
  template <bool inRange = false>
  static SoftExtended mulRegular(SoftExtended a, SoftExtended b) {
    const soft_detail::Wide p = soft_detail::mulWide(a.sig_, b.sig_);  // in [2^126, 2^128)
    const int low = static_cast<int>(~p.hi >> 63);                     // 1 when bit 127 is clear
    return round<inRange>(a.neg_ != b.neg_, a.exp_ + b.exp_ + 1 - low,
                          p.hi << low | (p.lo >> 63 & low), p.lo << low);
  }
  template <bool inRange = false>
  static SoftExtended divRegular(SoftExtended a, SoftExtended b) {
    // A quotient in [2^63, 2^64). The remainder stands in for the bits after it: above or
    // below half the divisor, or nothing. It is never exactly half: then 2q + 1, odd and
    // above 2^64, would divide a's significand.
    const uint64_t ge = a.sig_ >= b.sig_;  // a's significand x 2^(64 - ge)
    uint64_t q = 0, r = 0;
    soft_detail::divideWide(a.sig_ >> ge, a.sig_ << 63 & (0 - ge), b.sig_, q, r);
    const uint64_t up = r > b.sig_ - r;
    const int32_t e = a.exp_ - b.exp_ - 1 + static_cast<int32_t>(ge);
    if constexpr (inRange) {  // with no tie, rounding is adding up
      q += up;
      if (q == 0) [[unlikely]]
        return raw(a.neg_ != b.neg_, e + 1, kTop);  // all ones rounded up to 2^64
      return raw(a.neg_ != b.neg_, e, q);
    }
    return round(a.neg_ != b.neg_, e, q, up << 63 | (r != 0));
  }
  // Any operands, out of line: the operators' rare cases.
  [[gnu::noinline]] static SoftExtended addAny(SoftExtended a, SoftExtended b) {
    if (!a.regular() || !b.regular()) [[unlikely]]
      return addSpecial(a, b);
    return addRegular(a, b);
  }
  [[gnu::noinline]] static SoftExtended mulAny(SoftExtended a, SoftExtended b) {
    if (!a.regular() || !b.regular()) [[unlikely]]
      return mulSpecial(a, b, a.neg_ != b.neg_);
    return mulRegular(a, b);
  }
  [[gnu::noinline]] static SoftExtended divAny(SoftExtended a, SoftExtended b) {
    if (!a.regular() || !b.regular()) [[unlikely]]
      return divSpecial(a, b, a.neg_ != b.neg_);
    return divRegular(a, b);
  }

  // a + b of finite non-zero operands; subtraction flips b's sign first. The larger operand is
  // selected without branching (which is larger is a coin flip to a branch predictor); whether
  // the signs differ is mostly the same at one place in a formula, so it branches, and each way
  // does only its own work.
  template <bool inRange = false>
  static SoftExtended addRegular(SoftExtended a, SoftExtended b) {
    const bool swap = magnitude(a) < magnitude(b);
    const uint64_t either = a.sig_ ^ b.sig_;
    const uint64_t big = a.sig_ ^ (either & (0 - uint64_t{swap}));
    const uint64_t small = big ^ either;
    const int32_t e = std::max(a.exp_, b.exp_);
    const auto d = static_cast<uint32_t>(std::abs(a.exp_ - b.exp_));  // the distance
    const uint32_t subtract = a.neg_ ^ b.neg_;
    const bool neg = a.neg_ ^ (subtract & uint32_t{swap});
    if (d > 63) [[unlikely]]
      return addFar(neg, e, big, small, d, subtract);
    // The smaller aligned to the larger, small x 2^(64 - d) as (high, low): exact.
    const uint64_t high = small >> d, low = small << 1 << (63 - d);
    if (!subtract) {
      // A sum of 2^64 or more moves one place right; low's last bit is 0, so nothing is lost.
      const uint64_t sum = big + high;
      const uint64_t carry = sum < high;
      const uint64_t mask = 0 - carry;
      const uint64_t hi = sum ^ ((sum ^ (sum >> 1 | kTop)) & mask);
      const uint64_t lo = low ^ ((low ^ (sum << 63 | low >> 1)) & mask);
      return round<inRange>(neg, e + static_cast<int32_t>(carry), hi, lo);
    }
    const uint64_t lo = 0 - low;
    const uint64_t hi = big - high - (low != 0);
    if (hi == 0) [[unlikely]]
      return cancelled(neg, e, lo);      // all of the larger's bits cancelled: d is 0 or 1
    const int z = std::countl_zero(hi);  // 0 or 1, more only when d is 0 or 1
    return round<inRange>(neg, e - z, hi << z | lo >> 1 >> (63 - z), lo << z);
  }
  static SoftExtended addFar(bool neg, int32_t e, uint64_t big, uint64_t small, uint32_t d,
                             bool subtract);
  static SoftExtended cancelled(bool neg, int32_t e, uint64_t lo);
  static SoftExtended addSpecial(SoftExtended a, SoftExtended b);
  static SoftExtended mulSpecial(SoftExtended a, SoftExtended b, bool neg);
  static SoftExtended divSpecial(SoftExtended a, SoftExtended b, bool neg);
  double toDoubleOutside() const;

  uint64_t sig_ = 0;
  int32_t exp_ = kZeroExp;
  uint32_t neg_ = 0;  // 0 or 1; a full word, so copies are two plain moves
};

// The rare paths, kept out of the hot operations' bodies.

[[gnu::cold]] inline SoftExtended SoftExtended::roundOutside(bool neg, int32_t e, U128 m) {
  if (e >= kMinExp) {
    if (e > kMaxExp) return infinity(neg);
    auto hi = static_cast<uint64_t>(m >> 64);
    const auto lo = static_cast<uint64_t>(m);
    hi += lo > kTop - (hi & 1);
    return hi == 0 ? infinity(neg) : raw(neg, e, hi);
  }
  // Below the normal range the last kept bit is worth 2^kMinSubExp: n = m >> (64 + shift),
  // rounded on the bits below.
  const int shift = kMinExp - e;
  uint64_t n = 0;
  if (shift < 64) {
    const int cut = 64 + shift;
    n = static_cast<uint64_t>(m >> cut);
    const U128 rest = m & ((U128{1} << cut) - 1);
    const U128 half = U128{1} << (cut - 1);
    n += rest > half || (rest == half && (n & 1));
  } else {
    n = shift == 64 && m > static_cast<U128>(kTop) << 64;  // exactly half rounds to even, 0
  }
  if (n == 0) return zero(neg);
  const int z = std::countl_zero(n);
  return raw(neg, kMinSubExp + 63 - z, n << z);
}

// A difference lo x 2^(e - 127), exact; x - x is +0. Not rare: formulas subtract equal values.
inline SoftExtended SoftExtended::cancelled(bool neg, int32_t e, uint64_t lo) {
  if (lo == 0) return SoftExtended();
  const int z = std::countl_zero(lo);
  return round(neg, e - 64 - z, lo << z, 0);
}

// Operands more than 63 places apart: in 128 bits the larger's leading bit at bit 126, and the
// smaller below it with the bits past bit 0 kept as one sticky bit, which is all rounding needs.
[[gnu::cold]] inline SoftExtended SoftExtended::addFar(bool neg, int32_t e, uint64_t big,
                                                       uint64_t small, uint32_t d, bool subtract) {
  const uint64_t low = d < 127 ? small >> (d - 63) | (small << (127 - d) != 0) : 1;
  const uint64_t bigHi = big >> 1, bigLo = big << 63;
  const uint64_t lo = subtract ? bigLo - low : bigLo + low;
  const uint64_t hi = subtract ? bigHi - (bigLo < low) : bigHi + (lo < bigLo);
  const int z = std::countl_zero(hi);  // 0 to 2
  return round(neg, e + 1 - z, hi << z | lo >> 1 >> (63 - z), lo << z);
}

// Zero operands are common (a term that is 0 this time), so they come first.
inline SoftExtended SoftExtended::addSpecial(SoftExtended a, SoftExtended b) {
  if (b.exp_ == kZeroExp && a.exp_ != kSpecialExp) {
    return a.exp_ == kZeroExp ? zero(a.neg_ && b.neg_) : a;
  }
  if (a.exp_ == kZeroExp && b.exp_ != kSpecialExp) return b;
  if (a.isNan()) return a;
  if (b.isNan()) return b;
  if (a.exp_ == kSpecialExp) return b.exp_ == kSpecialExp && a.neg_ != b.neg_ ? nan() : a;
  return b;  // infinite
}

inline SoftExtended SoftExtended::mulSpecial(SoftExtended a, SoftExtended b, bool neg) {
  if (a.exp_ != kSpecialExp && b.exp_ != kSpecialExp) return zero(neg);  // a zero factor
  if (a.isNan()) return a;
  if (b.isNan()) return b;
  const bool zero = a.exp_ == kZeroExp || b.exp_ == kZeroExp;
  if (a.exp_ == kSpecialExp || b.exp_ == kSpecialExp) return zero ? nan() : infinity(neg);
  return SoftExtended::zero(neg);
}

inline SoftExtended SoftExtended::divSpecial(SoftExtended a, SoftExtended b, bool neg) {
  if (a.exp_ == kZeroExp && b.exp_ != kZeroExp && b.exp_ != kSpecialExp) return zero(neg);  // 0 / x
  if (a.isNan()) return a;
  if (b.isNan()) return b;
  if (a.exp_ == b.exp_ && (a.exp_ == kSpecialExp || a.exp_ == kZeroExp)) return nan();
  if (a.exp_ == kSpecialExp || b.exp_ == kZeroExp) return infinity(neg);
  return zero(neg);  // 0 / x and x / infinity
}

[[gnu::cold]] inline double SoftExtended::toDoubleOutside() const {
  const uint64_t sign = uint64_t{neg_} << 63;
  if (exp_ == kSpecialExp) {
    return pug::bitCast<double>(sign | 0x7FF0000000000000 | (sig_ != 0 ? uint64_t{1} << 51 : 0));
  }
  if (exp_ > 1023) return pug::bitCast<double>(sign | 0x7FF0000000000000);
  // A double subnormal (or zero): units of 2^-1074, rounded; a carry reaches 2^-1022.
  const int shift = -1011 - exp_;
  uint64_t n = 0;
  if (shift < 64) {
    n = sig_ >> shift;
    const uint64_t rest = sig_ & ((uint64_t{1} << shift) - 1);
    const uint64_t half = uint64_t{1} << (shift - 1);
    n += rest > half || (rest == half && (n & 1));
  } else {
    n = shift == 64 && sig_ > kTop;
  }
  return pug::bitCast<double>(sign | n);
}

inline SoftExtended sqrt(SoftExtended x) {
  using soft_detail::I128;
  using soft_detail::U128;
  if (!x.regular()) return isinf(x) && x.neg_ ? SoftExtended::nan() : x;
  if (x.neg_) return SoftExtended::nan();
  // x = m x 2^(2k) with m in [2^126, 2^128): sqrt(x) = sqrt(m) x 2^k, sqrt(m) in [2^63, 2^64).
  const int odd = x.exp_ & 1;
  const U128 m = static_cast<U128>(x.sig_ >> (1 - odd)) << 64 | (x.sig_ << 63) << odd;
  const int32_t k = (x.exp_ - 126 - odd) >> 1;
  // The double root of m's top bits is within 2^12 of sqrt(m); one Newton step on the exact
  // residual m - r^2 (less its last 32 bits), in double, brings it within 2^-30. Rounded, it
  // is the nearest integer unless sqrt(m) is that close to a half.
  const double root = std::sqrt(static_cast<double>(static_cast<int64_t>(m >> 74))) * 0x1p37;
  const double scale = 0x1p31 / root;                     // divides while the residual is computed
  auto half = static_cast<int64_t>(root * 0.5 - 0x1p62);  // in halves: no overflow at 2^64
  half = half < (int64_t{1} << 62) - 1 ? half : (int64_t{1} << 62) - 1;
  const uint64_t r0 = (static_cast<uint64_t>(half) << 1) + soft_detail::kTop;
  const auto residual = static_cast<int64_t>(
      static_cast<I128>(m - soft_detail::toU128(soft_detail::mulWide(r0, r0))) >> 32);
  const double step = static_cast<double>(residual) * scale;  // residual / (2 root)
  const uint64_t r =
      r0 + static_cast<uint64_t>(static_cast<int64_t>(step + std::copysign(0.5, step)));
  // r is sqrt(m) rounded to nearest (never a tie) exactly when r^2 - r < m <= r^2 + r; else
  // one step fixes it. (An r of 2^64 has wrapped to 0: m - 0 then reads as negative, and the
  // step down gives 2^64 - 1, right as the root is below 2^64 - 1/2.)
  const auto rest = static_cast<I128>(m - soft_detail::toU128(soft_detail::mulWide(r, r)));
  const I128 ri = r;
  return SoftExtended::raw(false, 63 + k, r + (rest > ri) - (rest <= -ri));
}

inline SoftExtended trunc(SoftExtended x) {
  if (!x.regular() || x.exp_ >= 63) return x;
  if (x.exp_ < 0) return SoftExtended::zero(x.neg_);
  return SoftExtended::raw(x.neg_, x.exp_, x.sig_ & ~uint64_t{0} << (63 - x.exp_));
}

inline SoftExtended floor(SoftExtended x) {
  if (!x.neg_ || !x.regular() || x.exp_ >= 63) return trunc(x);
  if (x.exp_ < 0) return SoftExtended(-1);
  const int drop = 63 - x.exp_;
  const uint64_t whole = x.sig_ >> drop;
  return whole << drop == x.sig_ ? x : SoftExtended::fromMagnitude(true, whole + 1);
}

// Exact, like std::fmod: a - n*b with n = trunc(a/b), the sign of a.
inline SoftExtended fmod(SoftExtended a, SoftExtended b) {
  using soft_detail::U128;
  if (a.isNan()) return a;
  if (b.isNan()) return b;
  if (a.exp_ == SoftExtended::kSpecialExp || b.exp_ == SoftExtended::kZeroExp) {
    return SoftExtended::nan();
  }
  if (a.exp_ == SoftExtended::kZeroExp || b.exp_ == SoftExtended::kSpecialExp) return a;
  if (SoftExtended::magnitudeLess(a, b)) return a;
  // (a.sig x 2^d) mod b.sig, shifting in at most 64 bits at a time.
  uint64_t r = a.sig_ % b.sig_;
  for (int d = a.exp_ - b.exp_; d > 0 && r != 0;) {
    const int step = d < 64 ? d : 64;
    r = static_cast<uint64_t>((static_cast<U128>(r) << step) % b.sig_);
    d -= step;
  }
  if (r == 0) return SoftExtended::zero(a.neg_);
  const int z = std::countl_zero(r);
  return SoftExtended::raw(a.neg_, b.exp_ - z, r << z);
}

// x = f x 2^exponent with |f| in [0.5, 1); zero, infinity and NaN come back with exponent 0.
inline SoftExtended frexp(SoftExtended x, int* exponent) {
  if (!x.regular()) {
    *exponent = 0;
    return x;
  }
  *exponent = x.exp_ + 1;
  return SoftExtended::raw(x.neg_, -1, x.sig_);
}

// x x 2^n, rounded once when the result leaves the normal range.
inline SoftExtended ldexp(SoftExtended x, int n) {
  if (!x.regular()) return x;
  constexpr int kSpan = 2 * (SoftExtended::kMaxExp - SoftExtended::kMinSubExp);
  n = n < -kSpan ? -kSpan : n > kSpan ? kSpan : n;
  const int32_t e = x.exp_ + n;
  if (e >= SoftExtended::kMinExp && e <= SoftExtended::kMaxExp) {
    return SoftExtended::raw(x.neg_, e, x.sig_);
  }
  return SoftExtended::roundOutside(x.neg_, e, static_cast<soft_detail::U128>(x.sig_) << 64);
}

}  // namespace pug

template <>
struct std::numeric_limits<pug::SoftExtended> {
  using T = pug::SoftExtended;
  static constexpr bool is_specialized = true;
  static constexpr bool is_signed = true;
  static constexpr bool is_integer = false;
  static constexpr bool is_exact = false;
  static constexpr bool has_infinity = true;
  static constexpr bool has_quiet_NaN = true;
  static constexpr bool has_signaling_NaN = false;
  static constexpr int radix = 2;
  static constexpr int digits = 64;
  static constexpr int digits10 = 18;
  static constexpr int max_digits10 = 21;
  static constexpr int min_exponent = T::kMinExp + 1;
  static constexpr int max_exponent = T::kMaxExp + 1;
  static constexpr int min_exponent10 = -4931;
  static constexpr int max_exponent10 = 4932;
  static constexpr std::float_round_style round_style = std::round_to_nearest;
  static constexpr T min() { return T::fromParts(false, T::kMinExp, pug::soft_detail::kTop); }
  static constexpr T max() { return T::fromParts(false, T::kMaxExp, ~uint64_t{0}); }
  static constexpr T lowest() { return -max(); }
  static constexpr T epsilon() { return T::fromParts(false, -63, pug::soft_detail::kTop); }
  static constexpr T denorm_min() {
    return T::fromParts(false, T::kMinSubExp, pug::soft_detail::kTop);
  }
  static constexpr T infinity() { return T::infinity(); }
  static constexpr T quiet_NaN() { return -T::nan(); }
};
