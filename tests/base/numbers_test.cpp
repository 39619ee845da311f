/*
 * Checks the conversions between numbers and text: classifying and parsing input, formatting with
 * fixed and general, finding the value a formatted text shows, and rounding to integers. Tables
 * pin the edge cases, while seeded random samples compare the formatters with a separate
 * calculation, with printf and, through parseDouble, with roundFixed. Some Ext inputs lie between
 * two doubles, so narrowing them before rounding would change the result. Halves go away from zero
 * in text but to even in roundHalfEven. The last fixture switches the process locale and restores
 * it, because the point must stay the separator everywhere.
 */
#include "base/numbers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

namespace {

// A Number verdict is looser than a successful parse: "-." and "1.2.3" classify as Number, yet
// parseDouble rejects both. In the other direction "1e5" is Invalid here although parseDouble
// takes exponents. A point alone counts as LoneSign, but "+" is Invalid because a leading plus is
// not accepted.
TEST(classifyNumberText, Verdicts) {
  const struct {
    const char* text;
    NumberText verdict;
  } cases[] = {
      {"", NumberText::Empty},      {"-", NumberText::LoneSign},  {".", NumberText::LoneSign},
      {"-5", NumberText::Number},   {"12", NumberText::Number},   {"1.5", NumberText::Number},
      {"-.", NumberText::Number},   {".5", NumberText::Number},   {"1.2.3", NumberText::Number},
      {"..", NumberText::Number},   {"--", NumberText::Invalid},  {"5-", NumberText::Invalid},
      {"+5", NumberText::Invalid},  {" 5", NumberText::Invalid},  {"5 ", NumberText::Invalid},
      {"1a", NumberText::Invalid},  {"1,5", NumberText::Invalid}, {"1e5", NumberText::Invalid},
      {"-5-", NumberText::Invalid}, {"+", NumberText::Invalid},
  };
  for (const auto& c : cases)
    EXPECT_EQ(classifyNumberText(c.text), c.verdict) << '"' << c.text << '"';
}

TEST(parseInt, AcceptsSignedDecimalWithinInt32) {
  const struct {
    const char* text;
    int32_t value;
  } cases[] = {{"0", 0},
               {"-0", 0},
               {"12", 12},
               {"-5", -5},
               {"007", 7},
               {"2147483647", INT32_MAX},
               {"-2147483648", INT32_MIN}};
  for (const auto& c : cases) {
    EXPECT_EQ(parseInt(c.text), c.value) << c.text;
    // No row expects 99, so a call that returns true without storing a result fails the next
    // comparison.
    int32_t out = 99;
    EXPECT_TRUE(tryParseInt(c.text, out));
    EXPECT_EQ(out, c.value);
  }
}

TEST(parseInt, RejectsEverythingElseWithTheMessage) {
  // The range cases step one past each end of int32, then past 32 bits by far, then past 64 bits,
  // so an overflow in a wider intermediate type would also show up. "1." and "1.0" must fail even
  // though their value is whole.
  for (const char* text :
       {"", "-", ".", "1.", ".5", "1.0", "+5", " 5", "5 ", "--5", "1e3", "2147483648",
        "-2147483649", "99999999999", "99999999999999999999999", "0x10", "1-"}) {
    // Callers can keep a default in out, since a failed parse must leave it alone. "5 " and "1-"
    // would expose a parser that stores the digits read before it meets the bad character.
    int32_t out = 42;
    EXPECT_FALSE(tryParseInt(text, out)) << text;
    EXPECT_EQ(out, 42) << "untouched on failure";
    // The catch block is needed to compare the message, which quotes the input unchanged, even
    // when it is empty. ADD_FAILURE does not end the test, so the remaining texts are still tried.
    try {
      parseInt(text);
      ADD_FAILURE() << "no error for '" << text << "'";
    } catch (const ConvertError& e) {
      EXPECT_EQ(std::string(e.what()), "'" + std::string(text) + "' is not a valid integer value");
    }
  }
}

TEST(parseDouble, AcceptsDecimalAndExponentForms) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"0", 0.0},
      {"1.", 1.0},
      {".5", 0.5},
      {"-.5", -0.5},
      {"-12.25", -12.25},
      {"007.50", 7.5},
      {"0.1", 0.1},
      {"7.45", 7.45},
      {"95", 95.0},
      {"1.2E2", 120.0},
      {"1E3", 1000.0},
      {"1.235E4", 12350.0},
      {"1.23E03", 1230.0},
      {"5E-6", 5e-6},
      {"2.5e+1", 25.0},
      {"1.e2", 100.0},
      {"0.1000000000000000055511151231257827021181583404541015625", 0.1},
      {"1.7976931348623157e308", DBL_MAX},
      {"2.2250738585072014e-308", DBL_MIN},
      {"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
      {"1e-310", 1e-310},
      {"1e-400", 0.0},  // below the subnormal range: zero, not an error
      {"-1e-400", -0.0},
      {"0e999999999999", 0.0},
      {"0.000000000000000000000000000000000000000000000000000000000000001e-330", 0.0},
  };
  for (const auto& c : cases) {
    double out = 99;
    ASSERT_TRUE(tryParseDouble(c.text, out)) << c.text;
    EXPECT_EQ(out, c.value) << c.text;
    // Zero and negative zero compare equal, so the sign needs its own check: "-1e-400" underflows
    // to zero but must keep its minus.
    EXPECT_EQ(std::signbit(out), std::signbit(c.value)) << c.text;
    EXPECT_EQ(parseDouble(c.text), c.value) << c.text;
  }
}

