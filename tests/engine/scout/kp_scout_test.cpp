/*
 * Feeds scoutKp a default input with a few fields changed and checks its three possible outcomes.
 * Usable input gives three estimates as text, unusable text gives an empty result without an
 * exception, and input that gets further but cannot be converted or calculated with throws.
 */
#include "engine/scout/kp_scout.h"

#include <gtest/gtest.h>

#include <functional>

#include "base/errors.h"

namespace {

// The change function edits a default input, so a row states just what differs from the defaults;
// the three strings are the expected texts.
struct Case {
  const char* name;
  std::function<void(KpScoutInput&)> change;
  const char *str, *str3kp, *kp;
};

class KpScoutCases : public testing::TestWithParam<Case> {};

TEST_P(KpScoutCases, ShowsTheEstimates) {
  KpScoutInput in;
  GetParam().change(in);
  const auto r = scoutKp(in);
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->str, GetParam().str);
  EXPECT_EQ(r->str3kp, GetParam().str3kp);
  EXPECT_EQ(r->kp, GetParam().kp);
}

// In each row kp matches a third of the gap between the other two: (28.1 - 22.1) / 3 = 2.0 by
// default, and (28.1 + 22.1) / 3 = 16.7 when negative damage flips the sign of str alone. Target
// -1 gives the same figures as the defaults.
INSTANTIATE_TEST_SUITE_P(
    Damage, KpScoutCases,
    testing::Values(
        Case{"Defaults", [](KpScoutInput&) {}, "22.1", "28.1", "2.0"},
        Case{"HeadTarget", [](KpScoutInput& in) { in.target = 1; }, "27.6", "23.4", "-1.4"},
        Case{"TheyRemainStanding", [](KpScoutInput& in) { in.theirEndurance = 2; }, "30.9", "39.2",
             "2.8"},
        Case{"NoTargetSelected", [](KpScoutInput& in) { in.target = -1; }, "22.1", "28.1", "2.0"},
        // Decimals and negative values are used as typed.
        Case{"NegativeDamage", [](KpScoutInput& in) { in.enddam = "-11.4"; }, "-22.1", "28.1",
             "16.7"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Pointers to members let one loop spoil each field in turn while the others keep their defaults,
// so a single bad field must be enough to give no result.
TEST(KpScout, AnyUnusableInputStopsSilently) {
  std::string KpScoutInput::*fields[] = {
      &KpScoutInput::agg, &KpScoutInput::pow,    &KpScoutInput::chn,     &KpScoutInput::agl,
      &KpScoutInput::def, &KpScoutInput::enddam, &KpScoutInput::stundam, &KpScoutInput::spd};
  for (auto field : fields) {
    for (const char* text : {"", "-", ".", "1a", "+1"}) {
      KpScoutInput in;
      in.*field = text;
      EXPECT_FALSE(scoutKp(in).has_value()) << "'" << text << "'";
    }
  }
}

// These inputs pass the check that returns an empty result and fail later, so a caller has to
// handle exceptions as well as the empty case.
TEST(KpScout, Failures) {
  struct Row {
    std::function<void(KpScoutInput&)> change;
    std::string message;
  };
  const Row rows[] = {
      {[](KpScoutInput& in) { in.pow = "0"; }, "Floating point division by zero"},
      {[](KpScoutInput& in) { in.agg = "0"; }, "Floating point division by zero"},
      {[](KpScoutInput& in) { in.spd = "0"; }, "Floating point division by zero"},
      {[](KpScoutInput& in) { in.spd = "-15"; }, "Invalid floating point operation"},
      {[](KpScoutInput& in) {
         // With the damage at zero too, the error changes from division by zero to an invalid
         // operation, as 0/0 has no defined value.
         in.pow = "0";
         in.enddam = "0";
       },
       "Invalid floating point operation"},
      {[](KpScoutInput& in) { in.def = "1.2.3"; }, "'1.2.3' is not a valid floating point value"},
      // The first unconvertible field in reading order is reported.
      {[](KpScoutInput& in) {
         // Spd is spoiled first but agg is reported, so the order of assignment here plays no
         // part.
         in.spd = "1..";
         in.agg = "4..";
       },
       "'4..' is not a valid floating point value"},
  };
  for (const Row& r : rows) {
    KpScoutInput in;
    r.change(in);
    // Caught through the common base to compare the message, then narrowed to the two expected
    // types. A row that throws nothing is recorded as a failure and the loop goes on to the
    // remaining rows.
    try {
      scoutKp(in);
      ADD_FAILURE() << "no error for " << r.message;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(e.what(), r.message);
      EXPECT_TRUE(dynamic_cast<const ConvertError*>(&e) || dynamic_cast<const FloatError*>(&e));
    }
  }
}

}  // namespace
