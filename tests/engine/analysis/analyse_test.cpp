/*
 * Runs analyseFighter on whole fighters and compares complete results, both the analysis text and
 * the errors raised when a rating has no value. Each case is a Stats that overrides a few
 * defaults; make turns it into the engine's Fighter, and the points lost go in as a separate
 * argument. Ordinary fighters are rows of one table that drives a parameterized test, so a new
 * text case needs only a new row. Fighters without a rating are looped over in two plain tests,
 * which tell the stun failure from general arithmetic failures by exception type and message.
 */
#include "engine/analysis/analyse.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The main window's default fighter unless a case says otherwise.
struct Stats {
  // Cases use designated initializers, which must name fields in declaration order, so reordering
  // these members breaks the tables below. Height never appears in the text itself but moves the
  // weight: with STR 13 and AGL 8, height 11 gives W 220 and height 15 gives W 260.
  double strength = 14, speed = 12, chin = 10, knockoutPower = 0, agility = 13, conditioning = 15,
         height = 5;
  // Stays at 3 in every case here, so the weights noted in the table hold for this build only.
  int32_t build = 3;
  // Selects the advice limits, so the table sits on both sides of a change. With one AP lost, 19
  // brings the early-career line and 20 does not; with two lost, 27 reads "Cannot win a WT" and 28
  // "very difficult to win WTs".
  int8_t status = 0;
};

// Copies field by field, so a field added to Stats has no effect on any case until it is assigned
// here too.
Fighter make(const Stats& s) {
  Fighter f;
  f.strength = s.strength;
  f.speed = s.speed;
  f.chin = s.chin;
  f.knockoutPower = s.knockoutPower;
  f.agility = s.agility;
  f.conditioning = s.conditioning;
  f.height = s.height;
  // Not part of Stats because no case varies it; a test that needs another cut has to add the
  // field first.
  f.cut = 1;
  f.build = s.build;
  f.status = s.status;
  return f;
}

// Rows are filled by position, with {} standing for the default fighter, so the member order is
// part of the table's format.
struct TextCase {
  const char* name;
  Stats stats;
  // Passed beside the fighter, not in it. Losses of 1, 2 and 3 each have their own advice, and -3
  // must give the same text as 0.
  int apLoss;
  const char* text;
};

// GoogleTest finds this overload through the argument's namespace, so it must stay in the same one
// as TextCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

