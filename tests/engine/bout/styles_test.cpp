/*
 * Feeds a table of cases through applyStyleEffects or applyStyleEffectsEko and compares the
 * effective records with the expected figures. A call takes base fighters and entered tactics as
 * read-only input and adds its changes to effective copies, which the test sets equal to the base
 * beforehand. The table looks at one fighter's style per call. The closing test makes the call in
 * both directions on shared effective records, the way two opposing styles combine.
 */
#include "engine/bout/styles.h"

#include <gtest/gtest.h>

namespace {

struct Stats {
  double strength = 14, speed = 12, agility = 13, height = 5;
};

// expected afterwards: own eff. STR, SPD, AGL, HGT, opponent eff. AGL, own eff. AGG, POW, REST.
struct Want {
  // Rows fill these by position and hold final values, not changes: ring_lead's {14, 12, 20, 5,
  // 13, 6, 6, 0} expects own AGL to end at 20 while the opponent's stays at 13.
  double strength, speed, agility, height, oppAgility, aggression, power, rest;
};

// One call for the own fighter's style, with effective records copied from the base ones.
struct Case {
  const char* name;
  bool eko;
  // The opponent's style is an input too: with AGG 6 against 10, clinch is expected to leave 4.5
  // against straight but 5 when both clinch.
  Style style, oppStyle;
  Stats own, opp;
  double ownAggression, oppAggression;
  Want want;
};

// CHN and CON are the same for both fighters, so a row can differ only in the four figures of
// Stats.
Fighter base(const Stats& s) {
  Fighter f;
  f.strength = s.strength;
  f.speed = s.speed;
  f.chin = 10;
  f.agility = s.agility;
  f.conditioning = 15;
  f.height = s.height;
  return f;
}

// REST starts at 0, so the REST a row expects is also the amount the style added or took away.
Tactics tactics(double agg, Style style) {
  Tactics t;
  t.aggression = agg;
  t.power = 6;
  t.defense = 8;
  t.rest = 0;
  t.style = style;
  return t;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case;
// a failure then shows the row's name instead of a dump of its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class BoutStyles : public testing::TestWithParam<Case> {};

TEST_P(BoutStyles, ChangesTheEffectiveRecords) {
  const Case& c = GetParam();
  const Want& w = c.want;
  const Fighter ownBase = base(c.own), oppBase = base(c.opp);
  const Tactics ownT = tactics(c.ownAggression, c.style),
                oppT = tactics(c.oppAggression, c.oppStyle);
  // The effective records are separate copies, so a change to them can't shift the base values
  // that the differences are taken from.
  Fighter ownEff = ownBase, oppEff = oppBase;
  Tactics ownEffT = ownT;
  // Being const, this stops compiling if the functions ever ask for write access to the opponent's
  // tactics.
  const Tactics oppEffT = oppT;
  if (c.eko) {
    // Own comes before opponent in each pair, and base before effective. Neighbouring arguments
    // share a type, so the compiler accepts two that are swapped.
    applyStyleEffectsEko(ownBase, oppBase, ownEff, oppEff, ownT, oppT, ownEffT, oppEffT);
  } else {
    applyStyleEffects(ownBase, oppBase, ownEff, oppEff, ownT, oppT, ownEffT, oppEffT);
  }
  // Inside turns a lead of 4 (18 against 14) into 4 / 2 + 1 = 3, hence 21; a counter gains 1 in
  // the standard rows and nothing in the EKO ones.
  EXPECT_DOUBLE_EQ(ownEff.strength, w.strength);
  EXPECT_DOUBLE_EQ(ownEff.speed, w.speed);
  // Ring adds half the lead plus 1, but at least 1: 17 against 13 gives 17 + 3 = 20, and 10
  // against 16 still gives 11.
  EXPECT_DOUBLE_EQ(ownEff.agility, w.agility);
  // Outside adds half of a height lead, 9 against 5 becoming 11, and leaves a shorter fighter's 3
  // alone.
  EXPECT_DOUBLE_EQ(ownEff.height, w.height);
  EXPECT_DOUBLE_EQ(oppEff.agility, w.oppAgility);
  // The counter rows scale 6 to 5.1 and 10 to 8.5. Such products are not exact in binary, hence
  // the comparison with a tolerance of a few units in the last place.
  EXPECT_DOUBLE_EQ(ownEffT.aggression, w.aggression);
  EXPECT_DOUBLE_EQ(ownEffT.power, w.power);
  EXPECT_DOUBLE_EQ(ownEffT.rest, w.rest);
  // Only AGL of the opponent and only AGG, POW, REST of the tactics may change.
  EXPECT_EQ(oppEff.strength, oppBase.strength);
  EXPECT_EQ(oppEff.speed, oppBase.speed);
  EXPECT_EQ(ownEffT.defense, ownT.defense);
  EXPECT_EQ(ownEffT.style, ownT.style);
}

// A const object without an initializer is allowed here only because every member of Stats has a
// default value.
const Stats kDefault;
constexpr bool kEko = true, kStd = false;

// clang-format off
const Case kCases[] = {
    {"straight", kStd, Style::Straight, Style::Straight, kDefault, kDefault, 6, 6, {14, 12, 13, 5, 13, 6, 6, 0}},
    {"straight_eko", kEko, Style::Straight, Style::Straight, kDefault, kDefault, 6, 6, {14, 12, 13, 5, 13, 6, 6, 0}},
    {"allout", kStd, Style::Allout, Style::Straight, kDefault, kDefault, 6, 6, {14, 12, 13, 5, 13, 6, 6, 0}},
    {"no_style", kStd, static_cast<Style>(-1), Style::Straight, kDefault, kDefault, 6, 6, {14, 12, 13, 5, 13, 6, 6, 0}},
    {"unknown_style_eko", kEko, static_cast<Style>(9), Style::Straight, kDefault, kDefault, 6, 6, {14, 12, 13, 5, 13, 6, 6, 0}},
    // The EKO floor of 1 on AGG is the only change straight can make.
    {"eko_floor", kEko, Style::Straight, Style::Straight, kDefault, kDefault, 0.5, 6, {14, 12, 13, 5, 13, 1, 6, 0}},
    {"no_floor_otherwise", kStd, Style::Straight, Style::Straight, kDefault, kDefault, 0.5, 6, {14, 12, 13, 5, 13, 0.5, 6, 0}},
    {"ring_lead", kStd, Style::Ring, Style::Straight, {14, 12, 17, 5}, kDefault, 6, 6, {14, 12, 20, 5, 13, 6, 6, 0}},
    {"ring_deficit", kEko, Style::Ring, Style::Straight, {14, 12, 10, 5}, {14, 12, 16, 5}, 6, 6, {14, 12, 11, 5, 16, 6, 6, 0}},
    // Against AGL below 8 the opponent gains 8 - AGL whatever the lead.
    {"ropes_low_agl", kStd, Style::Ropes, Style::Straight, kDefault, {14, 12, 5, 5}, 6, 6, {14, 12, 12, 5, 8, 6, 6, 0}},
    {"ropes_low_agl_eko", kEko, Style::Ropes, Style::Straight, kDefault, {14, 12, 5, 5}, 6, 6, {14, 12, 12, 5, 8, 6, 6, 0}},
    {"ropes_deficit", kStd, Style::Ropes, Style::Straight, {14, 12, 10, 5}, {14, 12, 12, 5}, 6, 6, {14, 12, 9, 5, 12, 6, 6, 0}},
    {"ropes_lead", kStd, Style::Ropes, Style::Straight, {14, 12, 19, 5}, kDefault, 6, 6, {14, 12, 18, 5, 9, 6, 6, 0}},
    {"ropes_lead_eko", kEko, Style::Ropes, Style::Straight, {14, 12, 19, 5}, kDefault, 6, 6, {14, 12, 18, 5, 10, 6, 6, 0}},
    {"ropes_lead_capped", kStd, Style::Ropes, Style::Straight, {14, 12, 19, 5}, {14, 12, 10, 5}, 6, 6, {14, 12, 18, 5, 8, 6, 6, 0}},
    // A slower, shorter counterpuncher: x = -2, so the opponent gains AGL.
    {"counter_slow_short", kStd, Style::Counter, Style::Straight, {14, 10, 13, 3}, {14, 13, 13, 6}, 6, 6, {15, 10, 11, 3, 15, 5.1, 6, 0}},
    {"counter_fast_tall", kStd, Style::Counter, Style::Straight, {14, 15, 13, 8}, kDefault, 10, 6, {15, 15, 15, 8, 11, 8.5, 6, 0}},
    // The opponent loses at most half its AGL.
    {"counter_half_agl", kStd, Style::Counter, Style::Straight, {14, 40, 13, 5}, kDefault, 6, 6, {15, 40, 13 + 28.0 / 3, 5, 6.5, 5.1, 6, 0}},
    {"counter_eko_held_below", kEko, Style::Counter, Style::Straight, {14, 16, 13, 5}, kDefault, 8, 6, {14, 16, 14, 5, 12, 5, 6, 0}},
    {"counter_eko_lower_agg", kEko, Style::Counter, Style::Straight, kDefault, kDefault, 5, 6, {14, 12, 13, 5, 13, 5, 6, 0}},
    {"counter_eko_both", kEko, Style::Counter, Style::Counter, kDefault, kDefault, 6, 8, {14, 12, 13, 5, 13, 5, 6, 0}},
    {"clinch", kStd, Style::Clinch, Style::Straight, kDefault, {10, 12, 13, 5}, 6, 10, {14, 12, 16, 5, 13, 4.5, 6, 1.5}},
    {"clinch_both", kStd, Style::Clinch, Style::Clinch, kDefault, kDefault, 6, 10, {14, 12, 14, 5, 13, 5, 6, 1.5}},
    {"clinch_floor", kStd, Style::Clinch, Style::Straight, kDefault, kDefault, 1.5, 10, {14, 12, 14, 5, 13, 1, 6, 0.5}},
    {"clinch_eko", kEko, Style::Clinch, Style::Straight, kDefault, kDefault, 6, 10, {14, 12, 14, 5, 13, 4, 6, 2}},
    {"clinch_eko_floor", kEko, Style::Clinch, Style::Straight, kDefault, kDefault, 1.5, 5, {14, 12, 14, 5, 13, 1, 6, 0}},
    // Both clinch: AGG falls to 0, REST changes by 0 - max(-1.2, 1); the floor restores 1.
    {"clinch_eko_both", kEko, Style::Clinch, Style::Clinch, kDefault, kDefault, 1, 6, {14, 12, 14, 5, 13, 1, 6, -1}},
    {"feint", kStd, Style::Feint, Style::Straight, {14, 15, 13, 5}, kDefault, 6, 6, {14, 17.5, 13, 5, 13, 6, 6, 0}},
    {"feint_eko", kEko, Style::Feint, Style::Straight, {14, 9, 13, 5}, kDefault, 6, 6, {14, 10, 13, 5, 13, 5, 6, 0}},
    {"inside", kStd, Style::Inside, Style::Straight, {18, 12, 13, 5}, kDefault, 6, 6, {21, 12, 13, 5, 13, 6, 6, 0}},
    {"inside_eko", kEko, Style::Inside, Style::Straight, {18, 12, 13, 5}, kDefault, 6, 6, {21, 12, 11.7, 5, 13, 6, 6, 0}},
    {"inside_eko_agl_floor", kEko, Style::Inside, Style::Straight, {14, 12, 1, 5}, kDefault, 6, 6, {15, 12, 1, 5, 13, 6, 6, 0}},
    {"outside_taller", kStd, Style::Outside, Style::Straight, {14, 12, 13, 9}, kDefault, 6, 6, {14, 12.5, 13.5, 11, 13, 6, 5.1, 0}},
    {"outside_shorter", kStd, Style::Outside, Style::Straight, {14, 12, 13, 3}, kDefault, 6, 6, {14, 12.5, 13.5, 3, 13, 6, 5.1, 0}},
    {"outside_eko", kEko, Style::Outside, Style::Straight, {14, 12, 13, 9}, kDefault, 6, 6, {14, 13, 14, 11, 13, 6, 4.8, 0}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, BoutStyles, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                           // The name becomes part of the test's name, so it must be unique in the
                           // table and use only letters, digits and underscores.
                           return std::string(info.param.name);
                         });

// Differences come from the base fighters; changes accumulate on the effective ones.
TEST(BoutStylesAccumulate, BothCallsWorkOnTheSameEffectiveRecords) {
  const Fighter a = base({14, 12, 19, 5}), b = base({14, 12, 13, 5});
  const Tactics ta = tactics(6, Style::Ropes), tb = tactics(6, Style::Ring);
  // Both calls below write to these two fighters, so they are copied from the base once and not
  // reset in between.
  Fighter effA = a, effB = b;
  Tactics effTA = ta, effTB = tb;
  applyStyleEffects(a, b, effA, effB, ta, tb, effTA, effTB);
  // Every pair swaps places, since B is now the own fighter. Its AGL is already down to 9 from the
  // first call and the ring point goes on top; starting again from the base 13 would give 14.
  applyStyleEffects(b, a, effB, effA, tb, ta, effTB, effTA);
  EXPECT_DOUBLE_EQ(effA.agility, 18);  // ropes costs one point
  // B loses min(6 / 3 * 2, 13 - 8) = 4 to the ropes, then ring adds max(-6 / 2 + 1, 1) = 1.
  EXPECT_DOUBLE_EQ(effB.agility, 10);
}

}  // namespace
