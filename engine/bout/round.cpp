// One round between two fighters. The steps run in a fixed order: several change the
// fighters' records in place, and later steps read what earlier ones left.
#include <algorithm>

#include "engine/bout/bout.h"

namespace {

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

void countPunches(const Tactics& effT, double p, double h, double j, SideResult& out) {
  const LandedPunches landed = landedPunches(effT, p, h, j);
  out.powerLanded = static_cast<int>(landed.power);
  out.rightsLanded = static_cast<int>(landed.rights);
  out.jabsLanded = static_cast<int>(landed.jabs);
  out.thrown = static_cast<int>(punchesThrown(effT, p));
  out.landed = out.powerLanded + out.jabsLanded + out.rightsLanded;
  out.hitPct = Ext(out.landed) / out.thrown * 100;
}

}  // namespace

RoundResult computeRound(const RoundInput& in) {
  RoundResult res;
  SideResult& rA = res.A;
  SideResult& rB = res.B;
  const bool eko = in.rules == Rules::EKO;

  // Figures of the fighters as entered.
  profileFigures(in.fighterA, in.rules == Rules::Professional, rA);
  profileFigures(in.fighterB, in.rules == Rules::Professional, rB);
  const int WA = rA.weightMax, WB = rB.weightMax;

  // EKO conversion.
  Fighter A = in.fighterA, B = in.fighterB;
  const Tactics& TA = in.tacticsA;
  const Tactics& TB = in.tacticsB;
  if (eko) {
    convertEko(A);
    convertEko(B);
  }

  // Endurance: the same formula as the endurance hint, so both show one number.
  const double eA = Ext(in.endurancePctA) / 100;
  const double eB = Ext(in.endurancePctB) / 100;
  rA.enduranceStart = roundFixed4(Ext(A.conditioning) * 10 * in.endurancePctA / 100);
  rB.enduranceStart = roundFixed4(Ext(B.conditioning) * 10 * in.endurancePctB / 100);

  // KP cap (never acts under EKO, where KP is -10).
  capKnockoutPower(A);
  capKnockoutPower(B);

  // Working copies.
  Fighter effA = A, effB = B;
  Tactics effTA = TA, effTB = TB;

  // Weight bonus: on the base record while the styles see the strength difference.
  double bonus = 0;
  Fighter* heavierBase = nullptr;
  Fighter* heavierEff = nullptr;
  if (in.weightCheck) {
    if (WB < WA) {
      bonus = (Ext(std::min(300, WA)) / std::min(300, WB) - 1) * 10;
      A.strength = A.strength + 2 * Ext(bonus);
      heavierBase = &A;
      heavierEff = &effA;
    } else if (WA < WB) {
      bonus = (Ext(std::min(300, WB)) / std::min(300, WA) - 1) * 10;
      B.strength = B.strength + 2 * Ext(bonus);
      heavierBase = &B;
      heavierEff = &effB;
    }
  }

  // Style effects, Fighter A's first.
  if (eko) {
    applyStyleEffectsEko(A, B, effA, effB, TA, TB, effTA, effTB);
    applyStyleEffectsEko(B, A, effB, effA, TB, TA, effTB, effTA);
  } else {
    applyStyleEffects(A, B, effA, effB, TA, TB, effTA, effTB);
    applyStyleEffects(B, A, effB, effA, TB, TA, effTB, effTA);
  }

  applyHeightStep(effA, effB);

  // Damage multipliers and the feint's fatigue point.
  const DamageMultipliers m = styleDamageMultipliers(effTA.style, effTB.style, eko);
  double mA = m.a, mB = m.b, fA = 0, fB = 0;
  if (!eko) {
    if (effTA.style == Style::Feint) fA = Ext(fA) + 1;
    if (effTB.style == Style::Feint) fB = Ext(fB) + 1;
  }

  // The weight bonus moves from the base record to the effective one.
  if (heavierBase != nullptr) {
    heavierBase->strength = heavierBase->strength - 2 * Ext(bonus);
    heavierEff->strength = heavierEff->strength + 2 * Ext(bonus);
  }

  applyAgilityFloor(effA);
  applyAgilityFloor(effB);

  // Deltas shown beside the inputs.
  const auto deltas = [](const Fighter& base, const Fighter& eff, const Tactics& t,
                         const Tactics& effT, SideResult& out) {
    out.deltaStrength = Ext(eff.strength) - base.strength;
    out.deltaSpeed = Ext(eff.speed) - base.speed;
    out.deltaAgility = Ext(eff.agility) - base.agility;
    out.deltaChin = Ext(eff.chin) - base.chin;
    out.deltaAggression = Ext(effT.aggression) - t.aggression;
    out.deltaPower = Ext(effT.power) - t.power;
  };
  deltas(A, effA, TA, effTA, rA);
  deltas(B, effB, TB, effTB, rB);

  // Fatigue; the ring point comes on top of the formula under every rule.
  const double wA = fatigueWeight(WA, A.conditioning);
  const double wB = fatigueWeight(WB, B.conditioning);
  fA = fatigue(in.rules, wA, A.conditioning, effTA, fA);
  fB = fatigue(in.rules, wB, B.conditioning, effTB, fB);
  if (effTA.style == Style::Ring) fA = Ext(fA) + 1;
  if (effTB.style == Style::Ring) fB = Ext(fB) + 1;
  rA.fatigue = fA;
  rB.fatigue = fB;

  // Target factors.
  const TargetFactors tfA = targetFactors(effTA.target, 0.9);
  const TargetFactors tfB = targetFactors(effTB.target, 0.9);
  const double headA = tfA.head, bodyA = tfA.body, headB = tfB.head, bodyB = tfB.body;

  // The damage check boxes.
  if (in.cheatA) mA = Ext(mA) * 1.1_x;
  if (in.cheatB) mB = Ext(mB) * 1.1_x;

  // Stun, with the penalty on the fighter who is stunned more; a tie penalises B.
  const auto S = eko ? &enduranceDamage : &stunDamage;
  const double dealtA = S(effA, effB, effTA, effTB, eA, eB);
  const double dealtB = S(effB, effA, effTB, effTA, eB, eA);
  // Stun and its ratio are rounded when stored, before the penalty compares the ratios.
  const auto stun = [](double dealt, double m, double penalty, double head) -> double {
    return Ext(dealt) * m * penalty * head;
  };
  const StunPenalties p = stunPenalties(Ext(stun(dealtA, mA, 1, headA)) / effB.chin,
                                        Ext(stun(dealtB, mB, 1, headB)) / effA.chin, StunTie::B);
  const double pA = p.a, pB = p.b;
  const double stunA = stun(dealtA, mA, pA, headA);
  const double stunB = stun(dealtB, mB, pB, headB);
  rA.stunRatioCaused = Ext(stunA) / effB.chin;
  rB.stunRatioCaused = Ext(stunB) / effA.chin;
  rA.stunDealt = stunA;
  rB.stunDealt = stunB;

  // Endurance damage.
  const double rawA = Ext(enduranceDamage(effA, effB, effTA, effTB, eA, eB)) * mA * pA;
  const double rawB = Ext(enduranceDamage(effB, effA, effTB, effTA, eB, eA)) * mB * pB;
  rA.rawDealt = rawA;
  rB.rawDealt = rawB;
  rA.enduranceDealt = Ext(bodyA) * rawA;
  rB.enduranceDealt = Ext(bodyB) * rawB;

  // Endurance after the round and the rest; later steps use the shown roundings.
  const double q = in.rules == Rules::BareKnuckles ? 0.05 : 0.1;
  const auto after = [q](const Fighter& f, const Tactics& effT, double start, double dealtOpp,
                         double fatigue, SideResult& out) {
    const double E1 = Ext(start) - dealtOpp - fatigue;
    const double R = (Ext(f.conditioning) * 10 - E1) * (q + 0.02_x * effT.rest) + E1;
    out.enduranceAfter = roundFixed4(R);
    out.endurancePctAfter = roundFixed3(Ext(out.enduranceAfter) * 10 / f.conditioning);
  };
  after(A, effTA, rA.enduranceStart, rB.enduranceDealt, fA, rA);
  after(B, effTB, rB.enduranceStart, rA.enduranceDealt, fB, rB);

  // Stoppage times.
  if (rA.stunRatioCaused >= 2.5) rA.stoppageTime = stoppageTimeText(rA.stunRatioCaused);
  if (rB.stunRatioCaused >= 2.5) rB.stoppageTime = stoppageTimeText(rB.stunRatioCaused);

  // Bout figures.
  res.advantageGain = Ext(rA.endurancePctAfter) * 100 / in.endurancePctA -
                      Ext(rB.endurancePctAfter) / in.endurancePctB * 100;
  res.lossDifference =
      (Ext(rA.enduranceDealt) + rB.fatigue) - (Ext(rB.enduranceDealt) + rA.fatigue);

  // Cuts, from the opponent's raw damage before its body factor.
  rA.cuts = cuts(rawB, A, TB.target);
  rB.cuts = cuts(rawA, B, TA.target);
  rA.cutsIfTargeted = TB.target == Target::Cuts ? std::min(50.0_x, 1.5_x * rA.cuts) : Ext(rA.cuts);
  rB.cutsIfTargeted = TA.target == Target::Cuts ? std::min(50.0_x, 1.5_x * rB.cuts) : Ext(rB.cuts);

  // Hit chances.
  const double K = ratingTerm(A.rating, B.rating);
  const auto chances = [&](const Fighter& att, const Fighter& def, const Tactics& attT,
                           const Tactics& defT, double eAtt, double eDef, double p,
                           SideResult& out) {
    const double s = Ext(att.speed) * eAtt;
    const double g = Ext(def.agility) * eDef;
    switch (in.rules) {
      case Rules::EKO:
        out.hitChance = Ext(hitChanceEko(attT, defT, s, g)) * p;
        out.jabHitChance = out.hitChance;
        break;
      case Rules::Amateur:
        out.hitChance = Ext(hitChanceAmateur(attT, defT, s, g, K)) * p;
        out.jabHitChance = out.hitChance;
        break;
      default:  // jabs use 1.5 times the speed term
        out.hitChance = Ext(hitChanceStandard(attT, defT, s, g, K)) * p;
        out.jabHitChance = Ext(hitChanceStandard(attT, defT, 1.5_x * s, g, K)) * p;
        break;
    }
  };
  chances(effA, effB, effTA, effTB, eA, eB, pA, rA);
  chances(effB, effA, effTB, effTA, eB, eA, pB, rB);

  // Punches; the penalty acts on landed punches twice and on thrown once.
  countPunches(effTA, pA, rA.hitChance, rA.jabHitChance, rA);
  countPunches(effTB, pB, rB.hitChance, rB.jabHitChance, rB);

  res.preparedA = A;
  res.preparedB = B;
  return res;
}

DamageMultipliers styleDamageMultipliers(Style a, Style b, bool eko) {
  DamageMultipliers m;
  if (eko) {
    if (a == Style::Ring) m.a = Ext(m.a) * 0.85_x;
    if (b == Style::Ring) m.b = Ext(m.b) * 0.85_x;
  } else {
    if (a == Style::Inside) m.b = Ext(m.b) * 1.1_x;
    if (b == Style::Inside) m.a = Ext(m.a) * 1.1_x;
  }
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
