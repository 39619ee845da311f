#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "model/errors.h"
#include "model/records.h"

// Every formula is evaluated in extended precision and rounded to double when stored.
using Ext = long double;

// Judges a field's text without converting it.
TNumberText ClassifyNumberText(std::string_view text);

// Whole-number conversion: optional "-", decimal digits, within the signed 32-bit range.
// Anything else throws ConvertError("'<text>' is not a valid integer value").
int32_t StrToInt(const std::string& text);
// Floating conversion: decimal text with "." (and the exponent form that fixed writes,
// "1.2E2"), nearest double; beyond the double range or anything else throws
// ConvertError("'<text>' is not a valid floating point value").
double StrToFloat(const std::string& text);
// Non-throwing variants.
bool TryStrToInt(const std::string& text, int32_t& out);
bool TryStrToFloat(const std::string& text, double& out);

std::string IntToStr(long long v);

// fixed(p, d): rounded once from the exact binary value to p significant digits or d
// decimals, whichever keeps fewer, halves away from zero, shown with exactly d decimals;
// the exponent form when the integer part needs more than p digits.
std::string fixed(int p, int d, long double v);
inline std::string fixed(int p, int d, double v) {
  return fixed(p, d, static_cast<long double>(v));
}
// general: at most 15 significant digits, trailing zeros and a bare point removed.
std::string general(long double v);
inline std::string general(double v) { return general(static_cast<long double>(v)); }

// The double that a value shows as under fixed(p, d) (R4 = fixed(4, 1), R3 = fixed(3, 1)).
double RoundFixed(int p, int d, long double v);
inline double R4(long double v) { return RoundFixed(4, 1, v); }
inline double R3(long double v) { return RoundFixed(3, 1, v); }

// Round: nearest integer, ties to even. Trunc: toward zero.
long long Round(long double v);
long long Trunc(long double v);
