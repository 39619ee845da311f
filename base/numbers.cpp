#include "base/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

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

// Matches "-"? digits-with-at-most-one-"." ([eE] [+-]? digits)?, at least one mantissa digit.
// `magnitude` gets E with the value in [10^(E-1), 10^E), saturated; it is left alone for zero.
bool matchFloatText(std::string_view s, long long& magnitude) {
  std::size_t i = 0;
  if (i < s.size() && s[i] == '-') ++i;
  long long intDigits = 0, fracDigits = 0;
  long long firstInt = -1, firstFrac = -1;  // index of the first non-zero digit
  bool point = false;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (isDigit(c)) {
      if (point) {
        if (c != '0' && firstInt < 0 && firstFrac < 0) firstFrac = fracDigits;
        ++fracDigits;
      } else {
        if (c != '0' && firstInt < 0) firstInt = intDigits;
        ++intDigits;
      }
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (intDigits + fracDigits == 0) return false;
  long long exponent = 0;
  if (i < s.size()) {
    if (s[i] != 'e' && s[i] != 'E') return false;
    ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (i == s.size()) return false;
    constexpr long long kCap = 1'000'000'000;  // far beyond any double exponent
    for (; i < s.size(); ++i) {
      if (!isDigit(s[i])) return false;
      if (exponent < kCap) exponent = exponent * 10 + (s[i] - '0');
    }
    if (negative) exponent = -exponent;
  }
  if (firstInt >= 0) {
    magnitude = intDigits - firstInt + exponent;
  } else if (firstFrac >= 0) {
    magnitude = -firstFrac + exponent;
  }
  return true;
}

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
  long long magnitude = 0;
  if (!matchFloatText(text, magnitude)) return false;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  double v = 0;
  const auto [ptr, ec] = std::from_chars(first, last, v, std::chars_format::general);
  if (ptr != last) return false;
  if (ec == std::errc::result_out_of_range) {
    // from_chars reports underflow to zero like overflow; only overflow is an error.
    if (magnitude > 0) return false;
    v = text[0] == '-' ? -0.0 : 0.0;
  } else if (ec != std::errc()) {
    return false;
  }
  out = v;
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
  if (rest > 0.5_x || (rest == 0.5_x && pug::fmod(lower, 2.0_x) != 0)) r = lower + 1;
  if (pug::signbit(v)) r = -r;
  if (!fitsLongLong(r)) throw FloatError::invalidOperation();
  return static_cast<long long>(r);
}

long long truncTowardZero(Ext v) {
  const Ext t = pug::trunc(v);
  if (!fitsLongLong(t)) throw FloatError::invalidOperation();
  return static_cast<long long>(t);
}
