// Judging a round: points, decision text and the values the round adds to the bout.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "engine/bout/applied_round.h"
#include "engine/bout/derived.h"
#include "engine/bout/round.h"
#include "engine/bout/round_steps.h"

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

// Every verdict of fixed text and figures, named so that the judging below and the lookup of a
// logged text read the same table.
constexpr Verdict kKnockoutA{"Fighter A wins fight by KO", 0, 0, 0};
constexpr Verdict kKnockoutB{"Fighter B wins fight by KO", 0, 0, 0};

constexpr Verdict kBareTie{"Round is a 0-0 tie", 0, 0, 0};
constexpr Verdict kBareA{"Fighter A wins round 1-0", 1, 1, 0};
constexpr Verdict kBareB{"Fighter B wins round 1-0", -1, 0, 1};
constexpr Verdict kBareUndefined{"undefined round decision", 0, 0, 0};

constexpr Verdict kPointsA{"Fighter A wins round 10-9", 1, 1, 0};
constexpr Verdict kPointsB{"Fighter B wins round 10-9", -1, 0, 1};
constexpr Verdict kPowerA{"Fighter A wins round 10-9, with power punching", 1, 0, 0};
constexpr Verdict kPowerB{"Fighter B wins round 10-9, with power punching", -1, 0, 0};
constexpr Verdict kAccuracyA{"Fighter A wins round 10-9, with more accuracy", 1, 0, 0};
constexpr Verdict kAccuracyB{"Fighter B wins round 10-9, with more accuracy", -1, 0, 0};
constexpr Verdict kPointsTie{"Round is a 10-10 tie", 0, 0, 0};

constexpr Verdict kStunA{"Fighter A wins round 10-9 by stunning opponent", 1, 1, 0};
constexpr Verdict kStunB{"Fighter B wins round 10-9 by stunning opponent", -1, 0, 1};
constexpr Verdict kKnockdownA{"Fighter A wins round 10-8 by KDing opponent", 2, 2, 0};
constexpr Verdict kKnockdownB{"Fighter B wins round 10-8 by KDing opponent", -2, 0, 2};
constexpr Verdict kKnockdownsA{"Fighter A wins round 10-7 for multiple KDs", 3, 3, 0};
constexpr Verdict kKnockdownsB{"Fighter B wins round 10-7 for multiple KDs", -3, 0, 3};

constexpr const Verdict* kBareKnucklesVerdicts[] = {&kBareTie,   &kBareA,     &kBareB,
                                                    &kKnockoutA, &kKnockoutB, &kBareUndefined};
// Standard, Professional and EKO.
constexpr const Verdict* kTenPointVerdicts[] = {
    &kPointsA,    &kPointsB,     &kPowerA,      &kPowerB,    &kAccuracyA,
    &kAccuracyB,  &kPointsTie,   &kStunA,       &kStunB,     &kKnockdownA,
    &kKnockdownB, &kKnockdownsA, &kKnockdownsB, &kKnockoutA, &kKnockoutB};

void decideBareKnuckles(double rA, double rB, Decision& d) {
  if ((rA < 2 && rB < 2) || rA == rB) {
    set(d, kBareTie);
  } else if (rA > rB && rA < 2.5) {
    set(d, kBareA);
  } else if (rB > rA && rB < 2.5) {
    set(d, kBareB);
  } else if (rA >= 2.5) {
    set(d, kKnockoutA);
  } else if (rB >= 2.5) {
    set(d, kKnockoutB);
  } else {  // only a ratio that is no number comes here
    set(d, kBareUndefined);
  }
}

// The Amateur text of a round that ends on points: the punch points are its score.
std::string amateurPointsText(int pointsA, int pointsB) {
  const std::string score = toText(pointsA) + "-" + toText(pointsB);
  if (pointsA > pointsB) return "Fighter A wins round " + score;
  if (pointsA < pointsB) return "Fighter B wins round " + score;
  return "Round is a " + score + " tie";
}