// Weights (W) noted where they matter; every suggested chin, tie and band bound below is
// one the advice rules single out.
const TextCase kTextCases[] = {
    {"DefaultFighter",
     {},
     0,
     "Fighter Type: Balanced\r\rEfficiency: 92.8%\rStun Rating: 50\rScore Rating: 46\r"
     "Defence Rating: 63\r\r\r"},
    // KP 1 < 14/3 - 1: KP class 3.
    {"KpBalanced",
     {.knockoutPower = 1},
     0,
     "Fighter Type: KP Balanced\r\rEfficiency: 87.1%\rStun Rating: 55\rScore Rating: 46\r"
     "Defence Rating: 64\r\r\r"},
    // KP <= 2 with STR > 18 is KP class 1, but KP != 0 picks the second text.
    {"StrongBalancedWithKp",
     {.strength = 20, .knockoutPower = 1},
     0,
     "Fighter Type: Strong Balanced with KP\r\rEfficiency: 87.7%\rStun Rating: 64\r"
     "Score Rating: 46\rDefence Rating: 67\r\r\r"},
    // T = 40: STR at T/4 is class 2, SPD at T/4 class 1, AGL at T/2 class 5.
    {"UndefinedAtClassBounds",
     {.strength = 10, .speed = 10, .agility = 20},
     0,
     "Fighter Type: Undefined\r\rEfficiency: 87.3%\rStun Rating: 50\rScore Rating: 42\r"
     "Defence Rating: 80\r\r\r"},
    {"BalancedViaRow14",
     {.strength = 10, .speed = 15, .agility = 15},
     0,
     "Fighter Type: Balanced\r\rEfficiency: 80.2%\rStun Rating: 48\rScore Rating: 59\r"
     "Defence Rating: 60\r\r\r"},
    {"Status20IsMiddle",
     {.speed = 14, .conditioning = 16, .status = 20},
     0,
     "Fighter Type: Balanced\r\rEfficiency: 88.4%\rStun Rating: 52\rScore Rating: 53\r"
     "Defence Rating: 60\r\r\r-SPD is too low. Should have at least 15.\r"},
    {"Status20FallsBetweenSpeedLimits",
     {.speed = 25, .conditioning = 16, .status = 20},
     0,
     "Fighter Type: Undefined\r\rEfficiency: 65.2%\rStun Rating: 60\rScore Rating: 95\r"
     "Defence Rating: 50\r\r\r"},
    {"Status19SpeedLimit",
     {.speed = 25, .conditioning = 16, .status = 19},
     0,
     "Fighter Type: Undefined\r\rEfficiency: 65.2%\rStun Rating: 60\rScore Rating: 95\r"
     "Defence Rating: 50\r\r\r-SPD is too high. 20 is plenty.\r"},
    {"ApLoss3",
     {},
     3,
     "Fighter Type: Balanced\r\rEfficiency: 92.8%\rStun Rating: 50\rScore Rating: 46\r"
     "Defence Rating: 63\r\r\r-Too many APs lost. Will never win a WT.\r"},
    {"ApLoss2Status27",
     {.status = 27},
     2,
     "Fighter Type: Balanced\r\rEfficiency: 92.8%\rStun Rating: 50\rScore Rating: 46\r"
     "Defence Rating: 63\r\r\r-Too many APs lost. Cannot win a WT.\r"
     "-SPD is too low. Should have at least 17.\r-CND is too low. Should have about 18.\r"},
    {"ApLoss2Status28",
     {.status = 28},
     2,
     "Fighter Type: Balanced\r\rEfficiency: 92.8%\rStun Rating: 50\rScore Rating: 46\r"
     "Defence Rating: 63\r\r\r-Too many APs lost. Will find it very difficult to win WTs.\r"
     "-SPD is too low. Should have at least 17.\r-CND is too low. Should have about 18.\r"},
    {"ApLoss1Status19",
     {.status = 19},
     1,
     "Fighter Type: Balanced\r\rEfficiency: 92.8%\rStun Rating: 50\rScore Rating: 46\r"
     "Defence Rating: 63\r\r\r"
     "-AP loss too early in career. Will find it very difficult to win WTs.\r"
     "-SPD is too low. Should have at least 15.\r-CND is too low. Should have about 17.\r"},
    {"ApLoss1Status20",
     {.status = 20},
     1,
     "Fighter Type: Balanced\r\rEfficiency: 92.8%\rStun Rating: 50\rScore Rating: 46\r"
     "Defence Rating: 63\r\r\r-SPD is too low. Should have at least 15.\r"
     "-CND is too low. Should have about 17.\r"},
    {"ApLossNegative",
     {},
     -3,
     "Fighter Type: Balanced\r\rEfficiency: 92.8%\rStun Rating: 50\rScore Rating: 46\r"
     "Defence Rating: 63\r\r\r"},
    {"KpChinLineFromKp4",
     {.knockoutPower = 4},
     0,
     "Fighter Type: KP Balanced\r\rEfficiency: 72.7%\rStun Rating: 68\rKP/Chin Rating: 85\r"
     "Score Rating: 46\rDefence Rating: 66\r\r\r"},
    // W 220: 12 - 0.5 = 11.5 rounds to even.
    {"ChinAtW220",
     {.strength = 13, .agility = 8, .height = 11},
     0,
     "Fighter Type: Undefined\r\rEfficiency: 80.5%\rStun Rating: 38\rScore Rating: 40\r"
     "Defence Rating: 42\r\r\r-CHN is too low. Should have about 12.\r"},
    // W 260: 12 - 1.5 = 10.5 rounds to even.
    {"ChinAtW260",
     {.strength = 13, .chin = 9, .agility = 8, .height = 15},
     0,
     "Fighter Type: Undefined\r\rEfficiency: 80.5%\rStun Rating: 36\rScore Rating: 40\r"
     "Defence Rating: 41\r\r\r-CHN is too low. Should have about 10.\r"},
    // W 260, late: 14 - 1.5 = 12.5 rounds to even.
    {"ChinAtW260Late",
     {.strength = 13, .agility = 8, .height = 15, .status = 21},
     0,
     "Fighter Type: Undefined\r\rEfficiency: 80.5%\rStun Rating: 38\rScore Rating: 40\r"
     "Defence Rating: 42\r\r\r-SPD is too low. Should have at least 17.\r"
     "-CND is too low. Should have about 17.\r-CHN is too low. Should have about 12.\r"},
    // W 146: Trunc(5/2 + 11) = 13, where rounding would give 14.
    {"LightChinTruncated",
     {.chin = 12, .knockoutPower = 5, .status = 16},
     0,
     "Fighter Type: KP Balanced\r\rEfficiency: 68.6%\rStun Rating: 78\rKP/Chin Rating: 88\r"
     "Score Rating: 46\rDefence Rating: 71\r\r\r-SPD is too low. Should have at least 15.\r"
     "-CHN is too low. Should have about 13.\r"},
    {"StunZeroAtAglPlusChn10",
     {.chin = 7, .agility = 3},
     0,
     "Fighter Type: Undefined\r\rEfficiency: 44.9%\rStun Rating: 0\rScore Rating: 32\r"
     "Defence Rating: 16\r\r\r-CHN is too low. Should have 9-10.\r"},
    // W 204 and 205: the conditioning and chin rules of the heavier fighters from 205.
    {"LightConditioningAtW204",
     {.strength = 23, .conditioning = 13, .height = 11},
     0,
     "Fighter Type: Slugger\r\rEfficiency: 90.7%\rStun Rating: 64\rScore Rating: 46\r"
     "Defence Rating: 68\r\r\r-CND is too low. Should have 14-16.\r"},
    {"HeavyConditioningAtW205",
     {.strength = 24, .conditioning = 13, .height = 11},
     0,
     "Fighter Type: Slugger\r\rEfficiency: 89.9%\rStun Rating: 66\rScore Rating: 46\r"
     "Defence Rating: 68\r\r\r-CND is too low. Should have 14-15.\r"
     "-CHN is too low. Should have about 12.\r"},
    // W 229 and 230: an early fighter's least speed drops from 10 to 7.
    {"SpeedAtW229",
     {.strength = 16, .speed = 8, .height = 15},
     0,
     "Fighter Type: Slugger\r\rEfficiency: 98.7%\rStun Rating: 49\rScore Rating: 30\r"
     "Defence Rating: 70\r\r\r-SPD is too low. Should have at least 10.\r"
     "-CHN is too low. Should have about 11.\r"},
    {"SpeedAtW230",
     {.strength = 22, .speed = 8, .height = 14},
     0,
     "Fighter Type: Slugger\r\rEfficiency: 93.2%\rStun Rating: 57\rScore Rating: 30\r"
     "Defence Rating: 73\r\r\r-CHN is too low. Should have about 11.\r"},
    // W 381 but AGL 8: neither heavy condition holds.
    {"HeavyNeedsAgility",
     {.strength = 49, .agility = 8, .height = 20},
     0,
     "Fighter Type: Clincher\r\rEfficiency: 48.0%\rStun Rating: 74\rScore Rating: 40\r"
     "Defence Rating: 45\r\r\r"},
    // W 381 and AGL 12: both heavy conditions hold, one line.
    {"HeavyLineOnce",
     {.strength = 48, .agility = 12, .height = 24},
     0,
     "Fighter Type: Clincher\r\rEfficiency: 63.4%\rStun Rating: 89\rScore Rating: 45\r"
     "Defence Rating: 64\r\r\r-Too heavy.\r"},
};

