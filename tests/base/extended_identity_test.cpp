// pug::SoftExtended against the x87 long double of this machine, bit for bit, and the _x
// literals and exact decimal digits of pug::Extended (whichever type that is in this build)
// against the compiler's L literals, strtold and glibc's printf.
//
// PUG_IDENTITY_OPS sets how many random operations run (default 10 million, 1 million under
// AddressSanitizer); PUG_IDENTITY_SEED picks another random sequence.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/bit_cast.h"
#include "base/extended.h"
#include "base/soft_extended.h"

// Performs each operation on a SoftExtended and on a long double built from the same bits, then
// compares the two results as x87 encodings. soft() decodes a long double into its twin, bits()
// encodes either type, and same() compares them, so a mistake in these helpers would touch nearly
// every test. Operands draws values weighted toward the difficult places, and Differences counts
// mismatches. The last tests use the same encodings to check literals, parsing and decimal digits.
// The helpers copy the x87 layout directly, so the build stops where long double has another
// significand width.
static_assert(LDBL_MANT_DIG == 64, "the reference is the x87 long double");

namespace {

using pug::SoftExtended;
using namespace pug::literals;

#if defined(__SANITIZE_ADDRESS__)
constexpr long kDefaultOps = 1'000'000;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang reports the sanitizer through __has_feature, GCC through the macro above. The test is
// nested because a preprocessor without __has_feature could not parse the call inside the same
// condition.
constexpr long kDefaultOps = 1'000'000;
#else
constexpr long kDefaultOps = 10'000'000;
#endif
#else
constexpr long kDefaultOps = 10'000'000;
#endif

// An unset or empty variable gives the fallback. Text that does not start with a number gives 0
// from strtol, and with 0 operations the random loops end at once.
long envOr(const char* name, long fallback) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0' ? std::strtol(v, nullptr, 10) : fallback;
}

// Read once, before the tests run. The slower tests take a fraction: with 10 million, the chains
// run 1,000,000 steps, the parser 200,000 texts, and the midpoint and printf loops 20,000 values
// each.
const long kOps = envOr("PUG_IDENTITY_OPS", kDefaultOps);
// The random tests add their own offset to the seed, 0 to 5, so they do not repeat each other's
// sequence and can still be rerun from one number.
const auto kSeed = static_cast<uint64_t>(envOr("PUG_IDENTITY_SEED", 1));

// The x87 encoding: significand with its explicit leading bit, then sign and biased exponent.
struct X87 {
  // For example, 1.0 has m = 0x8000000000000000 and se = 0x3FFF, and -2.0 has the same m with se =
  // 0xC000.
  uint64_t m = 0;
  uint16_t se = 0;
  bool operator==(const X87&) const = default;
};

// Only the first ten bytes of a long double carry its value. The rest is padding with unspecified
// contents, so comparing whole objects could report differences that do not exist. The significand
// comes first because x86 is little-endian.
X87 bits(long double v) {
  X87 b;
  std::memcpy(&b.m, &v, 8);
  std::memcpy(&b.se, reinterpret_cast<const char*>(&v) + 8, 2);
  return b;
}

long double fromBits(X87 b) {
  long double v = 0;
  std::memcpy(&v, &b.m, 8);
  std::memcpy(reinterpret_cast<char*>(&v) + 8, &b.se, 2);
  return v;
}

// Special values go first, since their significand and exponent do not follow the formula at the
// end. A NaN is given one fixed payload, which is enough because same() does not compare NaN
// encodings.
X87 bits(SoftExtended x) {
  const uint16_t sign = x.negative() ? 0x8000 : 0;
  if (pug::isnan(x)) return {0xC000000000000000, static_cast<uint16_t>(sign | 0x7FFF)};
  if (pug::isinf(x)) return {uint64_t{1} << 63, static_cast<uint16_t>(sign | 0x7FFF)};
  if (x.significand() == 0) return {0, sign};
  // SoftExtended keeps the leading bit set even for subnormals and lets the exponent fall below
  // kMinExp, while x87 stores them shifted right under an exponent field of 0. So 2^-16383 is
  // shifted by 1 to m = 0x4000000000000000, and the smallest value, 2^-16445, by 63 to m = 1.
  if (x.exponent() < SoftExtended::kMinExp) {
    return {x.significand() >> (SoftExtended::kMinExp - x.exponent()), sign};
  }
  return {x.significand(), static_cast<uint16_t>(sign | (x.exponent() + 16383))};
}

// The inverse of the encoder above, except that a NaN loses its sign and payload. Random operands
// pass through here, so both types start from exactly the same value.
SoftExtended soft(long double v) {
  const X87 b = bits(v);
  const bool neg = (b.se & 0x8000) != 0;
  const int field = b.se & 0x7FFF;
  // The shift drops the explicit leading bit, which infinity has too. Any fraction bit left over
  // means NaN.
  if (field == 0x7FFF) return b.m << 1 != 0 ? SoftExtended::nan() : SoftExtended::infinity(neg);
  if (field == 0) {
    if (b.m == 0) return SoftExtended::fromParts(neg, 0, 0);
    // A subnormal is normalised by moving its highest set bit to the top and lowering the exponent
    // by as much. With m = 1, z is 63, which gives significand 2^63 and exponent -16445.
    const int z = std::countl_zero(b.m);
    return SoftExtended::fromParts(neg, SoftExtended::kMinExp - z, b.m << z);
  }
  return SoftExtended::fromParts(neg, field - 16383, b.m);
}

// Equal encodings, or both NaN (a NaN's sign and payload are not reproduced).
bool same(SoftExtended s, long double h) {
  // Encodings are compared instead of values because == would take 0 and -0 as equal. If only the
  // soft result is NaN, its encoding matches no number and the check fails as it should.
  return std::isnan(h) ? pug::isnan(s) : bits(s) == bits(h);
}
bool same(double a, double b) {
  return std::isnan(a) ? std::isnan(b) : pug::bitCast<uint64_t>(a) == pug::bitCast<uint64_t>(b);
}

std::string hex(X87 b) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04x:%016llx", b.se, static_cast<unsigned long long>(b.m));
  return buf;
}
// std::to_string prints six decimals, so small values appear as 0.000000. The hex part is the one
// that identifies the operand.
std::string hex(long double v) { return hex(bits(v)) + " (" + std::to_string(v) + ")"; }
std::string hex(SoftExtended x) { return hex(bits(x)); }
std::string hex(double d) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%016llx (%a)",
                static_cast<unsigned long long>(pug::bitCast<uint64_t>(d)), d);
  return buf;
}

// Random operands, as long double (the soft twin is decoded from the same bits).
class Operands {
 public:
  // All draws come from this one generator, so adding, removing or reordering a draw changes every
  // operand after it for the same seed.
  explicit Operands(uint64_t seed) : rng_(seed) {}

  uint64_t bits64() { return rng_(); }
  int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool chance(int percent) { return between(0, 99) < percent; }

