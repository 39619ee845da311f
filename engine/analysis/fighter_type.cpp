/*
 * Sorts a fighter into a named type in two stages. classifyFighter first reduces the stats to
 * small class numbers, with STR, SPD and AGL judged against their sum and the others against fixed
 * limits or STR. fighterTypeText then walks kTypeRows from the top and takes the first row whose
 * masks and extra condition all hold. Rows overlap, so moving one can change the type of fighters
 * that match several.
 */
#include "engine/analysis/fighter_type.h"

#include "base/numbers.h"

namespace {

// For a sum t of 48 and no KP: STR 11 is class 1, 12 to 13 class 2, 13.5 to 18 class 3, 19 to 23
// class 4 and 24 class 5. With KP 3 the first test fails and STR 11 becomes class 2.
int strClass(Ext str, Ext kp, Ext t) {
  if (str < t / 4 && str < 15 && kp < 3) return 1;
  if (str >= t / 2) return 5;
  if (str < t / 3 - 2.5_x) return 2;
  if (str <= t / 3 + 2) return 3;
  return 4;
}

// SPD and AGL: class 1 already at a quarter, and a narrower class 2 than STR's.
int shareClass(Ext x, Ext t) {
  // With t = 48 a stat of 12 is class 1, 13 class 2, 14 to 18 class 3, 19 to 23 class 4 and 24
  // class 5.
  if (x <= t / 4) return 1;
  if (x >= t / 2) return 5;
  if (x < t / 3 - 2) return 2;
  if (x <= t / 3 + 2) return 3;
  return 4;
}

int kpClass(Ext kp, Ext str) {
  if (kp == 0 || (kp <= 2 && str > 18)) return 1;
  // The KP limit moves with STR: KP 3 is class 5 at STR 12 (12 / 3 - 1 = 3) but class 3 at STR 15,
  // where the limit is 4. From KP 8 on, STR no longer matters.
  if (kp >= str / 3 - 1 || kp >= 8) return 5;
  return 3;
}

// Both limits belong to the middle class: with 9 and 12, a chin of 8 gives 1, 9 to 12 give 3 and
// 13 gives 5.
int threeClass(Ext x, Ext low, Ext high) {
  if (x < low) return 1;
  if (x > high) return 5;
  return 3;
}

// Sets of classes as bit masks: bit c stands for class c.
constexpr unsigned classBit(int c) { return 1u << c; }
constexpr unsigned C1to3 = classBit(1) | classBit(2) | classBit(3);
constexpr unsigned C2to4 = classBit(2) | classBit(3) | classBit(4);
constexpr unsigned C3to5 = classBit(3) | classBit(4) | classBit(5);
constexpr unsigned C23 = classBit(2) | classBit(3);
constexpr unsigned C45 = classBit(4) | classBit(5);
constexpr unsigned C12 = classBit(1) | classBit(2);
// Used for KP, where classes 2 and 4 do not occur, so this mask means every KP class but 1.
constexpr unsigned C35 = classBit(3) | classBit(5);

// Conditions the class masks cannot express, because they look at a raw stat, at either of two
// classes, or at CON and CHN.
enum class Extra { None, StrBelow11, SpdOrAglHigh, WeakConStrongChin };

struct TypeRow {
  // Masks of the allowed STR, SPD, AGL and KP classes, in that order.
  unsigned s, p, a, k;
  Extra extra;
  const char* text;        // when KP = 0
  const char* textWithKp;  // when KP != 0; null: the same text
};

// Tested in order; the first row that holds gives the type.
constexpr TypeRow kTypeRows[] = {
    {classBit(3), classBit(3), classBit(3), classBit(1), Extra::None, "Balanced",
     "Balanced with KP"},
    {C23, C23, classBit(4), classBit(1), Extra::None, "Agile Balanced", "Agile Balanced with KP"},
    {classBit(3), classBit(4), classBit(3), classBit(1), Extra::None, "Balanced Counter Puncher",
     "Balanced Counter Puncher with KP"},
    {classBit(4), C23, C23, classBit(1), Extra::None, "Strong Balanced", "Strong Balanced with KP"},
    {classBit(1), classBit(5), classBit(1), classBit(1), Extra::None, "Counter Puncher",
     "Counter Puncher with KP"},
    {classBit(3), classBit(2), classBit(3), classBit(1), Extra::None, "Efficient Balanced",
     "Efficient Balanced with KP"},
    {classBit(5), classBit(1), classBit(1), classBit(1), Extra::None, "Clincher",
     "Clincher with KP"},
    {C45, C1to3, C45, classBit(1), Extra::None, "Agile Slugger", "Agile Slugger with KP"},
    {C45, C1to3, C1to3, classBit(1), Extra::None, "Slugger", "Slugger with KP"},
    {classBit(1), C45, C45, classBit(1), Extra::StrBelow11, "Sissy", nullptr},
    {classBit(2), classBit(3), C45, classBit(1), Extra::None, "Agile Dancer",
     "Agile Dancer with KP"},
    {C12, C3to5, C3to5, classBit(1), Extra::SpdOrAglHigh, "Dancer", "Dancer with KP"},
    {classBit(1), classBit(1), classBit(5), classBit(1), Extra::None, "Ropist", "Ropist with KP"},
    {C2to4, C2to4, C2to4, classBit(1), Extra::None, "Balanced", "Balanced with KP"},
    {C45, C1to3, C1to3, C35, Extra::WeakConStrongChin, "Flasher", nullptr},
    {classBit(1), C45, C45, C35, Extra::StrBelow11, "KP Sissy", nullptr},
    {C12, C3to5, C3to5, C35, Extra::None, "KP Dancer", nullptr},
    {classBit(4), C23, C12, C35, Extra::None, "KP Slugger", nullptr},
    {C45, classBit(1), classBit(1), C35, Extra::None, "KP Clincher", nullptr},
    {C2to4, C2to4, C2to4, C35, Extra::None, "KP Balanced", nullptr},
};

bool extraHolds(Extra e, const Fighter& f, const FighterClasses& c) {
  switch (e) {
    case Extra::None:
      return true;
    case Extra::StrBelow11:
      return f.strength < 11;
    case Extra::SpdOrAglHigh:
      // Keeps classes 2, 3, 3 for STR, SPD and AGL out of the Dancer row; with KP class 1 they
      // fall through to the later Balanced row.
      return c.spd >= 4 || c.agl >= 4;
    case Extra::WeakConStrongChin:
      return c.con == 1 && c.chn == 5;
  }
  return false;
}

}  // namespace

