#include "engine/bout/profile.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"

namespace {

// Signed square root: sqrt(x) for x > 0, otherwise -sqrt(-x), so 0 gives 0.
Ext sgnSqrt(Ext x) { return x > 0 ? pug::sqrt(x) : -pug::sqrt(-x); }

}  // namespace

double statTotal(const Fighter& f) {
  return Ext(f.cut) + f.strength + f.knockoutPower + f.speed + f.agility + f.chin + f.conditioning +
         f.height;
}

int apLoss(int8_t status, int total, bool professional) {
  const int s = status;
  if (professional) return s < 19 ? 80 + s - total : 98 - total;
  if (s < 6) return 70 + s - total;
  // (s - 4.9) / 2 is never a half, so the tie rule of Round does not arise.
  if (s < 29) return 70 + s + static_cast<int>(roundHalfEven((Ext(s) - 4.9_x) / 2)) - total;
  return 110 - total;
}

double maxWeight(const Fighter& f) {
  return (Ext(f.height) + 60) * (Ext(f.height) + 60) * (Ext(f.height) + 60) / 2000 *
         (1 + 0.05_x * sgnSqrt(Ext(f.strength) - 10)) *
         (1 - 0.05_x * sgnSqrt(Ext(f.agility) - 10)) * (1 + 0.02_x * f.build);
}

int minWeight(int wholeMaxWeight, double con) {
  return static_cast<int>(roundHalfEven(Ext(wholeMaxWeight) * (1 - (Ext(con) + 2) * 0.0025_x)));
}

double fatigueWeight(int wholeMaxWeight, double con) {
  return std::max(200.0_x, Ext(wholeMaxWeight) * (1 - (Ext(con) + 2) * 0.0025_x));
}