  // Ten equally likely cases, of which 7, 8 and 9 fall to the default, so three draws in ten are
  // values of the calculator's kind. Afterwards 15 % are moved to a nearby value and 25 % change
  // sign, which also gives negative zeros and infinities.
  long double any() {
    long double v = 0;
    switch (between(0, 9)) {
      case 0:
        v = wide();
        break;
      case 1:
        v = edge();
        break;
      case 2:
        v = between(0, 1) ? withExponent(between(-16382, -16250))
                          : withExponent(between(16250, 16383));
        break;  // tiny, huge
      case 3:
        // Either subnormals and zero, or exponents within three of -16382, where normal numbers
        // begin and a result can cross the border in either direction.
        v = between(0, 1) ? withExponent(between(-16446, -16383))
                          : withExponent(between(-16382 - 3, -16382 + 3));
        break;
      case 4:
        // The shift keeps the sign and leaves between 1 and 64 significant bits, so small and
        // large integers are equally common. A shift of 63 leaves 0 or -1.
        v = static_cast<long double>(static_cast<int64_t>(bits64()) >> between(0, 63));
        break;
      case 5:
        v = decimalHalf();
        break;
      case 6:
        v = withExponent(between(-70, 70));
        break;
      default:
        v = boxing();
        break;
    }
    if (chance(15)) v = neighbour(v);
    return chance(25) ? -v : v;
  }

  // Random significand with the given leading-bit exponent (fewer bits below -16382).
  long double withExponent(int e) {
    // Setting the top bit makes the exponent exactly e. Without it a random significand could
    // start lower and would not be a valid normal encoding.
    uint64_t m = bits64() | uint64_t{1} << 63;
    if (chance(20)) m &= ~uint64_t{0} << between(1, 63);  // short significands: exact sums and ties
    if (e >= -16382) return fromBits({m, static_cast<uint16_t>(e + 16383)});
    // At e = -16445 the shift is 63 and leaves m = 1, the smallest subnormal. At -16446 it would
    // be 64, which C++ does not define for a 64-bit value, so zero is returned explicitly.
    const int shift = -16382 - e;
    return fromBits({shift < 64 ? m >> shift : 0, 0});
  }
  long double wide() { return withExponent(between(-16446, 16383)); }
  long double edge() {
    // The values after DBL_TRUE_MIN aim at conversion to double. 0x1p-1075 is halfway between 0
    // and the smallest double, 0x1.00000000000008p-1022 halfway between DBL_MIN and its successor,
    // and 0x1.fffffffffffff8p1023 halfway between DBL_MAX and 2^1024, where rounding gives
    // infinity.
    static const long double edges[] = {0.0L,
                                        1.0L,
                                        0.5L,
                                        2.0L,
                                        3.0L,
                                        10.0L,
                                        0x1p63L,
                                        0x1p64L,
                                        LDBL_MIN,
                                        LDBL_MAX,
                                        LDBL_TRUE_MIN,
                                        LDBL_EPSILON,
                                        DBL_MIN,
                                        DBL_MAX,
                                        DBL_TRUE_MIN,
                                        0x1p-1075L,
                                        0x1.00000000000008p-1022L,
                                        0x1.fffffffffffffp1023L,
                                        0x1.fffffffffffff8p1023L,
                                        HUGE_VALL,
                                        NAN};
    // between() includes both ends, hence the - 1.
    return edges[between(0, sizeof edges / sizeof *edges - 1)];
  }
  // x.5, x.05, x.005 and x.0005: as doubles, or as extended quotients.
  long double decimalHalf() {
    const long double scale = std::pow(10.0L, between(0, 3));
    const long double k = between(0, 20000);
    // Both branches mean the same number, (k + 0.5) / scale, but round it to 53 or to 64 bits.
    // With k = 1 and scale = 100 each is close to 0.015, with a different error, and such values
    // decide which way a later rounding goes.
    return chance(50) ? static_cast<long double>((static_cast<double>(k) + 0.5) /
                                                 static_cast<double>(scale))
                      : (2 * k + 1) / (2 * scale);
  }
  // The ranges the calculator works in: 0..1000, fractions, thousandths.
  long double boxing() {
    switch (between(0, 3)) {
      case 0:
        return std::uniform_real_distribution<double>(0, 1000)(rng_);
      case 1:
        return std::uniform_real_distribution<double>(0, 1)(rng_);
      case 2:
        return static_cast<long double>(between(0, 1000000)) / 1000;
      default:
        // Covers magnitudes from 2^-12, about 0.00024, to just under 1024, with all 64 significand
        // bits in use, which the double-based cases cannot give.
        return withExponent(between(-12, 9));
    }
  }
  long double neighbour(long double v) {
    const long double toward = chance(50) ? HUGE_VALL : -HUGE_VALL;
    // One to three steps in the last place. From LDBL_MAX a step up reaches infinity and stays
    // there, and a NaN remains a NaN.
    for (int i = between(1, 3); i > 0; --i) v = std::nextafter(v, toward);
    return v;
  }
  double anyDouble() {
    switch (between(0, 3)) {
      case 0:
        // Any 64-bit pattern is a double, so this case also yields infinities and NaN.
        return pug::bitCast<double>(bits64());
      case 1:
        return static_cast<double>(any());
      case 2:
        // The shift binds tighter than the mask, which clears the eleven exponent bits. What
        // remains is a subnormal or zero.
        return pug::bitCast<double>(bits64() >> between(1, 12) & 0x800FFFFFFFFFFFFF);  // subnormal
      default:
        return static_cast<double>(boxing());
    }
  }

 private:
  std::mt19937_64 rng_;
};

// Collects the differences; prints the first few in hex.
class Differences {
 public:
  // The description comes as a function so that its strings are built only for a failure. With
  // millions of checks, formatting each one would dominate the run.
  void check(bool same, const std::function<std::string()>& what) {
    if (same) return;
    // Counting goes on after the twentieth report, so the total at the end of the test stays
    // correct while the output stays short.
    if (++count_ <= 20) ADD_FAILURE() << what();
  }
  long count() const { return count_; }

 private:
  long count_ = 0;
};

// Packs the six answers into one number, so one comparison checks them all and also their
// consistency. Equal operands give 1 + 8 + 32 = 41, a smaller a gives 2 + 4 + 8 = 14, a larger one
// 2 + 16 + 32 = 50, and a NaN gives 2, since only != holds.
int comparisons(SoftExtended a, SoftExtended b) {
  return (a == b) | (a != b) << 1 | (a < b) << 2 | (a <= b) << 3 | (a > b) << 4 | (a >= b) << 5;
}
int comparisons(long double a, long double b) {
  return (a == b) | (a != b) << 1 | (a < b) << 2 | (a <= b) << 3 | (a > b) << 4 | (a >= b) << 5;
}

