/*
 * Runs scoutRound on changed default inputs and records each field it hands to a callback,
 * together with the message of an exception that ends it. Results are handed over while the
 * calculation proceeds, so a run that stops early or throws leaves its earlier fields written, and
 * the expectations spell out exactly which. Smaller tests then cover the correction of typed
 * ranges, the sum of two ratings and the lookup tables.
 */
#include "engine/scout/round_scout.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "base/errors.h"
#include "engine/scout/scout_tables.h"

namespace {

using F = RoundScoutField;
using Writes = std::map<RoundScoutField, std::string>;

// The map is sorted by field and so loses the sequence of the writes; the separate vector keeps
// it.
struct ScoutRun {
  Writes writes;
  std::vector<RoundScoutField> order;
  std::string error;  // the message of the exception that ended the run, if any
};

// Turns the two expected exception types into data, so that what was written before the throw can
// still be compared. An exception of another type is not caught and fails the test.
ScoutRun scout(const RoundScoutInput& in) {
  ScoutRun run;
  try {
    scoutRound(in, [&](RoundScoutField f, const std::string& text) {
      // Checked before storing, because a second write would replace the first in the map and go
      // unnoticed.
      EXPECT_EQ(run.writes.count(f), 0u) << "field written twice";
      run.writes[f] = text;
      run.order.push_back(f);
    });
  } catch (const ConvertError& e) {
    run.error = e.what();
  } catch (const FloatError& e) {
    run.error = e.what();
  }
  return run;
}

// What an untouched RoundScoutInput gives. Both strength figures for B are 12.4, so their
// difference, and with it the knockout power, is 0.0.
const Writes kDefaultResults = {{F::AggressionA, "6"},     {F::PowerA, "6"},
                                {F::AggressionB, "6"},     {F::PowerB, "6"},
                                {F::SpeedA, "11.4"},       {F::SpeedB, "11.4"},
                                {F::StrengthB, "12.4"},    {F::StrengthPlus3KpB, "12.4"},
                                {F::KnockoutPowerB, "0.0"}};

// Works on a copy and can replace or add fields but not remove any. Cases that stop early
// therefore list their writes in full instead of starting from the defaults.
Writes defaultsWith(const Writes& changes) {
  Writes w = kDefaultResults;
  for (const auto& [f, t] : changes) w[f] = t;
  return w;
}

// An empty expected map means that nothing may be written, and an empty error that the run must
// end without an exception. A run can stop early with no error at all, so both are needed to tell
// the endings apart.
struct Case {
  const char* name;
  std::function<void(RoundScoutInput&)> change;
  Writes expected;  // every field written, nothing else
  std::string error;
};

class RoundScoutCases : public testing::TestWithParam<Case> {};

// Comparing whole maps fails on an extra field as well as on a missing or different one, which is
// how the early stops are checked.
TEST_P(RoundScoutCases, WritesExactlyTheExpectedResults) {
  const Case& c = GetParam();
  RoundScoutInput in;
  c.change(in);
  const ScoutRun run = scout(in);
  EXPECT_EQ(run.writes, c.expected);
  EXPECT_EQ(run.error, c.error);
}

// Sets the three counts together because the cases depend on how they relate, such as thrown below
// landed or power above landed. They are passed as text, the form in which the input holds them.
void setPunches(RoundScoutSide& s, const char* landed, const char* thrown, const char* power) {
  s.landed = landed;
  s.thrown = thrown;
  s.power = power;
}

// Rows that change a setting of one side show how far it reaches: a clinch by A moves A's
// aggression alone, while one by B also moves B's strength figures. Where knockout power is
// written it matches a third of the gap between those figures, as in HeadTargetB: (9.2 - 13.7) / 3
// = -1.5. The case name becomes part of the test name, so it must be unique and usable as an
// identifier.
INSTANTIATE_TEST_SUITE_P(
    report, RoundScoutCases,
    testing::Values(
        Case{"Defaults", [](RoundScoutInput&) {}, kDefaultResults, ""},
        // No power punches: POW from the jab term, SPD from the jab-heavy branch.
        Case{"NoPowerPunchesA", [](RoundScoutInput& in) { in.a.power = "0"; },
             defaultsWith({{F::PowerA, "1"}, {F::SpeedA, "8.9"}}), ""},
        // 7.5 rounds to the even 8; SPD uses AGG x 0.8 only in the jab-heavy branch.
        Case{"CounterA", [](RoundScoutInput& in) { in.a.style = ScoutStyle::Counter; },
             defaultsWith({{F::AggressionA, "8"}}), ""},
        Case{"ClinchA", [](RoundScoutInput& in) { in.a.style = ScoutStyle::Clinch; },
             defaultsWith({{F::AggressionA, "7"}}), ""},
        Case{"OutsideA", [](RoundScoutInput& in) { in.a.style = ScoutStyle::Outside; },
             defaultsWith({{F::PowerA, "7"}, {F::SpeedA, "12.2"}}), ""},
        // B's clinch lowers the AGG that B's damage is divided by.
        Case{"ClinchB", [](RoundScoutInput& in) { in.b.style = ScoutStyle::Clinch; },
             defaultsWith(
                 {{F::AggressionB, "7"}, {F::StrengthB, "12.6"}, {F::StrengthPlus3KpB, "12.6"}}),
             ""},
        Case{"HitRatioAboveOne",
             [](RoundScoutInput& in) {
               // The chained assignment changes both sides, so both speeds move away from 11.4:
               // B's to 33.9, and A's to ">119.0", which gives a bound instead of a figure.
               in.a.def = in.b.def = "15";
               in.a.target = 1;
             },
             defaultsWith({{F::SpeedA, ">119.0"},
                           {F::SpeedB, "33.9"},
                           {F::StrengthB, "13.5"},
                           {F::StrengthPlus3KpB, "13.5"}}),
             ""},
        // B's target scales both B's hit ratio (SPD 14.5) and the damage factors.
        Case{"HeadTargetB", [](RoundScoutInput& in) { in.b.target = 1; },
             defaultsWith({{F::SpeedB, "14.5"},
                           {F::StrengthB, "13.7"},
                           {F::StrengthPlus3KpB, "9.2"},
                           {F::KnockoutPowerB, "-1.5"}}),
             ""},
        Case{"HeightAdvantageA", [](RoundScoutInput& in) { in.a.hgt = "9"; },
             defaultsWith({{F::SpeedA, "9.4"},
                           {F::SpeedB, "11.8"},
                           {F::StrengthB, "14.2"},
                           {F::StrengthPlus3KpB, "13.9"},
                           {F::KnockoutPowerB, "-0.1"}}),
             ""},
        Case{"RatingSum", [](RoundScoutInput& in) { in.sum = "22"; },
             defaultsWith({{F::SpeedA, "16.3"},
                           {F::SpeedB, "16.3"},
                           {F::StrengthB, "10.4"},
                           {F::StrengthPlus3KpB, "10.4"}}),
             ""},
        Case{"Endurance",
             [](RoundScoutInput& in) {
               // Endurance is a position in a list and not a percentage; position 0 means 100 and
               // position 1 means 92, as the table test at the end checks. B has the lower
               // percentage here and the larger rise in speed, from 11.4 to 21.5 against 12.0 for
               // A.
               in.a.endurance = 2;  // 80
               in.b.endurance = 5;  // 50
             },
             defaultsWith({{F::SpeedA, "12.0"},
                           {F::SpeedB, "21.5"},
                           {F::StrengthB, "14.4"},
                           {F::StrengthPlus3KpB, "11.9"},
                           {F::KnockoutPowerB, "-0.8"}}),
             ""},
        Case{"ThrownBelowLandedB",
             [](RoundScoutInput& in) { setPunches(in.b, "30", "28", "8"); },
             {},
             ""},
        Case{"ThrownBelowLandedA",
             [](RoundScoutInput& in) { setPunches(in.a, "30", "28", "8"); },
             {},
             ""},
        Case{"NothingThrown", [](RoundScoutInput& in) { setPunches(in.a, "0", "0", "0"); }, {}, ""},
        // More power punches than landed: POW shows ERR and the calculation goes on.
        Case{"PowerAboveLanded", [](RoundScoutInput& in) { setPunches(in.a, "3", "9", "4"); },
             defaultsWith({{F::AggressionA, "1"}, {F::PowerA, "ERR"}, {F::SpeedA, "8.9"}}), ""},
        // POW capped by 3 x AGG.
        Case{"PowerCapped", [](RoundScoutInput& in) { setPunches(in.b, "20", "27", "20"); },
             defaultsWith({{F::AggressionB, "3"},
                           {F::PowerB, ">9"},
                           {F::SpeedB, "23.3"},
                           {F::StrengthB, "8.2"},
                           {F::StrengthPlus3KpB, "8.2"}}),
             ""},
        // AGG + POW above 19 stops after A's estimates.
        Case{"TooAggressiveA",
             [](RoundScoutInput& in) { setPunches(in.a, "20", "60", "18"); },
             {{F::AggressionA, "7"}, {F::PowerA, "18"}},
             ""},
        // Fewer than three power punches per POW point: SPD cannot be estimated.
        Case{"SpeedErr", [](RoundScoutInput& in) { setPunches(in.a, "8", "8", "4"); },
             defaultsWith({{F::AggressionA, "1"}, {F::PowerA, "1"}, {F::SpeedA, "ERR"}}), ""},
        // An AGG estimate of 0 is written and then divided by.
        Case{"AggZero",
             [](RoundScoutInput& in) { setPunches(in.a, "4", "4", "1"); },
             {{F::AggressionA, "0"}, {F::PowerA, "1"}, {F::AggressionB, "6"}, {F::PowerB, "6"}},
             "Floating point division by zero"},
        // A clinch against a busier opponent leaves a negative AGG under the root.
        Case{"ClinchPowZero",
             [](RoundScoutInput& in) {
               // Thrown equals landed, so the silent stop for thrown below landed does not apply
               // and the run gets as far as writing aggression and power for both sides before it
               // fails.
               setPunches(in.a, "1", "1", "1");
               in.a.style = ScoutStyle::Clinch;
             },
             {{F::AggressionA, "1"}, {F::PowerA, "0"}, {F::AggressionB, "6"}, {F::PowerB, "6"}},
             "Invalid floating point operation"},
        Case{"NegativeAgility",
             [](RoundScoutInput& in) { in.b.agl = "-20"; },
             {{F::AggressionA, "6"}, {F::PowerA, "6"}, {F::AggressionB, "6"}, {F::PowerB, "6"}},
             "Invalid floating point operation"},
        // Fields the gate may not have checked fail when read, after the earlier writes.
        Case{"DefNoWholeNumber",
             [](RoundScoutInput& in) { in.b.def = "1."; },
             {{F::AggressionA, "6"}, {F::PowerA, "6"}, {F::AggressionB, "6"}, {F::PowerB, "6"}},
             "'1.' is not a valid integer value"},
        Case{"RatingSumEmpty",
             [](RoundScoutInput& in) { in.sum = ""; },
             {{F::AggressionA, "6"}, {F::PowerA, "6"}, {F::AggressionB, "6"}, {F::PowerB, "6"}},
             "'' is not a valid integer value"},
        Case{"StunDamageNoNumber",
             [](RoundScoutInput& in) { in.stundam = "5.5."; },
             {{F::AggressionA, "6"},
              {F::PowerA, "6"},
              {F::AggressionB, "6"},
              {F::PowerB, "6"},
              {F::SpeedA, "11.4"},
              {F::SpeedB, "11.4"}},
             "'5.5.' is not a valid floating point value"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The sequence is part of the contract, since it decides what remains after a failure. An error in
// the speed step leaves the first four fields, and one on reading the stun damage leaves six.
TEST(RoundScout, WritesInTheWindowsOrder) {
  const ScoutRun run = scout(RoundScoutInput{});
  const std::vector<RoundScoutField> expected = {
      F::AggressionA, F::PowerA,    F::AggressionB,      F::PowerB,        F::SpeedA,
      F::SpeedB,      F::StrengthB, F::StrengthPlus3KpB, F::KnockoutPowerB};
  EXPECT_EQ(run.order, expected);
}

// An empty optional means that the typed value may stay, and a text is what replaces it. Heights
// are held to -2 through 25, so -3 becomes "-2" and 30 becomes "25", while the limits themselves
// are left alone. The other two ranges have just a lower limit, 0 or 1.
TEST(RoundScout, RangeCorrections) {
  struct Row {
    ScoutRange range;
    int32_t v;
    std::optional<std::string> text;
  };
  const Row rows[] = {
      {ScoutRange::Height, -3, "-2"},
      {ScoutRange::Height, -2, std::nullopt},
      {ScoutRange::Height, 0, std::nullopt},
      {ScoutRange::Height, 25, std::nullopt},
      {ScoutRange::Height, 30, "25"},
      {ScoutRange::NonNegative, -3, "0"},
      {ScoutRange::NonNegative, 0, std::nullopt},
      {ScoutRange::Positive, 0, "1"},
      {ScoutRange::Positive, -7, "1"},
      {ScoutRange::Positive, 1, std::nullopt},
  };
  for (const Row& r : rows) {
    // The cast is there for the failure message, as a scoped enum has no stream output of its own.
    EXPECT_EQ(scoutRangeCorrection(r.range, r.v), r.text)
        << static_cast<int>(r.range) << " " << r.v;
  }
}

TEST(RoundScout, RatingSum) {
  EXPECT_EQ(ratingSumText("10", "12"), "22");
  EXPECT_EQ(ratingSumText("-5", "3"), "-2");
  // The sum is one more than a signed 32-bit integer can hold, so the addition has to be done in a
  // wider type even though each rating fits.
  EXPECT_EQ(ratingSumText("2147483647", "1"), "2147483648");
  // Written out by hand because the message matters, not just the type. EXPECT_STREQ compares the
  // characters; EXPECT_EQ on two C strings would compare their addresses.
  try {
    ratingSumText("12", "1.");
    FAIL() << "no error";
  } catch (const ConvertError& e) {
    EXPECT_STREQ(e.what(), "'1.' is not a valid integer value");
  }
}

// Positions before the start and past the end give the neutral values, 100 percent and a factor of
// 1, instead of reading outside the tables. Endurance is tried on both sides of its upper edge: 9
// still gives 10 percent, and 10 falls back to 100.
TEST(ScoutTables, UnselectedListsUseTheNeutralValues) {
  EXPECT_EQ(endurancePercent(-1), 100);
  EXPECT_EQ(endurancePercent(0), 100);
  EXPECT_EQ(endurancePercent(1), 92);
  EXPECT_EQ(endurancePercent(9), 10);
  EXPECT_EQ(endurancePercent(10), 100);
  EXPECT_EQ(targetFactorsOf(-1).stun, 1);
  EXPECT_EQ(targetFactorsOf(-1).endurance, 1);
  EXPECT_EQ(targetFactorsOf(2).stun, 0.8);
  EXPECT_EQ(targetFactorsOf(2).endurance, 1.2);
  EXPECT_EQ(targetFactorsOf(4).stun, 1);
}

}  // namespace
