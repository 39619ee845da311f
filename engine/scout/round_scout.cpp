#include "engine/scout/round_scout.h"

#include "base/checked_math.h"
#include "base/numbers.h"
#include "engine/scout/scout_tables.h"

namespace scout {

const std::array<const char*, 4> kScoutStyleNames = {"other", "counter", "clinch", "outside"};

std::optional<std::string> scoutRangeCorrection(ScoutRange range, int32_t v) {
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

std::string ratingSumText(const std::string& rating1, const std::string& rating2) {
  const int32_t r1 = parseInt(rating1);
  const int32_t r2 = parseInt(rating2);
  // Two 32-bit ratings can exceed the 32-bit range together.
  return toText(static_cast<long long>(r1) + r2);
}

namespace {

struct Punches {
  double L = 0, T = 0, P = 0, J = 0;
};

Punches readPunches(const RoundScoutSide& s) {
  return {static_cast<double>(parseInt(s.landed)), static_cast<double>(parseInt(s.thrown)),
          static_cast<double>(parseInt(s.power)), static_cast<double>(parseInt(s.jabs))};
}

// A report with no punches thrown, or with more landed than thrown, is no report.
bool implausible(const Punches& p) { return p.T == 0 || p.T < p.L; }

// The POW estimate before the style: power punches per landed punch over the thrown ones.
double powerEstimate(const Punches& p, double agg) {
  double pow = p.P > 0 ? storeChecked(checkedDiv(p.T, p.L) * p.P / 3.0_x) : 0.6;
  if (2.0_x * p.P < p.L) {
    pow = storeChecked(Ext(pow) * 1.08_x + 0.4_x);
    if (pow > agg) pow = storeChecked(Ext(pow) * 0.9_x);
  }
  return pow;
}

std::string powText(double agg, double pow, const Punches& p) {
  if (p.P > p.L) return "ERR";
  if (3.0_x * agg > pow) return toText(roundHalfEven(pow));
  return ">" + toText(roundHalfEven(3.0_x * agg));
}

struct SpeedInput {
  Punches punches;
  double aggression = 0, power = 0;  // tactics without the style
  double defSum = 0;                 // both fighters' DEF
  int target = 0;
  double S = 0;  // rating term
  double opponentAgility = 0;
  double h = 0;  // own height advantage
  double e = 0;  // own endurance percentage
};

struct Speed {
  double speed = 0;
  std::string text;
};

// SPD after the style, from how often the fighter got through the opponent's defence.
Speed speedEstimate(const SpeedInput& in) {
  const Punches& p = in.punches;
  const bool jabHeavy = 10.0_x * p.P < p.J;
  double k = jabHeavy
                 ? storeChecked(checkedDiv(Ext(p.L) / 9.0_x, in.aggression) / 15.0_x * in.defSum)
                 : storeChecked(checkedDiv(Ext(p.P) / 3.0_x, in.power) / 15.0_x * in.defSum);
  if (in.target == 1 || in.target == 2 || in.target == 3) k = storeChecked(Ext(k) * 1.25_x);
  // A hit ratio of 1 or more only bounds the speed from below.
  const bool bounded = k >= 1;
  const double q = bounded ? storeChecked(0.99_x / 0.01_x) : storeChecked(Ext(k) / (1.0_x - k));
  const double s =
      storeChecked(checkedSqrt(checkedSqrt(Ext(in.S) * in.opponentAgility) * in.S * q));
  double spd = storeChecked((Ext(s) - in.h) * 100.0_x / in.e);
  if (jabHeavy) spd = storeChecked(Ext(spd) * 2.0_x / 3.0_x);
  if (!bounded && spd < 1) spd = 1;
  Speed out{spd, (bounded ? ">" : "") + fixed(3, 1, spd)};
  if (3.0_x * in.power < p.P) out.text = "ERR";
  return out;
}

}  // namespace

void scoutRound(const RoundScoutInput& in, const RoundScoutSink& write) {
  const ScoutStyle styleA = in.a.style, styleB = in.b.style;
  const double eA = endurancePercent(in.a.endurance);
  const double eB = endurancePercent(in.b.endurance);
  const Punches pA_ = readPunches(in.a);
  if (implausible(pA_)) return;
  const Punches pB_ = readPunches(in.b);
  if (implausible(pB_)) return;

  // AGG and POW estimates, unrounded.
  double aA = storeChecked(Ext(pA_.T) / 9.0_x);
  double aB = storeChecked(Ext(pB_.T) / 9.0_x);
  if (styleA == ScoutStyle::Counter) aA = storeChecked(Ext(aA) * 1.25_x);
  if (styleA == ScoutStyle::Clinch) aA = storeChecked(Ext(aA) + Ext(pB_.T) / 9.0_x / 5.0_x);
  if (styleB == ScoutStyle::Counter) aB = storeChecked(Ext(aB) * 1.25_x);
  if (styleB == ScoutStyle::Clinch) aB = storeChecked(Ext(aB) + Ext(pA_.T) / 9.0_x / 5.0_x);
  double pA = powerEstimate(pA_, aA);
  double pB = powerEstimate(pB_, aB);
  if (styleA == ScoutStyle::Outside) pA = storeChecked(Ext(pA) * 1.25_x);
  if (styleB == ScoutStyle::Outside) pB = storeChecked(Ext(pB) * 1.25_x);

  write(RoundScoutField::AggressionA, toText(roundHalfEven(aA)));
  write(RoundScoutField::PowerA, powText(aA, pA, pA_));
  if (Ext(aA) + pA > 19) return;
  write(RoundScoutField::AggressionB, toText(roundHalfEven(aB)));
  write(RoundScoutField::PowerB, powText(aB, pB, pB_));
  if (Ext(aB) + pB > 19) return;

  // tactics without the style.
  double aggA = static_cast<double>(roundHalfEven(aA)),
         aggB = static_cast<double>(roundHalfEven(aB));
  double powA = static_cast<double>(roundHalfEven(pA)),
         powB = static_cast<double>(roundHalfEven(pB));
  const double defA = parseInt(in.a.def), defB = parseInt(in.b.def);
  if (styleA == ScoutStyle::Counter) aggA = storeChecked(Ext(aggA) * 0.8_x);
  if (styleA == ScoutStyle::Clinch) aggA = storeChecked(Ext(aggA) - Ext(aggB) / 5.0_x);
  if (styleA == ScoutStyle::Outside) powA = storeChecked(Ext(powA) * 0.8_x);
  if (styleB == ScoutStyle::Counter) aggB = storeChecked(Ext(aggB) * 0.8_x);
  if (styleB == ScoutStyle::Clinch) aggB = storeChecked(Ext(aggB) - Ext(aggA) / 5.0_x);
  if (styleB == ScoutStyle::Outside) powB = storeChecked(Ext(powB) * 0.8_x);

  // SPD from how often each side got through the other's defence, after height.
  const double aglA = parseInt(in.a.agl), aglB = parseInt(in.b.agl);
  const double S = storeChecked(Ext(parseInt(in.sum)) / 3.0_x + 12.0_x);
  const double hgtA = parseInt(in.a.hgt), hgtB = parseInt(in.b.hgt);
  double hA = 0, hB = 0;
  if (hgtA > hgtB) {
    hA = storeChecked((Ext(hgtA) - hgtB) / 2.0_x);
  } else {
    hB = storeChecked((Ext(hgtB) - hgtA) / 2.0_x);
  }
  const double defSum = storeChecked(Ext(defA) + defB);
  const double GB = storeChecked((Ext(aglB) + hB) * eB / 100.0_x);
  const Speed spdA = speedEstimate({pA_, aggA, powA, defSum, in.a.target, S, GB, hA, eA});
  write(RoundScoutField::SpeedA, spdA.text);
  const double GA = storeChecked((Ext(aglA) + hA) * eA / 100.0_x);
  const Speed spdB = speedEstimate({pB_, aggB, powB, defSum, in.b.target, S, GA, hB, eB});
  write(RoundScoutField::SpeedB, spdB.text);

  // Fighter B's STR and KP from the damage Fighter A took.
  const double C = parseDouble(in.chn);
  const double ED = parseDouble(in.enddam);
  const double SD = parseDouble(in.stundam);
  const TargetFactors f = targetFactorsOf(in.b.target);
  const double r = storeChecked(checkedSqrt(Ext(spdB.speed) * aggB));
  const double strB = storeChecked(checkedDiv(checkedDiv(Ext(GA) * defA * ED, powB), r) /
                                   f.endurance / eB * 100.0_x);
  const double STR3KP_B = storeChecked(
      checkedDiv(checkedDiv((Ext(C) * eA / 100.0_x + GA - 10.0_x) * defA * SD, powB), r) / f.stun /
      eB * 100.0_x);
  const double kpB = storeChecked((Ext(STR3KP_B) - strB) / 3.0_x);
  write(RoundScoutField::StrengthB, fixed(4, 1, strB));
  write(RoundScoutField::StrengthPlusKpB, fixed(4, 1, STR3KP_B));
  write(RoundScoutField::KnockoutPowerB, fixed(4, 1, kpB));
}

}  // namespace scout