// One random operation on both types; returns how many it counted.
int randomOperation(Operands& gen, Differences& diff) {
  const long double ha = gen.any(), hb = gen.any();
  // The twins are decoded from the operands' bits and not computed separately, so any difference
  // found later comes from the operation itself.
  const SoftExtended sa = soft(ha), sb = soft(hb);
  auto binary = [&](const char* op, SoftExtended s, long double h) {
    diff.check(same(s, h), [&] {
      return std::string(op) + " " + hex(ha) + ", " + hex(hb) + ": " + hex(s) + " != " + hex(h);
    });
  };
  auto unary = [&](const char* op, SoftExtended s, long double h) {
    diff.check(same(s, h),
               [&] { return std::string(op) + " " + hex(ha) + ": " + hex(s) + " != " + hex(h); });
  };
  switch (gen.between(0, 13)) {
    case 0:
      binary("+", sa + sb, ha + hb);
      return 1;
    case 1:
      binary("-", sa - sb, ha - hb);
      return 1;
    case 2:
      binary("*", sa * sb, ha * hb);
      return 1;
    case 3:
      binary("/", sa / sb, ha / hb);
      return 1;
    case 4:
      unary("sqrt", pug::sqrt(sa), std::sqrt(ha));
      return 1;
    case 5: {
      // Exponent differences of thousands cost x87 and software alike; keep them rarer.
      const long double hc = gen.chance(90) ? gen.boxing() + 1 : hb;
      binary("fmod", pug::fmod(sa, soft(hc)), std::fmod(ha, hc));
      return 1;
    }
    case 6: {
      unary("trunc", pug::trunc(sa), std::trunc(ha));
      unary("floor", pug::floor(sa), std::floor(ha));
      unary("fabs", pug::fabs(sa), std::fabs(ha));
      unary("-", -sa, -ha);
      return 4;
    }
    case 7: {
      int es = 0, eh = 0;
      const SoftExtended fs = pug::frexp(sa, &es);
      const long double fh = std::frexp(ha, &eh);
      unary("frexp", fs, fh);
      // The C standard leaves the exponent unspecified for infinities and NaN, so it is compared
      // for finite values only.
      diff.check(!std::isfinite(ha) || es == eh, [&] { return "frexp exponent " + hex(ha); });
      // Most shifts stay within the format's range. The ±33000 range is wider than the 32829
      // places between the smallest subnormal and overflow, and the int limits catch an exponent
      // sum that would overflow.
      const int n = gen.chance(80)   ? gen.between(-130, 130)
                    : gen.chance(90) ? gen.between(-33000, 33000)
                                     : (gen.chance(50) ? INT_MIN : INT_MAX);
      diff.check(same(pug::ldexp(sa, n), std::ldexp(ha, n)),
                 [&] { return "ldexp " + hex(ha) + ", " + std::to_string(n); });
      return 2;
    }
    case 8: {
      const double d = gen.anyDouble();
      diff.check(same(SoftExtended(d), static_cast<long double>(d)),
                 [&] { return "from double " + hex(d); });
      diff.check(same(sa + d, ha + d), [&] { return hex(ha) + " + double " + hex(d); });
      diff.check(same(sa * d, ha * d), [&] { return hex(ha) + " * double " + hex(d); });
      diff.check(same(d / sa, d / ha), [&] { return "double " + hex(d) + " / " + hex(ha); });
      // With a NaN each comparison is false on both sides, so the equalities still hold.
      diff.check((sa < d) == (ha < d) && (sa == d) == (ha == d) && (d >= sa) == (d >= ha),
                 [&] { return hex(ha) + " compared with double " + hex(d); });
      return 5;
    }
    case 9: {
      const auto i = static_cast<int64_t>(gen.bits64()) >> gen.between(0, 63);
      diff.check(same(SoftExtended(i), static_cast<long double>(i)),
                 [&] { return "from int64 " + std::to_string(i); });
      const auto u = gen.bits64() >> gen.between(0, 63);
      diff.check(same(SoftExtended(u), static_cast<long double>(u)),
                 [&] { return "from uint64 " + std::to_string(u); });
      const int small = gen.between(-1000, 1000);
      // small can be 0, so the division also checks signed infinities and 0 / 0. The integers
      // convert exactly, because a 64-bit significand holds every int64_t.
      diff.check(
          same(sa - i, ha - i) && same(sa / small, ha / small) && (sa > small) == (ha > small) &&
              (small == sa) == (small == ha),
          [&] { return hex(ha) + " with " + std::to_string(i) + ", " + std::to_string(small); });
      return 4;
    }
    case 10: {
      diff.check(same(static_cast<double>(sa), static_cast<double>(ha)),
                 [&] { return "to double " + hex(ha); });
      return 1;
    }
    case 11: {
      // Only where C++ defines the result: the integer part fits.
      const long double t = std::trunc(ha);
      // The upper bound is strict because 2^63 does not fit a long long, while -2^63 does. A NaN
      // fails both comparisons and is skipped.
      if (t >= -0x1p63L && t < 0x1p63L) {
        diff.check(static_cast<long long>(sa) == static_cast<long long>(ha),
                   [&] { return "to long long " + hex(ha); });
      }
      // A value such as -0.7 truncates to -0, which passes t >= 0, so its conversion to 0 is
      // checked as well.
      if (t >= 0 && t < 0x1p64L) {
        diff.check(static_cast<unsigned long long>(sa) == static_cast<unsigned long long>(ha),
                   [&] { return "to unsigned long long " + hex(ha); });
      }
      if (t >= INT_MIN && t <= INT_MAX) {
        diff.check(static_cast<int>(sa) == static_cast<int>(ha),
                   [&] { return "to int " + hex(ha); });
      }
      return 1;
    }
    default: {
      // Mostly equal, adjacent or opposite operands, where comparisons can go wrong.
      long double hc = hb;
      switch (gen.between(0, 4)) {
        case 0:
          hc = ha;
          break;
        case 1:
          hc = gen.neighbour(ha);
          break;
        case 2:
          hc = -ha;
          break;
        case 3:
          // When ha is zero this compares 0 with -0, which must be equal although their encodings
          // differ.
          hc = ha == 0 ? -ha : hb;
          break;
        default:
          break;
      }
      diff.check(comparisons(sa, soft(hc)) == comparisons(ha, hc),
                 [&] { return "comparisons " + hex(ha) + ", " + hex(hc); });
      return 1;
    }
  }
}

TEST(SoftExtendedIdentity, RandomOperationsMatchX87) {
  Operands gen(kSeed);
  Differences diff;
  // Each call adds the operations it counted, 1 to 5, so the loop can run past kOps by up to 4.
  // The failure message prints the real total and the seed needed to repeat the run.
  long ops = 0;
  while (ops < kOps) ops += randomOperation(gen, diff);
  EXPECT_EQ(diff.count(), 0) << "in " << ops << " operations, seed " << kSeed;
}

