/*
 * Checks the figures derived from a fighter's stats: the point total, the points left in the
 * budget, and the weight limits. The weights build on one another, with the maximum coming from
 * height, build, strength and agility, and the minimum and fatigue weights then taken from a
 * maximum and conditioning. Expected values lie at caps, floors and rounding edges.
 */
#include "engine/bout/profile.h"

#include <gtest/gtest.h>

#include "base/numbers.h"

namespace {

Fighter fighter(double str, double agl, double hgt, int build) {
  Fighter f;
  f.strength = str;
  f.speed = 12;
  f.chin = 10;
  f.agility = agl;
  f.conditioning = 15;
  f.height = hgt;
  f.cut = 1;
  f.build = build;
  return f;
}

TEST(BoutProfile, StatTotalCountsCutByItsValue) {
  Fighter f = fighter(14, 13, 5, 3);
  // The seven stats add up to 69 and cut adds 1. Build is 3 here but does not count.
  EXPECT_EQ(statTotal(f), 70);
  f.cut = 3;
  f.knockoutPower = 4;
  EXPECT_EQ(statTotal(f), 76);
}

// The budget is apLoss with a whole total of 0; the total is then subtracted.
TEST(BoutProfile, ApLossBudgets) {
  struct Case {
    int status;
    bool professional;
    int budget;
  } cases[] = {
      {0, false, 70},   {5, false, 75},   {6, false, 77},   {7, false, 78},  {10, false, 83},
      {28, false, 110}, {29, false, 110}, {60, false, 110}, {-5, false, 65}, {0, true, 80},
      {18, true, 98},   {19, true, 98},   {40, true, 98},   {-5, true, 75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "status " << c.status << " pro " << c.professional);
    // A total of 0 exposes the budget itself. It stops growing at 110 from status 28, or at 98
    // from status 18 for professionals, and a negative status lowers it.
    EXPECT_EQ(apLoss(static_cast<int8_t>(c.status), 0, c.professional), c.budget);
    EXPECT_EQ(apLoss(static_cast<int8_t>(c.status), 70, c.professional), c.budget - 70);
  }
}

TEST(BoutProfile, MaxWeightAndItsFigures) {
  struct Case {
    double str, agl, hgt;
    int build;
    double maxWeight, tolerance;
    int whole, minWeight;  // minimum weight with CON 15
  } cases[] = {
      {10, 10, 5, 0, 137.3125, 0, 137, 131},            // 65^3 / 2000, no stat factor
      {9, 10, 5, 0, 137.3125 * 0.95, 1e-12, 130, 124},  // sgn-sqrt of -1 is -1
      {10, 11, 5, 0, 137.3125 * 0.95, 1e-12, 130, 124},
      {14, 13, 5, 0, 137.962978, 1e-6, 137, 131},
      {14, 13, 5, 3, 146.240757, 1e-6, 146, 140},  // the default fighter
      {10, 10, -2, -3, 97.556 * 0.94, 1e-12, 91, 87},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "STR " << c.str << " AGL " << c.agl << " HGT " << c.hgt);
    const double w = maxWeight(fighter(c.str, c.agl, c.hgt, c.build));
    // A tolerance of 0 asks for exact equality, which works for 137.3125 because a double holds it
    // exactly.
    if (c.tolerance == 0) {
      EXPECT_EQ(w, c.maxWeight);
    } else {
      EXPECT_NEAR(w, c.maxWeight, c.tolerance);
    }
    EXPECT_EQ(static_cast<int>(truncTowardZero(w)), c.whole);
    // Takes the truncated maximum, not the exact one: 137 * 0.9575 = 131.18 gives 131.
    EXPECT_EQ(minWeight(c.whole, 15), c.minWeight);
  }
}

TEST(BoutProfile, MinWeightUsesTheWholeMaximum) {
  // The factor is 0.995 less 0.0025 per point of conditioning, and the result goes to the nearest
  // whole number.
  EXPECT_EQ(minWeight(146, 15), 140);  // 146 * 0.9575 = 139.795
  EXPECT_EQ(minWeight(200, 0), 199);   // 200 * 0.995 = 199
  EXPECT_EQ(minWeight(300, 98), 225);  // 300 * 0.75
}

TEST(BoutProfile, FatigueWeightIsFlooredAt200) {
  // The same factor gives about 139.8, which is raised to 200. Above the floor the fraction is
  // kept, as in 298.5 below.
  EXPECT_EQ(fatigueWeight(146, 15), 200);
  EXPECT_DOUBLE_EQ(fatigueWeight(300, 0), 298.5);
  EXPECT_DOUBLE_EQ(fatigueWeight(250, 18), 237.5);
}

}  // namespace
