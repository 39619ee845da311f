// Text building of the main window's results.
#include "engine/bout/display.h"

#include "base/numbers.h"
#include "engine/bout/profile.h"

ProfileTexts buildProfileTexts(const Fighter& f, bool professional) {
  ProfileTexts t;
  const int total = static_cast<int>(roundHalfEven(statTotal(f)));
  const double weightMax = maxWeight(f);
  const int W = static_cast<int>(truncTowardZero(weightMax));
  t.total = toText(total);
  t.apLossPoints = apLoss(f.status, total, professional);
  t.apLoss = toText(t.apLossPoints);
  t.weightMax = toText(W);
  t.weightMin = toText(minWeight(W, f.conditioning));
  t.weightListed = fixed(4, 1, Ext(weightMax) - 0.1_x);
  return t;
}

std::string enduranceHintText(const Fighter& f, double endurancePct, bool eko) {
  const double con = eko ? Ext(f.conditioning) + f.chin : Ext(f.conditioning);
  return fixed(4, 1, Ext(con) * 10 * endurancePct / 100);
}

std::string punchLine(const SideResult& s, int points) {
  return toText(s.landed) + " of " + toText(s.thrown) + " - " + toText(s.powerLanded) + " pp, " +
         toText(s.jabsLanded) + " jabs, " + toText(s.rightsLanded) + " rights - " + toText(points) +
         " points";
}

namespace {

// The number a text shows; a text that is no number (an infinite or undefined value)
// falls back to the value it was made from rather than failing the display.
double shownNumber(const std::string& text, double value) {
  double shown = value;
  return tryParseDouble(text, shown) ? shown : value;
}

// con: the fighter's CON as the round used it (converted under EKO).
SideTexts sideTexts(const SideResult& s, double con, int points, bool opponentTargetsCuts) {
  SideTexts t;
  t.strHint = fixed(4, 2, s.deltaStrength);
  t.spdHint = fixed(4, 2, s.deltaSpeed);
  t.aglHint = fixed(4, 2, s.deltaAgility);
  t.chnHint = fixed(4, 2, s.deltaChin);
  t.aggHint = fixed(3, 2, s.deltaAggression);
  t.powHint = fixed(3, 2, s.deltaPower);
  t.fatigue = fixed(3, 1, s.fatigue);
  t.endDam = fixed(4, 1, s.enduranceDealt);
  t.endDamHint = fixed(2, 1, s.rawDealt);
  // The percentage is computed from the hint as written.
  t.afterRoundHint = fixed(4, 1, s.enduranceAfter);
  t.afterRound = fixed(3, 1, Ext(shownNumber(t.afterRoundHint, s.enduranceAfter)) * 10 / con);
  t.stunDam = fixed(4, 1, s.stunDealt);
  t.stunChin = fixed(3, 2, s.stunRatioCaused);
  t.stunChinHint = s.stoppageTime;  // empty below a ratio of 2.5
  t.cuts = fixed(3, 1, s.cuts);
  t.cutsHint = opponentTargetsCuts ? fixed(3, 1, s.cutsIfTargeted) : t.cuts;
  t.hitPct = toText(roundHalfEven(s.hitPct));
  t.punches = punchLine(s, points);
  return t;
}

}  // namespace

RoundTexts buildRoundTexts(const RoundInput& in, const RoundResult& r, const Decision& d) {
  RoundTexts t;
  t.A = sideTexts(r.A, r.preparedA.conditioning, d.pointsA, in.tacticsB.target == Target::Cuts);
  t.B = sideTexts(r.B, r.preparedB.conditioning, d.pointsB, in.tacticsA.target == Target::Cuts);

  // Green when B loses at least as much as A.
  if (Ext(r.A.enduranceDealt) + r.B.fatigue >= Ext(r.B.enduranceDealt) + r.A.fatigue) {
    t.endDif = "+" + fixed(4, 1, r.lossDifference);
    t.endDifColor = kColorGreen;
  } else {
    t.endDif = fixed(4, 1, r.lossDifference);
    t.endDifColor = kColorRed;
  }

  // Compared as shown: the after-round texts against the entered percentages.
  const double x1 = Ext(shownNumber(t.A.afterRound, r.A.endurancePctAfter)) / in.endurancePctA;
  const double x2 = Ext(shownNumber(t.B.afterRound, r.B.endurancePctAfter)) / in.endurancePctB;
  if (x1 >= x2) {
    t.diff = "+" + fixed(2, 1, r.advantageGain) + "%";
    t.diffColor = kColorGreen;
  } else {
    t.diff = fixed(2, 1, r.advantageGain) + "%";
    t.diffColor = kColorRed;
  }

  t.decision = d.text;
  return t;
}