// Several operations in a row on the calculator's kind of values and constants.
TEST(SoftExtendedIdentity, ChainsMatchX87) {
  // Indexed by op, so the order must match the switch below or a failure trace would name the
  // wrong steps.
  static const char* const names[] = {" + ",        " - ",     " * ",       " / ",   " sqrt|.|",
                                      " *1.1+0.15", " round2", " /3-floor", " fmod "};
  Operands gen(kSeed + 1);
  Differences diff;
  for (long ops = 0; ops < kOps / 10;) {
    const long double start = gen.chance(90) ? gen.boxing() : gen.any();
    long double h = start;
    SoftExtended s = soft(h);
    std::vector<std::pair<int, long double>> steps;
    // A chain stops at the first difference, so the last step in the trace is the one that went
    // wrong. Running on would only carry the error forward and hide its source.
    for (int n = gen.between(3, 8); n > 0 && same(s, h); --n, ++ops) {
      const long double hb = gen.chance(80) ? gen.boxing() : gen.any();
      const SoftExtended sb = soft(hb);
      const int op = gen.between(0, 8);
      // The operand is recorded for every step, though steps 4 to 7 do not use it. The trace
      // prints it only for the others.
      steps.emplace_back(op, hb);
      switch (op) {
        case 0:
          s += sb, h += hb;
          break;
        case 1:
          s -= sb, h -= hb;
          break;
        case 2:
          s *= sb, h *= hb;
          break;
        case 3:
          s /= sb, h /= hb;
          break;
        case 4:
          // The absolute value keeps a negative intermediate from becoming NaN, after which the
          // rest of the chain would test nothing more.
          s = pug::sqrt(pug::fabs(s)), h = std::sqrt(std::fabs(h));
          break;
        case 5:
          // 1.1 and 0.15 are plain doubles for both types, so both sides start from the same
          // rounded constants.
          s = s * 1.1 + 0.15, h = h * 1.1 + 0.15;
          break;
        case 6:
          // Rounds to two decimals: 1.239 becomes 124.4, then 124, then 1.24. Writing 0.5 on one
          // side and 0.5L on the other makes no difference, because 0.5 is exact in both types.
          s = pug::trunc(s * 100 + 0.5) / 100, h = std::trunc(h * 100 + 0.5L) / 100;
          break;
        case 7:
          s = s / 3 - pug::floor(s), h = h / 3 - std::floor(h);
          break;
        default:
          s = pug::fmod(s, sb), h = std::fmod(h, hb);
          break;
      }
    }
    diff.check(same(s, h), [&] {
      std::string trace = hex(start);
      for (const auto& [op, operand] : steps) {
        trace += names[op];
        if (op < 4 || op == 8) trace += hex(operand);
      }
      return trace + ": " + hex(s) + " != " + hex(h);
    });
  }
  EXPECT_EQ(diff.count(), 0);
}

// Every pair of boundary values through every binary operation.
TEST(SoftExtendedIdentity, BoundaryPairsMatchX87) {
  // The products of the list meet the ends of the range: 2^-8191 squared is 2^-16382, the smallest
  // normal value, and 2^8192 squared is 2^16384, just past the largest.
  std::vector<long double> values = {
      0.0L,         1.0L,          0.5L,       1.5L,          3.0L,         0x1p63L,
      0x1p64L,      LDBL_MIN,      LDBL_MAX,   LDBL_TRUE_MIN, LDBL_EPSILON, 0x1p-16383L,
      0x1p-16444L,  0x1.8p-16444L, HUGE_VALL,  NAN,           DBL_MAX,      DBL_MIN,
      DBL_TRUE_MIN, 0x1p-1075L,    0x1p16383L, 0x1p-8191L,    0x1p8192L,    0.1L};
  // n is fixed before the vector grows, otherwise the loop would run over its own additions. The
  // 24 values become 72 with their neighbours and 144 with their negatives, which makes 20736
  // pairs.
  for (std::size_t i = 0, n = values.size(); i < n; ++i) {
    values.push_back(std::nextafter(values[i], 0.0L));
    values.push_back(std::nextafter(values[i], HUGE_VALL));
  }
  for (std::size_t i = 0, n = values.size(); i < n; ++i) values.push_back(-values[i]);
  Differences diff;
  for (long double a : values) {
    const SoftExtended sa = soft(a);
    for (long double b : values) {
      const SoftExtended sb = soft(b);
      // This array hides the function soft() for the rest of the block, so both operands are
      // converted before it. The order of its entries gives the number k in the failure text: +,
      // -, *, /, fmod.
      const SoftExtended soft[] = {sa + sb, sa - sb, sa * sb, sa / sb, pug::fmod(sa, sb)};
      const long double hard[] = {a + b, a - b, a * b, a / b, std::fmod(a, b)};
      for (int k = 0; k < 5; ++k) {
        diff.check(same(soft[k], hard[k]),
                   [&] { return "op " + std::to_string(k) + " of " + hex(a) + ", " + hex(b); });
      }
      diff.check(comparisons(sa, sb) == comparisons(a, b),
                 [&] { return "comparisons " + hex(a) + ", " + hex(b); });
    }
    diff.check(same(pug::sqrt(sa), std::sqrt(a)) && same(pug::floor(sa), std::floor(a)) &&
                   same(static_cast<double>(sa), static_cast<double>(a)),
               [&] { return "sqrt, floor or to double of " + hex(a); });
  }
  EXPECT_EQ(diff.count(), 0);
}

// Addition's paths: sums that carry (their last bit kept sticky), differences that cancel one,
// several or all leading bits, and operands 63, 64 and more places apart.
TEST(SoftExtendedIdentity, AdditionPathsMatchX87) {
  // A lone leading bit, all ones, alternating bits and sparse low bits make sums carry, or leave a
  // last bit that decides the rounding.
  const uint64_t sigs[] = {uint64_t{1} << 63,  (uint64_t{1} << 63) + 1, ~uint64_t{0},
                           ~uint64_t{0} - 1,   0xC000000000000000,      0xAAAAAAAAAAAAAAAB,
                           0x8000000000000800, 0xFFFFFFFF00000001};
  // At 63 places the smaller operand's top bit still meets the larger one's last bit, and from 64
  // on the significands no longer overlap, so the smaller one matters only for rounding. The base
  // exponent 40 keeps even 16000 normal: 16383 + 40 - 16000 = 423.
  const int distances[] = {0, 1, 2, 3, 62, 63, 64, 65, 66, 125, 126, 127, 128, 200, 16000};
  Differences diff;
  for (uint64_t sa : sigs) {
    for (uint64_t sb : sigs) {
      for (int d : distances) {
        const long double a = fromBits({sa, 16383 + 40});
        const long double b = fromBits({sb, static_cast<uint16_t>(16383 + 40 - d)});
        for (const long double x : {a, -a}) {
          // The neighbours of b matter when it nearly equals a, as the subtraction then leaves
          // only the last bit. b stays below 2^41, so stepping toward 1e30 is always a step up.
          for (const long double y : {b, -b, std::nextafter(b, 0.0L), std::nextafter(b, 1e30L)}) {
            // Both operand orders are checked, because the result must not depend on which of the
            // two has the larger exponent.
            diff.check(same(soft(x) + soft(y), x + y) && same(soft(y) + soft(x), y + x) &&
                           same(soft(x) - soft(y), x - y) && same(soft(y) - soft(x), y - x),
                       [&] { return "+ or - of " + hex(x) + ", " + hex(y); });
          }
        }
      }
    }
  }
  EXPECT_EQ(diff.count(), 0);
}

