/*
 * Builds one report text for a fighter from fixed rating formulas. analyseFighter puts the type
 * first, then the block from ratingLines, then the advice, with empty lines between. A rating that
 * throws ends the whole call, so the caller gets a complete report or none.
 */
#include "engine/analysis/analyse.h"

#include <algorithm>
#include <cmath>

#include "base/checked_math.h"
#include "base/numbers.h"
#include "engine/analysis/advice.h"
#include "engine/analysis/fighter_type.h"

StunRatingError::StunRatingError() : FloatError(kStunRatingMessage) {}

namespace {

std::string ratingLines(const Fighter& f) {
  std::string text;
  const double x = Ext(f.strength) + f.agility + f.speed + f.knockoutPower +
                   std::max(Ext(f.chin) - 12, 0.0_x) + std::max(Ext(f.conditioning) - 17, 0.0_x);
  const Ext efficiency = checkedDiv(100.0_x * checkedSqrt(f.speed) * f.strength * f.agility,
                                    checkedSqrt(Ext(x) / 5) * 0.16_x * x * x);
  text += "Efficiency: " + fixed(4, 1, efficiency) + "%\r";

  const Ext stunRadicand = checkedSqrt(f.speed) * (3.0_x * f.knockoutPower + f.strength) *
                           (Ext(f.agility) + f.chin - 10);
  // The second test keeps the named error for its own cause: AGL 4 and CHN 5 make the last factor
  // -1. A sum of exactly 10 gives a root of zero and a rating of 0.
  if (stunRadicand < 0 && Ext(f.agility) + f.chin < 10) throw StunRatingError();
  text += "Stun Rating: " + toText(roundHalfEven(2.0_x * checkedSqrt(stunRadicand))) + "\r";

  if (f.knockoutPower >= 4) {
    // Falls by 3 per point of imbalance either way: STR 12, KP 5, AGL 14, CHN 11 compare 17 with
    // 15 and give 94.
    const Ext kpChin =
        100.0_x -
        std::fabs(3.0_x * ((Ext(f.strength) + f.knockoutPower) - (Ext(f.agility) + f.chin - 10)));
    text += "KP/Chin Rating: " + toText(roundHalfEven(kpChin)) + "\r";
  }

  text += "Score Rating: " +
          toText(roundHalfEven(2.0_x * f.speed * checkedSqrt(checkedSqrt(f.agility)))) + "\r";

  // Chin above 11 counts twice under the root (13 enters as 15), and KP adds at most 4.
  const Ext defence =
      checkedDiv(checkedSqrt(std::max(Ext(f.chin) - 11, 0.0_x) + f.chin) * 20 * f.agility *
                     checkedSqrt(std::min(Ext(f.knockoutPower), 4.0_x) + f.strength),
                 Ext(f.strength) + f.knockoutPower + f.agility + f.speed + f.chin);
  text += "Defence Rating: " + toText(roundHalfEven(defence)) + "\r";
  return text;
}

}  // namespace

std::string analyseFighter(const Fighter& f, int apLoss) {
  std::string text = "Fighter Type: " + fighterTypeText(f) + "\r\r";
  text += ratingLines(f);
  text += "\r\r";
  for (const std::string& line : adviceLines(f, apLoss)) text += line + "\r";
  return text;
}
