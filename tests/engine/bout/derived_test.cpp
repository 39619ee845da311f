/*
 * Pins down the formulas that turn stats, tactics and endurance into damage, hit chances,
 * knockdown counts and stoppage times. Small builders supply the fighters and tactics, and each
 * expected value is a threshold or a formula worked out by hand. Where several factors multiply,
 * the inputs are picked so that some cancel or reach a limit, which leaves one effect visible at a
 * time.
 */
#include "engine/bout/derived.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Rest is what the three leave of 20, so 6, 6 and 0.5 leave 7.5. The style stays at the record's
// default.
Tactics tactics(double agg, double pow, double def, Target target = Target::Opportunity) {
  Tactics t;
  t.aggression = agg;
  t.power = pow;
  t.defense = def;
  t.rest = 20 - agg - pow - def;
  t.target = target;
  return t;
}

Fighter fighter(double str, double spd, double chn, double kp, double agl) {
  Fighter f;
  f.strength = str;
  f.speed = spd;
  f.chin = chn;
  f.knockoutPower = kp;
  f.agility = agl;
  f.conditioning = 15;
  return f;
}

// Above 2, each further knockdown needs half the remaining distance to 2.5: 2.25, 2.375, 2.4375,
// 2.46875. From 2.5 on the count is 0, because that ratio is a knockout.
TEST(BoutDerived, KnockdownCountBands) {
  struct Case {
    double r;
    int knockdowns;
  } cases[] = {{0, 0},      {1.4999, 0}, {1.5, 1},   {1.995, 1},  {2, 2},
               {2.2499, 2}, {2.25, 3},   {2.375, 4}, {2.4375, 5}, {2.46875, 6},
               {2.49, 6},   {2.495, 6},  {2.5, 0},   {10, 0}};
  for (const Case& c : cases) EXPECT_EQ(knockdownCount(c.r), c.knockdowns) << "r " << c.r;
}

// The expected times are 450 / r seconds. A ratio of 4 gives 112.5, which goes to the even 112 and
// reads 1:52.
TEST(BoutDerived, StoppageTimeRoundsSecondsToEven) {
  struct Case {
    double r;
    const char* text;
  } cases[] = {{2.5, "3:00"}, {4, "1:52"}, {3, "2:30"}, {45, "0:10"}, {50, "0:09"}, {7.5, "1:00"}};
  for (const Case& c : cases) EXPECT_EQ(stoppageTimeText(c.r), c.text) << "r " << c.r;
}

TEST(BoutDerived, DamageFormulas) {
  const Fighter att = fighter(14, 12, 10, 0, 13), def = fighter(14, 12, 10, 0, 13);
  const Tactics t = tactics(6, 6, 8);
  // sqrt(12 * 6) * 14 * 6 / 13 / 8
  EXPECT_NEAR(enduranceDamage(att, def, t, t, 1, 1), 6.853496494577, 1e-11);
  // Equal to the endurance damage only because chin is 10 and knockout power 0: the divisor 13 +
  // 10 - 10 is then plain agility.
  EXPECT_NEAR(stunDamage(att, def, t, t, 1, 1), 6.853496494577, 1e-11);
  // A tired defender takes more; the attacker's endurance scales strength only.
  EXPECT_NEAR(enduranceDamage(att, def, t, t, 1, 0.5), 2 * 6.853496494577, 1e-11);
  EXPECT_NEAR(enduranceDamage(att, def, t, t, 0.5, 1), 0.5 * 6.853496494577, 1e-11);
  // Stun: knockout power counts three times; endurance also under the root.
  const Fighter puncher = fighter(14, 12, 10, 2, 13);
  // Endurance of 0.25 turns 12 * 6 into 18 under the root and strength 14 into 3.5. Knockout power
  // is not scaled, so 3.5 + 3 * 2 = 9.5.
  EXPECT_NEAR(stunDamage(puncher, def, t, t, 0.25, 1), std::sqrt(18.0) * 9.5 * 6 / 13 / 8, 1e-12);
  // The defender's AGL + CHN - 10 never divides by less than 1.
  const Fighter soft = fighter(14, 12, 4, 0, 5);
  // 5 + 4 - 10 is -1 and is raised to 1, so only the defense of 8 still divides.
  EXPECT_NEAR(stunDamage(att, soft, t, t, 1, 1), std::sqrt(72.0) * 14 * 6 / 8, 1e-12);
  EXPECT_EQ(enduranceDamage(att, def, t, t, 0, 1), 0);
  EXPECT_EQ(stunDamage(att, def, t, t, 0, 1), 0);
}

TEST(BoutDerived, HitChanceStandardAndTargetFactors) {
  const Tactics d = tactics(6, 6, 8);
  EXPECT_NEAR(hitChanceStandard(d, d, 12, 13, 12), 0.459371247, 1e-9);
  // A very fast attacker is capped at 1 before the target factor applies.
  struct Case {
    Target target;
    double standard, amateur, eko;
  } cases[] = {{Target::Opportunity, 1, 1, 1},
               {Target::Head, 0.8, 0.8, 1},
               {Target::Body, 0.8, 0.8, 1},
               {Target::Cuts, 0.9, 0.8, 1}};
  // At the cap of 1, the Standard and Amateur results show the bare target factor. EKO stays at 1
  // for Head because its 0.8 applies before the cap.
  for (const Case& c : cases) {
    SCOPED_TRACE(targetShort(c.target));
    const Tactics att = tactics(6, 6, 0.5, c.target), def = tactics(6, 6, 0.5);
    EXPECT_DOUBLE_EQ(hitChanceStandard(att, def, 1000, 1, 12), c.standard);
    EXPECT_DOUBLE_EQ(hitChanceAmateur(att, def, 1000, 1, 12), c.amateur);
    EXPECT_DOUBLE_EQ(hitChanceEko(att, def, 1000, 1), c.eko);
  }
}

TEST(BoutDerived, HitChanceAmateurAndEkoFormulas) {
  const Tactics d = tactics(6, 6, 8), head = tactics(6, 6, 8, Target::Head);
  // 144 / (12 sqrt(780) + 144) * 1.5 / 16
  EXPECT_NEAR(hitChanceAmateur(d, d, 12, 13, 12), 144 / (12 * std::sqrt(780.0) + 144) * 0.09375,
              1e-15);
  EXPECT_NEAR(hitChanceEko(d, d, 12, 13), 12 / std::sqrt(1.55 * 13 * 16), 1e-15);
  EXPECT_NEAR(hitChanceEko(head, d, 12, 13), 0.8 * 12 / std::sqrt(1.55 * 13 * 16), 1e-15);
}

TEST(BoutDerived, ratingTerm) {
  // A third of the summed ratings is added to 12, so two fighters rated 0 give the 12 passed to
  // the hit chances above.
  EXPECT_EQ(ratingTerm(0, 0), 12);
  EXPECT_EQ(ratingTerm(3, 6), 15);
  EXPECT_DOUBLE_EQ(ratingTerm(1, 0), 12 + 1.0 / 3);  // no integer division
  EXPECT_EQ(ratingTerm(-9, -9), 6);
}

}  // namespace