// Exponents at the edges of the range where +, -, * and / skip their range checks (about
// 2^-4096 to 2^4096) and just outside it, with significands that round up to a carry, against
// each other and against doubles.
TEST(SoftExtendedIdentity, ShortPathEdgesMatchX87) {
  // All ones is the significand that one upward rounding turns into the next power of two, which
  // can push an exponent over the edge of the short range.
  const uint64_t sigs[] = {uint64_t{1} << 63, ~uint64_t{0}, 0xC000000000000001};
  // These lie on both sides of -4096 and 4096, so sums, products and quotients are formed from
  // operands just within and just beyond the limit.
  const int exponents[] = {-4098, -4097, -4096, -4095, -1, 0, 4094, 4095, 4096, 4097};
  std::vector<long double> values;
  for (const uint64_t m : sigs) {
    for (const int e : exponents) {
      const long double v = fromBits({m, static_cast<uint16_t>(16383 + e)});
      values.push_back(v);
      values.push_back(-v);
    }
  }
  const double doubles[] = {1.0, -3.0, 0.1, DBL_MIN, DBL_MAX, 0x1.fffffffffffffp-1};
  Differences diff;
  for (const long double a : values) {
    const SoftExtended sa = soft(a);
    for (const long double b : values) {
      const SoftExtended sb = soft(b);
      diff.check(same(sa + sb, a + b) && same(sa - sb, a - b) && same(sa * sb, a * b) &&
                     same(sa / sb, a / b),
                 [&] { return hex(a) + ", " + hex(b); });
    }
    for (const double d : doubles) {
      diff.check(same(sa + d, a + d) && same(d - sa, d - a) && same(sa * d, a * d) &&
                     same(sa / d, a / d) && same(d / sa, d / a),
                 [&] { return hex(a) + " with double " + hex(d); });
    }
  }
  EXPECT_EQ(diff.count(), 0);
}

// Doubles and integers of every kind as the other operand of a mixed operation: the normal
// ones take a shorter path than zeros, subnormals, infinities and NaN.
TEST(SoftExtendedIdentity, MixedOperandsMatchX87) {
  const double doubles[] = {0.0,      -0.0,      DBL_TRUE_MIN, -DBL_MIN, DBL_MIN, DBL_MAX, -DBL_MAX,
                            HUGE_VAL, -HUGE_VAL, NAN,          1.0,      -1.5,    0.1,     1e300};
  // LLONG_MIN has no positive counterpart in its own type, so taking its absolute value as a
  // signed number would overflow.
  const long long ints[] = {0, 1, -1, 3, -1000, LLONG_MAX, LLONG_MIN};
  const long double values[] = {0.0L,     -0.0L,    1.0L,      -2.5L,      0.1L, LDBL_TRUE_MIN,
                                LDBL_MIN, LDBL_MAX, HUGE_VALL, -HUGE_VALL, NAN,  1e-4000L};
  Differences diff;
  for (const long double h : values) {
    const SoftExtended s = soft(h);
    for (const double d : doubles) {
      diff.check(same(s + d, h + d) && same(d + s, d + h) && same(s - d, h - d) &&
                     same(d - s, d - h) && same(s * d, h * d) && same(d * s, d * h) &&
                     same(s / d, h / d) && same(d / s, d / h),
                 [&] { return hex(h) + " with double " + hex(d); });
      diff.check((s < d) == (h < d) && (d < s) == (d < h) && (s == d) == (h == d) &&
                     (s <= d) == (h <= d) && (d >= s) == (d >= h),
                 [&] { return hex(h) + " compared with double " + hex(d); });
    }
    for (const long long i : ints) {
      // The same bits read as unsigned give large values: -1 becomes 2^64 - 1 and LLONG_MIN
      // becomes 2^63, so the top bit must not be taken as a sign.
      const auto u = static_cast<unsigned long long>(i);
      diff.check(same(s + i, h + i) && same(i - s, i - h) && same(s * i, h * i) &&
                     same(i / s, i / h) && same(s / u, h / u) && same(u - s, u - h),
                 [&] { return hex(h) + " with integer " + std::to_string(i); });
    }
  }
  EXPECT_EQ(diff.count(), 0);
}

// The 64 x 64-bit product from 32-bit limbs and the 128 / 64-bit quotient in 32-bit digits
// (the forms used where 128-bit arithmetic is a library call, as on wasm32) against 128-bit
// arithmetic; the divisors whose top half is 2^31 and whose digits overshoot force both
// corrections.
TEST(SoftExtendedWide, LimbsAndDigitsMatch128BitArithmetic) {
  using pug::soft_detail::U128;
  const uint64_t top = uint64_t{1} << 63, ones = ~uint64_t{0};
  struct Case {
    // The value divided is hi x 2^64 + lo. In every case hi is below d, so the quotient fits 64
    // bits, and d has its top bit set, as a normalised significand does.
    uint64_t hi, lo, d;
  };
  std::vector<Case> cases = {
      {top - 1, ones, top},
      {ones - 1, ones, ones},
      {top, 0, top + 1},
      {top | 0xFFFFFFFE, 0xFFFFFFFF00000000, top | 0xFFFFFFFF},
      {top, 0, top | 0xFFFFFFFF},
      {0xFFFFFFFF00000000 - 1, ones, 0xFFFFFFFF00000000},
      {top >> 1, 0, top},
      {0x7FFFFFFFFFFFFFFF, 0, 0x8000000100000000},
      {0xFFFFFFFEFFFFFFFF, 0xFFFFFFFF00000000, 0xFFFFFFFF00000001},
      // Two corrections of the first digit, of the second, of both.
      {0x800000078C5DA5D7, 0x8F4EC44F6648B785, 0x800000078C72FBAB},
      {0x80000004F6B1A5E8, 0x6ED134A6E80E89FB, 0x80000004F6B1A5E9},
      {0x80000003CA26A9DE, 0xD07C8333CD007F4E, 0x80000003CA26AA25},
  };
  std::mt19937_64 rng(kSeed + 5);
  for (int i = 0; i < 200000; ++i) {
    uint64_t d = rng() | top;
    if (i % 4 == 1) d = top | (rng() & 0xFFFFFFFF);  // the top half 2^31
    if (i % 4 == 2) d = (rng() | top) | 0xFFFFFFF0;
    // hi is at most 256 below d here, so the quotient comes close to 2^64 and its digits to their
    // maximum. d is at least 2^63, so the subtraction cannot wrap, and the remainder in the other
    // branch also keeps hi below d.
    const uint64_t hi = i % 8 == 3 ? d - 1 - (rng() & 0xFF) : rng() % d;
    cases.push_back({hi, i % 8 == 5 ? ones : rng(), d});
  }
  long wrong = 0;
  for (const Case& c : cases) {
    const U128 num = static_cast<U128>(c.hi) << 64 | c.lo;
    uint64_t q = 0, r = 0;
    pug::soft_detail::divideByDigits(c.hi, c.lo, c.d, q, r);
    const bool quotientRight = q == static_cast<uint64_t>(num / c.d);
    const bool remainderRight = r == static_cast<uint64_t>(num % c.d);
    // The multiplication reuses lo and d from the division cases, so the same extreme bit patterns
    // exercise the limb carries.
    const pug::soft_detail::Wide p = pug::soft_detail::mulLimbs(c.lo, c.d);
    const U128 product = static_cast<U128>(c.lo) * c.d;
    const bool productRight =
        p.hi == static_cast<uint64_t>(product >> 64) && p.lo == static_cast<uint64_t>(product);
    // ++wrong is evaluated only after a mismatch, because && stops earlier. All mismatches are
    // counted, and ten are printed.
    if (!(quotientRight && remainderRight && productRight) && ++wrong <= 10) {
      ADD_FAILURE() << std::hex << c.hi << ":" << c.lo << " / " << c.d << " gave " << q << " r "
                    << r << "; " << c.lo << " x " << c.d << " gave " << p.hi << ":" << p.lo;
    }
  }
  EXPECT_EQ(wrong, 0);
}

