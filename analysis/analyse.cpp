/*
 * Builds the analysis of one fighter as a single text: the type, the computed ratings, then the
 * advice lines. The text is returned only when every part succeeds, so an exception in a rating
 * discards the whole analysis.
 */
#include "analysis/analyse.h"

#include <algorithm>
#include <cmath>

#include "analysis/advice.h"
#include "analysis/fighter_type.h"
#include "model/checked_math.h"
#include "model/numbers.h"

StunRatingError::StunRatingError() : FloatError(kStunRatingMessage) {}

namespace {

std::string RatingLines(const TFighter& f) {
  std::string text;
  // CHN counts only above 12 and CON only above 17. STR 8, AGL 8, SPD 4 and KP 0 with no such
  // excess give x = 20 and an efficiency of 12800 / 128 = 100 %.
  const double x = Ext(f.STR) + f.AGL + f.SPD + f.KP + std::max(Ext(f.CHN) - 12, 0.0L) +
                   std::max(Ext(f.CON) - 17, 0.0L);
  const Ext efficiency = CheckedDiv(100.0L * CheckedSqrt(f.SPD) * f.STR * f.AGL,
                                    CheckedSqrt(Ext(x) / 5) * 0.16L * x * x);
  text += "Efficiency: " + fixed(4, 1, efficiency) + "%\r";

  const Ext stunRadicand = CheckedSqrt(f.SPD) * (3.0L * f.KP + f.STR) * (Ext(f.AGL) + f.CHN - 10);
  // AGL 4 with CHN 5 makes the last factor -1, which has no root; a sum of exactly 10 gives a
  // rating of 0.
  if (stunRadicand < 0 && Ext(f.AGL) + f.CHN < 10) throw StunRatingError();
  text += "Stun Rating: " + IntToStr(Round(2.0L * CheckedSqrt(stunRadicand))) + "\r";

  if (f.KP >= 4) {
    const Ext kpChin = 100.0L - std::fabs(3.0L * ((Ext(f.STR) + f.KP) - (Ext(f.AGL) + f.CHN - 10)));
    text += "KP/Chin Rating: " + IntToStr(Round(kpChin)) + "\r";
  }

  text += "Score Rating: " + IntToStr(Round(2.0L * f.SPD * CheckedSqrt(CheckedSqrt(f.AGL)))) + "\r";

  // CHN above 11 counts twice, so 14 enters the root as 17. KP above 4 adds nothing to the
  // numerator but still enlarges the divisor.
  const Ext defence = CheckedDiv(CheckedSqrt(std::max(Ext(f.CHN) - 11, 0.0L) + f.CHN) * 20 * f.AGL *
                                     CheckedSqrt(std::min(Ext(f.KP), 4.0L) + f.STR),
                                 Ext(f.STR) + f.KP + f.AGL + f.SPD + f.CHN);
  text += "Defence Rating: " + IntToStr(Round(defence)) + "\r";
  return text;
}

}  // namespace

std::string AnalyseFighter(const TFighter& f, int apLoss) {
  std::string text = "Fighter Type: " + FighterTypeText(f) + "\r\r";
  text += RatingLines(f);
  text += "\r\r";
  for (const std::string& line : AdviceLines(f, apLoss)) text += line + "\r";
  return text;
}
