// One round between two fighters. The steps run in a fixed order: several change the
// fighters' records in place, and later steps read what earlier ones left.
#include <algorithm>

#include "model/bout.h"

namespace {

void ProfileFigures(const TFighter& f, bool professional, TSideResult& out) {
  out.total = static_cast<int>(Round(StatTotal(f)));
  out.apLoss = ApLoss(f.status, out.total, professional);
  const double maxWeight = MaxWeight(f);
  out.weightMax = static_cast<int>(Trunc(maxWeight));
  out.weightMin = MinWeight(out.weightMax, f.CON);
  out.weightListed = Ext(maxWeight) - 0.1L;
}

void ConvertEko(TFighter& f) {
  f.STR = Ext(f.STR) + f.KP;
  f.KP = -10;
  f.CON = Ext(f.CON) + f.CHN;
  f.CHN = f.CON;
}

// Knockout power may not exceed a third of strength; the sum of both is kept.
void CapKnockoutPower(TFighter& f) {
  if (3 * Ext(f.KP) > f.STR) {
    f.KP = (Ext(f.KP) + f.STR) / 4;
    f.STR = 3 * Ext(f.KP);
  }
}

double Fatigue(TRules rules, double w, double con, const TTactics& effT, double f) {
  switch (rules) {
    case TRules::Professional:
      return std::max(Ext(effT.POW) / 3 + effT.AGG - Ext(con) / 2 + (Ext(w) - 200) / 10, 0.0L) + f;
    case TRules::EKO:
      return std::max((Ext(w) - 200) / 10 + effT.AGG, 0.0L) + f;
    default:  // the feint point sits inside the maximum here
      return std::max(Ext(f) + effT.AGG + Ext(effT.POW) / 2 - Ext(con) / 2 + (Ext(w) - 200) / 10,
                      0.0L);
  }
}

double Cuts(double rawOpp, const TFighter& f, int32_t oppTarget) {
  double c = Ext(rawOpp) * rawOpp / 10;
  c = c * (1 + 0.005L * 2 * std::max(0, f.status - f.rating));
  if (oppTarget == tgHead || oppTarget == tgCuts) {
    c = Ext(c) * 1.5L;
  } else if (oppTarget == tgBody) {
    c = Ext(c) * 0.25L;
  }
  if (f.cut == 1) {
    c = Ext(c) * 1.5L;
  } else if (f.cut == 3) {
    c = Ext(c) * 0.5L;
  }
  if (c > 50) c = 50;
  return c;
}

// The first 3 POW punches are power punches, the next 3 POW rights, the rest jabs.
void Punches(const TTactics& effT, double p, double h, double j, TSideResult& out) {
  const double P = effT.POW;
  const long long n = Round(9 * Ext(effT.AGG));
  out.powerLanded = static_cast<int>(Round(std::min(Ext(n), 3 * Ext(P)) * p * h));
  out.rightsLanded =
      static_cast<int>(Round(std::min(std::max(n - 3 * Ext(P), 0.0L), 3 * Ext(P)) * p * h));
  out.jabsLanded = static_cast<int>(Round(std::max(n - 6 * Ext(P), 0.0L) * p * j));
  out.thrown = static_cast<int>(Round(Ext(n) * p));
  out.landed = out.powerLanded + out.jabsLanded + out.rightsLanded;
  out.hitPct = Ext(out.landed) / out.thrown * 100;
}

}  // namespace

