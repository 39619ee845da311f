/*
 * Checks what one fighter's style does to the effective fighter and tactics records, by way of a
 * table of cases for the standard and the EKO functions. Each row is built into base records,
 * copied into effective ones, passed through a single call for the own side and compared with the
 * row's expected figures. The rule under test is that differences between the fighters are taken
 * from the base records while changes land on the effective copies. A last test makes both calls,
 * one for each side, on shared effective records to show that their changes add up.
 */
#include <gtest/gtest.h>

#include "model/bout.h"

namespace {

// The defaults are the start-up fighter's figures, so a row needs to spell out stats just where
// its style depends on a lead or a deficit. Rows fill these by position: STR, SPD, AGL, HGT.
struct Stats {
  double STR = 14, SPD = 12, AGL = 13, HGT = 5;
};

// Expected afterwards: own eff. STR, SPD, AGL, HGT, opponent eff. AGL, own eff. AGG, POW, REST.
struct Want {
  // Filled by position too. The fifth figure belongs to the opponent and sits between the own
  // stats and the own tactics, so a value in the wrong column still compiles.
  double STR, SPD, AGL, HGT, oppAGL, AGG, POW, REST;
};

// One call for the own fighter's style, with effective records copied from the base ones.
struct Case {
  const char* name;
  bool eko;
  // The opponent's style matters when both do the same: clinch against straight takes AGG 6 to
  // 4.5, clinch against clinch to 5.
  int32_t style, oppStyle;
  Stats own, opp;
  double ownAGG, oppAGG;
  Want want;
};

// CHN and CON are the same for both sides, so no row can show a difference in them.
TFighter Base(const Stats& s) {
  TFighter f;
  f.STR = s.STR;
  f.SPD = s.SPD;
  f.CHN = 10;
  f.AGL = s.AGL;
  f.CON = 15;
  f.HGT = s.HGT;
  return f;
}

// REST is fixed at 0 instead of being what is left of 20, so the expected REST in a row is the
// change made by the style itself.
TTactics Tactics(double agg, int32_t style) {
  TTactics t;
  t.AGG = agg;
  t.POW = 6;
  t.DEF = 8;
  t.REST = 0;
  t.style = style;
  return t;
}

// googletest finds this overload through the argument's namespace and prints the row's name
// instead of the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class BoutStyles : public testing::TestWithParam<Case> {};

TEST_P(BoutStyles, ChangesTheEffectiveRecords) {
  const Case& c = GetParam();
  const Want& w = c.want;
  const TFighter ownBase = Base(c.own), oppBase = Base(c.opp);
  const TTactics ownT = Tactics(c.ownAGG, c.style), oppT = Tactics(c.oppAGG, c.oppStyle);
  // The effective records start equal to the base ones, so whatever differs after the call was
  // changed by it.
  TFighter ownEff = ownBase, oppEff = oppBase;
  TTactics ownEffT = ownT;
  // Const, as the own fighter's style has no business changing the opponent's effective tactics.
  const TTactics oppEffT = oppT;
  // Both functions take the same arguments, own before opponent in each pair. Swapping a pair
  // would compile and turn leads into deficits.
  if (c.eko) {
    ApplyStyleEffectsEko(ownBase, oppBase, ownEff, oppEff, ownT, oppT, ownEffT, oppEffT);
  } else {
    ApplyStyleEffects(ownBase, oppBase, ownEff, oppEff, ownT, oppT, ownEffT, oppEffT);
  }
  // Compared to within a few units in the last place, since expectations such as 13 + 28.0 / 3
  // have no exact double. Inside with STR 18 against 14 expects 21: half the lead of 4, plus 1.
  EXPECT_DOUBLE_EQ(ownEff.STR, w.STR);
  EXPECT_DOUBLE_EQ(ownEff.SPD, w.SPD);
  // Ring with AGL 17 against 13 expects 20: half the lead of 4, plus 1. With 10 against 16 the
  // same sum is negative and the gain stays at 1.
  EXPECT_DOUBLE_EQ(ownEff.AGL, w.AGL);
  // Outside lifts height just for the taller fighter: 9 against 5 becomes 11, while 3 against 5
  // stays 3.
  EXPECT_DOUBLE_EQ(ownEff.HGT, w.HGT);
  EXPECT_DOUBLE_EQ(oppEff.AGL, w.oppAGL);
  // Counter takes 15 % in the standard rules, so 6 becomes 5.1.
  EXPECT_DOUBLE_EQ(ownEffT.AGG, w.AGG);
  EXPECT_DOUBLE_EQ(ownEffT.POW, w.POW);
  // Standard clinch moves points from AGG to REST: 6 falls to 4.5 and REST gains 1.5. From AGG 1.5
  // the floor of 1 leaves just 0.5 to move.
  EXPECT_DOUBLE_EQ(ownEffT.REST, w.REST);
  // Only AGL of the opponent and only AGG, POW, REST of the tactics may change.
  EXPECT_EQ(oppEff.STR, oppBase.STR);
  EXPECT_EQ(oppEff.SPD, oppBase.SPD);
  EXPECT_EQ(ownEffT.DEF, ownT.DEF);
  EXPECT_EQ(ownEffT.style, ownT.style);
}

// A const object without an initialiser compiles because each member of Stats has a default value.
const Stats kDefault;
constexpr bool kEko = true, kStd = false;

// clang-format off
const Case kCases[] = {
    {"straight", kStd, fsStraight, fsStraight, kDefault, kDefault, 6, 6, {14, 12, 13, 5, 13, 6, 6, 0}},
    {"straight_eko", kEko, fsStraight, fsStraight, kDefault, kDefault, 6, 6, {14, 12, 13, 5, 13, 6, 6, 0}},
    {"allout", kStd, fsAllout, fsStraight, kDefault, kDefault, 6, 6, {14, 12, 13, 5, 13, 6, 6, 0}},
    {"no_style", kStd, -1, fsStraight, kDefault, kDefault, 6, 6, {14, 12, 13, 5, 13, 6, 6, 0}},
    {"unknown_style_eko", kEko, 9, fsStraight, kDefault, kDefault, 6, 6, {14, 12, 13, 5, 13, 6, 6, 0}},
    // The EKO floor of 1 on AGG is the only change straight can make.
    {"eko_floor", kEko, fsStraight, fsStraight, kDefault, kDefault, 0.5, 6, {14, 12, 13, 5, 13, 1, 6, 0}},
    {"no_floor_otherwise", kStd, fsStraight, fsStraight, kDefault, kDefault, 0.5, 6, {14, 12, 13, 5, 13, 0.5, 6, 0}},
    {"ring_lead", kStd, fsRing, fsStraight, {14, 12, 17, 5}, kDefault, 6, 6, {14, 12, 20, 5, 13, 6, 6, 0}},
    {"ring_deficit", kEko, fsRing, fsStraight, {14, 12, 10, 5}, {14, 12, 16, 5}, 6, 6, {14, 12, 11, 5, 16, 6, 6, 0}},
    // Against AGL below 8 the opponent gains 8 - AGL whatever the lead.
    {"ropes_low_agl", kStd, fsRopes, fsStraight, kDefault, {14, 12, 5, 5}, 6, 6, {14, 12, 12, 5, 8, 6, 6, 0}},
    {"ropes_low_agl_eko", kEko, fsRopes, fsStraight, kDefault, {14, 12, 5, 5}, 6, 6, {14, 12, 12, 5, 8, 6, 6, 0}},
    {"ropes_deficit", kStd, fsRopes, fsStraight, {14, 12, 10, 5}, {14, 12, 12, 5}, 6, 6, {14, 12, 9, 5, 12, 6, 6, 0}},
    {"ropes_lead", kStd, fsRopes, fsStraight, {14, 12, 19, 5}, kDefault, 6, 6, {14, 12, 18, 5, 9, 6, 6, 0}},
    {"ropes_lead_eko", kEko, fsRopes, fsStraight, {14, 12, 19, 5}, kDefault, 6, 6, {14, 12, 18, 5, 10, 6, 6, 0}},
    {"ropes_lead_capped", kStd, fsRopes, fsStraight, {14, 12, 19, 5}, {14, 12, 10, 5}, 6, 6, {14, 12, 18, 5, 8, 6, 6, 0}},
    // A slower, shorter counterpuncher: x = -2, so the opponent gains AGL.
    {"counter_slow_short", kStd, fsCounter, fsStraight, {14, 10, 13, 3}, {14, 13, 13, 6}, 6, 6, {15, 10, 11, 3, 15, 5.1, 6, 0}},
    {"counter_fast_tall", kStd, fsCounter, fsStraight, {14, 15, 13, 8}, kDefault, 10, 6, {15, 15, 15, 8, 11, 8.5, 6, 0}},
    // The opponent loses at most half its AGL.
    {"counter_half_agl", kStd, fsCounter, fsStraight, {14, 40, 13, 5}, kDefault, 6, 6, {15, 40, 13 + 28.0 / 3, 5, 6.5, 5.1, 6, 0}},
    {"counter_eko_held_below", kEko, fsCounter, fsStraight, {14, 16, 13, 5}, kDefault, 8, 6, {14, 16, 14, 5, 12, 5, 6, 0}},
    {"counter_eko_lower_agg", kEko, fsCounter, fsStraight, kDefault, kDefault, 5, 6, {14, 12, 13, 5, 13, 5, 6, 0}},
    {"counter_eko_both", kEko, fsCounter, fsCounter, kDefault, kDefault, 6, 8, {14, 12, 13, 5, 13, 5, 6, 0}},
    {"clinch", kStd, fsClinch, fsStraight, kDefault, {10, 12, 13, 5}, 6, 10, {14, 12, 16, 5, 13, 4.5, 6, 1.5}},
    {"clinch_both", kStd, fsClinch, fsClinch, kDefault, kDefault, 6, 10, {14, 12, 14, 5, 13, 5, 6, 1.5}},
    {"clinch_floor", kStd, fsClinch, fsStraight, kDefault, kDefault, 1.5, 10, {14, 12, 14, 5, 13, 1, 6, 0.5}},
    {"clinch_eko", kEko, fsClinch, fsStraight, kDefault, kDefault, 6, 10, {14, 12, 14, 5, 13, 4, 6, 2}},
    {"clinch_eko_floor", kEko, fsClinch, fsStraight, kDefault, kDefault, 1.5, 5, {14, 12, 14, 5, 13, 1, 6, 0}},
    // Both clinch: AGG falls to 0, REST changes by 0 - max(-1.2, 1); the floor restores 1.
    {"clinch_eko_both", kEko, fsClinch, fsClinch, kDefault, kDefault, 1, 6, {14, 12, 14, 5, 13, 1, 6, -1}},
    {"feint", kStd, fsFeint, fsStraight, {14, 15, 13, 5}, kDefault, 6, 6, {14, 17.5, 13, 5, 13, 6, 6, 0}},
    {"feint_eko", kEko, fsFeint, fsStraight, {14, 9, 13, 5}, kDefault, 6, 6, {14, 10, 13, 5, 13, 5, 6, 0}},
    {"inside", kStd, fsInside, fsStraight, {18, 12, 13, 5}, kDefault, 6, 6, {21, 12, 13, 5, 13, 6, 6, 0}},
    {"inside_eko", kEko, fsInside, fsStraight, {18, 12, 13, 5}, kDefault, 6, 6, {21, 12, 11.7, 5, 13, 6, 6, 0}},
    {"inside_eko_agl_floor", kEko, fsInside, fsStraight, {14, 12, 1, 5}, kDefault, 6, 6, {15, 12, 1, 5, 13, 6, 6, 0}},
    {"outside_taller", kStd, fsOutside, fsStraight, {14, 12, 13, 9}, kDefault, 6, 6, {14, 12.5, 13.5, 11, 13, 6, 5.1, 0}},
    {"outside_shorter", kStd, fsOutside, fsStraight, {14, 12, 13, 3}, kDefault, 6, 6, {14, 12.5, 13.5, 3, 13, 6, 5.1, 0}},
    {"outside_eko", kEko, fsOutside, fsStraight, {14, 12, 13, 9}, kDefault, 6, 6, {14, 13, 14, 11, 13, 6, 4.8, 0}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, BoutStyles, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                           // This becomes part of the test's name, so row names must be unique and
                           // free of spaces and hyphens.
                           return std::string(info.param.name);
                         });

// Differences come from the base fighters; changes accumulate on the effective ones.
TEST(BoutStylesAccumulate, BothCallsWorkOnTheSameEffectiveRecords) {
  const TFighter a = Base({14, 12, 19, 5}), b = Base({14, 12, 13, 5});
  const TTactics ta = Tactics(6, fsRopes), tb = Tactics(6, fsRing);
  TFighter effA = a, effB = b;
  TTactics effTA = ta, effTB = tb;
  ApplyStyleEffects(a, b, effA, effB, ta, tb, effTA, effTB);
  // The roles are swapped but the four effective records are the same. This call has to add to the
  // 9 that the first one left in effB; starting again from the base 13 would give 14.
  ApplyStyleEffects(b, a, effB, effA, tb, ta, effTB, effTA);
  EXPECT_DOUBLE_EQ(effA.AGL, 18);  // ropes costs one point
  // B loses min(6 / 3 * 2, 13 - 8) = 4 to the ropes, then ring adds max(-6 / 2 + 1, 1) = 1.
  EXPECT_DOUBLE_EQ(effB.AGL, 10);
}

}  // namespace
