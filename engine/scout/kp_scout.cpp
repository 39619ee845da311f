/*
 * Works an opponent's strength and knockout power back from the two damage figures, dividing out
 * power, pace, target and endurance. Texts are checked first, then parsed, and each stage is
 * narrowed to double by storeChecked before the next uses it.
 */
#include "engine/scout/kp_scout.h"

#include "base/checked_math.h"
#include "base/numbers.h"
#include "engine/scout/scout_tables.h"

std::optional<KpScoutResult> scoutKp(const KpScoutInput& in) {
  for (const std::string* t :
       {&in.agg, &in.pow, &in.chn, &in.agl, &in.def, &in.enddam, &in.stundam, &in.spd}) {
    if (classifyNumberText(*t) != NumberText::Number) return std::nullopt;
  }
  const double a = parseDouble(in.agg);
  const double p = parseDouble(in.pow);
  const double c = parseDouble(in.chn);
  const double g = parseDouble(in.agl);
  const double d = parseDouble(in.def);
  const double ED = parseDouble(in.enddam);
  const double SD = parseDouble(in.stundam);
  const double v = parseDouble(in.spd);
  const double eT = storeChecked(Ext(endurancePercent(in.theirEndurance)) / 100.0_x);
  const double eY = storeChecked(Ext(endurancePercent(in.yourEndurance)) / 100.0_x);
  const TargetFactors f = targetFactorsOf(in.target);

  // Used as a divisor below, so a zero speed or aggression cannot give a result. The default
  // inputs give sqrt(15 * 1 * 4), about 7.75, then strength 171 / 7.75, about 22.1, STR3KP about
  // 28.1 and knockout power about 2.0.
  const double w = storeChecked(checkedSqrt(Ext(v) * eT * a));
  const double strength =
      storeChecked(checkedDiv(checkedDiv(Ext(g) * eY * d * ED, p), w) / f.endurance / eT);
  const double STR3KP = storeChecked(
      checkedDiv(checkedDiv(((Ext(g) + c) * eY - 10.0_x) * d * SD, p), w) / f.stun / eT);
  const double knockoutPower = storeChecked((Ext(STR3KP) - strength) / 3.0_x);
  return KpScoutResult{fixed(4, 1, strength), fixed(4, 1, STR3KP), fixed(4, 1, knockoutPower)};
}
