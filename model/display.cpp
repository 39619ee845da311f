// Text building of the main window's results.
#include "model/display.h"

TProfileTexts BuildProfileTexts(const TFighter& f, bool professional) {
  TProfileTexts t;
  const int total = static_cast<int>(Round(StatTotal(f)));
  const double maxWeight = MaxWeight(f);
  const int W = static_cast<int>(Trunc(maxWeight));
  t.total = IntToStr(total);
  t.apLoss = IntToStr(ApLoss(f.status, total, professional));
  t.weightMax = IntToStr(W);
  t.weightMin = IntToStr(MinWeight(W, f.CON));
  t.weightListed = fixed(4, 1, Ext(maxWeight) - 0.1L);
  return t;
}

std::string EnduranceHintText(const TFighter& f, double endurancePct, bool eko) {
  const double con = eko ? Ext(f.CON) + f.CHN : Ext(f.CON);
  return fixed(4, 1, Ext(con) * 10 * endurancePct / 100);
}

std::string PunchLine(const TSideResult& s, int points) {
  return IntToStr(s.landed) + " of " + IntToStr(s.thrown) + " - " + IntToStr(s.powerLanded) +
         " pp, " + IntToStr(s.jabsLanded) + " jabs, " + IntToStr(s.rightsLanded) + " rights - " +
         IntToStr(points) + " points";
}

namespace {

// The number a text shows; a text that is no number (an infinite or undefined value)
// falls back to the value it was made from rather than failing the display.
double ShownNumber(const std::string& text, double value) {
  double shown = value;
  return TryStrToFloat(text, shown) ? shown : value;
}

// con: the fighter's CON as the round used it (converted under EKO).
TSideTexts SideTexts(const TSideResult& s, double con, int points, bool opponentTargetsCuts) {
  TSideTexts t;
  t.strHint = fixed(4, 2, s.deltaSTR);
  t.spdHint = fixed(4, 2, s.deltaSPD);
  t.aglHint = fixed(4, 2, s.deltaAGL);
  t.chnHint = fixed(4, 2, s.deltaCHN);
  t.aggHint = fixed(3, 2, s.deltaAGG);
  t.powHint = fixed(3, 2, s.deltaPOW);
  t.fatigue = fixed(3, 1, s.fatigue);
  t.endDam = fixed(4, 1, s.enduranceDealt);
  t.endDamHint = fixed(2, 1, s.rawDealt);
  // The percentage is computed from the hint as written.
  t.afterRoundHint = fixed(4, 1, s.enduranceAfter);
  t.afterRound = fixed(3, 1, Ext(ShownNumber(t.afterRoundHint, s.enduranceAfter)) * 10 / con);
  t.stunDam = fixed(4, 1, s.stunDealt);
  t.stunChin = fixed(3, 2, s.stunRatioCaused);
  t.stunChinHint = s.stoppageTime;  // empty below a ratio of 2.5
  t.cuts = fixed(3, 1, s.cuts);
  t.cutsHint = opponentTargetsCuts ? fixed(3, 1, s.cutsIfTargeted) : t.cuts;
  t.hitPct = IntToStr(Round(s.hitPct));
  t.punches = PunchLine(s, points);
  return t;
}

}  // namespace

TRoundTexts BuildRoundTexts(const TRoundInput& in, const TRoundResult& r, const TDecision& d) {
  TRoundTexts t;
  t.A = SideTexts(r.A, r.preparedA.CON, d.pointsA, in.tacticsB.target == tgCuts);
  t.B = SideTexts(r.B, r.preparedB.CON, d.pointsB, in.tacticsA.target == tgCuts);

  // Green when B loses at least as much as A.
  if (Ext(r.A.enduranceDealt) + r.B.fatigue >= Ext(r.B.enduranceDealt) + r.A.fatigue) {
    t.endDif = "+" + fixed(4, 1, r.lossDifference);
    t.endDifColor = kColorGreen;
  } else {
    t.endDif = fixed(4, 1, r.lossDifference);
    t.endDifColor = kColorRed;
  }

  // Compared as shown: the after-round texts against the entered percentages.
  const double x1 = Ext(ShownNumber(t.A.afterRound, r.A.endurancePctAfter)) / in.endurancePctA;
  const double x2 = Ext(ShownNumber(t.B.afterRound, r.B.endurancePctAfter)) / in.endurancePctB;
  if (x1 >= x2) {
    t.diff = "+" + fixed(2, 1, r.advantageGain) + "%";
    t.diffColor = kColorGreen;
  } else {
    t.diff = fixed(2, 1, r.advantageGain) + "%";
    t.diffColor = kColorRed;
  }

  t.decision = d.text;
  t.score = IntToStr(d.score);
  t.won = IntToStr(d.won);
  t.lost = IntToStr(d.lost);
  t.myKnockdowns = IntToStr(d.myKnockdowns);
  t.hisKnockdowns = IntToStr(d.hisKnockdowns);
  return t;
}
