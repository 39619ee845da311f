#include "engine/bout/round.h"

#include <gtest/gtest.h>

#include "base/numbers.h"
#include "engine/bout/profile.h"
#include "tests/engine/bout/bout_fixtures.h"

namespace {

RoundInput startUp() {
  RoundInput in;
  in.fighterA = in.fighterB = defaultFighter();
  in.tacticsA = in.tacticsB = tactics(6, 6, 8);
  return in;
}

// The stun-penalty example: A's stun makes B's ratio 1.603, so B punches less.
RoundInput stunExample() {
  RoundInput in = startUp();
  in.fighterA.strength = 16;
  in.fighterA.knockoutPower = 1;
  in.fighterA.cut = 2;
  in.fighterA.build = 0;
  in.fighterB.chin = 8;
  in.fighterB.cut = 2;
  in.fighterB.build = 0;
  in.tacticsA = tactics(6, 7, 7);
  return in;
}

struct Figure {
  const char* name;
  double SideResult::*field;
  double value, tolerance;
};
struct Count {
  const char* name;
  int SideResult::*field;
  int value;
};

void expectSide(const SideResult& s, std::initializer_list<Figure> figures,
                std::initializer_list<Count> counts) {
  for (const Figure& f : figures) {
    if (f.tolerance == 0) {
      EXPECT_EQ(s.*f.field, f.value) << f.name;
    } else {
      EXPECT_NEAR(s.*f.field, f.value, f.tolerance) << f.name;
    }
  }
  for (const Count& c : counts) EXPECT_EQ(s.*c.field, c.value) << c.name;
}

TEST(BoutRound, StartUpState) {
  const RoundResult r = computeRound(startUp());
  for (const SideResult* s : {&r.A, &r.B}) {
    expectSide(*s,
               {{"weightListed", &SideResult::weightListed, 146.1408, 1e-4},
                {"enduranceStart", &SideResult::enduranceStart, 150, 0},
                {"deltaSTR", &SideResult::deltaStrength, 0, 0},
                {"deltaSPD", &SideResult::deltaSpeed, 0, 0},
                {"deltaAGL", &SideResult::deltaAgility, 0, 0},
                {"deltaCHN", &SideResult::deltaChin, 0, 0},
                {"deltaAGG", &SideResult::deltaAggression, 0, 0},
                {"deltaPOW", &SideResult::deltaPower, 0, 0},
                {"fatigue", &SideResult::fatigue, 1.5, 0},
                {"stunDealt", &SideResult::stunDealt, 6.8535, 5e-5},
                {"stunRatioCaused", &SideResult::stunRatioCaused, 0.68535, 5e-6},
                {"rawDealt", &SideResult::rawDealt, 6.8535, 5e-5},
                {"enduranceDealt", &SideResult::enduranceDealt, 6.8535, 5e-5},
                {"enduranceAfter", &SideResult::enduranceAfter, 142.5, 0},
                {"endurancePctAfter", &SideResult::endurancePctAfter, 95, 0},
                {"cuts", &SideResult::cuts, 7.0456, 5e-5},
                {"cutsIfTargeted", &SideResult::cutsIfTargeted, 7.0456, 5e-5},
                {"hitChance", &SideResult::hitChance, 0.4594, 5e-5},
                {"jabHitChance", &SideResult::jabHitChance, 0.6410, 5e-5},
                {"hitPct", &SideResult::hitPct, 51.85, 5e-3}},
               {{"total", &SideResult::total, 70},
                {"apLoss", &SideResult::apLoss, 0},
                {"weightMax", &SideResult::weightMax, 146},
                {"weightMin", &SideResult::weightMin, 140},
                {"thrown", &SideResult::thrown, 54},
                {"landed", &SideResult::landed, 28},
                {"powerLanded", &SideResult::powerLanded, 8},
                {"jabsLanded", &SideResult::jabsLanded, 12},
                {"rightsLanded", &SideResult::rightsLanded, 8}});
    EXPECT_EQ(s->stoppageTime, "");
  }
  EXPECT_EQ(r.lossDifference, 0);
  EXPECT_EQ(r.advantageGain, 0);
  EXPECT_EQ(r.preparedA, defaultFighter());
  EXPECT_EQ(r.preparedB, defaultFighter());
}

TEST(BoutRound, StunPenaltyFallsOnTheMoreStunnedFighter) {
  const RoundResult r = computeRound(stunExample());
  // B is penalised: 54 * 0.75 = 40.5 rounds to the even 40.
  expectSide(r.A,
             {{"stunDealt", &SideResult::stunDealt, 12.824, 5e-4},
              {"stunRatioCaused", &SideResult::stunRatioCaused, 1.603, 5e-4},
              {"enduranceDealt", &SideResult::enduranceDealt, 9.138, 5e-4},
              {"fatigue", &SideResult::fatigue, 2, 0},
              {"enduranceAfter", &SideResult::enduranceAfter, 142.9, 0},
              {"endurancePctAfter", &SideResult::endurancePctAfter, 95.3, 0},
              {"cuts", &SideResult::cuts, 3.451, 5e-4}},
             {{"thrown", &SideResult::thrown, 54},
              {"powerLanded", &SideResult::powerLanded, 10},
              {"jabsLanded", &SideResult::jabsLanded, 8},
              {"rightsLanded", &SideResult::rightsLanded, 10},
              {"landed", &SideResult::landed, 28}});
  expectSide(r.B,
             {{"stunDealt", &SideResult::stunDealt, 5.874, 5e-4},
              {"stunRatioCaused", &SideResult::stunRatioCaused, 0.587, 5e-4},
              {"enduranceDealt", &SideResult::enduranceDealt, 5.874, 5e-4},
              {"fatigue", &SideResult::fatigue, 1.5, 0},
              {"enduranceAfter", &SideResult::enduranceAfter, 140.4, 0},
              {"endurancePctAfter", &SideResult::endurancePctAfter, 93.6, 0},
              {"cuts", &SideResult::cuts, 8.350, 5e-4},
              {"hitPct", &SideResult::hitPct, 42.5, 1e-12}},
             {{"thrown", &SideResult::thrown, 40},
              {"powerLanded", &SideResult::powerLanded, 5},
              {"jabsLanded", &SideResult::jabsLanded, 7},
              {"rightsLanded", &SideResult::rightsLanded, 5},
              {"landed", &SideResult::landed, 17}});
  EXPECT_NEAR(r.advantageGain, 1.7, 1e-12);
  // The penalty acts on B's stun: unpenalised it would be 4/3 as large.
  EXPECT_NEAR(r.B.stunDealt / r.B.rawDealt, 1, 1e-15);
  EXPECT_EQ(r.preparedA.strength, 16);
}

// Variations of the start-up state, each checking the figures the change is about.
struct Variation {
  const char* name;
  void (*change)(RoundInput&);
  double afterA, afterB;  // enduranceAfter
  double rawA, rawB;      // rawDealt
  double cutsA, cutsIfTargetedA;
  int thrownA, thrownB;
};

const Variation kVariations[] = {
    // Bare Knuckles recovers 5 % of the missing endurance instead of 10 %.
    {"bare_knuckles", [](RoundInput& in) { in.rules = Rules::BareKnuckles; }, 142.1, 142.1, 6.8535,
     6.8535, 7.0456, 7.0456, 54, 54},
    // REST -3 recovers 10 % - 6 %, under Bare Knuckles a negative share.
    {"negative_rest", [](RoundInput& in) { in.tacticsA = tactics(10, 8, 5); }, 133.2, 138, 11.7971,
     10.9656, 18.0366, 18.0366, 90, 54},
    {"negative_rest_bare_knuckles",
     [](RoundInput& in) {
       in.tacticsA = tactics(10, 8, 5);
       in.rules = Rules::BareKnuckles;
     },
     132.4, 137.4, 11.7971, 10.9656, 18.0366, 18.0366, 90, 54},
    // Both all out: each multiplier is 8; the tie of ratios penalises B; cuts stop at 50.
    {"both_allout",
     [](RoundInput& in) { in.tacticsA = in.tacticsB = tactics(6, 6, 8, Style::Allout); }, 111.6,
     99.3, 8 * 6.85350, 6 * 6.85350, 50, 50, 54, 40},
    // B targets cuts: A's cuts rise by half, the targeted figure by half again.
    {"cuts_target",
     [](RoundInput& in) { in.tacticsB = tactics(6, 6, 8, Style::Straight, Target::Cuts); }, 143.1,
     142.5, 6.8535, 6.8535, 10.5683, 15.8525, 54, 54},
    {"cuts_target_capped",
     [](RoundInput& in) {
       in.fighterB.strength = 32;
       in.tacticsB = tactics(6, 6, 8, Style::Straight, Target::Cuts);
     },
     136.0, 142.5, 6.8535, 15.6651, 50, 50, 54, 54},
    {"cheat", [](RoundInput& in) { in.cheatA = true; }, 142.5, 141.9, 7.5388, 6.8535, 7.0456,
     7.0456, 54, 54},
    // A counter with AGG 1 has effective AGG 0.85 and throws Round(7.65) = 8.
    {"counter_agg_1", [](RoundInput& in) { in.tacticsA = tactics(1, 6, 8, Style::Counter); }, 144.5,
     146.2, 2.7638, 6.8535, 7.0456, 7.0456, 8, 54},
    // A tired defender takes more; the tired attacker deals less.
    {"tired_a", [](RoundInput& in) { in.endurancePctA = 50; }, 68.8, 145.6, 3.4267, 13.7070,
     28.1822, 28.1822, 54, 54},
    // A status above the rating makes cuts worse by 1 % a point.
    {"status_above_rating",
     [](RoundInput& in) {
       in.fighterA.status = 10;
       in.fighterA.rating = 5;
     },
     142.5, 142.5, 6.8535, 6.8535, 7.0456 * 1.05, 7.0456 * 1.05, 54, 54},
};

void PrintTo(const Variation& c, std::ostream* os) { *os << c.name; }

class BoutRoundVariation : public testing::TestWithParam<Variation> {};

TEST_P(BoutRoundVariation, Figures) {
  const Variation& v = GetParam();
  RoundInput in = startUp();
  v.change(in);
  const RoundResult r = computeRound(in);
  EXPECT_DOUBLE_EQ(r.A.enduranceAfter, v.afterA);
  EXPECT_DOUBLE_EQ(r.B.enduranceAfter, v.afterB);
  EXPECT_NEAR(r.A.rawDealt, v.rawA, 5e-4);
  EXPECT_NEAR(r.B.rawDealt, v.rawB, 5e-4);
  EXPECT_NEAR(r.A.cuts, v.cutsA, 5e-4);
  EXPECT_NEAR(r.A.cutsIfTargeted, v.cutsIfTargetedA, 5e-4);
  EXPECT_EQ(r.A.thrown, v.thrownA);
  EXPECT_EQ(r.B.thrown, v.thrownB);
}

INSTANTIATE_TEST_SUITE_P(Cases, BoutRoundVariation, testing::ValuesIn(kVariations),
                         [](const testing::TestParamInfo<Variation>& info) {
                           return std::string(info.param.name);
                         });

TEST(BoutRound, StoppageTimeFromAStunRatioOf2Point5) {
  RoundInput in = startUp();
  in.tacticsA = in.tacticsB = tactics(6, 6, 8, Style::Allout);
  const RoundResult r = computeRound(in);
  EXPECT_NEAR(r.A.stunRatioCaused, 5.4828, 5e-4);
  EXPECT_EQ(r.A.stoppageTime, "1:22");  // Round(450 / 5.4828) = 82
  EXPECT_EQ(r.B.stoppageTime, "1:49");

  in = startUp();
  const RoundResult calm = computeRound(in);
  EXPECT_EQ(calm.A.stoppageTime, "");
}

TEST(BoutRound, KnockoutPowerCap) {
  struct Case {
    double str, kp, preparedSTR, preparedKP;
  } cases[] = {{12, 6, 13.5, 4.5}, {12, 4, 12, 4}, {14, 0, 14, 0}, {3, 30, 24.75, 8.25}};
  for (const Case& c : cases) {
    RoundInput in = startUp();
    in.fighterA.strength = c.str;
    in.fighterA.knockoutPower = c.kp;
    const RoundResult r = computeRound(in);
    EXPECT_EQ(r.preparedA.strength, c.preparedSTR) << c.str << "/" << c.kp;
    EXPECT_EQ(r.preparedA.knockoutPower, c.preparedKP) << c.str << "/" << c.kp;
    EXPECT_EQ(r.A.total, roundHalfEven(statTotal(in.fighterA)));  // figures of the entered fighter
  }
}

TEST(BoutRound, EkoConversion) {
  RoundInput in = startUp();
  in.rules = Rules::EKO;
  in.fighterA.knockoutPower = 3;
  const RoundResult r = computeRound(in);
  EXPECT_EQ(r.preparedA.strength, 17);
  EXPECT_EQ(r.preparedA.knockoutPower, -10);  // the cap never acts
  EXPECT_EQ(r.preparedA.conditioning, 25);
  EXPECT_EQ(r.preparedA.chin, 25);
  EXPECT_EQ(r.A.enduranceStart, 250);
  EXPECT_EQ(r.B.enduranceStart, 250);
  // The stun formula is the endurance damage; the ratio divides by the converted CHN.
  EXPECT_EQ(r.B.stunDealt, r.B.rawDealt);
  EXPECT_NEAR(r.B.stunRatioCaused, r.B.stunDealt / 25, 1e-15);
  EXPECT_EQ(r.B.fatigue, 6);  // (w - 200) / 10 + AGG
  EXPECT_DOUBLE_EQ(r.A.enduranceAfter, 238.4);
  EXPECT_DOUBLE_EQ(r.A.endurancePctAfter, 95.4);
  // The profile figures come from the entered fighter.
  EXPECT_EQ(r.A.total, 73);
}

TEST(BoutRound, EnduranceStartIsTheRoundedHint) {
  RoundInput in = startUp();
  // The double 33.3 lies below 33.3, so CON * 10 * pct / 100 lies below 49.95 and shows
  // 49.9; through the fraction 0.333 (above 0.333) it would show 50.0.
  in.endurancePctA = 33.3;
  in.endurancePctB = 87.35;
  const RoundResult r = computeRound(in);
  EXPECT_DOUBLE_EQ(r.A.enduranceStart, 49.9);
  EXPECT_DOUBLE_EQ(r.B.enduranceStart, 131.0);
}

TEST(BoutRound, WeightBonus) {
  struct Case {
    const char* name;
    double hgtA, hgtB;
    int buildA, buildB;
    int wA, wB;
    double deltaSTRA, deltaSTRB;
  } cases[] = {
      {"a_heavier", 7, 6, 3, 2, 160, 150, 2 * (160.0 / 150 - 1) * 10, 0},
      {"b_heavier", 6, 7, 2, 3, 150, 160, 0, 2 * (160.0 / 150 - 1) * 10},
      {"both_300_or_more", 25, 24, 3, 1, 327, 303, 0, 0},
      {"equal_whole_weights", 5, 5, 3, 3, 146, 146, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RoundInput in = startUp();
    in.weightCheck = true;
    in.fighterA.height = c.hgtA;
    in.fighterB.height = c.hgtB;
    in.fighterA.build = c.buildA;
    in.fighterB.build = c.buildB;
    const RoundResult r = computeRound(in);
    EXPECT_EQ(r.A.weightMax, c.wA);
    EXPECT_EQ(r.B.weightMax, c.wB);
    EXPECT_NEAR(r.A.deltaStrength, c.deltaSTRA, 1e-12);
    EXPECT_NEAR(r.B.deltaStrength, c.deltaSTRB, 1e-12);
    // The bonus leaves the prepared fighters as they were.
    EXPECT_NEAR(r.preparedA.strength, 14, 1e-12);
    EXPECT_NEAR(r.preparedB.strength, 14, 1e-12);
  }
  // Without the check box no bonus.
  RoundInput in = startUp();
  in.fighterA.height = 7;
  EXPECT_EQ(computeRound(in).A.deltaStrength, 0);
}

// Exact maximum weights differ, whole ones do not: no bonus.
TEST(BoutRound, WeightBonusComparesWholeWeights) {
  RoundInput in = startUp();
  in.weightCheck = true;
  in.fighterA.strength = 10;
  in.fighterA.agility = 10;
  in.fighterA.build = 0;
  in.fighterB.strength = 15;
  in.fighterB.agility = 14;
  in.fighterB.build = 0;
  const RoundResult r = computeRound(in);
  ASSERT_EQ(r.A.weightMax, 137);
  ASSERT_EQ(r.B.weightMax, 137);
  EXPECT_EQ(r.A.deltaStrength, 0);
  EXPECT_EQ(r.B.deltaStrength, 0);
}

// The bonus sits on the base record while the styles run: inside sees the strength lead.
TEST(BoutRound, WeightBonusFeedsTheStyleDifferences) {
  RoundInput in = startUp();
  in.weightCheck = true;
  in.fighterA.height = 7;
  in.fighterB.height = 6;
  in.fighterB.build = 2;
  in.tacticsA = tactics(6, 6, 8, Style::Inside);
  const RoundResult r = computeRound(in);
  const double bonus2 = 2 * (160.0 / 150 - 1) * 10;
  EXPECT_NEAR(r.A.deltaStrength, bonus2 + bonus2 / 2 + 1, 1e-12);
}

TEST(BoutRound, StyleEffectsInTheRound) {
  // Height: the taller fighter gains half the difference in SPD and AGL.
  RoundInput in = startUp();
  in.fighterA.height = 9;
  RoundResult r = computeRound(in);
  EXPECT_EQ(r.A.deltaSpeed, 2);
  EXPECT_EQ(r.A.deltaAgility, 2);
  EXPECT_EQ(r.B.deltaSpeed, 0);

  // Outside raises the effective height, and so the height gain.
  in = startUp();
  in.fighterA.height = 9;
  in.tacticsA = tactics(6, 6, 8, Style::Outside);
  r = computeRound(in);
  EXPECT_DOUBLE_EQ(r.A.deltaSpeed, 0.5 + 3);
  EXPECT_DOUBLE_EQ(r.A.deltaPower, -0.9);

  // Feint and ring add a point of fatigue; under Professional the feint point sits
  // outside the maximum.
  struct Case {
    Rules rules;
    Style style;
    double fatigue;
  } cases[] = {{Rules::Standard, Style::Feint, 2.5},
               {Rules::Standard, Style::Ring, 2.5},
               {Rules::Professional, Style::Feint, 1.5},
               {Rules::Professional, Style::Straight, 0.5},
               {Rules::EKO, Style::Ring, 7}};
  for (const Case& c : cases) {
    in = startUp();
    in.rules = c.rules;
    in.tacticsA = tactics(6, 6, 8, c.style);
    EXPECT_DOUBLE_EQ(computeRound(in).A.fatigue, c.fatigue) << styleName(c.style);
  }

  // A's inside raises B's damage multiplier by 10 %; under EKO ring lowers its own by 15 %.
  in = startUp();
  in.tacticsA = tactics(6, 6, 8, Style::Inside);
  r = computeRound(in);
  EXPECT_NEAR(r.B.rawDealt, 1.1 * 6.853496494577, 1e-11);
  in = startUp();
  in.rules = Rules::EKO;
  in.tacticsA = tactics(6, 6, 8, Style::Ring);
  r = computeRound(in);
  EXPECT_NEAR(r.A.rawDealt, 0.85 * 6.853496494577, 1e-11);
}

TEST(BoutRound, TargetFactors) {
  struct Case {
    Target target;
    double head, body;
  } cases[] = {{Target::Opportunity, 1, 1},
               {Target::Head, 1.2, 0.8},
               {Target::Body, 0.8, 1.2},
               {Target::Cuts, 0.9, 0.9},
               {static_cast<Target>(-1), 1, 1}};
  for (const Case& c : cases) {
    RoundInput in = startUp();
    in.tacticsA = tactics(6, 6, 8, Style::Straight, c.target);
    const RoundResult r = computeRound(in);
    EXPECT_NEAR(r.A.stunDealt, c.head * r.A.rawDealt, 1e-12) << static_cast<int>(c.target);
    EXPECT_NEAR(r.A.enduranceDealt, c.body * r.A.rawDealt, 1e-12) << static_cast<int>(c.target);
  }
}

// An endurance of 0 never reaches the round from the window, but must not crash it.
TEST(BoutRound, ZeroEnduranceDoesNotCrash) {
  RoundInput in = startUp();
  in.endurancePctB = 0;
  const RoundResult r = computeRound(in);
  EXPECT_EQ(r.B.enduranceStart, 0);
}

}  // namespace