void decideAmateur(double rA, double rB, Decision& d) {
  d.score = d.pointsA - d.pointsB;
  if (rA >= 2.5) {
    d.text = kKnockoutA.text;
  } else if (rB >= 2.5) {
    d.text = kKnockoutB.text;
  } else {
    d.text = amateurPointsText(d.pointsA, d.pointsB);
    d.won = d.pointsA > d.pointsB ? 1 : 0;
    d.lost = d.pointsA < d.pointsB ? 1 : 0;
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
    set(d, kPointsA);
  } else if (leadsByMoreThanTenth(d.pointsB, d.pointsA)) {
    set(d, kPointsB);
  } else if (leadsByMoreThanTenth(ppA, ppB)) {
    set(d, kPowerA);
  } else if (leadsByMoreThanTenth(ppB, ppA)) {
    set(d, kPowerB);
  } else if (moreAccurate(r.A, r.B)) {
    set(d, kAccuracyA);
  } else if (moreAccurate(r.B, r.A)) {
    set(d, kAccuracyB);
  } else {
    set(d, kPointsTie);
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
    set(d, aWins ? kStunA : kStunB);
  } else if (k >= 200 && k <= 237) {
    set(d, aWins ? kKnockdownA : kKnockdownB);
  } else if (k >= 238 && k <= 249) {
    set(d, aWins ? kKnockdownsA : kKnockdownsB);
  } else {
    set(d, aWins ? kKnockoutA : kKnockoutB);
  }
}

DecisionFigures figuresOf(const Verdict& v) { return {v.score, v.won, v.lost}; }

std::optional<DecisionFigures> lookUp(const std::string& text, const auto& verdicts) {
  for (const Verdict* v : verdicts)
    if (text == v->text) return figuresOf(*v);
  return std::nullopt;
}

// A whole number written as toText writes it, starting at `at`; its end in `end`.
std::optional<int> wholeAt(const std::string& text, std::size_t at, std::size_t& end) {
  end = at;
  if (end < text.size() && text[end] == '-') ++end;
  const std::size_t digits = end;
  while (end < text.size() && end - digits < 11 && text[end] >= '0' && text[end] <= '9') ++end;
  int32_t v = 0;
  if (end == digits || !tryParseInt(text.substr(at, end - at), v)) return std::nullopt;
  return v;
}

}  // namespace

std::optional<DecisionFigures> decisionFigures(const std::string& text, Rules rules,
                                               const std::optional<RoundPoints>& points) {
  switch (rules) {
    case Rules::BareKnuckles:
      // Bare Knuckles scores no punch points.
      if (!points || points->a != 0 || points->b != 0) return std::nullopt;
      return lookUp(text, kBareKnucklesVerdicts);
    case Rules::Amateur: {
      if (!points) return std::nullopt;
      const auto [a, b] = *points;
      const long long score = static_cast<long long>(a) - b;
      if (text == kKnockoutA.text || text == kKnockoutB.text) return DecisionFigures{score, 0, 0};
      if (text != amateurPointsText(a, b)) return std::nullopt;
      return DecisionFigures{score, a > b ? 1 : 0, a < b ? 1 : 0};
    }
    default:
      return lookUp(text, kTenPointVerdicts);
  }
}

bool isDecisionText(const std::string& text) {
  if (lookUp(text, kBareKnucklesVerdicts) || lookUp(text, kTenPointVerdicts)) return true;
  // An Amateur score: two whole numbers joined by "-" somewhere in the text.
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::size_t end = 0, end2 = 0;
    const std::optional<int> a = wholeAt(text, i, end);
    if (!a || end >= text.size() || text[end] != '-') continue;
    const std::optional<int> b = wholeAt(text, end + 1, end2);
    if (b && text == amateurPointsText(*a, *b)) return true;
  }
  return false;
}

std::vector<int> knockdownsShown(const std::string& stunText) {
  double shown = 0;
  if (!tryParseDouble(stunText, shown) || !std::isfinite(shown)) return {0, 1, 2, 3, 4, 5, 6};
  // fixed(3, 2) rounds to hundredths below 10 and every ratio from 2.5 up counts none, so the
  // ratio lies within half a hundredth of the text; a band is at least 1/32 wide, so the
  // interval's ends give every count it holds.
  const int low = knockdownCount(shown - 0.006);
  const int high = knockdownCount(shown + 0.006);
  if (low == high) return {low};
  return {low, high};
}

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