// Zero signs, overflow and invalid operations, checked by name as well as against x87.
TEST(SoftExtendedIdentity, SpecialResults) {
  const SoftExtended zero = 0.0, inf = SoftExtended::infinity();
  const struct {
    const char* what;
    SoftExtended soft;
    long double hard;
  } cases[] = {
      {"0 - 0", zero - zero, 0.0L - 0.0L},
      {"-0 - 0", -zero - zero, -0.0L - 0.0L},
      {"-0 + -0", -zero + -zero, -0.0L + -0.0L},
      {"1 - 1", SoftExtended(1) - 1, 1.0L - 1},
      {"-1 + 1", SoftExtended(-1) + 1, -1.0L + 1},
      {"-0 * 5", -zero * 5, -0.0L * 5},
      {"sqrt(-0)", pug::sqrt(-zero), std::sqrt(-0.0L)},
      {"sqrt(-1)", pug::sqrt(SoftExtended(-1)), std::sqrt(-1.0L)},
      {"inf - inf", inf - inf, HUGE_VALL - HUGE_VALL},
      {"0 * inf", zero * inf, 0.0L * HUGE_VALL},
      {"0 / 0", zero / zero, 0.0L / 0.0L},
      {"-1 / 0", SoftExtended(-1) / zero, -1.0L / 0.0L},
      {"max * 2", std::numeric_limits<SoftExtended>::max() * 2, LDBL_MAX * 2},
      {"min / 2^64", std::numeric_limits<SoftExtended>::min() / 0x1p64, LDBL_MIN / 0x1p64L},
      {"true min / 2", std::numeric_limits<SoftExtended>::denorm_min() / 2, LDBL_TRUE_MIN / 2},
      {"trunc(-0.5)", pug::trunc(SoftExtended(-0.5)), std::trunc(-0.5L)},
      {"floor(-0.5)", pug::floor(SoftExtended(-0.5)), std::floor(-0.5L)},
      {"floor(-0)", pug::floor(-zero), std::floor(-0.0L)},
      {"fmod(-4, 2)", pug::fmod(SoftExtended(-4), SoftExtended(2)), std::fmod(-4.0L, 2)},
      {"fmod(5, inf)", pug::fmod(SoftExtended(5), inf), std::fmod(5.0L, HUGE_VALL)},
      {"fmod(inf, 5)", pug::fmod(inf, SoftExtended(5)), std::fmod(HUGE_VALL, 5.0L)},
      {"ldexp(1, 16384)", pug::ldexp(SoftExtended(1), 16384), std::ldexp(1.0L, 16384)},
      {"ldexp(1.5, -16446)", pug::ldexp(SoftExtended(1.5), -16446), std::ldexp(1.5L, -16446)},
      {"epsilon", std::numeric_limits<SoftExtended>::epsilon(), LDBL_EPSILON},
      {"lowest", std::numeric_limits<SoftExtended>::lowest(), -LDBL_MAX},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(same(c.soft, c.hard)) << c.what << ": " << hex(c.soft) << " != " << hex(c.hard);
    // A NaN's sign is not reproduced, so it is left out. For the rest this checks pug::signbit
    // itself, which the encoding comparison does not call.
    if (!std::isnan(c.hard)) {
      EXPECT_EQ(pug::signbit(c.soft), std::signbit(c.hard)) << c.what;
    }
  }
  // The largest extended value is far above DBL_MAX, so its conversion must give infinity.
  EXPECT_EQ(static_cast<double>(std::numeric_limits<SoftExtended>::max()), HUGE_VAL);
  EXPECT_TRUE(pug::isnan(std::numeric_limits<SoftExtended>::quiet_NaN()));
  EXPECT_FALSE(pug::isfinite(inf));
  EXPECT_TRUE(pug::isfinite(std::numeric_limits<SoftExtended>::denorm_min()));
  EXPECT_TRUE(static_cast<bool>(SoftExtended(0.25)));
  EXPECT_FALSE(static_cast<bool>(-zero));
}

// The bits of an Extended of either kind, for comparing literals with long double ones.
[[maybe_unused]] X87 key(long double v) { return bits(v); }
// Extended is one of the two types, so one overload goes uncalled in any build. The attribute
// keeps the compiler from warning about it.
[[maybe_unused]] X87 key(SoftExtended v) { return bits(v); }

