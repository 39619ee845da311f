#pragma once
// Steps of the round that the tactic advisor takes too. Where the two apply a rule differently,
// the step takes the difference as a parameter.
#include <algorithm>

#include "base/extended.h"
#include "engine/bout/records.h"

struct TargetFactors {
  double head = 1, body = 1;
};
// Head and body factors of a target; `cuts` is the factor of the cuts target on both (the
// round uses 0.9, the tactic advisor 0.8).
TargetFactors targetFactors(Target target, double cuts);

// Height: only the taller fighter gains, half the difference in SPD and AGL. Inline, as the
// next one: the advisor takes both for every candidate line.
inline void applyHeightStep(Fighter& a, Fighter& b) {
  const double gainA = std::max((Ext(a.height) - b.height) / 2, 0.0_x);
  a.speed = Ext(a.speed) + gainA;
  a.agility = Ext(a.agility) + gainA;
  const double gainB = std::max((Ext(b.height) - a.height) / 2, 0.0_x);
  b.speed = Ext(b.speed) + gainB;
  b.agility = Ext(b.agility) + gainB;
}
// Effective agility never falls below 1, so no formula divides by zero agility.
inline void applyAgilityFloor(Fighter& f) { f.agility = std::max(f.agility, 1.0); }

// What the styles do to the damage each fighter deals: inside raises the opponent's by
// 10 %, all-out doubles its own and quadruples the opponent's; under EKO ring lowers its
// own by 15 % and inside does nothing.
struct DamageMultipliers {
  double a = 1, b = 1;
};
DamageMultipliers styleDamageMultipliers(Style a, Style b, bool eko);

// The stun penalty: once either stun ratio caused reaches 1.5, the fighter that suffers the
// larger ratio punches less (0.75). `a` and `b` are the two fighters in the caller's order (the
// advisor puts the advised fighter first); equal ratios penalise `tie`, ratios that do not
// compare (a NaN) penalise `b`. Inline: the advisor takes it for every candidate and target.
enum class StunTie { A, B };
struct StunPenalties {
  double a = 1, b = 1;
};
inline StunPenalties stunPenalties(double causedByA, double causedByB, StunTie tie) {
  StunPenalties p;
  if (causedByA >= 1.5 || causedByB >= 1.5) {
    if (causedByB > causedByA || (causedByB == causedByA && tie == StunTie::A)) {
      p.a = 0.75;
    } else {
      p.b = 0.75;
    }
  }
  return p;
}

// Landed punches: the first 3 POW are power punches, the next 3 POW rights, the rest jabs.
// The stun penalty acts on them besides the hit fractions.
struct LandedPunches {
  long long power = 0, rights = 0, jabs = 0;
};
LandedPunches landedPunches(const Tactics& t, double penalty, double hit, double jabHit);
long long punchesThrown(const Tactics& t, double penalty);
// Points of punches under the standard and professional rules.
inline long long punchPoints(long long power, long long rights, long long jabs) {
  return 4 * power + 2 * jabs + 3 * rights;
}

// "More than 10 %" in whole numbers, so an exact 10 % lead is never enough.
inline bool leadsByMoreThanTenth(long long a, long long b) { return 10 * a > 11 * b; }
