// One round between two fighters. The steps run in a fixed order: several change the
// fighters' records in place, and later steps read what earlier ones left.
#include "engine/bout/round.h"

#include <algorithm>

#include "base/numbers.h"
#include "engine/bout/derived.h"
#include "engine/bout/profile.h"
#include "engine/bout/round_steps.h"
#include "engine/bout/styles.h"

namespace {

// One fighter as the round works on it.
struct Corner {
  Fighter base;  // after the EKO conversion and the KP cap
  Fighter eff;   // after the styles, the height step and the agility floor
  Tactics t;     // as entered
  Tactics effT;  // after the styles
  double e = 0;  // endurance fraction
  int W = 0;     // whole maximum weight
  TargetFactors factors;
  double m = 1;        // damage multiplier
  double penalty = 1;  // stun penalty
  double raw = 0;      // endurance damage dealt before the body factor
};

void profileFigures(const Fighter& f, bool professional, SideResult& out) {
  out.total = static_cast<int>(roundHalfEven(statTotal(f)));
  out.apLoss = apLoss(f.status, out.total, professional);
  const double weightMax = maxWeight(f);
  out.weightMax = static_cast<int>(truncTowardZero(weightMax));
  out.weightMin = minWeight(out.weightMax, f.conditioning);
  out.weightListed = Ext(weightMax) - 0.1_x;
}

void convertEko(Fighter& f) {
  f.strength = Ext(f.strength) + f.knockoutPower;
  f.knockoutPower = -10;
  f.conditioning = Ext(f.conditioning) + f.chin;
  f.chin = f.conditioning;
}

// Knockout power may not exceed a third of strength; the sum of both is kept.
void capKnockoutPower(Fighter& f) {
  if (3 * Ext(f.knockoutPower) > f.strength) {
    f.knockoutPower = (Ext(f.knockoutPower) + f.strength) / 4;
    f.strength = 3 * Ext(f.knockoutPower);
  }
}

// A fighter as entered, with `out` holding its profile figures already.
Corner enterCorner(const Fighter& f, const Tactics& t, double pct, bool eko, SideResult& out) {
  Corner c;
  c.base = f;
  if (eko) convertEko(c.base);
  c.e = Ext(pct) / 100;
  // The same formula as the endurance hint, so both show one number.
  out.enduranceStart = roundFixed4(Ext(c.base.conditioning) * 10 * pct / 100);
  // Never acts under EKO, where KP is -10.
  capKnockoutPower(c.base);
  c.eff = c.base;
  c.t = t;
  c.effT = t;
  c.W = out.weightMax;
  return c;
}

double weightBonus(int heavier, int lighter) {
  return (Ext(std::min(300, heavier)) / std::min(300, lighter) - 1) * 10;
}

// The styles, Fighter A's first, then the height step and the agility floors. The weight bonus
// sits on the base record while the styles see the strength difference, then moves to the
// effective one.
void applyEffects(bool weightCheck, bool eko, Corner& a, Corner& b) {
  Corner* heavier = nullptr;
  double bonus = 0;
  if (weightCheck) {
    if (b.W < a.W) {
      heavier = &a;
      bonus = weightBonus(a.W, b.W);
    } else if (a.W < b.W) {
      heavier = &b;
      bonus = weightBonus(b.W, a.W);
    }
  }
  if (heavier != nullptr) heavier->base.strength = heavier->base.strength + 2 * Ext(bonus);
  if (eko) {
    applyStyleEffectsEko(a.base, b.base, a.eff, b.eff, a.t, b.t, a.effT, b.effT);
    applyStyleEffectsEko(b.base, a.base, b.eff, a.eff, b.t, a.t, b.effT, a.effT);
  } else {
    applyStyleEffects(a.base, b.base, a.eff, b.eff, a.t, b.t, a.effT, b.effT);
    applyStyleEffects(b.base, a.base, b.eff, a.eff, b.t, a.t, b.effT, a.effT);
  }
  applyHeightStep(a.eff, b.eff);
  if (heavier != nullptr) {
    heavier->base.strength = heavier->base.strength - 2 * Ext(bonus);
    heavier->eff.strength = heavier->eff.strength + 2 * Ext(bonus);
  }
  applyAgilityFloor(a.eff);
  applyAgilityFloor(b.eff);
}

// The changes shown beside the inputs.
void deltas(const Corner& c, SideResult& out) {
  out.deltaStrength = Ext(c.eff.strength) - c.base.strength;
  out.deltaSpeed = Ext(c.eff.speed) - c.base.speed;
  out.deltaAgility = Ext(c.eff.agility) - c.base.agility;
  out.deltaChin = Ext(c.eff.chin) - c.base.chin;
  out.deltaAggression = Ext(c.effT.aggression) - c.t.aggression;
  out.deltaPower = Ext(c.effT.power) - c.t.power;
}

double fatigue(Rules rules, double w, double con, const Tactics& effT, double f) {
  switch (rules) {
    case Rules::Professional:
      return std::max(Ext(effT.power) / 3 + effT.aggression - Ext(con) / 2 + (Ext(w) - 200) / 10,
                      0.0_x) +
             f;
    case Rules::EKO:
      return std::max((Ext(w) - 200) / 10 + effT.aggression, 0.0_x) + f;
    default:  // the feint point sits inside the maximum here
      return std::max(
          Ext(f) + effT.aggression + Ext(effT.power) / 2 - Ext(con) / 2 + (Ext(w) - 200) / 10,
          0.0_x);
  }
}

// The feint's point counts except under EKO; the ring point comes on top of the formula under
// every rule.
double roundFatigue(Rules rules, const Corner& c) {
  double f = 0;
  if (rules != Rules::EKO && c.effT.style == Style::Feint) f = Ext(f) + 1;
  f = fatigue(rules, fatigueWeight(c.W, c.base.conditioning), c.base.conditioning, c.effT, f);
  if (c.effT.style == Style::Ring) f = Ext(f) + 1;
  return f;
}

// The damage check boxes add 10 % to what the styles leave.
DamageMultipliers damageMultipliers(const RoundInput& in, Style a, Style b) {
  DamageMultipliers m = styleDamageMultipliers(a, b, in.rules == Rules::EKO);
  if (in.cheatA) m.a = Ext(m.a) * 1.1_x;
  if (in.cheatB) m.b = Ext(m.b) * 1.1_x;
  return m;
}

// Stun, with the penalty on the fighter who is stunned more; a tie penalises B. Under EKO the
// stun is the endurance damage formula.
void stunStep(bool eko, Corner& a, Corner& b, SideResult& rA, SideResult& rB) {
  const auto S = eko ? &enduranceDamage : &stunDamage;
  const double dealtA = S(a.eff, b.eff, a.effT, b.effT, a.e, b.e);
  const double dealtB = S(b.eff, a.eff, b.effT, a.effT, b.e, a.e);
  // Stun and its ratio are rounded when stored, before the penalty compares the ratios.
  const auto stun = [](double dealt, double m, double penalty, double head) -> double {
    return Ext(dealt) * m * penalty * head;
  };
  const StunPenalties p =
      stunPenalties(Ext(stun(dealtA, a.m, 1, a.factors.head)) / b.eff.chin,
                    Ext(stun(dealtB, b.m, 1, b.factors.head)) / a.eff.chin, StunTie::B);
  a.penalty = p.a;
  b.penalty = p.b;
  const double stunA = stun(dealtA, a.m, a.penalty, a.factors.head);
  const double stunB = stun(dealtB, b.m, b.penalty, b.factors.head);
  rA.stunRatioCaused = Ext(stunA) / b.eff.chin;
  rB.stunRatioCaused = Ext(stunB) / a.eff.chin;
  rA.stunDealt = stunA;
  rB.stunDealt = stunB;
}

// The raw figure, before the body factor, is what the opponent's cuts read.
void dealEnduranceDamage(Corner& att, const Corner& def, SideResult& out) {
  att.raw = Ext(enduranceDamage(att.eff, def.eff, att.effT, def.effT, att.e, def.e)) * att.m *
            att.penalty;
  out.rawDealt = att.raw;
  out.enduranceDealt = Ext(att.factors.body) * att.raw;
}

// Endurance after the round and the rest; later steps use the shown roundings.
void enduranceAfter(double q, const Corner& c, double dealtOpp, SideResult& out) {
  const double E1 = Ext(out.enduranceStart) - dealtOpp - out.fatigue;
  const double R = (Ext(c.base.conditioning) * 10 - E1) * (q + 0.02_x * c.effT.rest) + E1;
  out.enduranceAfter = roundFixed4(R);
  out.endurancePctAfter = roundFixed3(Ext(out.enduranceAfter) * 10 / c.base.conditioning);
}

void boutFigures(const RoundInput& in, RoundResult& res) {
  const SideResult& rA = res.A;
  const SideResult& rB = res.B;
  res.advantageGain = Ext(rA.endurancePctAfter) * 100 / in.endurancePctA -
                      Ext(rB.endurancePctAfter) / in.endurancePctB * 100;
  res.lossDifference =
      (Ext(rA.enduranceDealt) + rB.fatigue) - (Ext(rB.enduranceDealt) + rA.fatigue);
}

double cuts(double rawOpp, const Fighter& f, Target oppTarget) {
  double c = Ext(rawOpp) * rawOpp / 10;
  c = c * (1 + 0.005_x * 2 * std::max(0, f.status - f.rating));
  if (oppTarget == Target::Head || oppTarget == Target::Cuts) {
    c = Ext(c) * 1.5_x;
  } else if (oppTarget == Target::Body) {
    c = Ext(c) * 0.25_x;
  }
  if (f.cut == 1) {
    c = Ext(c) * 1.5_x;
  } else if (f.cut == 3) {
    c = Ext(c) * 0.5_x;
  }
  if (c > 50) c = 50;
  return c;
}

// Cuts, from the opponent's raw damage before its body factor and its target as entered.
void cutsStep(const Corner& c, const Corner& opp, SideResult& out) {
  out.cuts = cuts(opp.raw, c.base, opp.t.target);
  out.cutsIfTargeted =
      opp.t.target == Target::Cuts ? std::min(50.0_x, 1.5_x * out.cuts) : Ext(out.cuts);
}

void hitChances(Rules rules, double K, const Corner& att, const Corner& def, SideResult& out) {
  const double s = Ext(att.eff.speed) * att.e;
  const double g = Ext(def.eff.agility) * def.e;
  const double p = att.penalty;
  switch (rules) {
    case Rules::EKO:
      out.hitChance = Ext(hitChanceEko(att.effT, def.effT, s, g)) * p;
      out.jabHitChance = out.hitChance;
      break;
    case Rules::Amateur:
      out.hitChance = Ext(hitChanceAmateur(att.effT, def.effT, s, g, K)) * p;
      out.jabHitChance = out.hitChance;
      break;
    default:  // jabs use 1.5 times the speed term
      out.hitChance = Ext(hitChanceStandard(att.effT, def.effT, s, g, K)) * p;
      out.jabHitChance = Ext(hitChanceStandard(att.effT, def.effT, 1.5_x * s, g, K)) * p;
      break;
  }
}

// The penalty acts on landed punches twice (through the hit chances) and on thrown once.
void countPunches(const Corner& c, SideResult& out) {
  const LandedPunches landed = landedPunches(c.effT, c.penalty, out.hitChance, out.jabHitChance);
  out.powerLanded = static_cast<int>(landed.power);
  out.rightsLanded = static_cast<int>(landed.rights);
  out.jabsLanded = static_cast<int>(landed.jabs);
  out.thrown = static_cast<int>(punchesThrown(c.effT, c.penalty));
  out.landed = out.powerLanded + out.jabsLanded + out.rightsLanded;
  out.hitPct = Ext(out.landed) / out.thrown * 100;
}

}  // namespace

