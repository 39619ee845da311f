#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "base/errors.h"
#include "base/extended.h"

enum class NumberText { Number, Empty, LoneSign, Invalid };

// Judges a field's text without converting it.
NumberText classifyNumberText(std::string_view text);

// Whole-number conversion: optional "-", decimal digits, within the signed 32-bit range.
// Anything else throws ConvertError("'<text>' is not a valid integer value").
int32_t parseInt(const std::string& text);
// Floating conversion: decimal text with "." (and the exponent form that fixed writes,
// "1.2E2"), nearest double; beyond the double range or anything else throws
// ConvertError("'<text>' is not a valid floating point value").
double parseDouble(const std::string& text);
// Non-throwing variants.
bool tryParseInt(const std::string& text, int32_t& out);
bool tryParseDouble(const std::string& text, double& out);

std::string toText(long long v);

// fixed(p, d): rounded once from the exact binary value to p significant digits or d
// decimals, whichever keeps fewer, halves away from zero, shown with exactly d decimals;
// the exponent form when the integer part needs more than p digits.
std::string fixed(int p, int d, Ext v);
inline std::string fixed(int p, int d, double v) { return fixed(p, d, Ext(v)); }
// general: at most 15 significant digits, trailing zeros and a bare point removed.
std::string general(Ext v);
inline std::string general(double v) { return general(Ext(v)); }

// The double that a value shows as under fixed(p, d) (roundFixed4 = fixed(4, 1), roundFixed3 =
// fixed(3, 1)).
double roundFixed(int p, int d, Ext v);
inline double roundFixed4(Ext v) { return roundFixed(4, 1, v); }
inline double roundFixed3(Ext v) { return roundFixed(3, 1, v); }

// roundHalfEven: nearest integer, ties to even. truncTowardZero: toward zero.
long long roundHalfEven(Ext v);
long long truncTowardZero(Ext v);
