#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// The Round Scouter's arithmetic: an opponent's tactics and stats worked back from one round
// of a fight report. The window only gathers texts and applies the writes.

// The style list of the Round Scouter, in list order.
enum class ScoutStyle : int { Other, Counter, Clinch, Outside };
extern const std::array<const char*, 4> kScoutStyleNames;

// The range classes of the window's checked fields.
enum class ScoutRange {
  Height,       // -2 .. 25
  NonNegative,  // power punches and jabs
  Positive,     // landed, thrown, AGG, POW, DEF, AGL
};
// The text that replaces a whole number out of its range, or nothing when v is in range.
std::optional<std::string> scoutRangeCorrection(ScoutRange range, int32_t v);

// The rating sum that Get Stats writes: both ratings as whole numbers, added. Throws
// ConvertError for a rating that is no whole number (the first one first).
std::string ratingSumText(const std::string& rating1, const std::string& rating2);

// One fighter's inputs as the window holds them: list indices (-1 = none) and field texts.
struct RoundScoutSide {
  ScoutStyle style = ScoutStyle::Other;
  int endurance = 0;
  int target = 0;
  std::string landed = "28", thrown = "54", power = "8", jabs = "12";
  std::string def = "8", hgt = "5", agl = "12";
};

struct RoundScoutInput {
  RoundScoutSide a, b;
  std::string sum = "0";
  std::string enddam = "6.4", stundam = "5.5", chn = "12";  // the damage Fighter A took
};

// The fields the calculation writes.
enum class RoundScoutField {
  AggressionA,
  PowerA,
  AggressionB,
  PowerB,
  SpeedA,
  SpeedB,
  StrengthB,
  StrengthPlus3KpB,
  KnockoutPowerB
};
using RoundScoutSink = std::function<void(RoundScoutField, const std::string&)>;

// Runs the calculation, handing each result text to `write` as soon as it is known, in the
// window's order. It stops without writing more where a fight report is implausible (thrown
// below landed, AGG + POW above 19). A text that is no number throws ConvertError and an
// arithmetic failure throws FloatError; the texts written before stay written.
void scoutRound(const RoundScoutInput& in, const RoundScoutSink& write);
