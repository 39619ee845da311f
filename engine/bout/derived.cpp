/*
 * Computes the round's formulas as functions that keep no state, so results depend on the
 * arguments alone. Attacker figures push damage and hit chances up, defender figures push them
 * down. Intermediate steps run in Ext, and each formula rounds to double when it stores or
 * returns.
 */
#include "engine/bout/derived.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"

// Defender endurance is a divisor, so an opponent at 0.5 takes twice the damage of one at 1.
double enduranceDamage(const Fighter& att, const Fighter& def, const Tactics& attT,
                       const Tactics& defT, double eAtt, double eDef) {
  return pug::sqrt(Ext(att.speed) * attT.aggression) * att.strength * eAtt * attT.power /
         def.agility / eDef / defT.defense;
}

double stunDamage(const Fighter& att, const Fighter& def, const Tactics& attT, const Tactics& defT,
                  double eAtt, double eDef) {
  // Attacker endurance counts under the root and again on strength, but knockout power gets only
  // the root. The floor of 1 keeps the divisor positive: agility 4 and chin 5 would give -1.
  return pug::sqrt(Ext(att.speed) * eAtt * attT.aggression) *
         (Ext(att.strength) * eAtt + 3 * Ext(att.knockoutPower)) * attT.power /
         std::max(Ext(def.agility) + def.chin - 10, 1.0_x) / eDef / defT.defense;
}

double hitChanceStandard(const Tactics& attT, const Tactics& defT, double s, double g, double K) {
  const double k = 15 / (Ext(attT.defense) + defT.defense);
  double h = Ext(s) * s / (K * pug::sqrt(K * Ext(g)) + Ext(s) * s) * k;
  if (h > 1) h = 1;
  // The cap comes first, so a targeting fighter stays at 0.8 (0.9 for cuts) at most.
  if (attT.target == Target::Head || attT.target == Target::Body) {
    h = Ext(h) * 0.8_x;
  } else if (attT.target == Target::Cuts) {
    h = Ext(h) * 0.9_x;
  }
  return h;
}

double hitChanceAmateur(const Tactics& attT, const Tactics& defT, double s, double g, double K) {
  const double k = 1.5_x / (Ext(attT.defense) + defT.defense);
  double h = Ext(s) * s / (K * pug::sqrt(5 * Ext(K) * g) + Ext(s) * s) * k;
  if (h > 1) h = 1;
  if (attT.target != Target::Opportunity) h = Ext(h) * 0.8_x;
  return h;
}

double hitChanceEko(const Tactics& attT, const Tactics& defT, double s, double g) {
  // A raw 1.3 against a chosen target becomes 1.04 and then 1, so targeting can still reach
  // certainty.
  double h = s / pug::sqrt(1.55_x * g * (Ext(attT.defense) + defT.defense));
  if (attT.target != Target::Opportunity) h = Ext(h) * 0.8_x;
  // Here the cap comes after the target factor.
  if (h > 1) h = 1;
  return h;
}

// Bands narrow towards 2.5, and each lower bound belongs to the higher count: 2.25 gives 3.
int knockdownCount(double r) {
  if (r < 1.5) return 0;
  if (r < 2) return 1;
  if (r < 2.25) return 2;
  if (r < 2.375) return 3;
  if (r < 2.4375) return 4;
  if (r < 2.46875) return 5;
  if (r < 2.5) return 6;
  return 0;  // the knockout range
}

std::string stoppageTimeText(double r) {
  const Ext seconds = 450 / Ext(r);
  // Only ratios of 2.5 and more are shown; anything that is no time at all gives no text.
  if (!(seconds >= 0 && seconds < 1e9_x)) return "";
  // Rounding before the split keeps seconds below 60: 119.7 becomes 120 and shows "2:00".
  const long long t = roundHalfEven(seconds);
  const long long s = t % 60;
  return toText(t / 60) + ":" + (s < 10 ? "0" : "") + toText(s);
}

double ratingTerm(int8_t ratingA, int8_t ratingB) { return (Ext(ratingA) + ratingB) / 3 + 12; }
