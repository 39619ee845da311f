// Profile figures: what follows from a fighter's entered stats alone.
#include <algorithm>
#include <cmath>

#include "model/bout.h"

namespace {

// Signed square root: sqrt(x) for x > 0, otherwise -sqrt(-x), so 0 gives 0.
Ext SgnSqrt(Ext x) { return x > 0 ? std::sqrt(x) : -std::sqrt(-x); }

}  // namespace

double StatTotal(const TFighter& f) {
  return Ext(f.cut) + f.STR + f.KP + f.SPD + f.AGL + f.CHN + f.CON + f.HGT;
}

int ApLoss(int8_t status, int total, bool professional) {
  const int s = status;
  if (professional) return s < 19 ? 80 + s - total : 98 - total;
  if (s < 6) return 70 + s - total;
  // (s - 4.9) / 2 is never a half, so the tie rule of Round does not arise.
  if (s < 29) return 70 + s + static_cast<int>(Round((Ext(s) - 4.9L) / 2)) - total;
  return 110 - total;
}

double MaxWeight(const TFighter& f) {
  return (Ext(f.HGT) + 60) * (Ext(f.HGT) + 60) * (Ext(f.HGT) + 60) / 2000 *
         (1 + 0.05L * SgnSqrt(Ext(f.STR) - 10)) * (1 - 0.05L * SgnSqrt(Ext(f.AGL) - 10)) *
         (1 + 0.02L * f.build);
}

int MinWeight(int wholeMaxWeight, double con) {
  return static_cast<int>(Round(Ext(wholeMaxWeight) * (1 - (Ext(con) + 2) * 0.0025L)));
}

double FatigueWeight(int wholeMaxWeight, double con) {
  return std::max(200.0L, Ext(wholeMaxWeight) * (1 - (Ext(con) + 2) * 0.0025L));
}
