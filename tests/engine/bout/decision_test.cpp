/*
 * Checks how a round is judged under five sets of rules, from the stun ratios and punch counts of
 * both sides. Each table row is turned into two side results, passed to decideRound, and compared
 * with the expected text, points, score, rounds won or lost, and knockdowns. Feeding hand-made
 * results keeps the rows independent of the fight formulas and lets them sit exactly on a
 * threshold. One last test runs computeRound first, so the link between the two steps is covered
 * as well.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/bout/round.h"

namespace {

// Landed punches by kind, then the number thrown. Under Standard and Professional the expected
// points weigh them 4, 2 and 3: 8 power, 12 jabs and 8 rights give 32 + 24 + 24 = 80. EKO gives
// one point each, so the same punches make 28.
struct Punches {
  int power, jabs, rights, thrown;
};

// One judged round, seen from A's corner: a positive score favours A, myKnockdowns are those A
// suffered and follow rB, and hisKnockdowns follow rA. The order of the fields matters, since the
// rows fill them by position.
struct Case {
  const char* name;
  Rules rules;
  double rA, rB;  // stun ratio caused by A (suffered by B), by B
  Punches a, b;
  const char* text;
  int pointsA, pointsB, score, won, lost, myKnockdowns, hisKnockdowns;
};

// Derives the totals that computeRound would otherwise supply. The cast keeps the fraction that
// the accuracy rule depends on: 12 of 50 is 24 % and fails against 20 %, while 12 of 49 is about
// 24.5 % and passes. p.thrown has to be above zero for a usable percentage.
SideResult side(double ratio, const Punches& p) {
  SideResult s;
  s.stunRatioCaused = ratio;
  s.powerLanded = p.power;
  s.jabsLanded = p.jabs;
  s.rightsLanded = p.rights;
  s.landed = p.power + p.jabs + p.rights;
  s.thrown = p.thrown;
  s.hitPct = static_cast<double>(s.landed) / s.thrown * 100;
  return s;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Case. Without it a failing row is printed as raw bytes instead of its name.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class BoutDecision : public testing::TestWithParam<Case> {};

TEST_P(BoutDecision, JudgesTheRound) {
  const Case& c = GetParam();
  RoundResult r;
  r.A = side(c.rA, c.a);
  r.B = side(c.rB, c.b);
  const Decision d = decideRound(r, c.rules);
  EXPECT_EQ(d.text, c.text);
  EXPECT_EQ(d.pointsA, c.pointsA);
  EXPECT_EQ(d.pointsB, c.pointsB);
  // Score and rounds won are checked apart because they can disagree. A win by power punching or
  // accuracy moves the score by 1 but leaves won and lost at 0, and an Amateur round won 25-20
  // moves the score by 5 but counts as one round.
  EXPECT_EQ(d.score, c.score);
  EXPECT_EQ(d.won, c.won);
  EXPECT_EQ(d.lost, c.lost);
  // Knockdowns come from the unrounded ratio, the verdict from the rounded one. A ratio of 1.995
  // rounds to 200 and scores 10-8, yet counts one knockdown. 2.495 rounds to 250 and is a KO, yet
  // still counts six.
  EXPECT_EQ(d.myKnockdowns, c.myKnockdowns);
  EXPECT_EQ(d.hisKnockdowns, c.hisKnockdowns);
}

constexpr Rules kStd = Rules::Standard, kPro = Rules::Professional, kAm = Rules::Amateur,
                kBk = Rules::BareKnuckles, kEko = Rules::EKO;
// Equal punches for both sides, 28 of 54, so neither points, power punching nor accuracy can
// separate them and the stun ratios alone decide the row.
constexpr Punches kStart{8, 12, 8, 54};
// Comparisons with NaN are false, so a NaN ratio is neither above, below nor equal to the other
// side's. The row using it expects the "undefined round decision" text, with neither side winning.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// clang-format off
const Case kCases[] = {
    {"start_up", kStd, 0.6853, 0.6853, kStart, kStart, "Round is a 10-10 tie", 80, 80, 0, 0, 0, 0, 0},
    {"start_up_pro", kPro, 0.6853, 0.6853, kStart, kStart, "Round is a 10-10 tie", 80, 80, 0, 0, 0, 0, 0},
    // The points (86 to 49) are not consulted once somebody is stunned.
    {"stun_example", kStd, 1.603, 0.587, {10, 8, 10, 54}, {5, 7, 5, 40}, "Fighter A wins round 10-9 by stunning opponent", 86, 49, 1, 1, 0, 0, 1},
    // Exactly 10 % more points is not enough, nor an exact 10 % lead with power punches.
    {"exact_tenth_lead", kStd, 0, 0, {10, 20, 10, 80}, {10, 15, 10, 70}, "Round is a 10-10 tie", 110, 100, 0, 0, 0, 0, 0},
    {"points_a", kStd, 0, 0, {10, 19, 11, 80}, {10, 15, 10, 70}, "Fighter A wins round 10-9", 111, 100, 1, 1, 0, 0, 0},
    {"points_b", kPro, 0, 0, {10, 15, 10, 70}, {10, 19, 11, 80}, "Fighter B wins round 10-9", 100, 111, -1, 0, 1, 0, 0},
    // 110 + 8 > 1.1 * (100 + 4): counts in the score only.
    {"power_a", kStd, 0, 0, {8, 9, 20, 74}, {4, 12, 20, 72}, "Fighter A wins round 10-9, with power punching", 110, 100, 1, 0, 0, 0, 0},
    {"power_b", kStd, 0, 0, {4, 12, 20, 72}, {8, 9, 20, 74}, "Fighter B wins round 10-9, with power punching", 100, 110, -1, 0, 0, 0, 0},
    // 24 % against 20 % is exactly 20 % more accurate: not enough.
    {"exact_fifth_accuracy", kStd, 0, 0, {2, 8, 2, 50}, {3, 4, 3, 50}, "Round is a 10-10 tie", 30, 29, 0, 0, 0, 0, 0},
    {"accuracy_a", kStd, 0, 0, {2, 8, 2, 49}, {3, 4, 3, 50}, "Fighter A wins round 10-9, with more accuracy", 30, 29, 1, 0, 0, 0, 0},
    {"accuracy_b", kStd, 0, 0, {3, 4, 3, 50}, {2, 8, 2, 49}, "Fighter B wins round 10-9, with more accuracy", 29, 30, -1, 0, 0, 0, 0},
    // Bands by Round(r * 100), which need not agree with the knockdown count.
    {"band_199_5", kStd, 1.995, 0.5, kStart, kStart, "Fighter A wins round 10-8 by KDing opponent", 80, 80, 2, 2, 0, 0, 1},
    {"band_237", kStd, 2.37, 0.5, kStart, kStart, "Fighter A wins round 10-8 by KDing opponent", 80, 80, 2, 2, 0, 0, 3},
    {"band_248", kStd, 2.485, 0.5, kStart, kStart, "Fighter A wins round 10-7 for multiple KDs", 80, 80, 3, 3, 0, 0, 6},
    {"band_249_5", kStd, 2.495, 0.5, kStart, kStart, "Fighter A wins fight by KO", 80, 80, 0, 0, 0, 0, 6},
    {"ko_a", kPro, 2.5, 0.5, kStart, kStart, "Fighter A wins fight by KO", 80, 80, 0, 0, 0, 0, 0},
    {"stun_b", kStd, 0.5, 1.6, kStart, kStart, "Fighter B wins round 10-9 by stunning opponent", 80, 80, -1, 0, 1, 1, 0},
    {"kd_b", kStd, 1.5, 2.1, kStart, kStart, "Fighter B wins round 10-8 by KDing opponent", 80, 80, -2, 0, 2, 2, 1},
    {"multiple_kd_b", kEko, 0.5, 2.4, kStart, kStart, "Fighter B wins round 10-7 for multiple KDs", 28, 28, -3, 0, 3, 4, 0},
    {"ko_b", kStd, 0.5, 3, kStart, kStart, "Fighter B wins fight by KO", 80, 80, 0, 0, 0, 0, 0},
    // EKO judges like Standard with one point per punch.
    {"eko_tie", kEko, 0.3, 0.3, kStart, kStart, "Round is a 10-10 tie", 28, 28, 0, 0, 0, 0, 0},
    {"eko_points_a", kEko, 0.3, 0.3, {10, 12, 8, 54}, {8, 11, 8, 54}, "Fighter A wins round 10-9", 30, 27, 1, 1, 0, 0, 0},
    // Amateur: raw punch counts, A's points first in every text.
    {"amateur_b", kAm, 0.5, 0.5, {5, 10, 5, 54}, {5, 15, 5, 54}, "Fighter B wins round 20-25", 20, 25, -5, 0, 1, 0, 0},
    {"amateur_a", kAm, 2.0, 0.5, {5, 15, 5, 54}, {5, 10, 5, 54}, "Fighter A wins round 25-20", 25, 20, 5, 1, 0, 0, 2},
    {"amateur_tie", kAm, 0.5, 0.5, {6, 6, 6, 54}, {6, 6, 6, 54}, "Round is a 18-18 tie", 18, 18, 0, 0, 0, 0, 0},
    {"amateur_both_ko", kAm, 3, 4, {5, 10, 5, 54}, {5, 15, 5, 54}, "Fighter A wins fight by KO", 20, 25, -5, 0, 0, 0, 0},
    {"amateur_ko_b", kAm, 0.5, 2.5, {5, 15, 5, 54}, {5, 10, 5, 54}, "Fighter B wins fight by KO", 25, 20, 5, 0, 0, 0, 0},
    // Bare Knuckles: only the stun ratios count.
    {"bk_a", kBk, 2.1, 1.0, kStart, kStart, "Fighter A wins round 1-0", 0, 0, 1, 1, 0, 0, 2},
    {"bk_below_2", kBk, 1.9, 1.0, kStart, kStart, "Round is a 0-0 tie", 0, 0, 0, 0, 0, 0, 1},
    {"bk_b", kBk, 1.0, 2.2, kStart, kStart, "Fighter B wins round 1-0", 0, 0, -1, 0, 1, 2, 0},
    {"bk_equal", kBk, 2.2, 2.2, kStart, kStart, "Round is a 0-0 tie", 0, 0, 0, 0, 0, 2, 2},
    {"bk_ko_a_over_larger", kBk, 2.6, 2.1, kStart, kStart, "Fighter A wins fight by KO", 0, 0, 0, 0, 0, 2, 0},
    {"bk_both_ko", kBk, 3, 4, kStart, kStart, "Fighter A wins fight by KO", 0, 0, 0, 0, 0, 0, 0},
    {"bk_ko_b", kBk, 1, 3, kStart, kStart, "Fighter B wins fight by KO", 0, 0, 0, 0, 0, 0, 0},
    {"bk_no_number", kBk, kNaN, 1, kStart, kStart, "undefined round decision", 0, 0, 0, 0, 0, 0, 0},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, BoutDecision, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // suffixes, and they must be unique, so row names in kCases have to
                           // follow that too.
                           return std::string(info.param.name);
                         });

// The decision of a computed round: the stun example end to end.
TEST(BoutDecisionOfRound, stunExample) {
  RoundInput in;
  Fighter f;
  f.strength = 14;
  f.speed = 12;
  f.chin = 10;
  f.agility = 13;
  f.conditioning = 15;
  f.height = 5;
  f.cut = 2;
  // Both sides start as the same fighter and differ only in the lines below. A's stun damage is
  // sqrt(12 * 6) * (16 + 3) * 7 / (13 + 8 - 10) / 8, about 12.8, and over B's chin of 8 that makes
  // 1.60, enough for a stun but short of a knockdown round.
  in.fighterA = in.fighterB = f;
  in.fighterA.strength = 16;
  in.fighterA.knockoutPower = 1;
  in.fighterB.chin = 8;
  in.tacticsA = {6, 7, 7, 0, Style::Straight, Target::Opportunity};
  in.tacticsB = {6, 6, 8, 0, Style::Straight, Target::Opportunity};
  const Decision d = decideRound(computeRound(in), Rules::Standard);
  EXPECT_EQ(d.text, "Fighter A wins round 10-9 by stunning opponent");
  EXPECT_EQ(d.pointsA, 86);
  EXPECT_EQ(d.pointsB, 49);
  EXPECT_EQ(d.hisKnockdowns, 1);
  EXPECT_EQ(d.myKnockdowns, 0);
}

}  // namespace
