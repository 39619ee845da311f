#include <gtest/gtest.h>

#include "model/bout.h"
#include "tests/model/model_fixtures.h"

namespace {

TRoundInput StartUp() {
  TRoundInput in;
  in.fighterA = in.fighterB = DefaultFighter();
  in.tacticsA = in.tacticsB = Tactics(6, 6, 8);
  return in;
}

// The stun-penalty example: A's stun makes B's ratio 1.603, so B punches less.
TRoundInput StunExample() {
  TRoundInput in = StartUp();
  in.fighterA.STR = 16;
  in.fighterA.KP = 1;
  in.fighterA.cut = 2;
  in.fighterA.build = 0;
  in.fighterB.CHN = 8;
  in.fighterB.cut = 2;
  in.fighterB.build = 0;
  in.tacticsA = Tactics(6, 7, 7);
  return in;
}

struct Figure {
  const char* name;
  double TSideResult::*field;
  double value, tolerance;
};
struct Count {
  const char* name;
  int TSideResult::*field;
  int value;
};

void ExpectSide(const TSideResult& s, std::initializer_list<Figure> figures,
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
  const TRoundResult r = ComputeRound(StartUp());
  for (const TSideResult* s : {&r.A, &r.B}) {
    ExpectSide(*s,
               {{"weightListed", &TSideResult::weightListed, 146.1408, 1e-4},
                {"enduranceStart", &TSideResult::enduranceStart, 150, 0},
                {"deltaSTR", &TSideResult::deltaSTR, 0, 0},
                {"deltaSPD", &TSideResult::deltaSPD, 0, 0},
                {"deltaAGL", &TSideResult::deltaAGL, 0, 0},
                {"deltaCHN", &TSideResult::deltaCHN, 0, 0},
                {"deltaAGG", &TSideResult::deltaAGG, 0, 0},
                {"deltaPOW", &TSideResult::deltaPOW, 0, 0},
                {"fatigue", &TSideResult::fatigue, 1.5, 0},
                {"stunDealt", &TSideResult::stunDealt, 6.8535, 5e-5},
                {"stunRatioCaused", &TSideResult::stunRatioCaused, 0.68535, 5e-6},
                {"rawDealt", &TSideResult::rawDealt, 6.8535, 5e-5},
                {"enduranceDealt", &TSideResult::enduranceDealt, 6.8535, 5e-5},
                {"enduranceAfter", &TSideResult::enduranceAfter, 142.5, 0},
                {"endurancePctAfter", &TSideResult::endurancePctAfter, 95, 0},
                {"cuts", &TSideResult::cuts, 7.0456, 5e-5},
                {"cutsIfTargeted", &TSideResult::cutsIfTargeted, 7.0456, 5e-5},
                {"hitChance", &TSideResult::hitChance, 0.4594, 5e-5},
                {"jabHitChance", &TSideResult::jabHitChance, 0.6410, 5e-5},
                {"hitPct", &TSideResult::hitPct, 51.85, 5e-3}},
               {{"total", &TSideResult::total, 70},
                {"apLoss", &TSideResult::apLoss, 0},
                {"weightMax", &TSideResult::weightMax, 146},
                {"weightMin", &TSideResult::weightMin, 140},
                {"thrown", &TSideResult::thrown, 54},
                {"landed", &TSideResult::landed, 28},
                {"powerLanded", &TSideResult::powerLanded, 8},
                {"jabsLanded", &TSideResult::jabsLanded, 12},
                {"rightsLanded", &TSideResult::rightsLanded, 8}});
    EXPECT_EQ(s->stoppageTime, "");
  }
  EXPECT_EQ(r.lossDifference, 0);
  EXPECT_EQ(r.advantageGain, 0);
  EXPECT_EQ(r.preparedA, DefaultFighter());
  EXPECT_EQ(r.preparedB, DefaultFighter());
}

TEST(BoutRound, StunPenaltyFallsOnTheMoreStunnedFighter) {
  const TRoundResult r = ComputeRound(StunExample());
  // B is penalised: 54 * 0.75 = 40.5 rounds to the even 40.
  ExpectSide(r.A,
             {{"stunDealt", &TSideResult::stunDealt, 12.824, 5e-4},
              {"stunRatioCaused", &TSideResult::stunRatioCaused, 1.603, 5e-4},
              {"enduranceDealt", &TSideResult::enduranceDealt, 9.138, 5e-4},
              {"fatigue", &TSideResult::fatigue, 2, 0},
              {"enduranceAfter", &TSideResult::enduranceAfter, 142.9, 0},
              {"endurancePctAfter", &TSideResult::endurancePctAfter, 95.3, 0},
              {"cuts", &TSideResult::cuts, 3.451, 5e-4}},
             {{"thrown", &TSideResult::thrown, 54},
              {"powerLanded", &TSideResult::powerLanded, 10},
              {"jabsLanded", &TSideResult::jabsLanded, 8},
              {"rightsLanded", &TSideResult::rightsLanded, 10},
              {"landed", &TSideResult::landed, 28}});
  ExpectSide(r.B,
             {{"stunDealt", &TSideResult::stunDealt, 5.874, 5e-4},
              {"stunRatioCaused", &TSideResult::stunRatioCaused, 0.587, 5e-4},
              {"enduranceDealt", &TSideResult::enduranceDealt, 5.874, 5e-4},
              {"fatigue", &TSideResult::fatigue, 1.5, 0},
              {"enduranceAfter", &TSideResult::enduranceAfter, 140.4, 0},
              {"endurancePctAfter", &TSideResult::endurancePctAfter, 93.6, 0},
              {"cuts", &TSideResult::cuts, 8.350, 5e-4},
              {"hitPct", &TSideResult::hitPct, 42.5, 1e-12}},
             {{"thrown", &TSideResult::thrown, 40},
              {"powerLanded", &TSideResult::powerLanded, 5},
              {"jabsLanded", &TSideResult::jabsLanded, 7},
              {"rightsLanded", &TSideResult::rightsLanded, 5},
              {"landed", &TSideResult::landed, 17}});
  EXPECT_NEAR(r.advantageGain, 1.7, 1e-12);
  // The penalty acts on B's stun: unpenalised it would be 4/3 as large.
  EXPECT_NEAR(r.B.stunDealt / r.B.rawDealt, 1, 1e-15);
  EXPECT_EQ(r.preparedA.STR, 16);
}

// Variations of the start-up state, each checking the figures the change is about.
struct Variation {
  const char* name;
  void (*change)(TRoundInput&);
  double afterA, afterB;  // enduranceAfter
  double rawA, rawB;      // rawDealt
  double cutsA, cutsIfTargetedA;
  int thrownA, thrownB;
};

const Variation kVariations[] = {
    // Bare Knuckles recovers 5 % of the missing endurance instead of 10 %.
    {"bare_knuckles", [](TRoundInput& in) { in.rules = TRules::BareKnuckles; }, 142.1, 142.1,
     6.8535, 6.8535, 7.0456, 7.0456, 54, 54},
    // REST -3 recovers 10 % - 6 %, under Bare Knuckles a negative share.
    {"negative_rest", [](TRoundInput& in) { in.tacticsA = Tactics(10, 8, 5); }, 133.2, 138, 11.7971,
     10.9656, 18.0366, 18.0366, 90, 54},
    {"negative_rest_bare_knuckles",
     [](TRoundInput& in) {
       in.tacticsA = Tactics(10, 8, 5);
       in.rules = TRules::BareKnuckles;
     },
     132.4, 137.4, 11.7971, 10.9656, 18.0366, 18.0366, 90, 54},
    // Both all out: each multiplier is 8; the tie of ratios penalises B; cuts stop at 50.
    {"both_allout", [](TRoundInput& in) { in.tacticsA = in.tacticsB = Tactics(6, 6, 8, fsAllout); },
     111.6, 99.3, 8 * 6.85350, 6 * 6.85350, 50, 50, 54, 40},
    // B targets cuts: A's cuts rise by half, the targeted figure by half again.
    {"cuts_target", [](TRoundInput& in) { in.tacticsB = Tactics(6, 6, 8, fsStraight, tgCuts); },
     143.1, 142.5, 6.8535, 6.8535, 10.5683, 15.8525, 54, 54},
    {"cuts_target_capped",
     [](TRoundInput& in) {
       in.fighterB.STR = 32;
       in.tacticsB = Tactics(6, 6, 8, fsStraight, tgCuts);
     },
     136.0, 142.5, 6.8535, 15.6651, 50, 50, 54, 54},
    {"cheat", [](TRoundInput& in) { in.cheatA = true; }, 142.5, 141.9, 7.5388, 6.8535, 7.0456,
     7.0456, 54, 54},
    // A counter with AGG 1 has effective AGG 0.85 and throws Round(7.65) = 8.
    {"counter_agg_1", [](TRoundInput& in) { in.tacticsA = Tactics(1, 6, 8, fsCounter); }, 144.5,
     146.2, 2.7638, 6.8535, 7.0456, 7.0456, 8, 54},
    // A tired defender takes more; the tired attacker deals less.
    {"tired_a", [](TRoundInput& in) { in.endurancePctA = 50; }, 68.8, 145.6, 3.4267, 13.7070,
     28.1822, 28.1822, 54, 54},
    // A status above the rating makes cuts worse by 1 % a point.
    {"status_above_rating",
     [](TRoundInput& in) {
       in.fighterA.status = 10;
       in.fighterA.rating = 5;
     },
     142.5, 142.5, 6.8535, 6.8535, 7.0456 * 1.05, 7.0456 * 1.05, 54, 54},
};

void PrintTo(const Variation& c, std::ostream* os) { *os << c.name; }

class BoutRoundVariation : public testing::TestWithParam<Variation> {};

TEST_P(BoutRoundVariation, Figures) {
  const Variation& v = GetParam();
  TRoundInput in = StartUp();
  v.change(in);
  const TRoundResult r = ComputeRound(in);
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
  TRoundInput in = StartUp();
  in.tacticsA = in.tacticsB = Tactics(6, 6, 8, fsAllout);
  const TRoundResult r = ComputeRound(in);
  EXPECT_NEAR(r.A.stunRatioCaused, 5.4828, 5e-4);
  EXPECT_EQ(r.A.stoppageTime, "1:22");  // Round(450 / 5.4828) = 82
  EXPECT_EQ(r.B.stoppageTime, "1:49");

  in = StartUp();
  const TRoundResult calm = ComputeRound(in);
  EXPECT_EQ(calm.A.stoppageTime, "");
}

TEST(BoutRound, KnockoutPowerCap) {
  struct Case {
    double str, kp, preparedSTR, preparedKP;
  } cases[] = {{12, 6, 13.5, 4.5}, {12, 4, 12, 4}, {14, 0, 14, 0}, {3, 30, 24.75, 8.25}};
  for (const Case& c : cases) {
    TRoundInput in = StartUp();
    in.fighterA.STR = c.str;
    in.fighterA.KP = c.kp;
    const TRoundResult r = ComputeRound(in);
    EXPECT_EQ(r.preparedA.STR, c.preparedSTR) << c.str << "/" << c.kp;
    EXPECT_EQ(r.preparedA.KP, c.preparedKP) << c.str << "/" << c.kp;
    EXPECT_EQ(r.A.total, Round(StatTotal(in.fighterA)));  // figures of the entered fighter
  }
}

TEST(BoutRound, EkoConversion) {
  TRoundInput in = StartUp();
  in.rules = TRules::EKO;
  in.fighterA.KP = 3;
  const TRoundResult r = ComputeRound(in);
  EXPECT_EQ(r.preparedA.STR, 17);
  EXPECT_EQ(r.preparedA.KP, -10);  // the cap never acts
  EXPECT_EQ(r.preparedA.CON, 25);
  EXPECT_EQ(r.preparedA.CHN, 25);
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
  TRoundInput in = StartUp();
  // The double 33.3 lies below 33.3, so CON * 10 * pct / 100 lies below 49.95 and shows
  // 49.9; through the fraction 0.333 (above 0.333) it would show 50.0.
  in.endurancePctA = 33.3;
  in.endurancePctB = 87.35;
  const TRoundResult r = ComputeRound(in);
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
    TRoundInput in = StartUp();
    in.weightCheck = true;
    in.fighterA.HGT = c.hgtA;
    in.fighterB.HGT = c.hgtB;
    in.fighterA.build = c.buildA;
    in.fighterB.build = c.buildB;
    const TRoundResult r = ComputeRound(in);
    EXPECT_EQ(r.A.weightMax, c.wA);
    EXPECT_EQ(r.B.weightMax, c.wB);
    EXPECT_NEAR(r.A.deltaSTR, c.deltaSTRA, 1e-12);
    EXPECT_NEAR(r.B.deltaSTR, c.deltaSTRB, 1e-12);
    // The bonus leaves the prepared fighters as they were.
    EXPECT_NEAR(r.preparedA.STR, 14, 1e-12);
    EXPECT_NEAR(r.preparedB.STR, 14, 1e-12);
  }
  // Without the check box no bonus.
  TRoundInput in = StartUp();
  in.fighterA.HGT = 7;
  EXPECT_EQ(ComputeRound(in).A.deltaSTR, 0);
}

