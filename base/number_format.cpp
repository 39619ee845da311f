#include <algorithm>
#include <cmath>
#include <string>

#include "base/decimal_to_double.h"
#include "base/numbers.h"

namespace {

// A finite value as sign, decimal digits without trailing zeros and exponent:
// |value| = 0.<digits> x 10^exp. Zero has no digits.
struct Decimal {
  bool negative = false;
  std::string digits;
  int exp = 0;
};

// Rounds |v| once, from its exact value, keeping the digits before position keep(exp)
// (counted from the first significant digit; halves away from zero).
template <typename Keep>
Decimal roundDecimal(Ext v, Keep keep) {
  Decimal r;
  r.negative = pug::signbit(v);
  if (v == 0) return r;
  int exp = 0;
  const std::string digits = pug::exactDecimalDigits(v, exp);
  const int n = keep(exp);
  if (n < 0) return r;
  std::string kept = digits.substr(0, static_cast<std::size_t>(n));
  if (static_cast<std::size_t>(n) < digits.size() && digits[static_cast<std::size_t>(n)] >= '5') {
    int i = n - 1;
    for (; i >= 0 && kept[static_cast<std::size_t>(i)] == '9'; --i) {
      kept[static_cast<std::size_t>(i)] = '0';
    }
    if (i >= 0) {
      ++kept[static_cast<std::size_t>(i)];
    } else {
      kept.insert(kept.begin(), '1');
      ++exp;
    }
  }
  while (!kept.empty() && kept.back() == '0') kept.pop_back();
  if (kept.empty()) return r;
  r.digits = std::move(kept);
  r.exp = exp;
  return r;
}

char digitAt(const Decimal& x, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < x.digits.size()
             ? x.digits[static_cast<std::size_t>(i)]
             : '0';
}

// "1.235E4", "1.23E03", "1E-6": the digits as a mantissa, exponent padded to `width`.
std::string exponentText(const Decimal& x, int width) {
  std::string s = x.negative ? "-" : "";
  s += x.digits[0];
  if (x.digits.size() > 1) s += "." + x.digits.substr(1);
  s += 'E';
  const int e = x.exp - 1;
  if (e < 0) s += '-';
  const std::string magnitude = std::to_string(std::abs(e));
  if (static_cast<int>(magnitude.size()) < width) {
    s.append(static_cast<std::size_t>(width) - magnitude.size(), '0');
  }
  return s + magnitude;
}

// Integer part, then `decimals` fraction digits (all the remaining digits when negative).
std::string plainText(const Decimal& x, int decimals) {
  std::string s = x.negative && !x.digits.empty() ? "-" : "";
  if (x.exp <= 0) {
    s += '0';
  } else {
    for (int i = 0; i < x.exp; ++i) s += digitAt(x, i);
  }
  if (decimals < 0) decimals = std::max(0, static_cast<int>(x.digits.size()) - x.exp);
  if (decimals > 0) {
    s += '.';
    for (int i = 0; i < decimals; ++i) s += digitAt(x, x.exp + i);
  }
  return s;
}

std::string nonFiniteText(Ext v) {
  if (pug::isnan(v)) return "NAN";
  return v < 0 ? "-INF" : "INF";
}

Decimal roundFixedDecimal(int p, int d, Ext v) {
  return roundDecimal(v, [p, d](int exp) { return std::min(exp + d, p); });
}

}  // namespace

std::string fixed(int p, int d, Ext v) {
  if (!pug::isfinite(v)) return nonFiniteText(v);
  p = std::max(p, 1);
  d = std::max(d, 0);
  const Decimal x = roundFixedDecimal(p, d, v);
  if (!x.digits.empty() && x.exp > p) return exponentText(x, d);
  return plainText(x, d);
}

std::string general(Ext v) {
  if (!pug::isfinite(v)) return nonFiniteText(v);
  constexpr int kDigits = 15;
  const Decimal x = roundDecimal(v, [](int) { return kDigits; });
  if (x.digits.empty()) return "0";
  // Exponent form above 15 integer digits and below 0.00001.
  if (x.exp > kDigits || x.exp < -4) return exponentText(x, 0);
  return plainText(x, -1);
}

double roundFixed(int p, int d, Ext v) {
  if (!pug::isfinite(v)) return static_cast<double>(v);
  const Decimal x = roundFixedDecimal(std::max(p, 1), std::max(d, 0), v);
  if (x.digits.empty()) return 0.0;
  const std::string text =
      x.digits + "e" + std::to_string(x.exp - static_cast<int>(x.digits.size()));
  double r = 0;
  pug::decimalToDouble(text, r);  // beyond the double range: infinity
  return x.negative ? -r : r;
}
