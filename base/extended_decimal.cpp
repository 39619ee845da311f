#include "base/extended_decimal.h"

#include <bit>

namespace pug {

std::string exactDecimalDigits(uint64_t significand, int exponent2, int& exponent10) {
  exponent10 = 0;
  if (significand == 0) return {};
  const int zeros = std::countr_zero(significand);
  significand >>= zeros;
  exponent2 += zeros;
  // m x 2^-k = m x 5^k x 10^-k: the digits of an integer either way.
  BigUint n(significand);
  int scale10 = 0;
  if (exponent2 >= 0) {
    n.shiftLeft(exponent2);
  } else {
    n.mulPow5(-exponent2);
    scale10 = exponent2;
  }
  std::string digits = n.takeDecimal();
  exponent10 = static_cast<int>(digits.size()) + scale10;
  digits.erase(digits.find_last_not_of('0') + 1);
  return digits;
}

}  // namespace pug