// Exact maximum weights differ, whole ones do not: no bonus.
TEST(BoutRound, WeightBonusComparesWholeWeights) {
  TRoundInput in = StartUp();
  in.weightCheck = true;
  in.fighterA.STR = 10;
  in.fighterA.AGL = 10;
  in.fighterA.build = 0;
  in.fighterB.STR = 15;
  in.fighterB.AGL = 14;
  in.fighterB.build = 0;
  const TRoundResult r = ComputeRound(in);
  ASSERT_EQ(r.A.weightMax, 137);
  ASSERT_EQ(r.B.weightMax, 137);
  EXPECT_EQ(r.A.deltaSTR, 0);
  EXPECT_EQ(r.B.deltaSTR, 0);
}

// The bonus sits on the base record while the styles run: inside sees the strength lead.
TEST(BoutRound, WeightBonusFeedsTheStyleDifferences) {
  TRoundInput in = StartUp();
  in.weightCheck = true;
  in.fighterA.HGT = 7;
  in.fighterB.HGT = 6;
  in.fighterB.build = 2;
  in.tacticsA = Tactics(6, 6, 8, fsInside);
  const TRoundResult r = ComputeRound(in);
  const double bonus2 = 2 * (160.0 / 150 - 1) * 10;
  EXPECT_NEAR(r.A.deltaSTR, bonus2 + bonus2 / 2 + 1, 1e-12);
}