RoundResult computeRound(const RoundInput& in) {
  RoundResult res;
  const bool eko = in.rules == Rules::EKO;
  profileFigures(in.fighterA, in.rules == Rules::Professional, res.A);
  profileFigures(in.fighterB, in.rules == Rules::Professional, res.B);
  Corner a = enterCorner(in.fighterA, in.tacticsA, in.endurancePctA, eko, res.A);
  Corner b = enterCorner(in.fighterB, in.tacticsB, in.endurancePctB, eko, res.B);

  applyEffects(in.weightCheck, eko, a, b);
  deltas(a, res.A);
  deltas(b, res.B);
  res.A.fatigue = roundFatigue(in.rules, a);
  res.B.fatigue = roundFatigue(in.rules, b);

  const DamageMultipliers m = damageMultipliers(in, a.effT.style, b.effT.style);
  a.m = m.a;
  b.m = m.b;
  a.factors = targetFactors(a.effT.target, 0.9);
  b.factors = targetFactors(b.effT.target, 0.9);
  stunStep(eko, a, b, res.A, res.B);
  dealEnduranceDamage(a, b, res.A);
  dealEnduranceDamage(b, a, res.B);

  const double q = in.rules == Rules::BareKnuckles ? 0.05 : 0.1;
  enduranceAfter(q, a, res.B.enduranceDealt, res.A);
  enduranceAfter(q, b, res.A.enduranceDealt, res.B);
  if (res.A.stunRatioCaused >= 2.5) res.A.stoppageTime = stoppageTimeText(res.A.stunRatioCaused);
  if (res.B.stunRatioCaused >= 2.5) res.B.stoppageTime = stoppageTimeText(res.B.stunRatioCaused);
  boutFigures(in, res);
  cutsStep(a, b, res.A);
  cutsStep(b, a, res.B);

  const double K = ratingTerm(a.base.rating, b.base.rating);
  hitChances(in.rules, K, a, b, res.A);
  hitChances(in.rules, K, b, a, res.B);
  countPunches(a, res.A);
  countPunches(b, res.B);

  res.preparedA = a.base;
  res.preparedB = b.base;
  return res;
}