TEST(parseDouble, RejectsNonNumbersAndOverflowWithTheMessage) {
  // Overflow is an error, unlike underflow, which gives zero. "1.7976931348623159e308" lies more
  // than half a step above DBL_MAX, so it would round to infinity, while the same text ending in 7
  // is accepted. The adjacent literals at the end join into one long integer that overflows
  // without an exponent.
  for (const char* text : {"",
                           "-",
                           ".",
                           "-.",
                           "1.2.3",
                           "+5",
                           " 5",
                           "5 ",
                           "1,5",
                           "1e",
                           "1e+",
                           "e5",
                           ".e5",
                           "1e5.5",
                           "1E3E3",
                           "inf",
                           "nan",
                           "0x1p3",
                           "--1",
                           "1-",
                           "1e400",
                           "-1e400",
                           "1.7976931348623159e308",
                           "1e99999999999999999999",
                           "100000000000000000000000000000000000000000000000000000000000000000"
                           "000000000000000000000000000000000000000000000000000000000000000000"
                           "000000000000000000000000000000000000000000000000000000000000000000"
                           "000000000000000000000000000000000000000000000000000000000000000000"
                           "000000000000000000000000000000000000000000000000000000000000000000"}) {
    double out = 42;
    EXPECT_FALSE(tryParseDouble(text, out)) << text;
    EXPECT_EQ(out, 42) << "untouched on failure";
    try {
      parseDouble(text);
      ADD_FAILURE() << "no error for '" << text << "'";
    } catch (const ConvertError& e) {
      EXPECT_EQ(std::string(e.what()),
                "'" + std::string(text) + "' is not a valid floating point value");
    }
  }
}

// One call fixed(p, d, v) and its expected text. p limits the significant digits and d the
// decimals, and the coarser limit decides where rounding happens: 1234.56 with p 4 and d 1 gives
// "1235.0", while 0.0456 with p 3 and d 2 gives "0.05".
struct FixedCase {
  int p, d;
  Ext v;
  const char* text;
};

// A value just below a decimal half that only extended precision can hold.
const Ext kBelow745 = Ext(7.45) - pug::ldexp(1.0_x, -52);

