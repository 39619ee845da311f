// Judging a round: points, decision text and the values the round adds to the bout.
#include <cmath>
#include <cstdint>

#include "engine/bout/bout.h"

namespace {

struct Verdict {
  const char* text;
  int score, won, lost;
};

int points(const SideResult& s, Rules rules) {
  switch (rules) {
    case Rules::Standard:
    case Rules::Professional:
      return static_cast<int>(punchPoints(s.powerLanded, s.rightsLanded, s.jabsLanded));
    case Rules::Amateur:
    case Rules::EKO:
      return s.powerLanded + s.jabsLanded + s.rightsLanded;
    default:
      return 0;
  }
}

void set(Decision& d, const Verdict& v) {
  d.text = v.text;
  d.score = v.score;
  d.won = v.won;
  d.lost = v.lost;
}

void decideBareKnuckles(double rA, double rB, Decision& d) {
  if ((rA < 2 && rB < 2) || rA == rB) {
    set(d, {"Round is a 0-0 tie", 0, 0, 0});
  } else if (rA > rB && rA < 2.5) {
    set(d, {"Fighter A wins round 1-0", 1, 1, 0});
  } else if (rB > rA && rB < 2.5) {
    set(d, {"Fighter B wins round 1-0", -1, 0, 1});
  } else if (rA >= 2.5) {
    set(d, {"Fighter A wins fight by KO", 0, 0, 0});
  } else if (rB >= 2.5) {
    set(d, {"Fighter B wins fight by KO", 0, 0, 0});
  } else {  // only a ratio that is no number comes here
    set(d, {"undefined round decision", 0, 0, 0});
  }
}

void decideAmateur(double rA, double rB, Decision& d) {
  const std::string score = toText(d.pointsA) + "-" + toText(d.pointsB);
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

// A "more than 20 %" better hit rate, decided exactly in integers like the 10 % lead.
bool moreAccurate(const SideResult& x, const SideResult& y) {
  return 5 * int64_t{x.landed} * y.thrown > 6 * int64_t{y.landed} * x.thrown;
}

void decideOnPoints(const RoundResult& r, Decision& d) {
  const int64_t ppA = int64_t{d.pointsA} + r.A.powerLanded;
  const int64_t ppB = int64_t{d.pointsB} + r.B.powerLanded;
  if (leadsByMoreThanTenth(d.pointsA, d.pointsB)) {
    set(d, {"Fighter A wins round 10-9", 1, 1, 0});
  } else if (leadsByMoreThanTenth(d.pointsB, d.pointsA)) {
    set(d, {"Fighter B wins round 10-9", -1, 0, 1});
  } else if (leadsByMoreThanTenth(ppA, ppB)) {
    set(d, {"Fighter A wins round 10-9, with power punching", 1, 0, 0});
  } else if (leadsByMoreThanTenth(ppB, ppA)) {
    set(d, {"Fighter B wins round 10-9, with power punching", -1, 0, 0});
  } else if (moreAccurate(r.A, r.B)) {
    set(d, {"Fighter A wins round 10-9, with more accuracy", 1, 0, 0});
  } else if (moreAccurate(r.B, r.A)) {
    set(d, {"Fighter B wins round 10-9, with more accuracy", -1, 0, 0});
  } else {
    set(d, {"Round is a 10-10 tie", 0, 0, 0});
  }
}

// The larger ratio takes the round; the bands are read off the rounded hundredths.
void decideOnStun(double rA, double rB, Decision& d) {
  const bool aWins = rA > rB;
  const double r = aWins ? rA : rB;
  const Ext hundredths = Ext(r) * 100;
  // A ratio too large (or no number) to round falls in the last band, the knockout.
  const long long k = hundredths < 1000 ? roundHalfEven(hundredths) : 1000;
  if (k >= 150 && k <= 199) {
    set(d, aWins ? Verdict{"Fighter A wins round 10-9 by stunning opponent", 1, 1, 0}
                 : Verdict{"Fighter B wins round 10-9 by stunning opponent", -1, 0, 1});
  } else if (k >= 200 && k <= 237) {
    set(d, aWins ? Verdict{"Fighter A wins round 10-8 by KDing opponent", 2, 2, 0}
                 : Verdict{"Fighter B wins round 10-8 by KDing opponent", -2, 0, 2});
  } else if (k >= 238 && k <= 249) {
    set(d, aWins ? Verdict{"Fighter A wins round 10-7 for multiple KDs", 3, 3, 0}
                 : Verdict{"Fighter B wins round 10-7 for multiple KDs", -3, 0, 3});
  } else {
    set(d, aWins ? Verdict{"Fighter A wins fight by KO", 0, 0, 0}
                 : Verdict{"Fighter B wins fight by KO", 0, 0, 0});
  }
}

}  // namespace

Decision decideRound(const RoundResult& r, Rules rules) {
  Decision d;
  const double rA = r.A.stunRatioCaused;
  const double rB = r.B.stunRatioCaused;
  d.pointsA = points(r.A, rules);
  d.pointsB = points(r.B, rules);
  d.myKnockdowns = knockdownCount(rB);
  d.hisKnockdowns = knockdownCount(rA);
  switch (rules) {
    case Rules::BareKnuckles:
      decideBareKnuckles(rA, rB, d);
      break;
    case Rules::Amateur:
      decideAmateur(rA, rB, d);
      break;
    default:
      if (rA < 1.5 && rB < 1.5) {
        decideOnPoints(r, d);
      } else {
        decideOnStun(rA, rB, d);
      }
      break;
  }
  return d;
}
