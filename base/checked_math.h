#pragma once
#include <cmath>

#include "base/errors.h"
#include "base/numbers.h"

// Arithmetic that reports a division by zero, an invalid operation or an overflow as the
// program's FloatError instead of carrying an infinity or a NaN into a shown result.

// 0 / 0 is an invalid operation; any other division by zero is a division by zero.
inline Ext checkedDiv(Ext a, Ext b) {
  if (b == 0) throw a == 0 ? FloatError::invalidOperation() : FloatError::divisionByZero();
  return a / b;
}

// The root of a negative number (or of no number) is an invalid operation.
inline Ext checkedSqrt(Ext v) {
  if (!(v >= 0)) throw FloatError::invalidOperation();
  return pug::sqrt(v);
}

// Stores a formula's value in a named double; a value beyond the double range overflows.
inline double storeChecked(Ext v) {
  const double d = static_cast<double>(v);
  if (std::isinf(d) && !pug::isinf(v)) throw FloatError("Floating point overflow");
  return d;
}