// Rounding must happen once, on the Ext value. Doubles near 7.45 are 2^-50 apart, so kBelow745,
// only 2^-52 under one of them, would snap back to it when narrowed and print "7.5" instead of
// "7.4". Rounding in two decimal steps would fail in the same way for 7.44999999999999.
TEST(Fixed, RoundsOnceFromTheExactValue) {
  const FixedCase cases[] = {
      {3, 1, 7.46, "7.5"},
      {3, 1, 7.45, "7.5"},  // the double is a little above 7.45
      {3, 1, 7.44999999999999, "7.4"},
      {3, 1, kBelow745, "7.4"},
      {3, 1, 0.25, "0.3"},  // exact half: away from zero
      {3, 1, 12.25, "12.3"},
      {3, 1, -12.25, "-12.3"},
      {4, 1, 1.25, "1.3"},
      {2, 0, 2.5, "3"},
      {2, 0, -0.5, "-1"},
      {3, 1, 0.35, "0.3"},  // the double is 0.34999...
      {2, 1, 0.15, "0.1"},  // 0.1499999...
      {4, 2, 1.005, "1.00"},
      {3, 1, 0.05, "0.1"},  // 0.05000...03
      {4, 2, 0.125, "0.13"},
      {4, 2, 0.125_x - pug::ldexp(1.0_x, -62), "0.12"},
      {3, 1, 5, "5.0"},
      {4, 2, 5, "5.00"},
      {3, 1, 100, "100.0"},
      {3, 1, 999, "999.0"},
      {3, 1, 999.4, "999.0"},
      {3, 1, 123.456, "123.0"},  // three significant digits, one decimal shown
      {4, 2, 123.456, "123.50"},
      {4, 1, 1234.56, "1235.0"},  // four significant digits win over one decimal
      {4, 1, 123.456, "123.5"},
      {4, 1, 1234.5, "1235.0"},
      {4, 2, 12.345, "12.35"},  // 12.345000...6
      {4, 2, 1.345, "1.34"},    // 1.34499...
      {4, 1, -7.46, "-7.5"},
  };
  for (const auto& c : cases) {
    // The failure label narrows v to double, so kBelow745 appears there as 7.45.
    EXPECT_EQ(fixed(c.p, c.d, c.v), c.text)
        << "fixed(" << c.p << "," << c.d << ") of " << static_cast<double>(c.v);
  }
}

