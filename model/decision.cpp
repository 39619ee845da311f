// Judging a round: points, decision text and the values the round adds to the bout.
#include <cmath>
#include <cstdint>

#include "model/bout.h"

namespace {

// One outcome as Set copies it; points and knockdown counts are not part of it, so they survive
// the copy.
struct TVerdict {
  const char* text;
  int score, won, lost;
};

// Under Standard, 10 power punches, 20 jabs and 5 rights make 40 + 40 + 15 = 95 points; under
// Amateur the same punches make 35. Bare knuckles gets 0, as that round is judged on the stun
// ratios alone.
int Points(const TSideResult& s, TRules rules) {
  switch (rules) {
    case TRules::Standard:
    case TRules::Professional:
      return 4 * s.powerLanded + 2 * s.jabsLanded + 3 * s.rightsLanded;
    case TRules::Amateur:
    case TRules::EKO:
      return s.powerLanded + s.jabsLanded + s.rightsLanded;
    default:
      return 0;
  }
}

void Set(TDecision& d, const TVerdict& v) {
  d.text = v.text;
  d.score = v.score;
  d.won = v.won;
  d.lost = v.lost;
}

// Only the stun ratios count. Two ratios below 2 tie, a larger one from 2 to just under 2.5 wins
// 1-0, and 2.5 is the knockout limit.
void DecideBareKnuckles(double rA, double rB, TDecision& d) {
  if ((rA < 2 && rB < 2) || rA == rB) {
    Set(d, {"Round is a 0-0 tie", 0, 0, 0});
  } else if (rA > rB && rA < 2.5) {
    Set(d, {"Fighter A wins round 1-0", 1, 1, 0});
  } else if (rB > rA && rB < 2.5) {
    Set(d, {"Fighter B wins round 1-0", -1, 0, 1});
  } else if (rA >= 2.5) {
    // A knockout is told by the text alone; score, won and lost stay 0.
    Set(d, {"Fighter A wins fight by KO", 0, 0, 0});
  } else if (rB >= 2.5) {
    Set(d, {"Fighter B wins fight by KO", 0, 0, 0});
  } else {  // only a ratio that is no number comes here
    Set(d, {"undefined round decision", 0, 0, 0});
  }
}

// The stun ratios matter only from 2.5 up; below that the larger number of points wins, by however
// little.
void DecideAmateur(double rA, double rB, TDecision& d) {
  const std::string score = IntToStr(d.pointsA) + "-" + IntToStr(d.pointsB);
  // Set ahead of the branches, so it holds the points difference whichever text is chosen: 30
  // against 24 gives 6.
  d.score = d.pointsA - d.pointsB;
  if (rA >= 2.5) {
    d.text = "Fighter A wins fight by KO";
  } else if (rB >= 2.5) {
    d.text = "Fighter B wins fight by KO";
  } else if (d.pointsA > d.pointsB) {
    d.text = "Fighter A wins round " + score;
    d.won = 1;
  } else if (d.pointsA < d.pointsB) {
    d.text = "Fighter B wins round " + score;
    d.lost = 1;
  } else {
    d.text = "Round is a " + score + " tie";
  }
}

// "More than 10 %" and "more than 20 %" leads are decided exactly in integers, so an exact
// 10 % (20 %) lead is never enough.
bool LeadsByTenth(int64_t a, int64_t b) { return 10 * a > 11 * b; }
// Compares landed / thrown by cross-multiplying, so nobody having thrown a punch needs no special
// case. 30 of 50 against 20 of 40 gives 6000 > 6000, which is false: exactly a fifth better is not
// enough.
bool MoreAccurate(const TSideResult& x, const TSideResult& y) {
  return 5 * int64_t{x.landed} * y.thrown > 6 * int64_t{y.landed} * x.thrown;
}

// The tests run from the strongest reason to the weakest and the first that holds decides, so
// their order matters. Only a clear lead in points sets won or lost; the later reasons change
// score alone.
void DecideOnPoints(const TRoundResult& r, TDecision& d) {
  // Power punches count once more on top of their points. With 100 points to 92 neither leads by a
  // tenth, but 20 power punches to 8 make it 120 to 100, and A wins.
  const int64_t ppA = int64_t{d.pointsA} + r.A.powerLanded;
  const int64_t ppB = int64_t{d.pointsB} + r.B.powerLanded;
  if (LeadsByTenth(d.pointsA, d.pointsB)) {
    Set(d, {"Fighter A wins round 10-9", 1, 1, 0});
  } else if (LeadsByTenth(d.pointsB, d.pointsA)) {
    Set(d, {"Fighter B wins round 10-9", -1, 0, 1});
  } else if (LeadsByTenth(ppA, ppB)) {
    Set(d, {"Fighter A wins round 10-9, with power punching", 1, 0, 0});
  } else if (LeadsByTenth(ppB, ppA)) {
    Set(d, {"Fighter B wins round 10-9, with power punching", -1, 0, 0});
  } else if (MoreAccurate(r.A, r.B)) {
    Set(d, {"Fighter A wins round 10-9, with more accuracy", 1, 0, 0});
  } else if (MoreAccurate(r.B, r.A)) {
    Set(d, {"Fighter B wins round 10-9, with more accuracy", -1, 0, 0});
  } else {
    Set(d, {"Round is a 10-10 tie", 0, 0, 0});
  }
}

// The larger ratio takes the round; the bands are read off the rounded hundredths.
void DecideOnStun(double rA, double rB, TDecision& d) {
  const bool aWins = rA > rB;
  const double r = aWins ? rA : rB;
  const Ext hundredths = Ext(r) * 100;
  // A ratio too large (or no number) to round falls in the last band, the knockout.
  const long long k = hundredths < 1000 ? Round(hundredths) : 1000;
  // A ratio of 1.996 rounds to 200 and so reads as 10-8, although KnockdownCount, working on the
  // unrounded ratio, gives 1 for it.
  if (k >= 150 && k <= 199) {
    Set(d, aWins ? TVerdict{"Fighter A wins round 10-9 by stunning opponent", 1, 1, 0}
                 : TVerdict{"Fighter B wins round 10-9 by stunning opponent", -1, 0, 1});
  } else if (k >= 200 && k <= 237) {
    Set(d, aWins ? TVerdict{"Fighter A wins round 10-8 by KDing opponent", 2, 2, 0}
                 : TVerdict{"Fighter B wins round 10-8 by KDing opponent", -2, 0, 2});
  } else if (k >= 238 && k <= 249) {
    // The band starts at a ratio of 2.375, whose 237.5 rounds to the even 238.
    Set(d, aWins ? TVerdict{"Fighter A wins round 10-7 for multiple KDs", 3, 3, 0}
                 : TVerdict{"Fighter B wins round 10-7 for multiple KDs", -3, 0, 3});
  } else {
    Set(d, aWins ? TVerdict{"Fighter A wins fight by KO", 0, 0, 0}
                 : TVerdict{"Fighter B wins fight by KO", 0, 0, 0});
  }
}

}  // namespace

TDecision DecideRound(const TRoundResult& r, TRules rules) {
  TDecision d;
  const double rA = r.A.stunRatioCaused;
  const double rB = r.B.stunRatioCaused;
  // The points must be in place before the judging below, which reads them from d.
  d.pointsA = Points(r.A, rules);
  d.pointsB = Points(r.B, rules);
  // The ratios cross over: what B caused puts A down, and the other way round.
  d.myKnockdowns = KnockdownCount(rB);
  d.hisKnockdowns = KnockdownCount(rA);
  switch (rules) {
    case TRules::BareKnuckles:
      DecideBareKnuckles(rA, rB, d);
      break;
    case TRules::Amateur:
      DecideAmateur(rA, rB, d);
      break;
    // Standard, Professional and EKO come here. One ratio of 1.5 or more is enough to set the
    // punch count aside and decide on stun.
    default:
      if (rA < 1.5 && rB < 1.5) {
        DecideOnPoints(r, d);
      } else {
        DecideOnStun(rA, rB, d);
      }
      break;
  }
  return d;
}
