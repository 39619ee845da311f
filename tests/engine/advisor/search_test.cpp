// The advisor's searches: the check values, the tie and counting rules, and a straightforward
// reference search that the hoisted one must match bit for bit.
#include "engine/advisor/search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "base/numbers.h"
#include "engine/bout/derived.h"
#include "engine/bout/profile.h"
#include "engine/bout/round.h"
#include "engine/bout/styles.h"
#include "tests/engine/bout/bout_fixtures.h"

namespace {

// Checks searchTactics and evaluateCandidate in two ways: against fixed results, and against a
// plain reference built here. In the reference, refPrepare makes the effective fighters and lines,
// refEvaluate turns them into efficiency, scores and penalties, and refSearch walks the candidates
// and keeps the best. Its loops must visit candidates in the same order as the real search,
// because a tie keeps the earlier one. RandomPairs then feeds the same generated input to both
// sides, and the results are compared bit for bit where they are doubles.
Fighter strongFighter() {
  Fighter f;
  f.strength = 20, f.speed = 14, f.chin = 12, f.knockoutPower = 5, f.agility = 14,
  f.conditioning = 16, f.height = 7;
  f.cut = 2, f.build = 0, f.rating = 10, f.status = 0;
  return f;
}

// Takes three of the four parts of a line; restOf derives the rest from them.
Tactics line(double agg, double pow, double def, Style style, Target target) {
  Tactics t;
  makeTactics(t, style, target, agg, pow, def, restOf(agg, pow, def));
  return t;
}

const Tactics kDefaultLine = line(6, 6, 8, Style::Straight, Target::Opportunity);

// ---- Reference: every candidate evaluated from scratch, as the rules read --------------------

struct RefEval {
  // X is the advised fighter and Y the opponent throughout. Punch counts are kept for X alone.
  double efficiency;
  long long scoreX, scoreY;
  double kX, kY;
  long long power, rights, jabs;
};

// The head factor scales stun damage, the body factor endurance damage. Cuts lowers both to 0.8,
// and Opportunity leaves both at 1.
void refFactors(Target target, double& head, double& body) {
  head = 1.0, body = 1.0;
  if (target == Target::Head) head = 1.2, body = 0.8;
  if (target == Target::Body) head = 0.8, body = 1.2;
  if (target == Target::Cuts) head = 0.8, body = 0.8;
}

// C and O are the lines as chosen, and stay unchanged. P, Q, R and H are outputs: the advised
// fighter, the opponent and their two lines after style effects.
void refPrepare(const Fighter& adv, const Fighter& opp, const Tactics& C, const Tactics& O,
                Fighter& P, Fighter& Q, Tactics& R, Tactics& H) {
  P = adv, Q = opp, R = C, H = O;
  // The second call swaps the roles and works on what the first left in P, Q, R and H, while both
  // read the untouched originals.
  applyStyleEffects(adv, opp, P, Q, C, O, R, H);
  applyStyleEffects(opp, adv, Q, P, O, C, H, R);
  // Half the height difference goes to the taller side as speed and agility: heights 7 and 3 give
  // d = 2, so P gains 2 of each and Q nothing. It comes after the style effects because they can
  // change height.
  const double d = (Ext(P.height) - Q.height) / 2;
  P.speed = Ext(P.speed) + std::max(d, 0.0);
  P.agility = Ext(P.agility) + std::max(d, 0.0);
  Q.speed = Ext(Q.speed) + std::max(-d, 0.0);
  Q.agility = Ext(Q.agility) + std::max(-d, 0.0);
  // The floor comes after the height bonus, so an agility of 0.5 that gains 2 ends at 2.5 and not
  // at 3.
  P.agility = std::max(P.agility, 1.0);
  Q.agility = std::max(Q.agility, 1.0);
}

// eOwn and eOpp are the endurance each side starts the round with, as a fraction: 1.0 is full. The
// steps below depend on their order, and storing an Ext result in a double narrows it, so merging
// or splitting statements may change the last bits that same() compares.
RefEval refEvaluate(const Fighter& adv, const Fighter& opp, const Tactics& C, const Tactics& O,
                    double eOwn, double eOpp) {
  Fighter P, Q;
  Tactics R, H;
  refPrepare(adv, opp, C, O, P, Q, R, H);
  // mX and mY multiply the damage each side deals; fX and fY collect the endurance each side
  // spends on its own.
  double mX = 1, mY = 1, fX = 0, fY = 0;
  if (C.style == Style::Ring || C.style == Style::Feint) fX = fX + 1;
  if (O.style == Style::Ring || O.style == Style::Feint) fY = fY + 1;
  // Fighting inside raises the damage taken, not the damage dealt. All out doubles one's own and
  // quadruples the other's, so two all-out lines give 2 * 4 = 8 on both sides.
  if (C.style == Style::Inside) mY = Ext(mY) * 1.1_x;
  if (O.style == Style::Inside) mX = Ext(mX) * 1.1_x;
  if (C.style == Style::Allout) mX = Ext(mX) * 2, mY = Ext(mY) * 4;
  if (O.style == Style::Allout) mY = Ext(mY) * 2, mX = Ext(mX) * 4;
  // Conditioning trims the maximum weight, but not below 200. With conditioning 16 the factor is 1
  // - 18 * 0.0025 = 0.955, so 220 becomes 210.1 and adds about 1 to the fatigue below.
  const double wX =
      std::max(200.0_x, Ext(maxWeight(adv)) * (1 - (Ext(adv.conditioning) + 2) * 0.0025_x));
  const double wY =
      std::max(200.0_x, Ext(maxWeight(opp)) * (1 - (Ext(opp.conditioning) + 2) * 0.0025_x));
  // Aggression 8, power 10 and conditioning 16 at weight 200 cost 8 + 5 - 8 = 5. The floor at 0
  // keeps good conditioning from giving endurance back here. The line is the effective one, the
  // conditioning the original.
  fX = Ext(fX) + std::max(Ext(R.aggression) + Ext(R.power) / 2 - Ext(adv.conditioning) / 2 +
                              (Ext(wX) - 200) / 10,
                          0.0_x);
  fY = Ext(fY) + std::max(Ext(H.aggression) + Ext(H.power) / 2 - Ext(opp.conditioning) / 2 +
                              (Ext(wY) - 200) / 10,
                          0.0_x);
  double headX, bodyX, headY, bodyY;
  refFactors(C.target, headX, bodyX);
  refFactors(O.target, headY, bodyY);
  // Still 1 when the stun damage is worked out: the penalties are decided from that damage and
  // apply to what follows.
  double kX = 1, kY = 1;
  const double sX = Ext(stunDamage(P, Q, R, H, eOwn, eOpp)) * mX * kX * headX;
  const double sY = Ext(stunDamage(Q, P, H, R, eOpp, eOwn)) * mY * kY * headY;
  const double rX = Ext(sX) / Q.chin;
  const double rY = Ext(sY) / P.chin;
  // A ratio is the stun a side deals over the other's chin. Once either reaches 1.5, the side
  // stunned more drops to 0.75; on a tie that is Y, the opponent.
  if (rX >= 1.5 || rY >= 1.5) {
    if (rY > rX) {
      kX = 0.75;
    } else {
      kY = 0.75;
    }
  }
  const double bX = Ext(enduranceDamage(P, Q, R, H, eOwn, eOpp)) * bodyX * mX * kX;
  const double bY = Ext(enduranceDamage(Q, P, H, R, eOpp, eOwn)) * bodyY * mY * kY;
  // One rating term, taken from the advised side's view, serves all four hit chances.
  const double K = ratingTerm(adv.rating, opp.rating);
  // Jabs are judged with one and a half times the speed, which only the third group of punches
  // uses.
  const double sJabX = 1.5_x * P.speed, sJabY = 1.5_x * Q.speed;
  const double hX = Ext(hitChanceStandard(R, H, P.speed, Q.agility, K)) * kX;
  const double jX = Ext(hitChanceStandard(R, H, sJabX, Q.agility, K)) * kX;
  const double hY = Ext(hitChanceStandard(H, R, Q.speed, P.agility, K)) * kY;
  const double jY = Ext(hitChanceStandard(H, R, sJabY, P.agility, K)) * kY;
  // Nine punches per point of aggression: the first 3 * power are power punches, the next 3 *
  // power rights, the rest jabs. Aggression 6 and power 6 give 54, split 18/18/18. Each group is
  // then scaled by penalty and hit chance and rounded by itself, so the counts are of punches
  // landed.
  auto punches = [](const Tactics& t, double k, double h, double j, long long out[3]) {
    const long long n = roundHalfEven(9 * Ext(t.aggression));
    out[0] = roundHalfEven(std::min(Ext(n), 3 * Ext(t.power)) * k * h);
    out[1] =
        roundHalfEven(std::min(std::max(n - 3 * Ext(t.power), 0.0_x), 3 * Ext(t.power)) * k * h);
    out[2] = roundHalfEven(std::max(n - 6 * Ext(t.power), 0.0_x) * k * j);
  };
  long long px[3], py[3];
  punches(R, kX, hX, jX, px);
  punches(H, kY, hY, jY, py);
  // Endurance left at the end of the round: ten per point of effective conditioning times the
  // starting fraction, less the damage taken and the side's own fatigue.
  const double EX = Ext(eOwn) * 10 * P.conditioning - bY - fX;
  const double EY = Ext(eOpp) * 10 * Q.conditioning - bX - fY;
  // A chosen line that spends all 20 points makes the first part 0, leaving just the effective
  // rest.
  const double uX = 20 - Ext(C.aggression) - C.power - C.defense + R.rest;
  const double uY = 20 - Ext(O.aggression) - O.power - O.defense + H.rest;
  // Between rounds a tenth of the gap to full comes back, plus a fiftieth per point of uX. With
  // conditioning 10, 60 left and uX = 0, the gap of 40 returns 4, so aX is 64 / 100 = 0.64. Full
  // means the original conditioning, not the effective one.
  const double aX = (Ext(EX) + (10 * Ext(adv.conditioning) - EX) * (0.1_x + 0.02_x * uX)) /
                    (10 * Ext(adv.conditioning));
  const double aY = (Ext(EY) + (10 * Ext(opp.conditioning) - EY) * (0.1_x + 0.02_x * uY)) /
                    (10 * Ext(opp.conditioning));
  // Compares the shares kept, not the amounts: keeping 0.9 of one's start while the opponent keeps
  // 0.8 scores 0.1, and below zero the opponent fares better.
  const double efficiency = Ext(aX) / eOwn - Ext(aY) / eOpp;
  return {efficiency,
          4 * px[0] + 3 * px[1] + 2 * px[2],
          4 * py[0] + 3 * py[1] + 2 * py[2],
          kX,
          kY,
          px[0],
          px[1],
          px[2]};
}

// Three passes: the style probe, the search over full lines against the current one, and the
// knockout search, which needs the probe's agility style for its opposing line.
Advice refSearch(const Fighter& adv, const Fighter& opp, const Tactics& current, double eOwn,
                 double eOpp) {
  Advice a;
  for (const Style s : kAllStyles) {
    Fighter P = adv, Q = opp;
    Tactics R = current, H = current, own = current;
    own.style = s;
    applyStyleEffects(adv, opp, P, Q, own, current, R, H);
    // Net gain: what the style adds to the advised fighter's total, less what it adds to the
    // opponent's.
    const double aps = (Ext(statTotal(P)) - statTotal(adv)) - (Ext(statTotal(Q)) - statTotal(opp));
    // Height counts half, the same share that refPrepare turns into agility.
    const double agl = (Ext(P.agility) - adv.agility) + (Ext(P.height) - adv.height) / 2;
    // The strict comparison keeps the first style in kAllStyles order on a tie.
    if (aps > a.probe.apsGain) a.probe.apsGain = aps, a.probe.apsStyle = s;
    if (agl > a.probe.aglGain) a.probe.aglGain = agl, a.probe.aglStyle = s;
  }
  // The bound on power leaves defence at least 1: aggression 12 allows power up to 7, and 20 - 12
  // - 7 = 1. Every candidate spends the full 20 points.
  for (const Style s : kAllStyles)
    for (int agg = 1; agg <= 12; ++agg)
      for (int pow = 1; pow <= std::min(13, 19 - agg); ++pow)
        for (const Target t : {Target::Opportunity, Target::Head, Target::Body}) {
          const Tactics C = line(agg, pow, 20 - agg - pow, s, t);
          const RefEval e = refEvaluate(adv, opp, C, current, eOwn, eOpp);
          if (e.efficiency > a.efficientBest) a.efficientBest = e.efficiency, a.efficient = C;
          // Winning asks for a lead of more than a tenth, in whole numbers to avoid rounding: 110
          // against 100 fails, 111 passes. It also drops candidates where the advised side takes
          // the stun penalty.
          if (e.efficiency > a.winningBest && 10 * e.scoreX > 11 * e.scoreY && e.kX >= e.kY)
            a.winningBest = e.efficiency, a.winning = C;
        }
  // The knockout search meets a fixed defensive line, not the current one.
  const Tactics O = line(1, 1, 18, a.probe.aglStyle, Target::Opportunity);
  for (const Style s : kAllStyles)
    for (int agg = 3; agg <= 7; ++agg)
      for (int pow = 5; pow <= std::min(13, 19 - agg); ++pow)
        for (const Target t : {Target::Opportunity, Target::Head, Target::Body}) {
          const Tactics C = line(agg, pow, 20 - agg - pow, s, t);
          Fighter P, Q;
          Tactics R, H;
          refPrepare(adv, opp, C, O, P, Q, R, H);
          double head, body;
          refFactors(t, head, body);
          // Two fixed multipliers stand in here for refEvaluate's mX, whatever the opposing style
          // is.
          const double m = s == Style::Allout ? 2.2 : 1.1;
          const double stun = Ext(stunDamage(P, Q, R, H, eOwn, eOpp)) * m * head;
          // Among candidates that reach a stun ratio of 2.5 the highest defence wins, and all out
          // counts a quarter of it.
          const double defence = s == Style::Allout ? Ext(R.defense) / 4 : Ext(R.defense);
          if (Ext(stun) / Q.chin >= 2.5_x && defence > a.koBest) a.koBest = defence, a.ko = C;
        }
  return a;
}

// Bitwise, so that two NaNs or a zero's sign count too.
bool same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Uses EXPECT throughout, so one bad pair reports all its differing fields together.
void expectSameAdvice(const Advice& fast, const Advice& ref) {
  EXPECT_EQ(fast.probe.apsStyle, ref.probe.apsStyle);
  EXPECT_TRUE(same(fast.probe.apsGain, ref.probe.apsGain));
  EXPECT_EQ(fast.probe.aglStyle, ref.probe.aglStyle);
  EXPECT_TRUE(same(fast.probe.aglGain, ref.probe.aglGain));
  EXPECT_EQ(fast.efficient, ref.efficient);
  EXPECT_TRUE(same(fast.efficientBest, ref.efficientBest));
  EXPECT_EQ(fast.winning, ref.winning);
  EXPECT_TRUE(same(fast.winningBest, ref.winningBest));
  EXPECT_EQ(fast.ko, ref.ko);
  EXPECT_TRUE(same(fast.koBest, ref.koBest));
  EXPECT_EQ(adviceTexts(fast), adviceTexts(ref));
}

// ---- Check values -----------------------------------------------------------------------------

struct CheckCase {
  const char* name;
  Fighter advised, opponent;
  // In display order: the two probe gains, then the efficient, winning and knockout lines. A line
  // of -1/-1/-1 means no candidate met that search's condition.
  std::array<std::string, 5> texts;
};

// GoogleTest picks this up to print a failing parameter by name instead of as raw bytes.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class CheckValues : public testing::TestWithParam<CheckCase> {};

TEST_P(CheckValues, ShowsTheFiveLines) {
  const CheckCase& c = GetParam();
  const Advice a = searchTactics(c.advised, c.opponent, kDefaultLine, 1.0, 1.0);
  EXPECT_EQ(adviceTexts(a), c.texts);
}

INSTANTIATE_TEST_SUITE_P(
    Advisor, CheckValues,
    testing::Values(CheckCase{"DefaultsSide1",
                              defaultFighter(),
                              defaultFighter(),
                              {"ring (1.00)", "ring (1.00)", "4B/8/8 (counter)", "6/8/6 (straight)",
                               "-1!/-1/-1 (straight)"}},
                    CheckCase{"StrongASide1",
                              strongFighter(),
                              defaultFighter(),
                              {"clinch (4.00)", "clinch (4.00)", "5B/11/4 (inside)",
                               "5B/11/4 (inside)", "4H!/9/7 (allout)"}},
                    CheckCase{"StrongASide2",
                              defaultFighter(),
                              strongFighter(),
                              {"ring (1.00)", "ring (1.00)", "4B/6/10 (clinch)",
                               "-1/-1/-1 (straight)", "-1!/-1/-1 (straight)"}}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST(koSearch, EqualEffectiveDefenceKeepsTheEarlierCandidate) {
  const Fighter a = strongFighter(), b = defaultFighter();
  const Advice advice = searchTactics(a, b, kDefaultLine, 1.0, 1.0);
  // shown with its whole DEF, competing with a quarter of it.
  EXPECT_EQ(advice.ko, line(4, 9, 7, Style::Allout, Target::Head));
  // Defence 7 counted at a quarter: 7 / 4 = 1.75.
  EXPECT_EQ(advice.koBest, 1.75);
  // The later 5H/8/7 all out reaches the line as well, with the same effective defence.
  const Tactics koLine = koTestLine(advice.probe.aglStyle);
  EXPECT_EQ(koLine, line(1, 1, 18, Style::Clinch, Target::Opportunity));
  EXPECT_GE(koStunRatio(a, b, line(5, 8, 7, Style::Allout, Target::Head), koLine, 1.0, 1.0), 2.5_x);
  EXPECT_GE(koStunRatio(a, b, line(4, 9, 7, Style::Allout, Target::Head), koLine, 1.0, 1.0), 2.5_x);
}

TEST(koSearch, DefaultFightersFallShortOfTheLine) {
  // The best default candidate reaches a stun ratio of only about 1.6.
  const Fighter f = defaultFighter();
  // Ring is the style the probe finds for two default fighters, so this is the opposing line their
  // own search would use.
  const Tactics koLine = koTestLine(Style::Ring);
  // Covers the knockout search's range of aggression and power, aiming at the head alone because
  // its factor of 1.2 gives the highest stun.
  Ext best = 0;
  for (int agg = 3; agg <= 7; ++agg)
    for (int pow = 5; pow <= std::min(13, 19 - agg); ++pow)
      for (const Style s : kAllStyles)
        best = std::max(best, koStunRatio(f, f, line(agg, pow, 20 - agg - pow, s, Target::Head),
                                          koLine, 1.0, 1.0));
  EXPECT_GT(best, 1.5_x);
  EXPECT_LT(best, 1.7_x);
}

// Aggression 1 throws 9 punches while power 13 allows 39 power punches. Without the floor, the
// rights would start from 9 - 39 = -30.
TEST(evaluateCandidate, RightsNeverNegativeWhenPowerExceedsThreeTimesAggression) {
  const Fighter f = defaultFighter();
  for (Target target : {Target::Opportunity, Target::Head, Target::Body}) {
    const Evaluation e =
        evaluateCandidate(f, f, line(1, 13, 6, Style::Straight, target), kDefaultLine, 1.0, 1.0);
    EXPECT_EQ(e.rightsX, 0);
    EXPECT_EQ(e.jabsX, 0);
    EXPECT_GT(e.powerX, 0);  // all nine punches are power punches
    EXPECT_EQ(e.scoreX, 4 * e.powerX);
  }
}

TEST(evaluateCandidate, StunnedMoreIsPenalisedAndEqualRatiosPenaliseTheOpponent) {
  Fighter strong = strongFighter();
  strong.knockoutPower = 6;
  const Fighter weak = defaultFighter();
  const Tactics heavy = line(8, 10, 2, Style::Straight, Target::Head);
  // The strong fighter stuns far more: the opponent takes the penalty.
  Evaluation e = evaluateCandidate(strong, weak, heavy, kDefaultLine, 1.0, 1.0);
  EXPECT_EQ(e.kX, 1.0);
  EXPECT_EQ(e.kY, 0.75);
  // Fighters and lines both change places, so X is now the weak side and the penalty moves to kX.
  e = evaluateCandidate(weak, strong, kDefaultLine, heavy, 1.0, 1.0);
  EXPECT_EQ(e.kX, 0.75);
  EXPECT_EQ(e.kY, 1.0);
  // Mirror images with both ratios at 1.5 or more: the opponent is the one penalised.
  e = evaluateCandidate(strong, strong, heavy, heavy, 1.0, 1.0);
  EXPECT_EQ(e.kX, 1.0);
  EXPECT_EQ(e.kY, 0.75);
}

TEST(evaluateCandidate, EqualRatiosAdvisingFighterBPenaliseFighterA) {
  // The fighters differ only where no stun ratio reads (rating, cut, build), so the same line
  // on both sides gives both the same ratio, above 1.5.
  Fighter a = strongFighter();
  a.knockoutPower = 6;
  Fighter b = a;
  b.rating = 0, b.cut = 3, b.build = -2;
  const Tactics heavy = line(8, 10, 2, Style::Straight, Target::Head);
  // The round penalises Fighter B on a tie.
  RoundInput in;
  in.fighterA = a, in.fighterB = b;
  in.tacticsA = in.tacticsB = heavy;
  const RoundResult round = computeRound(in);
  // Aggression 8 throws 9 * 8 = 72 punches, and the penalty leaves B 72 * 0.75 = 54.
  EXPECT_EQ(round.A.thrown, 72);
  EXPECT_EQ(round.B.thrown, 54);
  // Advising Fighter B, the opponent is Fighter A, and it takes the penalty.
  const Evaluation e = evaluateCandidate(b, a, heavy, heavy, 1.0, 1.0);
  EXPECT_EQ(e.kX, 1.0);
  EXPECT_EQ(e.kY, 0.75);
  const RefEval r = refEvaluate(b, a, heavy, heavy, 1.0, 1.0);
  EXPECT_TRUE(same(e.efficiency, r.efficiency));
  EXPECT_EQ(e.kX, r.kX);
  EXPECT_EQ(e.kY, r.kY);
  EXPECT_EQ(e.scoreX, r.scoreX);
  EXPECT_EQ(e.scoreY, r.scoreY);
  // The candidate equal to the current line meets the tie inside the search.
  expectSameAdvice(searchTactics(b, a, heavy, 1.0, 1.0), refSearch(b, a, heavy, 1.0, 1.0));
}

TEST(Search, HitChanceWithoutANumberFailsLikeTheReference) {
  // A rating term below zero puts a negative number under the hit chance's square root; the
  // punches that count it cannot be rounded, however few of them decide anything.
  Fighter a = defaultFighter(), b = defaultFighter();
  a.rating = -100, b.rating = -100;
  EXPECT_THROW(refSearch(a, b, kDefaultLine, 1.0, 1.0), FloatError);
  // The hoisted search must raise the same error, so it may not skip rounding a count just because
  // the candidate cannot win.
  EXPECT_THROW(searchTactics(a, b, kDefaultLine, 1.0, 1.0), FloatError);
}

// ---- Texts ------------------------------------------------------------------------------------

TEST(AdviceText, LinesAndGains) {
  // The target letter follows the aggression and is left out for Opportunity; the knockout mark
  // comes after it. Values outside the enums print as X and (error) instead of failing.
  struct Case {
    Tactics line;
    bool ko;
    const char* text;
  } cases[] = {
      {line(8, 6, 6, Style::Inside, Target::Head), false, "8H/6/6 (inside)"},
      {line(8, 6, 6, Style::Inside, Target::Head), true, "8H!/6/6 (inside)"},
      {line(8, 6, 6, Style::Inside, Target::Opportunity), false, "8/6/6 (inside)"},
      {line(5, 11, 4, Style::Inside, Target::Body), false, "5B/11/4 (inside)"},
      {line(-1, -1, -1, Style::Straight, Target::Opportunity), false, "-1/-1/-1 (straight)"},
      {line(-1, -1, -1, Style::Straight, Target::Opportunity), true, "-1!/-1/-1 (straight)"},
      {line(0, 0, 0, Style::Straight, Target::Opportunity), false, "0/0/0 (straight)"},
      {line(3, 4, 5, static_cast<Style>(9), static_cast<Target>(7)), false, "3X/4/5 (error)"},
  };
  for (const Case& c : cases) EXPECT_EQ(lineText(c.line, c.ko), c.text);
  EXPECT_EQ(gainText(Style::Ring, 2.5), "ring (2.50)");
  EXPECT_EQ(gainText(Style::Straight, 0), "straight (0.00)");
  // A gain of 12.25 shows as 12.30: the second decimal is filled with a zero, not taken from the
  // value.
  EXPECT_EQ(gainText(Style::Clinch, 12.25), "clinch (12.30)");
}

// What is shown when no search has stored anything. The efficient line starts at 0/0/0, unlike the
// other two.
TEST(AdviceText, StartValuesOfARun) {
  const Advice start;
  EXPECT_EQ(adviceTexts(start),
            (std::array<std::string, 5>{"straight (-1.00)", "straight (-1.00)", "0/0/0 (straight)",
                                        "-1/-1/-1 (straight)", "-1!/-1/-1 (straight)"}));
}

// ---- The hoisted search against the reference -------------------------------------------------

TEST(Search, IdenticalFightersProbeRingFirst) {
  const Fighter f = defaultFighter();
  // Later styles that also gain 1.0 do not replace ring, since only a larger gain does.
  const StyleProbe p = probeStyles(f, f, kDefaultLine);
  EXPECT_EQ(p.apsStyle, Style::Ring);
  EXPECT_EQ(p.apsGain, 1.0);
  EXPECT_EQ(p.aglStyle, Style::Ring);
  EXPECT_EQ(p.aglGain, 1.0);
}

class RandomPairs : public testing::Test {
 protected:
  // The fixed seed makes a failing pair come back on the next run. Each test gets a new fixture
  // and so starts the sequence afresh; adding or moving a pick() changes all the pairs after it.
  std::mt19937 rng{20240607};
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

  Fighter randomFighter() {
    Fighter f;
    f.strength = pick(1, 30), f.speed = pick(1, 30), f.chin = pick(1, 30),
    f.knockoutPower = pick(0, 15);
    f.agility = pick(1, 30), f.conditioning = pick(1, 30), f.height = pick(-2, 25);
    f.cut = pick(1, 3), f.build = pick(-3, 3);
    f.rating = static_cast<int8_t>(pick(-9, 40)), f.status = static_cast<int8_t>(pick(0, 40));
    // Half the fighters stay as drawn; the other half go to the two special forms, though the cap
    // changes only those above it.
    switch (pick(0, 3)) {
      case 0:  // as the round prepares it under EKO rules
        // Order matters: strength takes in the knockout power before that is overwritten, and chin
        // copies the conditioning that already includes it.
        f.strength = f.strength + f.knockoutPower, f.knockoutPower = -10,
        f.conditioning = f.conditioning + f.chin, f.chin = f.conditioning;
        break;
      case 1:  // the knockout-power cap, which leaves fractions
        // Strength 10 and power 5 become 11.25 and 3.75: the sum stays 15 and strength is exactly
        // three times the power. The power must be worked out first, from the old strength.
        if (3 * f.knockoutPower > f.strength)
          f.knockoutPower = (Ext(f.knockoutPower) + f.strength) / 4,
          f.strength = 3 * Ext(f.knockoutPower);
        break;
      default:
        break;
    }
    return f;
  }

  // These lines need not add up to 20 points, unlike the search's own candidates, so the current
  // line can be one the search would never propose.
  Tactics randomLine() {
    return line(pick(1, 15), pick(1, 15), pick(1, 15), static_cast<Style>(pick(-1, 8)),
                static_cast<Target>(pick(0, 3)));
  }

  // From 0.001 to 1.2, in steps of a thousandth. Zero is left out because efficiency divides by
  // both values.
  double randomEndurance() { return Ext(pick(1, 1200)) / 10 / 100; }
};

TEST_F(RandomPairs, HoistedSearchMatchesTheReference) {
  for (int i = 0; i < 2000; ++i) {
    const Fighter a = randomFighter(), b = randomFighter();
    const Tactics current = randomLine();
    const double eOwn = randomEndurance(), eOpp = randomEndurance();
    SCOPED_TRACE(testing::Message() << "pair " << i);
    expectSameAdvice(searchTactics(a, b, current, eOwn, eOpp),
                     refSearch(a, b, current, eOwn, eOpp));
    // Stops at the first pair that differs, so its report is not buried under later ones.
    if (HasFailure()) break;
  }
}

// Draws both lines freely, which reaches evaluations outside the search's grid, and checks values
// the search does not return, such as the penalties and punch counts.
TEST_F(RandomPairs, EvaluateCandidateMatchesTheReference) {
  for (int i = 0; i < 20000; ++i) {
    const Fighter a = randomFighter(), b = randomFighter();
    const Tactics line = randomLine(), opp = randomLine();
    const double eOwn = randomEndurance(), eOpp = randomEndurance();
    const Evaluation e = evaluateCandidate(a, b, line, opp, eOwn, eOpp);
    const RefEval r = refEvaluate(a, b, line, opp, eOwn, eOpp);
    SCOPED_TRACE(testing::Message() << "case " << i);
    // ASSERT ends the test at the first differing case, with efficiency checked first because
    // every earlier step feeds into it.
    ASSERT_TRUE(same(e.efficiency, r.efficiency)) << e.efficiency << " " << r.efficiency;
    ASSERT_EQ(e.scoreX, r.scoreX);
    ASSERT_EQ(e.scoreY, r.scoreY);
    ASSERT_EQ(e.kX, r.kX);
    ASSERT_EQ(e.kY, r.kY);
    ASSERT_EQ(e.powerX, r.power);
    ASSERT_EQ(e.rightsX, r.rights);
    ASSERT_EQ(e.jabsX, r.jabs);
  }
}

}  // namespace