// The sign is decided after rounding: -0.04 becomes "0.0" with no minus, while -0.05 rounds to a
// nonzero digit and keeps it.
TEST(Fixed, SmallValuesAndZeroHaveNoMinusSign) {
  const FixedCase cases[] = {
      {3, 2, 0.0456, "0.05"},
      {4, 2, 0.0456, "0.05"},
      {3, 1, 0.0456, "0.0"},
      {3, 1, -0.04, "0.0"},
      {3, 1, -0.0, "0.0"},
      {3, 1, 0, "0.0"},
      {3, 2, 0.001, "0.00"},
      {3, 2, -0.004999, "0.00"},
      {3, 1, -0.05, "-0.1"},
      {3, 1, 1e-300, "0.0"},
      {4, 1, std::numeric_limits<Ext>::denorm_min(), "0.0"},
      {2, 0, -0.4, "0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fixed(c.p, c.d, c.v), c.text)
        << "fixed(" << c.p << "," << c.d << ") of " << static_cast<double>(c.v);
  }
}

// The layout is also chosen after rounding. With p 3, 99.96 becomes 100 and still fits in three
// integer digits, but 999.96 becomes 1000 and switches to "1E3". The exponent form keeps p
// significant digits, drops trailing zeros and treats d as the minimum exponent width, so 120000
// with p 4 and d 2 gives "1.2E05".
TEST(Fixed, CarryAndExponentForm) {
  const FixedCase cases[] = {
      {3, 1, 99.96, "100.0"},  // carries into a third integer digit, still fits
      {3, 1, 99.94, "99.9"},
      {3, 1, 999.96, "1E3"},  // carries into a fourth digit
      {3, 1, 999.5, "1E3"},
      {3, 1, 1000, "1E3"},
      {3, 1, 1234, "1.23E3"},
      {3, 1, 1235, "1.24E3"},
      {3, 1, -12345, "-1.23E4"},
      {4, 1, 999.94, "999.9"},
      {4, 1, 9999.4, "9999.0"},
      {4, 1, 9999.5, "1E4"},
      {4, 1, 9999.96, "1E4"},
      {4, 1, 12345.6, "1.235E4"},
      {4, 1, 12350, "1.235E4"},
      {3, 2, 1234, "1.23E03"},  // exponent padded to d digits
      {3, 2, 1e100, "1E100"},
      {4, 2, 120000, "1.2E05"},
      {4, 1, 1e300, "1E300"},
      {4, 1, std::numeric_limits<Ext>::max(), "1.19E4932"},
      {4, 1, std::numeric_limits<Ext>::lowest(), "-1.19E4932"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fixed(c.p, c.d, c.v), c.text)
        << "fixed(" << c.p << "," << c.d << ") of " << static_cast<double>(c.v);
  }
}

TEST(Fixed, NonFiniteValuesDoNotCrash) {
  EXPECT_EQ(fixed(4, 1, std::numeric_limits<Ext>::infinity()), "INF");
  EXPECT_EQ(fixed(4, 1, -std::numeric_limits<Ext>::infinity()), "-INF");
  EXPECT_EQ(fixed(4, 1, std::numeric_limits<Ext>::quiet_NaN()), "NAN");
  EXPECT_EQ(general(std::numeric_limits<double>::quiet_NaN()), "NAN");
}

// expected fixed(p, 1) text for |v| < 10^(p-1): every double times 10 is exact in extended
// precision, so the half rule can be checked against roundl independently.
std::string oneDecimalOracle(double v) {
  // Working on the magnitude makes both signs round alike. For -12.25, a is 122.5 and whole is
  // 122, so n becomes 123 and the result is "-12.3".
  const Ext a = pug::fabs(Ext(v) * 10);
  const Ext whole = pug::floor(a);
  const auto n = static_cast<long long>(whole) + (a - whole >= 0.5_x);  // halves away from zero
  const Ext t = v < 0 ? -Ext(n) : Ext(n);
  // This must come before the sign is written: -0.04 gives n = 0, and t compares equal to zero
  // even when it is negative zero.
  if (t == 0) return "0.0";
  return std::string(t < 0 ? "-" : "") + std::to_string(n / 10) + "." + std::to_string(n % 10);
}

TEST(Fixed, MatchesAnExactOracleOnRandomDoubles) {
  std::mt19937_64 rng(12345);
  // Divided by 100 or 1000, these stay below 1000 in magnitude, which the oracle needs for p = 4.
  // Larger values would lose their decimal to the digit limit.
  std::uniform_int_distribution<int> whole(-99999, 99999);
  std::uniform_int_distribution<int> nudge(-3, 3);
  for (int i = 0; i < 20000; ++i) {
    // Values near ties: n/100 and n/1000 and their neighbours.
    double v = whole(rng) / (i % 2 ? 100.0 : 1000.0);
    // k counts down to zero from either side, moving v one representable double per pass. With k =
    // -2, v moves two doubles down; 1e9 only sets the direction.
    for (int k = nudge(rng); k != 0; k += k > 0 ? -1 : 1) {
      v = std::nextafter(v, k > 0 ? 1e9 : -1e9);
    }
    // Hexfloat prints the exact bits, since neighbouring doubles can look the same in short
    // decimal output.
    ASSERT_EQ(fixed(4, 1, v), oneDecimalOracle(v)) << std::hexfloat << v;
  }
}

// Trailing zeros are dropped, so 0.1 + 0.2 shows as "0.3". The exponent form starts when the
// rounded value needs more than fifteen integer digits, as 999999999999999.5 does, or when the
// magnitude is below 0.00001.
TEST(General, FifteenSignificantDigits) {
  const struct {
    Ext v;
    const char* text;
  } cases[] = {
      {95, "95"},
      {95.0, "95"},
      {87.3, "87.3"},
      {0.1 + 0.2, "0.3"},
      {-0.0, "0"},
      {0, "0"},
      {-2.5, "-2.5"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {0.1_x, "0.1"},
      {999999999999999, "999999999999999"},
      {999999999999999.5_x, "1E15"},
      {1e15, "1E15"},
      {123456789012345678.0, "1.23456789012346E17"},
      {0.00001, "0.00001"},
      {0.0000123, "0.0000123"},
      {0.000009999, "9.999E-6"},
      {0.000001, "1E-6"},
      {-5e-6, "-5E-6"},
      {pug::ldexp(1.0_x, -22), "2.38418579101563E-7"},  // ...5625 exactly: half away from zero
      {std::numeric_limits<Ext>::denorm_min(), "3.64519953188247E-4951"},
      {1e300, "1E300"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(general(c.v), c.text) << static_cast<double>(c.v);
  }
}

// True when v lies exactly halfway between two 15-digit decimals (printf then rounds to even).
bool isFifteenDigitTie(double v) {
  char digits[96];
  std::snprintf(digits, sizeof digits, "%.60e", std::fabs(v));
  // Skipping index 1 drops the decimal mark, leaving 61 digits in a row.
  const std::string mantissa = std::string(digits, 1) + std::string(digits + 2, 60);
  // Index 15 is the first digit beyond the fifteen kept. For 2^-22 the digits are 2384185791015625
  // followed by zeros, so index 15 holds the final 5 and the value is a tie.
  return mantissa[15] == '5' && mantissa.find_first_not_of('0', 16) == std::string::npos;
}

TEST(General, AgreesWithPrintfAwayFromTies) {
  std::mt19937_64 rng(777);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(-30, 30);
  int ties = 0;
  for (int i = 0; i < 5000; ++i) {
    const double v = mantissa(rng) * std::pow(10.0, exponent(rng)) * (i % 3 ? 1 : -1);
    char ref[64];
    std::snprintf(ref, sizeof ref, "%.15g", v);
    if (isFifteenDigitTie(v)) {
      ++ties;
      // The printf result cannot serve as a reference for a tie, so only the direction is checked:
      // the text must read back larger in magnitude than v.
      EXPECT_GT(std::fabs(parseDouble(general(v))), std::fabs(v))
          << "a tie goes away from zero: " << general(v) << " vs " << ref;
      continue;
    }
    // Values are compared instead of texts because the layouts differ: general writes "1E15" where
    // printf writes "1e+15".
    ASSERT_EQ(parseDouble(general(v)), std::stod(ref)) << general(v) << " vs " << ref;
  }
  // Without this the tie branch could go unused unnoticed. Between 2^49 and 10^15 doubles are 1/8
  // apart, so about one in eight ends in exactly .5, a tie at fifteen digits.
  EXPECT_GT(ties, 0) << "the sample should include exact ties";
}

TEST(roundFixed, IsTheValueTheTextShows) {
  const struct {
    int p, d;
    Ext v;
    double expected;
  } cases[] = {
      {4, 1, 12.345, 12.3}, {4, 1, 1234.56, 1235},  {3, 1, 7.46, 7.5},    {3, 1, 99.96, 100},
      {3, 1, 999.96, 1000}, {4, 1, 12345.6, 12350}, {3, 1, 0.25, 0.3},    {3, 1, -0.04, 0.0},
      {4, 1, -7.46, -7.5},  {3, 1, kBelow745, 7.4}, {4, 2, 0.0456, 0.05}, {3, 1, 0, 0},
  };
  for (const auto& c : cases) {
    const double r = roundFixed(c.p, c.d, c.v);
    EXPECT_EQ(r, c.expected) << static_cast<double>(c.v);
    // The comparison above accepts -0.0 for 0.0, so -0.04 needs this separate check.
    EXPECT_FALSE(std::signbit(r) && r == 0) << "negative zero from " << static_cast<double>(c.v);
  }
  // One decimal is kept here: with two, four significant digits would have given 95.05.
  EXPECT_EQ(roundFixed4(95.04999), 95.0);
  EXPECT_EQ(roundFixed3(95.25), 95.3);
}

TEST(roundFixed, RoundTripsThroughTheText) {
  std::mt19937_64 rng(4242);
  std::uniform_real_distribution<double> dist(-20000.0, 20000.0);
  const int formats[][2] = {{4, 1}, {3, 1}, {3, 2}, {4, 2}, {2, 1}};
  for (int i = 0; i < 4000; ++i) {
    // Every fourth value shrinks to at most 20, where decimals matter. The others reach 20000, so
    // the exponent form is parsed back as well.
    const Ext v = dist(rng) / (i % 4 == 0 ? 1000 : 1);
    for (const auto& f : formats) {
      const std::string text = fixed(f[0], f[1], v);
      const double shown = roundFixed(f[0], f[1], v);
      ASSERT_EQ(parseDouble(text), shown) << text;
      // Formatting must be stable: the double nearest to the shown decimal may lie slightly to
      // either side of it, yet must give the same text again.
      ASSERT_EQ(fixed(f[0], f[1], shown), text) << "showing the shown value changes it";
    }
  }
}

// Ties go to the even neighbour, so 112.5 gives 112 but 113.5 gives 114. The lower limit, -2^63,
// is still in range.
TEST(RoundAndTrunc, TiesToEvenAndTowardZero) {
  const struct {
    // The values 2^-65 below and 2^-64 above one half are the nearest Ext neighbours of 0.5.
    // Adding 0.5 and taking the floor would fail on the lower one, because the sum itself rounds
    // up to 1. At 2^62 an Ext can still hold a half, so ties exist there too.
    Ext v;
    long long round, trunc;
  } cases[] = {
      {112.5, 112, 112},
      {113.5, 114, 113},
      {-2.5, -2, -2},
      {40.5, 40, 40},
      {0.5, 0, 0},
      {1.5, 2, 1},
      {-0.5, 0, 0},
      {-1.5, -2, -1},
      {2.4, 2, 2},
      {-2.6, -3, -2},
      {2.9, 3, 2},
      {-2.9, -3, -2},
      {0.49999999999999994, 0, 0},
      {-0.49999999999999994, 0, 0},
      {0.5_x - pug::ldexp(1.0_x, -65), 0, 0},
      {0.5_x + pug::ldexp(1.0_x, -64), 1, 0},
      {pug::ldexp(1.0_x, 62) + 0.5_x, 4611686018427387904LL, 4611686018427387904LL},
      {pug::ldexp(1.0_x, 62) + 1.5_x, 4611686018427387906LL, 4611686018427387905LL},
      {-pug::ldexp(1.0_x, 63), INT64_MIN, INT64_MIN},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(roundHalfEven(c.v), c.round) << static_cast<double>(c.v);
    EXPECT_EQ(truncTowardZero(c.v), c.trunc) << static_cast<double>(c.v);
  }
}

// NaN, infinities and magnitudes beyond the 64-bit range must throw instead of returning some
// integer.
TEST(RoundAndTrunc, OutOfRangeIsAnInvalidOperation) {
  for (Ext v : {std::numeric_limits<Ext>::quiet_NaN(), std::numeric_limits<Ext>::infinity(), 1e19_x,
                -1e19_x, 1e300_x}) {
    EXPECT_THROW(roundHalfEven(v), FloatError) << static_cast<double>(v);
    EXPECT_THROW(truncTowardZero(v), FloatError) << static_cast<double>(v);
  }
}

TEST(toText, PlainDecimal) {
  EXPECT_EQ(toText(0), "0");
  EXPECT_EQ(toText(-5), "-5");
  // One more than INT32_MAX, so an argument narrowed to 32 bits would show.
  EXPECT_EQ(toText(2147483648LL), "2147483648");
}

// "." stays the separator in both directions under a locale whose separator is ",".
class CommaLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    // A null name only queries the locale. The returned string may be overwritten by later
    // setlocale calls, so it is copied before the loop.
    saved_ = std::setlocale(LC_ALL, nullptr);
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8",
                             "nl_NL.UTF-8", "ru_RU.UTF-8", "es_ES.UTF-8", "it_IT.UTF-8"}) {
      // Locale names differ between systems, and a successful switch does not prove the separator
      // is a comma, so both are checked.
      if (std::setlocale(LC_ALL, name) && std::string(std::localeconv()->decimal_point) == ",") {
        return;
      }
    }
    // A candidate may have been installed and then turned down for its separator, so the locale is
    // restored before the test fails or skips.
    std::setlocale(LC_ALL, saved_.c_str());
    // The set-up installs de_DE.UTF-8; in CI its absence is a fault of the set-up.
    if (std::getenv("CI")) FAIL() << "no locale with a decimal comma is installed";
    GTEST_SKIP() << "no locale with a decimal comma is installed";
  }
  // The locale belongs to the whole process, so leaving it changed would affect the tests that run
  // later.
  void TearDown() override { std::setlocale(LC_ALL, saved_.c_str()); }
  std::string saved_;
};

TEST_F(CommaLocale, PointIsTheSeparatorBothWays) {
  char check[16];
  std::snprintf(check, sizeof check, "%.1f", 1.5);
  // If printf still wrote a point, the checks below would pass without proving anything, so the
  // test stops here.
  ASSERT_STREQ(check, "1,5") << "the locale is not in effect";
  EXPECT_EQ(fixed(3, 1, 7.46), "7.5");
  EXPECT_EQ(fixed(4, 1, 12345.6), "1.235E4");
  EXPECT_EQ(general(87.3), "87.3");
  EXPECT_EQ(general(5e-6), "5E-6");
  EXPECT_EQ(parseDouble("1.5"), 1.5);
  EXPECT_EQ(parseDouble("1.235E4"), 12350);
  EXPECT_EQ(roundFixed(3, 1, 7.46), 7.5);
  double out = 0;
  // The comma is refused even while it is the locale's own separator, which a parser built
  // directly on strtod would accept.
  EXPECT_FALSE(tryParseDouble("1,5", out));
}

}  // namespace