TRoundResult ComputeRound(const TRoundInput& in) {
  TRoundResult res;
  TSideResult& rA = res.A;
  TSideResult& rB = res.B;
  const bool eko = in.rules == TRules::EKO;

  // Figures of the fighters as entered.
  ProfileFigures(in.fighterA, in.rules == TRules::Professional, rA);
  ProfileFigures(in.fighterB, in.rules == TRules::Professional, rB);
  const int WA = rA.weightMax, WB = rB.weightMax;

  // EKO conversion.
  TFighter A = in.fighterA, B = in.fighterB;
  const TTactics& TA = in.tacticsA;
  const TTactics& TB = in.tacticsB;
  if (eko) {
    ConvertEko(A);
    ConvertEko(B);
  }

  // Endurance: the same formula as the endurance hint, so both show one number.
  const double eA = Ext(in.endurancePctA) / 100;
  const double eB = Ext(in.endurancePctB) / 100;
  rA.enduranceStart = R4(Ext(A.CON) * 10 * in.endurancePctA / 100);
  rB.enduranceStart = R4(Ext(B.CON) * 10 * in.endurancePctB / 100);

  // KP cap (never acts under EKO, where KP is -10).
  CapKnockoutPower(A);
  CapKnockoutPower(B);

  // Working copies.
  TFighter effA = A, effB = B;
  TTactics effTA = TA, effTB = TB;

  // Weight bonus: on the base record while the styles see the strength difference.
  double bonus = 0;
  TFighter* heavierBase = nullptr;
  TFighter* heavierEff = nullptr;
  if (in.weightCheck) {
    if (WB < WA) {
      bonus = (Ext(std::min(300, WA)) / std::min(300, WB) - 1) * 10;
      A.STR = A.STR + 2 * Ext(bonus);
      heavierBase = &A;
      heavierEff = &effA;
    } else if (WA < WB) {
      bonus = (Ext(std::min(300, WB)) / std::min(300, WA) - 1) * 10;
      B.STR = B.STR + 2 * Ext(bonus);
      heavierBase = &B;
      heavierEff = &effB;
    }
  }

  // Style effects, Fighter A's first.
  if (eko) {
    ApplyStyleEffectsEko(A, B, effA, effB, TA, TB, effTA, effTB);
    ApplyStyleEffectsEko(B, A, effB, effA, TB, TA, effTB, effTA);
  } else {
    ApplyStyleEffects(A, B, effA, effB, TA, TB, effTA, effTB);
    ApplyStyleEffects(B, A, effB, effA, TB, TA, effTB, effTA);
  }

  // Height: only the taller fighter gains.
  const double hA = std::max((Ext(effA.HGT) - effB.HGT) / 2, 0.0L);
  effA.SPD = Ext(effA.SPD) + hA;
  effA.AGL = Ext(effA.AGL) + hA;
  const double hB = std::max((Ext(effB.HGT) - effA.HGT) / 2, 0.0L);
  effB.SPD = Ext(effB.SPD) + hB;
  effB.AGL = Ext(effB.AGL) + hB;

  // Damage multipliers and style fatigue.
  double mA = 1, mB = 1, fA = 0, fB = 0;
  if (eko) {
    if (effTA.style == fsRing) mA = Ext(mA) * 0.85L;
    if (effTB.style == fsRing) mB = Ext(mB) * 0.85L;
  } else {
    if (effTA.style == fsFeint) fA = Ext(fA) + 1;
    if (effTB.style == fsFeint) fB = Ext(fB) + 1;
    if (effTA.style == fsInside) mB = Ext(mB) * 1.1L;
    if (effTB.style == fsInside) mA = Ext(mA) * 1.1L;
  }
  if (effTA.style == fsAllout) {
    mA = Ext(mA) * 2;
    mB = Ext(mB) * 4;
  }
  if (effTB.style == fsAllout) {
    mB = Ext(mB) * 2;
    mA = Ext(mA) * 4;
  }

  // The weight bonus moves from the base record to the effective one.
  if (heavierBase != nullptr) {
    heavierBase->STR = heavierBase->STR - 2 * Ext(bonus);
    heavierEff->STR = heavierEff->STR + 2 * Ext(bonus);
  }

  // Effective agility never falls below 1, so no formula divides by zero agility.
  effA.AGL = std::max(effA.AGL, 1.0);
  effB.AGL = std::max(effB.AGL, 1.0);

  // Deltas shown beside the inputs.
  const auto deltas = [](const TFighter& base, const TFighter& eff, const TTactics& t,
                         const TTactics& effT, TSideResult& out) {
    out.deltaSTR = Ext(eff.STR) - base.STR;
    out.deltaSPD = Ext(eff.SPD) - base.SPD;
    out.deltaAGL = Ext(eff.AGL) - base.AGL;
    out.deltaCHN = Ext(eff.CHN) - base.CHN;
    out.deltaAGG = Ext(effT.AGG) - t.AGG;
    out.deltaPOW = Ext(effT.POW) - t.POW;
  };
  deltas(A, effA, TA, effTA, rA);
  deltas(B, effB, TB, effTB, rB);

  // Fatigue.
  const double wA = FatigueWeight(WA, A.CON);
  const double wB = FatigueWeight(WB, B.CON);
  fA = Fatigue(in.rules, wA, A.CON, effTA, fA);
  fB = Fatigue(in.rules, wB, B.CON, effTB, fB);
  if (effTA.style == fsRing) fA = Ext(fA) + 1;
  if (effTB.style == fsRing) fB = Ext(fB) + 1;
  rA.fatigue = fA;
  rB.fatigue = fB;

  // Target factors.
  const TTargetFactors tfA = TargetFactors(effTA.target, 0.9);
  const TTargetFactors tfB = TargetFactors(effTB.target, 0.9);
  const double headA = tfA.head, bodyA = tfA.body, headB = tfB.head, bodyB = tfB.body;

  // The damage check boxes.
  if (in.cheatA) mA = Ext(mA) * 1.1L;
  if (in.cheatB) mB = Ext(mB) * 1.1L;

  // Stun, with the penalty on the fighter who is stunned more.
  const auto S = eko ? &EnduranceDamage : &StunDamage;
  double pA = 1, pB = 1;
  double stunA = Ext(S(effA, effB, effTA, effTB, eA, eB)) * mA * pA * headA;
  double stunB = Ext(S(effB, effA, effTB, effTA, eB, eA)) * mB * pB * headB;
  const double ratioA = Ext(stunA) / effB.CHN;
  const double ratioB = Ext(stunB) / effA.CHN;
  if (ratioA >= 1.5 || ratioB >= 1.5) {
    if (ratioB <= ratioA) {
      pB = 0.75;
      stunB = Ext(S(effB, effA, effTB, effTA, eB, eA)) * mB * pB * headB;
    } else {
      pA = 0.75;
      stunA = Ext(S(effA, effB, effTA, effTB, eA, eB)) * mA * pA * headA;
    }
  }
  rA.stunRatioCaused = Ext(stunA) / effB.CHN;
  rB.stunRatioCaused = Ext(stunB) / effA.CHN;
  rA.stunDealt = stunA;
  rB.stunDealt = stunB;

  // Endurance damage.
  const double rawA = Ext(EnduranceDamage(effA, effB, effTA, effTB, eA, eB)) * mA * pA;
  const double rawB = Ext(EnduranceDamage(effB, effA, effTB, effTA, eB, eA)) * mB * pB;
  rA.rawDealt = rawA;
  rB.rawDealt = rawB;
  rA.enduranceDealt = Ext(bodyA) * rawA;
  rB.enduranceDealt = Ext(bodyB) * rawB;

  // Endurance after the round and the rest; later steps use the shown roundings.
  const double q = in.rules == TRules::BareKnuckles ? 0.05 : 0.1;
  const auto after = [q](const TFighter& f, const TTactics& effT, double start, double dealtOpp,
                         double fatigue, TSideResult& out) {
    const double E1 = Ext(start) - dealtOpp - fatigue;
    const double R = (Ext(f.CON) * 10 - E1) * (q + 0.02L * effT.REST) + E1;
    out.enduranceAfter = R4(R);
    out.endurancePctAfter = R3(Ext(out.enduranceAfter) * 10 / f.CON);
  };
  after(A, effTA, rA.enduranceStart, rB.enduranceDealt, fA, rA);
  after(B, effTB, rB.enduranceStart, rA.enduranceDealt, fB, rB);

  // Stoppage times.
  if (rA.stunRatioCaused >= 2.5) rA.stoppageTime = StoppageTimeText(rA.stunRatioCaused);
  if (rB.stunRatioCaused >= 2.5) rB.stoppageTime = StoppageTimeText(rB.stunRatioCaused);

  // Bout figures.
  res.advantageGain = Ext(rA.endurancePctAfter) * 100 / in.endurancePctA -
                      Ext(rB.endurancePctAfter) / in.endurancePctB * 100;
  res.lossDifference =
      (Ext(rA.enduranceDealt) + rB.fatigue) - (Ext(rB.enduranceDealt) + rA.fatigue);

  // Cuts, from the opponent's raw damage before its body factor.
  rA.cuts = Cuts(rawB, A, TB.target);
  rB.cuts = Cuts(rawA, B, TA.target);
  rA.cutsIfTargeted = TB.target == tgCuts ? std::min(50.0L, 1.5L * rA.cuts) : rA.cuts;
  rB.cutsIfTargeted = TA.target == tgCuts ? std::min(50.0L, 1.5L * rB.cuts) : rB.cuts;

  // Hit chances.
  const double K = RatingTerm(A.rating, B.rating);
  const auto chances = [&](const TFighter& att, const TFighter& def, const TTactics& attT,
                           const TTactics& defT, double eAtt, double eDef, double p,
                           TSideResult& out) {
    const double s = Ext(att.SPD) * eAtt;
    const double g = Ext(def.AGL) * eDef;
    switch (in.rules) {
      case TRules::EKO:
        out.hitChance = Ext(HitChanceEko(attT, defT, s, g)) * p;
        out.jabHitChance = out.hitChance;
        break;
      case TRules::Amateur:
        out.hitChance = Ext(HitChanceAmateur(attT, defT, s, g, K)) * p;
        out.jabHitChance = out.hitChance;
        break;
      default:  // jabs use 1.5 times the speed term
        out.hitChance = Ext(HitChanceStandard(attT, defT, s, g, K)) * p;
        out.jabHitChance = Ext(HitChanceStandard(attT, defT, 1.5L * s, g, K)) * p;
        break;
    }
  };
  chances(effA, effB, effTA, effTB, eA, eB, pA, rA);
  chances(effB, effA, effTB, effTA, eB, eA, pB, rB);

  // Punches; the penalty acts on landed punches twice and on thrown once.
  Punches(effTA, pA, rA.hitChance, rA.jabHitChance, rA);
  Punches(effTB, pB, rB.hitChance, rB.jabHitChance, rB);

  res.preparedA = A;
  res.preparedB = B;
  return res;
}

TTargetFactors TargetFactors(int32_t target, double cuts) {
  switch (target) {
    case tgHead:
      return {1.2, 0.8};
    case tgBody:
      return {0.8, 1.2};
    case tgCuts:
      return {cuts, cuts};
    default:
      return {1, 1};
  }
}
