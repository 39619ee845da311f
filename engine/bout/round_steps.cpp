/*
 * Turns tactics and styles into damage multipliers, punch counts and target factors; each function
 * depends on its arguments alone and keeps no state.
 */
#include "engine/bout/round_steps.h"

#include <algorithm>

#include "base/numbers.h"

DamageMultipliers styleDamageMultipliers(Style a, Style b, bool eko) {
  DamageMultipliers m;
  if (eko) {
    if (a == Style::Ring) m.a = Ext(m.a) * 0.85_x;
    if (b == Style::Ring) m.b = Ext(m.b) * 0.85_x;
  } else {
    if (a == Style::Inside) m.b = Ext(m.b) * 1.1_x;
    if (b == Style::Inside) m.a = Ext(m.a) * 1.1_x;
  }
  // Applies with or without EKO and multiplies what is already there: two all-out fighters both
  // end at 2 * 4 = 8.
  if (a == Style::Allout) {
    m.a = Ext(m.a) * 2;
    m.b = Ext(m.b) * 4;
  }
  if (b == Style::Allout) {
    m.b = Ext(m.b) * 2;
    m.a = Ext(m.a) * 4;
  }
  return m;
}

// Each class is rounded by itself. Aggression 5 and power 6 give n = 45 and third = 18, so 18, 18
// and 9 punches; with penalty 0.75, hit 0.5 and jabHit 0.6 they land as 7, 7 and 4.
LandedPunches landedPunches(const Tactics& t, double penalty, double hit, double jabHit) {
  const long long n = roundHalfEven(9 * Ext(t.aggression));
  const Ext third = 3 * Ext(t.power);
  return {roundHalfEven(std::min(Ext(n), third) * penalty * hit),
          roundHalfEven(std::min(std::max(n - third, 0.0_x), third) * penalty * hit),
          roundHalfEven(std::max(n - 6 * Ext(t.power), 0.0_x) * penalty * jabHit)};
}

long long punchesThrown(const Tactics& t, double penalty) {
  return roundHalfEven(Ext(roundHalfEven(9 * Ext(t.aggression))) * penalty);
}

TargetFactors targetFactors(Target target, double cuts) {
  switch (target) {
    case Target::Head:
      return {1.2, 0.8};
    case Target::Body:
      return {0.8, 1.2};
    case Target::Cuts:
      return {cuts, cuts};
    default:
      return {1, 1};
  }
}
