#pragma once
#include <algorithm>
#include <string>

#include "base/numbers.h"
#include "engine/bout/records.h"

// ---- Profile figures -------------------------------------------------------------
double statTotal(const Fighter& f);
int apLoss(int8_t status, int total, bool professional);
double maxWeight(const Fighter& f);
int minWeight(int wholeMaxWeight, double con);
// max(200, W * (1 - (CON + 2) * 0.0025)): the fatigue weight of the round.
double fatigueWeight(int wholeMaxWeight, double con);

// ---- Derived quantities ------------------------------------------------------------
double enduranceDamage(const Fighter& att, const Fighter& def, const Tactics& attT,
                       const Tactics& defT, double eAtt, double eDef);
double stunDamage(const Fighter& att, const Fighter& def, const Tactics& attT, const Tactics& defT,
                  double eAtt, double eDef);
double hitChanceStandard(const Tactics& attT, const Tactics& defT, double s, double g, double K);
double hitChanceAmateur(const Tactics& attT, const Tactics& defT, double s, double g, double K);
double hitChanceEko(const Tactics& attT, const Tactics& defT, double s, double g);
int knockdownCount(double r);
std::string stoppageTimeText(double r);
// (ratingA + ratingB) / 3 + 12
double ratingTerm(int8_t ratingA, int8_t ratingB);

// ---- Style effects -----------------------------------------------------------------
void applyStyleEffects(const Fighter& ownBase, const Fighter& oppBase, Fighter& ownEff,
                       Fighter& oppEff, const Tactics& ownT, const Tactics& oppT, Tactics& ownEffT,
                       const Tactics& oppEffT);
void applyStyleEffectsEko(const Fighter& ownBase, const Fighter& oppBase, Fighter& ownEff,
                          Fighter& oppEff, const Tactics& ownT, const Tactics& oppT,
                          Tactics& ownEffT, const Tactics& oppEffT);

// ---- Target factors ----------------------------------------------------------------
struct TargetFactors {
  double head = 1, body = 1;
};
// Head and body factors of a target; `cuts` is the factor of the cuts target on both (the
// round uses 0.9, the tactic advisor 0.8).
TargetFactors targetFactors(Target target, double cuts);

// ---- Steps of the round that the tactic advisor takes too ----------------------------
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

// ---- The round ---------------------------------------------------------------------
struct RoundInput {
  Fighter fighterA, fighterB;
  Tactics tacticsA, tacticsB;
  Rules rules = Rules::Standard;
  double endurancePctA = 100, endurancePctB = 100;
  bool cheatA = false, cheatB = false;
  bool weightCheck = false;
};

struct SideResult {
  int total = 0, apLoss = 0, weightMax = 0, weightMin = 0;
  double weightListed = 0;
  double enduranceStart = 0;
  double deltaStrength = 0, deltaSpeed = 0, deltaAgility = 0, deltaChin = 0, deltaAggression = 0,
         deltaPower = 0;
  double fatigue = 0;
  double stunDealt = 0, stunRatioCaused = 0;
  double rawDealt = 0, enduranceDealt = 0;
  double enduranceAfter = 0, endurancePctAfter = 0;
  std::string stoppageTime;
  double cuts = 0, cutsIfTargeted = 0;
  double hitChance = 0, jabHitChance = 0;
  int thrown = 0, landed = 0, powerLanded = 0, jabsLanded = 0, rightsLanded = 0;
  double hitPct = 0;
};

struct RoundResult {
  SideResult A, B;
  double lossDifference = 0;
  double advantageGain = 0;
  Fighter preparedA, preparedB;  // after the EKO conversion and the KP cap
};

RoundResult computeRound(const RoundInput& in);

struct Decision {
  int pointsA = 0, pointsB = 0;
  std::string text;
  int score = 0, won = 0, lost = 0;
  int myKnockdowns = 0, hisKnockdowns = 0;
};

Decision decideRound(const RoundResult& r, Rules rules);
