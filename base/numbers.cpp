/*
 * Converts typed text to integers and doubles, and extended values to whole numbers. The try
 * functions return false on bad text and leave the output untouched; the parse functions wrap them
 * and throw ConvertError instead. The rounding functions throw FloatError when the result does not
 * fit long long.
 */
#include "base/numbers.h"

#include <cmath>
#include <limits>
#include <string_view>

#include "base/decimal_to_double.h"

// Checks characters only, not structure: "1.2.3" and "-." count as Number here and are rejected
// later by tryParseDouble.
NumberText classifyNumberText(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '-') {
      if (i != 0) return NumberText::Invalid;
    } else if (c != '.' && (c < '0' || c > '9')) {
      return NumberText::Invalid;
    }
  }
  if (text.empty()) return NumberText::Empty;
  if (text.size() == 1 && (text[0] == '-' || text[0] == '.')) return NumberText::LoneSign;
  return NumberText::Number;
}

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool tryParseInt(const std::string& text, int32_t& out) {
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) ++i;
  if (i == text.size()) return false;
  long long v = 0;
  for (; i < text.size(); ++i) {
    if (!isDigit(text[i])) return false;
    v = v * 10 + (text[i] - '0');
    // Testing after each digit keeps v from overflowing on long input. The limit is one above the
    // int32_t maximum so that "-2147483648" gets through; the check after negation rejects the
    // positive case.
    if (v > 2147483648LL) return false;
  }
  if (negative) v = -v;
  if (v > std::numeric_limits<int32_t>::max()) return false;
  out = static_cast<int32_t>(v);
  return true;
}

int32_t parseInt(const std::string& text) {
  int32_t v = 0;
  if (!tryParseInt(text, v)) throw ConvertError("'" + text + "' is not a valid integer value");
  return v;
}

bool tryParseDouble(const std::string& text, double& out) {
  const bool negative = !text.empty() && text[0] == '-';
  double v = 0;
  // decimalToDouble takes unsigned text, so the sign is cut off here and a second one fails.
  if (!pug::decimalToDouble(std::string_view(text).substr(negative ? 1 : 0), v)) return false;
  // Beyond the double range is no number; below it, a subnormal or zero is.
  if (std::isinf(v)) return false;
  out = negative ? -v : v;
  return true;
}

double parseDouble(const std::string& text) {
  double v = 0;
  if (!tryParseDouble(text, v)) {
    throw ConvertError("'" + text + "' is not a valid floating point value");
  }
  return v;
}

std::string toText(long long v) { return std::to_string(v); }

namespace {

// Integers outside long long (and NaN) have no result; the caller reports them.
bool fitsLongLong(Ext v) { return v >= -9223372036854775808.0_x && v < 9223372036854775808.0_x; }

}  // namespace

long long roundHalfEven(Ext v) {
  // On the magnitude, a - floor(a) is exact, so the tie test sees the true fraction.
  const Ext a = pug::fabs(v);
  const Ext lower = pug::floor(a);
  const Ext rest = a - lower;
  Ext r = lower;
  // Ties go to the even neighbour: 2.5 stays 2, 3.5 becomes 4.
  if (rest > 0.5_x || (rest == 0.5_x && pug::fmod(lower, 2.0_x) != 0)) r = lower + 1;
  if (pug::signbit(v)) r = -r;
  // Tested after the sign is restored, since -2^63 fits and +2^63 does not.
  if (!fitsLongLong(r)) throw FloatError::invalidOperation();
  return static_cast<long long>(r);
}

long long truncTowardZero(Ext v) {
  const Ext t = pug::trunc(v);
  // NaN and infinities survive trunc and fail here, before the cast.
  if (!fitsLongLong(t)) throw FloatError::invalidOperation();
  return static_cast<long long>(t);
}
