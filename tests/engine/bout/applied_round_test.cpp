// What a logged round can be checked against: the figures of its decision text, the
// knockdowns of its stun texts and the damage fields' arithmetic.
#include "engine/bout/applied_round.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <limits>
#include <random>

#include "base/numbers.h"
#include "engine/bout/round.h"

namespace {

constexpr Rules kAllRules[] = {Rules::Standard, Rules::Professional, Rules::Amateur,
                               Rules::BareKnuckles, Rules::EKO};
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

bool holds(const std::vector<int>& counts, int k) {
  return std::find(counts.begin(), counts.end(), k) != counts.end();
}

// A stun ratio: anywhere, on and beside every band edge of the decisions and the knockdown
// counts, or no number at all.
double randomRatio(std::mt19937& random) {
  static const double kEdges[] = {1.5,   2,     2.25,  2.375, 2.4375, 2.46875, 2.5,  1.495,
                                  1.995, 2.375, 2.385, 2.495, 1.985,  1.505,   2.005};
  switch (random() % 6) {
    case 0:
      return std::uniform_real_distribution<double>(0, 1.5)(random);
    case 1:
    case 2:
      return std::uniform_real_distribution<double>(1.4, 2.6)(random);
    case 3: {
      const double edge = kEdges[random() % std::size(kEdges)];
      const int ulps = static_cast<int>(random() % 7) - 3;
      double r = edge;
      for (int i = 0; i < std::abs(ulps); ++i) r = std::nextafter(r, ulps < 0 ? 0.0 : 10.0);
      return r;
    }
    case 4:
      return std::uniform_real_distribution<double>(-5, 1000)(random);
    default: {
      const double odd[] = {kNaN, kInf, -kInf, 0, -0.0, 1e300, 9.995, 9.9949999};
      return odd[random() % std::size(odd)];
    }
  }
}

SideResult randomSide(std::mt19937& random, double ratio) {
  SideResult s;
  s.stunRatioCaused = ratio;
  std::uniform_int_distribution<int> punches(0, 60);
  s.powerLanded = punches(random);
  s.jabsLanded = punches(random);
  s.rightsLanded = punches(random);
  s.landed = s.powerLanded + s.jabsLanded + s.rightsLanded;
  s.thrown = s.landed + punches(random) + 1;
  return s;
}

// Every round the decision rules judge: its text is a decision text, and its figures are the
// ones its text gives under those rules and its points; the knockdowns are among the counts
// the shown stun ratios allow.
TEST(AppliedRound, EveryJudgedRoundReadsBackToItsFigures) {
  std::mt19937 random(4711);
  for (int i = 0; i < 20000; ++i) {
    RoundResult r;
    r.A = randomSide(random, randomRatio(random));
    r.B = randomSide(random, random() % 4 == 0 ? r.A.stunRatioCaused : randomRatio(random));
    for (Rules rules : kAllRules) {
      Decision d;
      try {
        d = decideRound(r, rules);
      } catch (const FloatError&) {
        continue;  // the window shows the error and keeps the former round
      }
      SCOPED_TRACE(d.text + " rA " + std::to_string(r.A.stunRatioCaused) + " rB " +
                   std::to_string(r.B.stunRatioCaused) + " rules " +
                   std::to_string(static_cast<int>(rules)));
      ASSERT_TRUE(isDecisionText(d.text));
      const auto figures = decisionFigures(d.text, rules, RoundPoints{d.pointsA, d.pointsB});
      ASSERT_TRUE(figures.has_value());
      ASSERT_EQ(*figures, (DecisionFigures{d.score, d.won, d.lost}));
      // A ratio that is no number has no text: that round is never shown, nor applied.
      if (!std::isfinite(r.A.stunRatioCaused) || !std::isfinite(r.B.stunRatioCaused)) continue;
      ASSERT_TRUE(holds(knockdownsShown(fixed(3, 2, r.B.stunRatioCaused)), d.myKnockdowns));
      ASSERT_TRUE(holds(knockdownsShown(fixed(3, 2, r.A.stunRatioCaused)), d.hisKnockdowns));
    }
  }
}

TEST(AppliedRound, DecisionFiguresByRulesAndPoints) {
  using F = std::optional<DecisionFigures>;
  const std::optional<RoundPoints> none;
  struct Case {
    const char* text;
    Rules rules;
    std::optional<RoundPoints> points;
    F figures;
  } cases[] = {
      // The ten-point texts do not depend on the points, and need none.
      {"Fighter B wins round 10-8 by KDing opponent", Rules::EKO, none, DecisionFigures{-2, 0, 2}},
      {"Fighter A wins round 10-9, with more accuracy", Rules::Professional, RoundPoints{3, 90},
       DecisionFigures{1, 0, 0}},
      {"Round is a 10-10 tie", Rules::Standard, none, DecisionFigures{0, 0, 0}},
      {"Fighter A wins round 1-0", Rules::Standard, none, F{}},
      // Amateur texts carry the points; a knockout scores them too.
      {"Fighter B wins round 12-31", Rules::Amateur, RoundPoints{12, 31},
       DecisionFigures{-19, 0, 1}},
      {"Fighter B wins round 12-31", Rules::Amateur, RoundPoints{12, 30}, F{}},
      {"Fighter A wins round 10-9", Rules::Amateur, RoundPoints{10, 9}, DecisionFigures{1, 1, 0}},
      {"Round is a 7-7 tie", Rules::Amateur, RoundPoints{7, 7}, DecisionFigures{0, 0, 0}},
      {"Fighter A wins fight by KO", Rules::Amateur, RoundPoints{40, 55},
       DecisionFigures{-15, 0, 0}},
      {"Fighter A wins fight by KO", Rules::Amateur, none, F{}},
      {"Fighter A wins round 10-8 by KDing opponent", Rules::Amateur, RoundPoints{10, 8}, F{}},
      // Bare Knuckles scores no points.
      {"Fighter B wins round 1-0", Rules::BareKnuckles, RoundPoints{0, 0},
       DecisionFigures{-1, 0, 1}},
      {"Fighter B wins round 1-0", Rules::BareKnuckles, RoundPoints{1, 0}, F{}},
      {"undefined round decision", Rules::BareKnuckles, RoundPoints{0, 0}, DecisionFigures{}},
      {"undefined round decision", Rules::Standard, none, F{}},
      {"Fighter Z wins by magic", Rules::Standard, RoundPoints{0, 0}, F{}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(decisionFigures(c.text, c.rules, c.points), c.figures) << c.text;

  for (const char* text :
       {"Fighter A wins round 57-40", "Round is a 0-0 tie", "Round is a 33-33 tie",
        "Fighter B wins round -3-5", "Fighter B wins fight by KO"})
    EXPECT_TRUE(isDecisionText(text)) << text;
  for (const char* text :
       {"", "Fighter Z wins by magic", "Fighter A wins round 40-57", "Round is a 3-4 tie",
        "Fighter A wins round 057-40", "Fighter A wins round 10-9 ", "fighter a wins round 10-9",
        "Fighter A wins round 99999999999-1"})
    EXPECT_FALSE(isDecisionText(text)) << text;
}

TEST(AppliedRound, KnockdownsOfAShownStunRatio) {
  const std::pair<const char*, std::vector<int>> cases[] = {
      {"0.69", {0}},
      {"1.49", {0}},
      {"1.50", {0, 1}},
      {"1.77", {1}},
      {"2.00", {1, 2}},
      {"2.20", {2}},
      {"2.44", {4, 5}},
      {"2.47", {5, 6}},
      {"2.50", {6, 0}},
      {"12.30", {0}},
      {"1.23E3", {0}},
      {"-1.50", {0}},
      {"", {0, 1, 2, 3, 4, 5, 6}},
      {"INF", {0, 1, 2, 3, 4, 5, 6}},
  };
  for (const auto& [text, counts] : cases) EXPECT_EQ(knockdownsShown(text), counts) << text;
}

// Back writes the held damage with fixed(4, 1); the next Apply must add to the very same value.
TEST(AppliedRound, HeldDamageSurvivesBack) {
  EXPECT_EQ(damageHeldAfter(12.34), 12.3);
  EXPECT_EQ(damageHeldAfter(123.46), 123);
  EXPECT_EQ(damageHeldAfter(12345.6), 12300);
  EXPECT_EQ(damageAfterRound(7.4, damageHeldAfter(0)), 7.4);
  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i) {
    const double sum = std::ldexp(std::uniform_real_distribution<double>(-1, 1)(random),
                                  static_cast<int>(random() % 80) - 20);
    const double held = damageHeldAfter(sum);
    ASSERT_EQ(parseDouble(fixed(4, 1, held)), held) << sum;
  }
  EXPECT_THROW(damageHeldAfter(DBL_MAX), ConvertError);
}

}  // namespace
