#include "engine/scout/round_scout.h"

#include "base/checked_math.h"
#include "base/numbers.h"
#include "engine/scout/scout_tables.h"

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

// AGG and POW estimates, unrounded.
struct Estimates {
  double aA = 0, aB = 0, pA = 0, pB = 0;
};

Estimates estimate(const Punches& a, const Punches& b, ScoutStyle styleA, ScoutStyle styleB) {
  Estimates e;
  e.aA = storeChecked(Ext(a.T) / 9.0_x);
  e.aB = storeChecked(Ext(b.T) / 9.0_x);
  if (styleA == ScoutStyle::Counter) e.aA = storeChecked(Ext(e.aA) * 1.25_x);
  if (styleA == ScoutStyle::Clinch) e.aA = storeChecked(Ext(e.aA) + Ext(b.T) / 9.0_x / 5.0_x);
  if (styleB == ScoutStyle::Counter) e.aB = storeChecked(Ext(e.aB) * 1.25_x);
  if (styleB == ScoutStyle::Clinch) e.aB = storeChecked(Ext(e.aB) + Ext(a.T) / 9.0_x / 5.0_x);
  e.pA = powerEstimate(a, e.aA);
  e.pB = powerEstimate(b, e.aB);
  if (styleA == ScoutStyle::Outside) e.pA = storeChecked(Ext(e.pA) * 1.25_x);
  if (styleB == ScoutStyle::Outside) e.pB = storeChecked(Ext(e.pB) * 1.25_x);
  return e;
}

// What the steps after the estimates read: the endurance percentages and the tactics without
// the style.
struct Worked {
  double eA = 0, eB = 0;
  double aggA = 0, aggB = 0, powA = 0, powB = 0, defA = 0, defB = 0;
};

// Fighter B's clinch reads Fighter A's aggression after A's own style.
void removeStyles(const Estimates& e, const RoundScoutInput& in, Worked& w) {
  const ScoutStyle styleA = in.a.style, styleB = in.b.style;
  w.aggA = static_cast<double>(roundHalfEven(e.aA));
  w.aggB = static_cast<double>(roundHalfEven(e.aB));
  w.powA = static_cast<double>(roundHalfEven(e.pA));
  w.powB = static_cast<double>(roundHalfEven(e.pB));
  w.defA = parseInt(in.a.def);
  w.defB = parseInt(in.b.def);
  if (styleA == ScoutStyle::Counter) w.aggA = storeChecked(Ext(w.aggA) * 0.8_x);
  if (styleA == ScoutStyle::Clinch) w.aggA = storeChecked(Ext(w.aggA) - Ext(w.aggB) / 5.0_x);
  if (styleA == ScoutStyle::Outside) w.powA = storeChecked(Ext(w.powA) * 0.8_x);
  if (styleB == ScoutStyle::Counter) w.aggB = storeChecked(Ext(w.aggB) * 0.8_x);
  if (styleB == ScoutStyle::Clinch) w.aggB = storeChecked(Ext(w.aggB) - Ext(w.aggA) / 5.0_x);
  if (styleB == ScoutStyle::Outside) w.powB = storeChecked(Ext(w.powB) * 0.8_x);
}

// What the damage Fighter A took is worked back from: A's agility term and B's SPD.
struct Reach {
  double GA = 0, speedB = 0;
};

// SPD from how often each side got through the other's defence, after height.
Reach writeSpeeds(const RoundScoutInput& in, const Punches& pA, const Punches& pB, const Worked& w,
                  const RoundScoutSink& write) {
  const double aglA = parseInt(in.a.agl), aglB = parseInt(in.b.agl);
  const double S = storeChecked(Ext(parseInt(in.sum)) / 3.0_x + 12.0_x);
  const double hgtA = parseInt(in.a.hgt), hgtB = parseInt(in.b.hgt);
  double hA = 0, hB = 0;
  if (hgtA > hgtB) {
    hA = storeChecked((Ext(hgtA) - hgtB) / 2.0_x);
  } else {
    hB = storeChecked((Ext(hgtB) - hgtA) / 2.0_x);
  }
  const double defSum = storeChecked(Ext(w.defA) + w.defB);
  const double GB = storeChecked((Ext(aglB) + hB) * w.eB / 100.0_x);
  const Speed spdA = speedEstimate({pA, w.aggA, w.powA, defSum, in.a.target, S, GB, hA, w.eA});
  write(RoundScoutField::SpeedA, spdA.text);
  const double GA = storeChecked((Ext(aglA) + hA) * w.eA / 100.0_x);
  const Speed spdB = speedEstimate({pB, w.aggB, w.powB, defSum, in.b.target, S, GA, hB, w.eB});
  write(RoundScoutField::SpeedB, spdB.text);
  return {GA, spdB.speed};
}

// Fighter B's STR and KP from the damage Fighter A took.
void writeStrengthB(const RoundScoutInput& in, const Worked& w, const Reach& reach,
                    const RoundScoutSink& write) {
  const double C = parseDouble(in.chn);
  const double ED = parseDouble(in.enddam);
  const double SD = parseDouble(in.stundam);
  const TargetFactors f = targetFactorsOf(in.b.target);
  const double GA = reach.GA;
  const double r = storeChecked(checkedSqrt(Ext(reach.speedB) * w.aggB));
  const double strB = storeChecked(checkedDiv(checkedDiv(Ext(GA) * w.defA * ED, w.powB), r) /
                                   f.endurance / w.eB * 100.0_x);
  const double STR3KP_B = storeChecked(
      checkedDiv(checkedDiv((Ext(C) * w.eA / 100.0_x + GA - 10.0_x) * w.defA * SD, w.powB), r) /
      f.stun / w.eB * 100.0_x);
  const double kpB = storeChecked((Ext(STR3KP_B) - strB) / 3.0_x);
  write(RoundScoutField::StrengthB, fixed(4, 1, strB));
  write(RoundScoutField::StrengthPlus3KpB, fixed(4, 1, STR3KP_B));
  write(RoundScoutField::KnockoutPowerB, fixed(4, 1, kpB));
}

}  // namespace

void scoutRound(const RoundScoutInput& in, const RoundScoutSink& write) {
  Worked w;
  w.eA = endurancePercent(in.a.endurance);
  w.eB = endurancePercent(in.b.endurance);
  const Punches pA = readPunches(in.a);
  if (implausible(pA)) return;
  const Punches pB = readPunches(in.b);
  if (implausible(pB)) return;

  const Estimates e = estimate(pA, pB, in.a.style, in.b.style);
  write(RoundScoutField::AggressionA, toText(roundHalfEven(e.aA)));
  write(RoundScoutField::PowerA, powText(e.aA, e.pA, pA));
  if (Ext(e.aA) + e.pA > 19) return;
  write(RoundScoutField::AggressionB, toText(roundHalfEven(e.aB)));
  write(RoundScoutField::PowerB, powText(e.aB, e.pB, pB));
  if (Ext(e.aB) + e.pB > 19) return;

  removeStyles(e, in, w);
  writeStrengthB(in, w, writeSpeeds(in, pA, pB, w, write), write);
}
