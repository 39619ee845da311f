/*
 * Estimates both fighters' AGG, POW and SPD from one round's punch counts, then Fighter B's STR
 * and KP from the damage Fighter A took. ScoutRound runs the stages in order, because each rests
 * on the one before: speed needs the tactics with the style taken out, and strength needs Fighter
 * B's speed. Each result goes to the caller's sink as soon as it is known, so a stop halfway
 * leaves the later fields unwritten. The range and rating helpers serve the window and take no
 * part in the calculation.
 */
#include "scouters/roundscout_calc.h"

#include "model/checked_math.h"
#include "model/numbers.h"
#include "scouters/scout_tables_calc.h"

namespace scout {

// The window fills its style list from these names and passes the chosen position on as the style,
// so their order must match ssCounter, ssClinch and ssOutside.
const std::array<const char*, 4> kScoutStyleNames = {"other", "counter", "clinch", "outside"};

// Returns the text to put in the field, or nothing when the value may stay. A height of -5 becomes
// "-2", and a zero where a positive number is needed becomes "1".
std::optional<std::string> ScoutRangeCorrection(ScoutRange range, int32_t v) {
  switch (range) {
    case ScoutRange::Height:
      if (v < -2) return "-2";
      if (v > 25) return "25";
      return std::nullopt;
    case ScoutRange::NonNegative:
      if (v < 0) return "0";
      return std::nullopt;
    case ScoutRange::Positive:
      if (v <= 0) return "1";
      return std::nullopt;
  }
  return std::nullopt;
}

std::string RatingSumText(const std::string& rating1, const std::string& rating2) {
  const int32_t r1 = StrToInt(rating1);
  const int32_t r2 = StrToInt(rating2);
  // Two 32-bit ratings can exceed the 32-bit range together.
  return IntToStr(static_cast<long long>(r1) + r2);
}

namespace {

struct Punches {
  double L = 0, T = 0, P = 0, J = 0;
};

// The counts become doubles here so that the ratios taken from them later are not cut to whole
// numbers.
Punches ReadPunches(const RoundScoutSide& s) {
  return {static_cast<double>(StrToInt(s.landed)), static_cast<double>(StrToInt(s.thrown)),
          static_cast<double>(StrToInt(s.power)), static_cast<double>(StrToInt(s.jabs))};
}

// A report with no punches thrown, or with more landed than thrown, is no report.
bool Implausible(const Punches& p) { return p.T == 0 || p.T < p.L; }

// The POW estimate before the style: power punches per landed punch over the thrown ones.
double PowerEstimate(const Punches& p, double agg) {
  // With 54 thrown, 28 landed and 8 power punches this is 54 / 28 * 8 / 3 = 5.14. As 16 is below
  // 28, the next step makes it 5.95, which stays as it is against an AGG of 6.
  double pow = p.P > 0 ? StoreChecked(CheckedDiv(p.T, p.L) * p.P / 3.0L) : 0.6;
  if (2.0L * p.P < p.L) {
    pow = StoreChecked(Ext(pow) * 1.08L + 0.4L);
    if (pow > agg) pow = StoreChecked(Ext(pow) * 0.9L);
  }
  return pow;
}

// The estimate is capped for display at three times AGG: an AGG of 2 with a POW of 7 shows ">6".
// More power punches than landed ones contradict each other and show "ERR".
std::string PowText(double agg, double pow, const Punches& p) {
  if (p.P > p.L) return "ERR";
  if (3.0L * agg > pow) return IntToStr(Round(pow));
  return ">" + IntToStr(Round(3.0L * agg));
}

// ScoutRound fills this by position, and seven of the fields are doubles, so a new order here must
// be followed there; the compiler would not notice a mix-up.
struct SpeedInput {
  Punches punches;
  double AGG = 0, POW = 0;  // tactics without the style
  double defSum = 0;        // both fighters' DEF
  int target = 0;
  double S = 0;  // rating term
  double opponentAgility = 0;
  double h = 0;  // own height advantage
  double e = 0;  // own endurance percentage
};

// The number is kept beside the text because the strength stage needs it even when the text reads
// "ERR" or starts with ">".
struct Speed {
  double SPD = 0;
  std::string text;
};

// SPD after the style, from how often the fighter got through the opponent's defence.
Speed SpeedEstimate(const SpeedInput& in) {
  const Punches& p = in.punches;
  // With more than ten jabs to each power punch, the ratio is taken from the landed punches and
  // AGG instead of the power punches and POW, and the speed is cut to two thirds below.
  const bool jabHeavy = 10.0L * p.P < p.J;
  double k = jabHeavy ? StoreChecked(CheckedDiv(Ext(p.L) / 9.0L, in.AGG) / 15.0L * in.defSum)
                      : StoreChecked(CheckedDiv(Ext(p.P) / 3.0L, in.POW) / 15.0L * in.defSum);
  if (in.target == 1 || in.target == 2 || in.target == 3) k = StoreChecked(Ext(k) * 1.25L);
  // A hit ratio of 1 or more only bounds the speed from below.
  const bool bounded = k >= 1;
  // The formula k / (1 - k) has no usable value from k = 1 on, so a fixed 0.99 stands in and gives
  // 99. For 8 power punches, a POW of 6 and a DEF sum of 16, k is 0.474 and q is 0.90.
  const double q = bounded ? StoreChecked(0.99L / 0.01L) : StoreChecked(Ext(k) / (1.0L - k));
  const double s =
      StoreChecked(CheckedSqrt(CheckedSqrt(Ext(in.S) * in.opponentAgility) * in.S * q));
  // The root gives the speed as it worked in the ring. Taking off the height advantage and
  // dividing by the endurance percentage leads back to the fighter's own SPD.
  double spd = StoreChecked((Ext(s) - in.h) * 100.0L / in.e);
  if (jabHeavy) spd = StoreChecked(Ext(spd) * 2.0L / 3.0L);
  if (!bounded && spd < 1) spd = 1;
  Speed out{spd, (bounded ? ">" : "") + fixed(3, 1, spd)};
  if (3.0L * in.POW < p.P) out.text = "ERR";
  return out;
}

}  // namespace

// An implausible report for either fighter returns before the first write, so the caller's fields
// all stay as they were.
void ScoutRound(const RoundScoutInput& in, const RoundScoutSink& write) {
  const int styleA = in.a.style, styleB = in.b.style;
  const double eA = EndurancePercent(in.a.endurance);
  const double eB = EndurancePercent(in.b.endurance);
  const Punches pA_ = ReadPunches(in.a);
  if (Implausible(pA_)) return;
  const Punches pB_ = ReadPunches(in.b);
  if (Implausible(pB_)) return;

  // AGG and POW estimates, unrounded.
  double aA = StoreChecked(Ext(pA_.T) / 9.0L);
  double aB = StoreChecked(Ext(pB_.T) / 9.0L);
  if (styleA == ssCounter) aA = StoreChecked(Ext(aA) * 1.25L);
  // Clinching adds a fifth of the opponent's punch rate: 54 thrown against 45 gives 6 + 5 / 5 = 7.
  if (styleA == ssClinch) aA = StoreChecked(Ext(aA) + Ext(pB_.T) / 9.0L / 5.0L);
  if (styleB == ssCounter) aB = StoreChecked(Ext(aB) * 1.25L);
  if (styleB == ssClinch) aB = StoreChecked(Ext(aB) + Ext(pA_.T) / 9.0L / 5.0L);
  // The style's change to AGG must come first, because the estimate is compared with the AGG
  // passed in.
  double pA = PowerEstimate(pA_, aA);
  double pB = PowerEstimate(pB_, aB);
  if (styleA == ssOutside) pA = StoreChecked(Ext(pA) * 1.25L);
  if (styleB == ssOutside) pB = StoreChecked(Ext(pB) * 1.25L);

  write(RoundScoutField::agg1, IntToStr(Round(aA)));
  write(RoundScoutField::pow1, PowText(aA, pA, pA_));
  // The check follows the writes, so the estimates that break the limit of 19 are still shown.
  // Fighter B's fields and all later ones are then left alone.
  if (Ext(aA) + pA > 19) return;
  write(RoundScoutField::agg2, IntToStr(Round(aB)));
  write(RoundScoutField::pow2, PowText(aB, pB, pB_));
  if (Ext(aB) + pB > 19) return;

  // Tactics without the style.
  double AGG_A = static_cast<double>(Round(aA)), AGG_B = static_cast<double>(Round(aB));
  double POW_A = static_cast<double>(Round(pA)), POW_B = static_cast<double>(Round(pB));
  const double DEF_A = StrToInt(in.a.def), DEF_B = StrToInt(in.b.def);
  // Takes off the quarter that the counter style added, but from the rounded value: 5 became 6.25,
  // was rounded to 6 and now gives 4.8.
  if (styleA == ssCounter) AGG_A = StoreChecked(Ext(AGG_A) * 0.8L);
  if (styleA == ssClinch) AGG_A = StoreChecked(Ext(AGG_A) - Ext(AGG_B) / 5.0L);
  if (styleA == ssOutside) POW_A = StoreChecked(Ext(POW_A) * 0.8L);
  if (styleB == ssCounter) AGG_B = StoreChecked(Ext(AGG_B) * 0.8L);
  if (styleB == ssClinch) AGG_B = StoreChecked(Ext(AGG_B) - Ext(AGG_A) / 5.0L);
  if (styleB == ssOutside) POW_B = StoreChecked(Ext(POW_B) * 0.8L);

  // SPD.
  const double AGL_A = StrToInt(in.a.agl), AGL_B = StrToInt(in.b.agl);
  const double S = StoreChecked(Ext(StrToInt(in.sum)) / 3.0L + 12.0L);
  const double HGT_A = StrToInt(in.a.hgt), HGT_B = StrToInt(in.b.hgt);
  double hA = 0, hB = 0;
  // The taller fighter gets half the difference and the other nothing: 10 against 6 gives 2. Equal
  // heights take the second branch and give 0.
  if (HGT_A > HGT_B) {
    hA = StoreChecked((Ext(HGT_A) - HGT_B) / 2.0L);
  } else {
    hB = StoreChecked((Ext(HGT_B) - HGT_A) / 2.0L);
  }
  const double defSum = StoreChecked(Ext(DEF_A) + DEF_B);
  // Each speed estimate uses the opponent's agility, with height and endurance worked in, so
  // Fighter B's value goes into Fighter A's estimate.
  const double GB = StoreChecked((Ext(AGL_B) + hB) * eB / 100.0L);
  const Speed spdA = SpeedEstimate({pA_, AGG_A, POW_A, defSum, in.a.target, S, GB, hA, eA});
  write(RoundScoutField::spd1, spdA.text);
  const double GA = StoreChecked((Ext(AGL_A) + hA) * eA / 100.0L);
  const Speed spdB = SpeedEstimate({pB_, AGG_B, POW_B, defSum, in.b.target, S, GA, hB, eB});
  write(RoundScoutField::spd2, spdB.text);

  // Fighter B's STR and KP from the damage Fighter A took.
  const double C = StrToFloat(in.chn);
  const double ED = StrToFloat(in.enddam);
  const double SD = StrToFloat(in.stundam);
  const TargetFactors f = TargetFactorsOf(in.b.target);
  const double r = StoreChecked(CheckedSqrt(Ext(spdB.SPD) * AGG_B));
  // The endurances are percentages here, so dividing by eB needs the factor 100 to balance it.
  const double STR_B = StoreChecked(CheckedDiv(CheckedDiv(Ext(GA) * DEF_A * ED, POW_B), r) /
                                    f.endurance / eB * 100.0L);
  const double STR3KP_B = StoreChecked(
      CheckedDiv(CheckedDiv((Ext(C) * eA / 100.0L + GA - 10.0L) * DEF_A * SD, POW_B), r) / f.stun /
      eB * 100.0L);
  const double KP_B = StoreChecked((Ext(STR3KP_B) - STR_B) / 3.0L);
  write(RoundScoutField::str2, fixed(4, 1, STR_B));
  write(RoundScoutField::strkp2, fixed(4, 1, STR3KP_B));
  write(RoundScoutField::kp2, fixed(4, 1, KP_B));
}

}  // namespace scout
