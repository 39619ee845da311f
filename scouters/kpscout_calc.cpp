/*
 * Works a damage formula backwards: from the endurance and stun damage one fighter took, both
 * fighters' ratings and a guessed speed, it finds the other's STR and STR plus three KP, and takes
 * KP from their difference.
 */
#include "scouters/kpscout_calc.h"

#include "model/checked_math.h"
#include "model/numbers.h"
#include "scouters/scout_tables_calc.h"

namespace scout {

std::optional<KpScoutResult> ScoutKp(const KpScoutInput& in) {
  for (const std::string* t :
       {&in.agg, &in.pow, &in.chn, &in.agl, &in.def, &in.enddam, &in.stundam, &in.spd}) {
    // All eight texts are checked before the first is converted, so one bad field gives no result
    // at all.
    if (ClassifyNumberText(*t) != ntNumber) return std::nullopt;
  }
  const double a = StrToFloat(in.agg);
  const double p = StrToFloat(in.pow);
  const double c = StrToFloat(in.chn);
  const double g = StrToFloat(in.agl);
  const double d = StrToFloat(in.def);
  const double ED = StrToFloat(in.enddam);
  const double SD = StrToFloat(in.stundam);
  const double v = StrToFloat(in.spd);
  const double eT = StoreChecked(Ext(EndurancePercent(in.theirEndurance)) / 100.0L);
  const double eY = StoreChecked(Ext(EndurancePercent(in.yourEndurance)) / 100.0L);
  const TargetFactors f = TargetFactorsOf(in.target);

  const double w = StoreChecked(CheckedSqrt(Ext(v) * eT * a));
  const double STR =
      StoreChecked(CheckedDiv(CheckedDiv(Ext(g) * eY * d * ED, p), w) / f.endurance / eT);
  const double STR3KP = StoreChecked(
      CheckedDiv(CheckedDiv(((Ext(g) + c) * eY - 10.0L) * d * SD, p), w) / f.stun / eT);
  // With the window's sample texts, endurances of 100 percent and target factors of 1, this is
  // (28.1 - 22.1) / 3 = 2.0.
  const double KP = StoreChecked((Ext(STR3KP) - STR) / 3.0L);
  return KpScoutResult{fixed(4, 1, STR), fixed(4, 1, STR3KP), fixed(4, 1, KP)};
}

}  // namespace scout
