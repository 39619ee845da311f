// decimalToDouble against glibc's strtod in the "C" locale (exact, round to nearest even) and
// against the exact decimal values halfway between neighbouring doubles.
#include "base/decimal_to_double.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "base/bit_cast.h"
#include "base/extended.h"

namespace {

// The reference: strtod, reading "." whatever the process's locale.
double reference(const std::string& text) {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
  return strtod_l(text.c_str(), nullptr, c);
}

uint64_t bits(double d) { return pug::bitCast<uint64_t>(d); }

void expectConverts(const std::string& text, double want) {
  double got = -1;
  ASSERT_TRUE(pug::decimalToDouble(text, got)) << text;
  EXPECT_EQ(bits(got), bits(want))
      << text << "\n got  " << std::hexfloat << got << "\n want " << want;
}

void expectAsStrtod(const std::string& text) { expectConverts(text, reference(text)); }

// The exact decimal text of an Extended value: "0.<digits>e<exp10>".
std::string exactText(Ext v) {
  int exp10 = 0;
  const std::string digits = pug::exactDecimalDigits(v, exp10);
  return digits.empty() ? "0" : "0." + digits + "e" + std::to_string(exp10);
}

// The text of a decimal just above or below an exact value: its last digit moved by one.
std::string nudged(std::string text, bool up) {
  const std::size_t e = text.find('e');
  std::size_t i = e - 1;
  if (up) {
    text.insert(e, "1");  // one more digit
    return text;
  }
  // Down: lower the last digit; a trailing "0" cannot occur (exact digits end in non-zero).
  --text[i];
  text.insert(e, "9999999999");  // still below the exact value, but closer than any double
  return text;
}

TEST(decimalToDouble, Grammar) {
  double out = 7;
  for (const char* bad : {"", ".", "-1", "+1", "1..", "1.2.3", "e5", ".e5", "1e", "1e+", "1e5.5",
                          "1E3E3", "inf", "nan", "0x1p3", " 1", "1 ", "1,5", "1'000"}) {
    EXPECT_FALSE(pug::decimalToDouble(bad, out)) << bad;
    EXPECT_EQ(out, 7) << "untouched";
  }
  for (const char* good : {"0", "1.", ".5", "007.50", "1.2E2", "5e-6", "2.5e+1", "1.e2", "0e9"})
    expectAsStrtod(good);
}

TEST(decimalToDouble, FastPathEdges) {
  // 15 digits and 10^22 take the exact double operation; 16 digits and 10^23 do not.
  for (const char* text :
       {"999999999999999", "9999999999999999", "123456789012345e22", "123456789012345e-22", "1e22",
        "1e23", "1e-22", "1e-23", "9007199254740993", "0.1", "0.3", "7.45", "1.235E4",
        "123456789012345678901234567890", "8.98846567431158e307", "4.9e-324"})
    expectAsStrtod(text);
}

TEST(decimalToDouble, RangeEnds) {
  const double max = std::numeric_limits<double>::max();
  const double inf = std::numeric_limits<double>::infinity();
  const double tiny = std::numeric_limits<double>::denorm_min();
  // Halfway between DBL_MAX and 2^1024 rounds to even: up, to infinity.
  const Ext maxHalf = Ext(max) + pug::ldexp(Ext(1.0), 970);
  expectConverts(exactText(maxHalf), inf);
  expectConverts(nudged(exactText(maxHalf), false), max);
  expectConverts(nudged(exactText(maxHalf), true), inf);
  expectConverts("1.7976931348623157e308", max);
  expectConverts("1e309", inf);
  expectConverts("1e99999999999999999999", inf);
  // Halfway between 0 and the smallest subnormal rounds to even: to zero.
  const Ext tinyHalf = pug::ldexp(Ext(1.0), -1075);
  expectConverts(exactText(tinyHalf), 0.0);
  expectConverts(nudged(exactText(tinyHalf), false), 0.0);
  expectConverts(nudged(exactText(tinyHalf), true), tiny);
  expectConverts("1e-400", 0.0);
  expectConverts("0.000000000000000000000000000000000000000000000000000000000000001e-330", 0.0);
  expectConverts("0e999999999999", 0.0);
  // Between the subnormals and the normals: 2^-1022 - 2^-1075 rounds up to DBL_MIN.
  const Ext belowMin = Ext(DBL_MIN) - tinyHalf;
  expectConverts(exactText(belowMin), DBL_MIN);
  expectConverts(nudged(exactText(belowMin), false), std::nextafter(DBL_MIN, 0.0));
}

// Halfway between two neighbouring doubles, and just either side of it, at random places in the
// whole range, subnormals included: ties go to the even neighbour.
TEST(decimalToDouble, HalfwayCases) {
  std::mt19937_64 rng(2024);
  for (int i = 0; i < 3000; ++i) {
    uint64_t pattern = rng() & 0x7FFFFFFFFFFFFFFF;
    if (i % 3 == 0) pattern >>= 12;  // subnormal
    const double a = pug::bitCast<double>(pattern);
    if (!std::isfinite(a) || a == std::numeric_limits<double>::max()) continue;
    const double b = std::nextafter(a, std::numeric_limits<double>::infinity());
    const Ext mid = (Ext(a) + Ext(b)) / 2;  // exact: 54 bits
    const std::string text = exactText(mid);
    const double even = (bits(a) & 1) == 0 ? a : b;
    expectConverts(text, even);
    expectConverts(nudged(text, false), a);
    expectConverts(nudged(text, true), b);
    expectAsStrtod(text);
  }
}

// More digits than the conversion keeps (800): what follows still decides a tie.
TEST(decimalToDouble, LongTexts) {
  const Ext mid = (Ext(1.0) + Ext(std::nextafter(1.0, 2.0))) / 2;  // 1 + 2^-53, 53 digits
  std::string text = exactText(mid);
  const std::size_t e = text.find('e');
  std::string zeros(2000, '0');
  expectConverts(text.substr(0, e) + zeros + text.substr(e), 1.0);
  expectConverts(text.substr(0, e) + zeros + "1" + text.substr(e), std::nextafter(1.0, 2.0));
  expectConverts(std::string(1000, '1') + "e-1000", reference(std::string(1000, '1') + "e-1000"));
  expectConverts("0." + std::string(1500, '0') + "1e1502", 10.0);
  expectConverts(std::string(1200, '0') + "5." + std::string(900, '9'), 6.0);
}

TEST(decimalToDouble, RandomTextsAsStrtod) {
  std::mt19937_64 rng(99);
  std::uniform_int_distribution<int> length(1, 40), exponent(-360, 330), digit(0, 9);
  for (int i = 0; i < 100000; ++i) {
    std::string text;
    const int n = length(rng);
    for (int k = 0; k < n; ++k) text += static_cast<char>('0' + digit(rng));
    if (i % 2) text.insert(rng() % (text.size() + 1), ".");
    if (i % 4 < 3) text += (i % 8 < 4 ? "e" : "E") + std::to_string(exponent(rng));
    const double want = reference(text);
    double got = -1;
    ASSERT_TRUE(pug::decimalToDouble(text, got)) << text;
    ASSERT_EQ(bits(got), bits(want)) << text;
  }
}

TEST(decimalToDouble, ShortestDigitsRoundTrip) {
  std::mt19937_64 rng(5);
  for (int i = 0; i < 50000; ++i) {
    const double d = pug::bitCast<double>(rng() & 0x7FEFFFFFFFFFFFFF);
    for (int precision : {15, 16, 17}) {
      char text[40];
      std::snprintf(text, sizeof text, "%.*e", precision - 1, d);  // the "C" locale: "."
      const std::string s = text;
      const double want = reference(s);
      double got = -1;
      ASSERT_TRUE(pug::decimalToDouble(s, got)) << s;
      ASSERT_EQ(bits(got), bits(want)) << s;
      if (precision == 17) {
        ASSERT_EQ(bits(got), bits(d)) << s;
      }
    }
  }
}

}  // namespace
