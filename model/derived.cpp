// The round's formulas: damage, hit chances, knockdowns, stoppage time.
#include <algorithm>
#include <cmath>

#include "model/bout.h"

double EnduranceDamage(const TFighter& att, const TFighter& def, const TTactics& attT,
                       const TTactics& defT, double eAtt, double eDef) {
  return std::sqrt(Ext(att.SPD) * attT.AGG) * att.STR * eAtt * attT.POW / def.AGL / eDef / defT.DEF;
}

double StunDamage(const TFighter& att, const TFighter& def, const TTactics& attT,
                  const TTactics& defT, double eAtt, double eDef) {
  return std::sqrt(Ext(att.SPD) * eAtt * attT.AGG) * (Ext(att.STR) * eAtt + 3 * Ext(att.KP)) *
         attT.POW / std::max(Ext(def.AGL) + def.CHN - 10, 1.0L) / eDef / defT.DEF;
}

double HitChanceStandard(const TTactics& attT, const TTactics& defT, double s, double g, double K) {
  const double k = 15 / (Ext(attT.DEF) + defT.DEF);
  double h = Ext(s) * s / (K * std::sqrt(K * Ext(g)) + Ext(s) * s) * k;
  if (h > 1) h = 1;
  // The cap comes first, so a targeting fighter stays at 0.8 (0.9 for cuts) at most.
  if (attT.target == tgHead || attT.target == tgBody) {
    h = Ext(h) * 0.8L;
  } else if (attT.target == tgCuts) {
    h = Ext(h) * 0.9L;
  }
  return h;
}

double HitChanceAmateur(const TTactics& attT, const TTactics& defT, double s, double g, double K) {
  const double k = 1.5L / (Ext(attT.DEF) + defT.DEF);
  double h = Ext(s) * s / (K * std::sqrt(5 * Ext(K) * g) + Ext(s) * s) * k;
  if (h > 1) h = 1;
  if (attT.target != tgOpportunity) h = Ext(h) * 0.8L;
  return h;
}

double HitChanceEko(const TTactics& attT, const TTactics& defT, double s, double g) {
  double h = s / std::sqrt(1.55L * g * (Ext(attT.DEF) + defT.DEF));
  if (attT.target != tgOpportunity) h = Ext(h) * 0.8L;
  // Here the cap comes after the target factor.
  if (h > 1) h = 1;
  return h;
}

int KnockdownCount(double r) {
  if (r < 1.5) return 0;
  if (r < 2) return 1;
  if (r < 2.25) return 2;
  if (r < 2.375) return 3;
  if (r < 2.4375) return 4;
  if (r < 2.46875) return 5;
  if (r < 2.5) return 6;
  return 0;  // the knockout range
}

std::string StoppageTimeText(double r) {
  const Ext seconds = 450 / Ext(r);
  // Only ratios of 2.5 and more are shown; anything that is no time at all gives no text.
  if (!(seconds >= 0 && seconds < 1e9L)) return "";
  const long long t = Round(seconds);
  const long long s = t % 60;
  return IntToStr(t / 60) + ":" + (s < 10 ? "0" : "") + IntToStr(s);
}

double RatingTerm(int8_t ratingA, int8_t ratingB) { return (Ext(ratingA) + ratingB) / 3 + 12; }