FighterClasses classifyFighter(const Fighter& f) {
  // Each stat is rounded before the sum, halves to even, so 10.5 counts as 10 and 11.5 as 12. The
  // stats compared with shares of t stay unrounded, and t is an Ext so that those shares keep
  // their fractions.
  const Ext t = roundHalfEven(f.strength) + roundHalfEven(f.speed) + roundHalfEven(f.agility);
  FighterClasses c;
  c.str = strClass(f.strength, f.knockoutPower, t);
  c.spd = shareClass(f.speed, t);
  c.agl = shareClass(f.agility, t);
  c.kp = kpClass(f.knockoutPower, f.strength);
  c.chn = threeClass(f.chin, 9, 12);
  c.con = threeClass(f.conditioning, 13, 18);
  return c;
}

std::string fighterTypeText(const Fighter& f) {
  const FighterClasses c = classifyFighter(f);
  for (const TypeRow& row : kTypeRows) {
    if ((row.s & classBit(c.str)) && (row.p & classBit(c.spd)) && (row.a & classBit(c.agl)) &&
        (row.k & classBit(c.kp)) && extraHolds(row.extra, f, c)) {
      // Tests the KP itself, not its class: KP 2 at STR 19 is class 1 yet still gets the text with
      // KP.
      return f.knockoutPower != 0 && row.textWithKp ? row.textWithKp : row.text;
    }
  }
  // Reached, for example, by STR 24, SPD 13, AGL 11 and KP 3 (classes 5, 2, 1 and 3), unless weak
  // CON and a strong chin make it a Flasher.
  return "Undefined";
}