// Pastes both suffixes onto a single spelling: 0.15 becomes {0.15_x, 0.15L, "0.15"}. The two
// literals therefore cannot drift apart, and the text in a failure is the one that was compiled.
#define PUG_LITERAL(t) \
  { t##_x, t##L, #t }

// clang-format off
TEST(ExtendedLiteral, EqualsTheLongDoubleLiteral) {
  const struct {
    pug::Extended literal;
    long double hard;
    const char* text;
  } cases[] = {
      // The calculator's constants.
      PUG_LITERAL(0.0025), PUG_LITERAL(0.005), PUG_LITERAL(0.01), PUG_LITERAL(0.02),
      PUG_LITERAL(0.05), PUG_LITERAL(0.0), PUG_LITERAL(0.15), PUG_LITERAL(0.16), PUG_LITERAL(0.1),
      PUG_LITERAL(0.25), PUG_LITERAL(0.2), PUG_LITERAL(0.49999), PUG_LITERAL(0.4), PUG_LITERAL(0.5),
      PUG_LITERAL(0.85), PUG_LITERAL(0.8), PUG_LITERAL(0.99), PUG_LITERAL(0.9), PUG_LITERAL(1.08),
      PUG_LITERAL(1.0), PUG_LITERAL(1.1), PUG_LITERAL(1.25), PUG_LITERAL(1.55), PUG_LITERAL(1.5),
      PUG_LITERAL(10.0), PUG_LITERAL(100.0), PUG_LITERAL(12.0), PUG_LITERAL(15.0), PUG_LITERAL(2.0),
      PUG_LITERAL(2.5), PUG_LITERAL(200.0), PUG_LITERAL(3.0), PUG_LITERAL(300.0), PUG_LITERAL(4.0),
      PUG_LITERAL(4.9), PUG_LITERAL(5.0), PUG_LITERAL(50.0), PUG_LITERAL(9.0),
      PUG_LITERAL(9223372036854775808.0), PUG_LITERAL(0.30103), PUG_LITERAL(0.69898),
      // Random decimals: up to 19 significant digits, exponents -30..30.
      PUG_LITERAL(57888.199081), PUG_LITERAL(4e14), PUG_LITERAL(5509445905e-8),
      PUG_LITERAL(1.361562173e-23), PUG_LITERAL(6.481202e-30), PUG_LITERAL(707769317.7),
      PUG_LITERAL(374844042799e24), PUG_LITERAL(8.3), PUG_LITERAL(7617907784206.0),
      PUG_LITERAL(62075015624805406e-24), PUG_LITERAL(5.6606585623407e20), PUG_LITERAL(3.944e13),
      PUG_LITERAL(8.415003294e14), PUG_LITERAL(11567001261398148e-9),
      PUG_LITERAL(8.9443391794582836e19), PUG_LITERAL(0.860), PUG_LITERAL(8.00239722398516e9),
      PUG_LITERAL(34.4), PUG_LITERAL(5.23245264332915e-27), PUG_LITERAL(1952950302e1),
      PUG_LITERAL(35929514888428e-12), PUG_LITERAL(8.1e27), PUG_LITERAL(95.2790664643383),
      PUG_LITERAL(2719768076204e30), PUG_LITERAL(5.306395711e15), PUG_LITERAL(3.27400e-10),
      PUG_LITERAL(9.4038528753135e24), PUG_LITERAL(4.50450119851), PUG_LITERAL(62.0),
      PUG_LITERAL(6348582677e15), PUG_LITERAL(9.89506e29), PUG_LITERAL(9.028142611e2),
      PUG_LITERAL(86.3183), PUG_LITERAL(8107458e20), PUG_LITERAL(1.29376476298615e-15),
      PUG_LITERAL(6954e20), PUG_LITERAL(51413.0), PUG_LITERAL(80726858.0), PUG_LITERAL(1e21),
      PUG_LITERAL(2.23956977496047147e-2), PUG_LITERAL(1e29), PUG_LITERAL(1580.59903),
      PUG_LITERAL(1017833e16), PUG_LITERAL(306967106988.228), PUG_LITERAL(90e-20),
      PUG_LITERAL(1.115), PUG_LITERAL(7429.175504), PUG_LITERAL(251259676.281),
      PUG_LITERAL(0.274751356531), PUG_LITERAL(94.46340285319047), PUG_LITERAL(970017.55),
      PUG_LITERAL(98.5164737), PUG_LITERAL(6203373643.15440), PUG_LITERAL(0.907273268192084696),
      PUG_LITERAL(1.655593558152180595e25), PUG_LITERAL(977595e-30),
      PUG_LITERAL(887688005932.285422), PUG_LITERAL(657171e-13), PUG_LITERAL(1390004938e-29),
      PUG_LITERAL(8.418e-27), PUG_LITERAL(353977188046e17), PUG_LITERAL(7601907273569792e20),
      PUG_LITERAL(94.588),
      // Separators, the range's ends, a subnormal and a tie broken by the last digit.
      PUG_LITERAL(1'000.000'5), PUG_LITERAL(1.18973149535723176502e4932),
      PUG_LITERAL(3.3621031431120935063e-4932), PUG_LITERAL(3.6451995318824746025e-4951),
      PUG_LITERAL(1e-4940), PUG_LITERAL(18446744073709551617.0),
      PUG_LITERAL(18446744073709551617.000000000000000000000000001),
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(key(c.literal), bits(c.hard))
        << c.text << ": " << hex(key(c.literal)) << " != " << hex(c.hard);
  }
  // Makes sure the suffix yields Extended itself; another type that converts to it would pass the
  // value checks unnoticed.
  static_assert(std::is_same_v<decltype(0.15_x), pug::Extended>);
}

// Decimal digits minus one (not zero).
std::string decremented(std::string digits) {
  std::size_t i = digits.size();
  // Borrows through trailing zeros: "1200" becomes "1199". An all-zero string would run off the
  // front, hence the precondition. A leading zero may appear, as in "0999", which the parser
  // accepts.
  for (; digits[i - 1] == '0'; --i) digits[i - 1] = '9';
  --digits[i - 1];
  return digits;
}

// The parser behind the literals, at run time, against glibc's correctly rounded strtold.
TEST(ExtendedLiteral, NearestMatchesStrtold) {
  std::mt19937_64 rng(kSeed + 2);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto check = [](const std::string& text) {
    const long double want = std::strtold(text.c_str(), nullptr);
    const pug::ExtendedParts p = pug::nearestExtended(text);
    // The texts have no sign, so the parts are joined as a positive number. Encoding the result
    // lets subnormals be compared in the same form as strtold's.
    const SoftExtended got = SoftExtended::fromParts(false, p.exponent, p.significand);
    EXPECT_EQ(bits(got), bits(want)) << text;
  };
  for (long i = 0; i < kOps / 50; ++i) {
    std::string digits =
        std::to_string(std::uniform_int_distribution<uint64_t>(1, 9999999999999999999u)(rng));
    // A uniform draw up to 10^19 has 19 digits about nine times in ten, so the text is cut to a
    // random length to give short decimals their share.
    digits.resize(static_cast<std::size_t>(pick(1, static_cast<int>(digits.size()))));
    const int e = pick(-30, 30);
    // The point may stand before the first digit or after the last, which gives texts such as
    // ".123e5" and "123.e5".
    const int point = pick(0, static_cast<int>(digits.size()));
    check(digits.substr(0, static_cast<std::size_t>(point)) + "." +
          digits.substr(static_cast<std::size_t>(point)) + "e" + std::to_string(e));
  }
  // Exact midpoints between neighbours (ties go to the even one) and just off them.
  Operands gen(kSeed + 3);
  for (long i = 0; i < kOps / 500; ++i) {
    const SoftExtended x =
        soft(gen.chance(98) ? gen.withExponent(gen.between(-80, 80)) : gen.wide());
    // The midpoint formula needs all 64 significand bits. Subnormals have wider gaps between
    // neighbours, so their midpoints lie elsewhere.
    if (!pug::isfinite(x) || x.exponent() < SoftExtended::kMinExp) continue;
    // (2 sig + 1) x 2^exp2, as decimal digits x 10^e10.
    pug::BigUint n(x.significand());
    n.mulAdd(2, 1);
    // The value is sig x 2^(exponent - 63), so half a step above it is (2 sig + 1) x 2^(exponent -
    // 64).
    const int exp2 = x.exponent() - 64;
    // For a negative exp2, 2^exp2 equals 5^-exp2 x 10^exp2, so the fives go into the integer and
    // exp2 becomes the decimal exponent: n / 4 is 25n x 10^-2. For a positive exp2 the power of
    // two goes in and e10 stays 0. The code relies on each call leaving n alone for a negative
    // count.
    n.mulPow5(-exp2);
    n.shiftLeft(exp2);
    const std::string mid = n.takeDecimal();
    const int e10 = exp2 < 0 ? exp2 : 0;
    check(mid + "e" + std::to_string(e10));
    // One more digit moves the value just off the tie. With mid = 25, this text means 25.1 and the
    // next one 24.9, so the rounding must go up and then down.
    check(mid + "1e" + std::to_string(e10 - 1));
    check(decremented(mid) + "9e" + std::to_string(e10 - 1));
  }
  check("0.0");
  check("000123.4500e+002");
}

TEST(ExtendedLiteral, RejectsWhatIsNotAFiniteDecimal) {
  // The last two are well formed but out of range. 1e-5000 is rejected and not rounded to zero,
  // although a written zero such as 0.0 is accepted.
  for (const char* text : {"", ".", "e5", "1e", "1e+", "0x10", "1.2.3", "1f", "1e5000", "1e-5000"})
    EXPECT_ANY_THROW(pug::nearestExtended(text)) << text;
}

[[maybe_unused]] void assign(long double& out, long double h) { out = h; }
// Lets the printf test fill an Extended from a long double whichever type it is in the build.
[[maybe_unused]] void assign(SoftExtended& out, long double h) { out = soft(h); }

// What printf("%.*Le") prints for the exact digits, rounded to `precision` digits (ties to even,
// as glibc rounds exact decimal ties).
std::string printedLike(std::string digits, int exp10, int precision) {
  const auto p = static_cast<std::size_t>(precision);
  if (digits.size() > p) {
    const char next = digits[p];
    // Rounds up above a half, and on an exact half only if the last kept digit is odd: "25" to one
    // digit gives 2, "35" gives 4. A 5 with more digits after it is above a half, because exact
    // digits do not end in zero.
    const bool up = next > '5' || (next == '5' && (digits.size() > p + 1 || (digits[p - 1] & 1)));
    digits.resize(p);
    if (up) {
      std::size_t i = p;
      while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
      // All kept digits were nines, so the number gains a place: "996" cut to two digits turns to
      // "00", then "100", then "10" with exp10 one higher.
      if (i == 0) {
        digits.insert(digits.begin(), '1');
        digits.pop_back();
        ++exp10;
      } else {
        ++digits[i - 1];
      }
    }
  }
  digits.resize(p, '0');
  char exponent[16];
  // The digits stand for 0.ddd x 10^exp10, while printf writes d.ddd, so its exponent is one less.
  // The format prints a sign and at least two digits, as in e+00.
  std::snprintf(exponent, sizeof exponent, "e%+03d", exp10 - 1);
  return digits.substr(0, 1) + (p > 1 ? "." + digits.substr(1) : "") + exponent;
}

TEST(ExactDecimalDigits, MatchGlibcPrintfAtManyPrecisions) {
  Operands gen(kSeed + 4);
  // Large enough for the longest expansion, 11495 digits for the smallest subnormal, plus point,
  // exponent and padding.
  std::vector<char> buf(20000);
  for (long i = 0; i < kOps / 500; ++i) {
    long double h = gen.chance(98) ? gen.withExponent(gen.between(-80, 80)) : std::fabs(gen.wide());
    if (gen.chance(50)) h = gen.boxing();
    // Zero has no digits, and the helper would then print a wrong exponent, so it is replaced.
    if (h == 0) h = 1;
    int e1 = 0, e2 = 0;
    const SoftExtended s = soft(h);
    // The significand is an integer here, so the exponent of its lowest bit is passed, 63 below
    // that of the leading one.
    const std::string digits = pug::exactDecimalDigits(s.significand(), s.exponent() - 63, e1);
    pug::Extended v;
    assign(v, h);
    ASSERT_EQ(pug::exactDecimalDigits(v, e2), digits) << hex(h);
    ASSERT_EQ(e2, e1) << hex(h);
    std::vector<int> precisions = {1, 2, 3, 4, 5, 6, 10, 15, 17, 18, 19, 20, 21, 22, 25, 30, 40};
    // At the full length nothing is rounded, and three digits more must appear as zeros.
    precisions.push_back(static_cast<int>(digits.size()));
    precisions.push_back(static_cast<int>(digits.size()) + 3);
    for (int p : precisions) {
      // %Le counts the digits after the point, so p digits in all need a precision of p - 1.
      std::snprintf(buf.data(), buf.size(), "%.*Le", p - 1, h);
      ASSERT_EQ(printedLike(digits, e1, p), buf.data()) << hex(h) << " at " << p << " digits";
    }
  }
}

TEST(ExactDecimalDigits, Examples) {
  // Each value is 0.digits x 10^exp10 with the sign dropped: 0.0625 is 0.625 x 10^-1, and -2.5
  // gives "25" with 1. Zero and infinity have no digits.
  const struct {
    pug::Extended v;
    const char* digits;
    int exp10;
  } cases[] = {
      {0.0, "", 0},
      {1, "1", 1},
      {-2.5, "25", 1},
      {0.0625, "625", -1},
      {1e20_x, "1", 21},
      {0.1_x, "1000000000000000000013552527156068805425093160010874271392822265625", 0},
      {static_cast<double>(0.1_x), "1000000000000000055511151231257827021181583404541015625", 0},
      {std::numeric_limits<pug::Extended>::infinity(), "", 0},
  };
  for (const auto& c : cases) {
    // Starts at a value no case expects, so a call that leaves the exponent unset is noticed, also
    // for zero and infinity.
    int e = 99;
    EXPECT_EQ(pug::exactDecimalDigits(c.v, e), c.digits);
    EXPECT_EQ(e, c.exp10) << c.digits;
  }
  // 2^-16445 = 5^16445 x 10^-16445, and 5^16445 has 11495 digits.
  int e = 0;
  const std::string least =
      pug::exactDecimalDigits(std::numeric_limits<pug::Extended>::denorm_min(), e);
  EXPECT_EQ(least.size(), 11495u);
  EXPECT_EQ(least.substr(0, 20), "36451995318824746025");
  // The result is -4950, in line with 0.3645 x 10^-4950, the 3.645e-4951 used among the literals
  // above.
  EXPECT_EQ(e, 11495 - 16445);
}

}  // namespace