TEST(BoutRound, StyleEffectsInTheRound) {
  // Height: the taller fighter gains half the difference in SPD and AGL.
  TRoundInput in = StartUp();
  in.fighterA.HGT = 9;
  TRoundResult r = ComputeRound(in);
  EXPECT_EQ(r.A.deltaSPD, 2);
  EXPECT_EQ(r.A.deltaAGL, 2);
  EXPECT_EQ(r.B.deltaSPD, 0);

  // Outside raises the effective height, and so the height gain.
  in = StartUp();
  in.fighterA.HGT = 9;
  in.tacticsA = Tactics(6, 6, 8, fsOutside);
  r = ComputeRound(in);
  EXPECT_DOUBLE_EQ(r.A.deltaSPD, 0.5 + 3);
  EXPECT_DOUBLE_EQ(r.A.deltaPOW, -0.9);

  // Feint and ring add a point of fatigue; under Professional the feint point sits
  // outside the maximum.
  struct Case {
    TRules rules;
    int32_t style;
    double fatigue;
  } cases[] = {{TRules::Standard, fsFeint, 2.5},
               {TRules::Standard, fsRing, 2.5},
               {TRules::Professional, fsFeint, 1.5},
               {TRules::Professional, fsStraight, 0.5},
               {TRules::EKO, fsRing, 7}};
  for (const Case& c : cases) {
    in = StartUp();
    in.rules = c.rules;
    in.tacticsA = Tactics(6, 6, 8, c.style);
    EXPECT_DOUBLE_EQ(ComputeRound(in).A.fatigue, c.fatigue) << c.style;
  }

  // A's inside raises B's damage multiplier by 10 %; under EKO ring lowers its own by 15 %.
  in = StartUp();
  in.tacticsA = Tactics(6, 6, 8, fsInside);
  r = ComputeRound(in);
  EXPECT_NEAR(r.B.rawDealt, 1.1 * 6.853496494577, 1e-11);
  in = StartUp();
  in.rules = TRules::EKO;
  in.tacticsA = Tactics(6, 6, 8, fsRing);
  r = ComputeRound(in);
  EXPECT_NEAR(r.A.rawDealt, 0.85 * 6.853496494577, 1e-11);
}

TEST(BoutRound, TargetFactors) {
  struct Case {
    int32_t target;
    double head, body;
  } cases[] = {{tgOpportunity, 1, 1},
               {tgHead, 1.2, 0.8},
               {tgBody, 0.8, 1.2},
               {tgCuts, 0.9, 0.9},
               {-1, 1, 1}};
  for (const Case& c : cases) {
    TRoundInput in = StartUp();
    in.tacticsA = Tactics(6, 6, 8, fsStraight, c.target);
    const TRoundResult r = ComputeRound(in);
    EXPECT_NEAR(r.A.stunDealt, c.head * r.A.rawDealt, 1e-12) << c.target;
    EXPECT_NEAR(r.A.enduranceDealt, c.body * r.A.rawDealt, 1e-12) << c.target;
  }
}

// An endurance of 0 never reaches the round from the window, but must not crash it.
TEST(BoutRound, ZeroEnduranceDoesNotCrash) {
  TRoundInput in = StartUp();
  in.endurancePctB = 0;
  const TRoundResult r = ComputeRound(in);
  EXPECT_EQ(r.B.enduranceStart, 0);
}

}  // namespace
