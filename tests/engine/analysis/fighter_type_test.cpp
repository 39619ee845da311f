#include "engine/analysis/fighter_type.h"

#include <gtest/gtest.h>

namespace {

Fighter make(double str, double spd, double agl, double kp, double chn = 10, double con = 15) {
  Fighter f;
  f.strength = str;
  f.speed = spd;
  f.agility = agl;
  f.knockoutPower = kp;
  f.chin = chn;
  f.conditioning = con;
  f.height = 5;
  f.cut = 1;
  f.build = 3;
  return f;
}

// One fighter per type row, and the near misses that the row order and the extra
// conditions decide. Classes as STR, SPD, AGL / KP class.
TEST(FighterType, EveryRowInOrder) {
  struct Case {
    Fighter f;
    const char* type;
  };
  const Case cases[] = {
      {make(14, 12, 13, 0), "Balanced"},               // 3 3 3 / 1
      {make(19, 15, 17, 2), "Balanced with KP"},       // 3 3 3 / 1
      {make(5, 5, 9, 0), "Agile Balanced"},            // 3 3 4 / 1
      {make(5, 9, 5, 0), "Balanced Counter Puncher"},  // 3 4 3 / 1
      {make(9, 5, 5, 0), "Strong Balanced"},           // 4 3 3 / 1
      {make(5, 11, 5, 0), "Counter Puncher"},          // 1 5 1 / 1
      {make(11, 8, 12, 0), "Efficient Balanced"},      // 3 2 3 / 1
      {make(10, 5, 5, 0), "Clincher"},                 // 5 1 1 / 1
      {make(19, 5, 5, 2), "Clincher with KP"},         // 5 1 1 / 1
      {make(12, 5, 12, 0), "Agile Slugger"},           // 4 1 4 / 1
      {make(9, 5, 6, 0), "Slugger"},                   // 4 1 3 / 1
      {make(5, 12, 12, 0), "Sissy"},                   // 1 4 4 / 1
      {make(11, 18, 18, 0), "Dancer"},                 // 1 4 4 / 1, but STR 11
      {make(15, 24, 39, 0), "Agile Dancer"},           // 2 3 5 / 1
      {make(5, 6, 10, 0), "Dancer"},                   // 1 3 4 / 1
      {make(5, 5, 11, 0), "Ropist"},                   // 1 1 5 / 1
      {make(10, 15, 15, 0), "Balanced"},               // 2 3 3 / 1
      {make(9, 5, 5, 2, 13, 12), "Flasher"},           // 4 3 3 / 5, CHN 5, CON 1
      {make(9, 5, 5, 2), "KP Balanced"},               // the same with CHN, CON 3
      {make(5, 12, 12, 2), "KP Sissy"},                // 1 4 4 / 5
      {make(5, 6, 10, 2), "KP Dancer"},                // 1 3 4 / 5
      {make(9, 6, 5, 2), "KP Slugger"},                // 4 3 1 / 5
      {make(10, 5, 5, 2), "KP Clincher"},              // 5 1 1 / 3
      {make(14, 12, 13, 1), "KP Balanced"},            // 3 3 3 / 3
      {make(10, 10, 20, 0), "Undefined"},              // 2 1 5 / 1
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fighterTypeText(c.f), c.type)
        << "STR " << c.f.strength << " SPD " << c.f.speed << " AGL " << c.f.agility << " KP "
        << c.f.knockoutPower;
  }
}

TEST(FighterClasses, Bounds) {
  struct Case {
    Fighter f;
    FighterClasses classes;  // STR, SPD, AGL, KP, CHN, CON
  };
  const Case cases[] = {
      // T = 40: STR at T/4 is not class 1, SPD at T/4 is; AGL at T/2 is class 5.
      {make(10, 10, 20, 0), {2, 1, 5, 1, 3, 3}},
      // STR below T/4 is class 1 only below 15 and with KP below 3.
      {make(15, 23, 23, 0), {2, 4, 4, 1, 3, 3}},
      {make(5, 5, 11, 3), {3, 1, 5, 5, 3, 3}},
      // T = 40: class 2 below T/3 - 2.5 for STR (10.83) but below T/3 - 2 for SPD (11.33).
      {make(11, 14, 15, 0), {3, 3, 3, 1, 3, 3}},
      {make(15, 11, 14, 0), {3, 2, 3, 1, 3, 3}},
      {make(10, 11, 18, 0), {2, 3, 4, 1, 3, 3}},
      // KP class 5 from STR/3 - 1 or from 8; KP up to 2 with STR above 18 is class 1.
      {make(15, 12, 13, 4), {3, 3, 3, 5, 3, 3}},
      {make(15, 12, 13, 3), {3, 3, 3, 3, 3, 3}},
      {make(30, 30, 30, 8), {3, 3, 3, 5, 3, 3}},
      {make(18, 15, 15, 2), {3, 3, 3, 3, 3, 3}},
      {make(19, 15, 15, 2), {4, 3, 3, 1, 3, 3}},
      // CHN 1 below 9, 5 above 12; CON 1 below 13, 5 above 18.
      {make(14, 12, 13, 0, 8, 12), {3, 3, 3, 1, 1, 1}},
      {make(14, 12, 13, 0, 9, 13), {3, 3, 3, 1, 3, 3}},
      {make(14, 12, 13, 0, 12, 18), {3, 3, 3, 1, 3, 3}},
      {make(14, 12, 13, 0, 13, 19), {3, 3, 3, 1, 5, 5}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(classifyFighter(c.f), c.classes)
        << "STR " << c.f.strength << " SPD " << c.f.speed << " AGL " << c.f.agility << " KP "
        << c.f.knockoutPower << " CHN " << c.f.chin << " CON " << c.f.conditioning;
  }
}

}  // namespace