// Needs no set-up of its own: the base class supplies GetParam, and every case builds its fighter
// afresh.
class AnalyseText : public testing::TestWithParam<TextCase> {};

// Runs once per table row, so a failing row does not stop the others.
TEST_P(AnalyseText, BuildsTheWholeText) {
  const TextCase& c = GetParam();
  // The match is exact, down to the number of \r between sections. A changed rating, a reordered
  // advice line or one line too many fails the row even when the rest is right.
  EXPECT_EQ(analyseFighter(make(c.stats), c.apLoss), c.text);
}

// Takes the test's name from the row instead of its index, so inserting a row does not rename the
// later tests. GoogleTest requires these names to be unique and without spaces or punctuation,
// which is why the table uses joined words.
INSTANTIATE_TEST_SUITE_P(Fighters, AnalyseText, testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The failing side of the bound that StunZeroAtAglPlusChn10 holds in the table: 3 + 7 = 10 still
// rates 0, while the sums here, 4 + 5 = 9 and 1 + 1 = 2, have no rating and must throw.
TEST(AnalyseFailure, StunRatingWithoutValueIsReportedDistinctly) {
  // The second fighter also has a late status, so the error is checked away from the default
  // status as well.
  for (const Stats s :
       {Stats{.chin = 5, .agility = 4}, Stats{.chin = 1, .agility = 1, .status = 30}}) {
    try {
      analyseFighter(make(s), 0);
      // Reached only if nothing was thrown. The failure is not fatal, so the loop still goes on to
      // the next fighter.
      ADD_FAILURE() << "no error for AGL " << s.agility << " CHN " << s.chin;
    } catch (const StunRatingError& e) {
      // Both sides are C strings, so the characters have to be compared; EXPECT_EQ would compare
      // the pointers.
      EXPECT_STREQ(e.what(), kStunRatingMessage);
    }
  }
}

// Values the input fields' range rule keeps out: the program's arithmetic failures, never
// "nan" in the text and never the stun message for a cause other than AGL + CHN.
TEST(AnalyseFailure, RatingsWithoutValueOutsideTheFieldRanges) {
  // The message is part of the case because both arithmetic failures are caught as the same
  // FloatError and only their text tells them apart.
  struct Case {
    Stats stats;
    const char* message;
  };
  // In the last two rows STR + SPD + AGL is zero: 0 + 0 + 0 gives the invalid 0/0, and 1 + 1 - 2
  // the division by zero. Their AGL + CHN, 0 and -2, is below 10 as well, so they also require the
  // arithmetic failure to win over the stun error.
  const Case cases[] = {
      {{.speed = -1}, "Invalid floating point operation"},
      {{.strength = -1}, "Invalid floating point operation"},  // stun's product < 0, AGL + CHN 23
      {{.strength = 0, .speed = 0, .chin = 0, .agility = 0},
       "Invalid floating point operation"},  // 0/0
      {{.strength = 1, .speed = 1, .chin = 0, .agility = -2}, "Floating point division by zero"},
  };
  for (const Case& c : cases) {
    try {
      // Kept in a variable so that the failure below can show what was built, such as a "nan" that
      // slipped into a rating.
      const std::string text = analyseFighter(make(c.stats), 0);
      ADD_FAILURE() << "no error, text: " << text;
    } catch (const StunRatingError&) {
      // This handler has to stay ahead of the FloatError one. Handlers are tried in order, so a
      // stun error is reported here even if its type is also a FloatError.
      ADD_FAILURE() << "stun message for STR " << c.stats.strength << " SPD " << c.stats.speed;
    } catch (const FloatError& e) {
      // An exception of any other type passes both handlers, ends the loop and fails the test,
      // leaving the later cases unchecked.
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

}  // namespace
