// The advisor's searches: the check values, the tie and counting rules, and a straightforward
// reference search that the hoisted one must match bit for bit.
#include "advisor/search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "model/bout.h"
#include "model/numbers.h"
#include "tests/model/model_fixtures.h"

namespace {

// The same fighter the window tests type in, with cut and build given as stored values instead of
// list positions.
TFighter StrongFighter() {
  TFighter f;
  f.STR = 20, f.SPD = 14, f.CHN = 12, f.KP = 5, f.AGL = 14, f.CON = 16, f.HGT = 7;
  f.cut = 2, f.build = 0, f.rating = 10, f.status = 0;
  return f;
}

// REST is derived from the other three values, so a test line cannot carry a rest that disagrees
// with them.
TTactics Line(double agg, double pow, double def, int32_t style, int32_t target) {
  TTactics t;
  MakeTactics(t, style, target, agg, pow, def, RestOf(agg, pow, def));
  return t;
}

const TTactics kDefaultLine = Line(6, 6, 8, fsStraight, tgOpportunity);

// ---- Reference: every candidate evaluated from scratch, as the rules read --------------------

struct RefEval {
  // Advised side's remaining share of endurance minus the opponent's. X stands for the advised
  // side and Y for the opponent throughout.
  double efficiency;
  long long scoreX, scoreY;
  // Penalty factors, 0.75 for the side stunned harder and otherwise 1.
  double kX, kY;
  long long power, rights, jabs;
};

// Both factors start at 1, so a target without a rule below leaves damage unchanged. Head and body
// trade one for the other, while cuts lower both.
void RefFactors(int32_t target, double& head, double& body) {
  head = 1.0, body = 1.0;
  if (target == tgHead) head = 1.2, body = 0.8;
  if (target == tgBody) head = 0.8, body = 1.2;
  if (target == tgCuts) head = 0.8, body = 0.8;
}

void RefPrepare(const TFighter& adv, const TFighter& opp, const TTactics& C, const TTactics& O,
                TFighter& P, TFighter& Q, TTactics& R, TTactics& H) {
  // Works on copies: adv, opp, C and O stay as entered, because later formulas need the values
  // from before the style effects as well.
  P = adv, Q = opp, R = C, H = O;
  // Each side's style may alter both fighters and both lines, so the second call builds on what
  // the first one left. Changing the order could change the result.
  ApplyStyleEffects(adv, opp, P, Q, C, O, R, H);
  ApplyStyleEffects(opp, adv, Q, P, O, C, H, R);
  // Half the height difference goes to the taller fighter only. With heights 7 and 5, d is 1: P
  // gains 1 in SPD and AGL, and Q gains max(-1, 0) = 0.
  const double d = (Ext(P.HGT) - Q.HGT) / 2;
  P.SPD = Ext(P.SPD) + std::max(d, 0.0);
  P.AGL = Ext(P.AGL) + std::max(d, 0.0);
  Q.SPD = Ext(Q.SPD) + std::max(-d, 0.0);
  Q.AGL = Ext(Q.AGL) + std::max(-d, 0.0);
  // The floor comes after the height bonus, so a bonus can lift a low agility before it is raised
  // to 1.
  P.AGL = std::max(P.AGL, 1.0);
  Q.AGL = std::max(Q.AGL, 1.0);
}

// Runs in the order of a round: styles, stun, penalty, endurance damage, punches, then recovery
// between rounds. Results are stored as double although Ext computes in long double. Those
// roundings are part of what is compared bit for bit, so widening a variable here can break the
// match.
RefEval RefEvaluate(const TFighter& adv, const TFighter& opp, const TTactics& C, const TTactics& O,
                    double eOwn, double eOpp) {
  TFighter P, Q;
  TTactics R, H;
  RefPrepare(adv, opp, C, O, P, Q, R, H);
  // mX scales the damage X deals and mY the damage X takes. Fighting inside raises what one takes
  // by a tenth; all out doubles what one deals and quadruples what one takes. With both all out,
  // each factor becomes 2 x 4 = 8. fX and fY collect fatigue, starting at 1 for ring or feint.
  double mX = 1, mY = 1, fX = 0, fY = 0;
  if (C.style == fsRing || C.style == fsFeint) fX = fX + 1;
  if (O.style == fsRing || O.style == fsFeint) fY = fY + 1;
  if (C.style == fsInside) mY = Ext(mY) * 1.1L;
  if (O.style == fsInside) mX = Ext(mX) * 1.1L;
  if (C.style == fsAllout) mX = Ext(mX) * 2, mY = Ext(mY) * 4;
  if (O.style == fsAllout) mY = Ext(mY) * 2, mX = Ext(mX) * 4;
  // Each point of CON plus two takes a quarter of a percent off the maximum weight: CON 15 gives
  // 17 x 0.0025, or 4.25 percent. The floor of 200 keeps the weight term in the fatigue below from
  // going negative.
  const double wX = std::max(200.0L, Ext(MaxWeight(adv)) * (1 - (Ext(adv.CON) + 2) * 0.0025L));
  const double wY = std::max(200.0L, Ext(MaxWeight(opp)) * (1 - (Ext(opp.CON) + 2) * 0.0025L));
  // Uses the line after style effects but CON from before them. AGG 6, POW 6 and CON 15 at weight
  // 200 give 6 + 3 - 7.5 = 1.5, and a well-conditioned fighter stops at 0.
  fX = Ext(fX) +
       std::max(Ext(R.AGG) + Ext(R.POW) / 2 - Ext(adv.CON) / 2 + (Ext(wX) - 200) / 10, 0.0L);
  fY = Ext(fY) +
       std::max(Ext(H.AGG) + Ext(H.POW) / 2 - Ext(opp.CON) / 2 + (Ext(wY) - 200) / 10, 0.0L);
  double headX, bodyX, headY, bodyY;
  RefFactors(C.target, headX, bodyX);
  RefFactors(O.target, headY, bodyY);
  // Still 1 while stun is computed: the penalty depends on the stun ratios and so cannot enter
  // them.
  double kX = 1, kY = 1;
  const double sX = Ext(StunDamage(P, Q, R, H, eOwn, eOpp)) * mX * kX * headX;
  const double sY = Ext(StunDamage(Q, P, H, R, eOpp, eOwn)) * mY * kY * headY;
  const double rX = Ext(sX) / Q.CHN;
  const double rY = Ext(sY) / P.CHN;
  // One ratio of 1.5 is enough to penalise one side. The strict comparison sends a tie to the
  // opponent: 2 against 2 sets kY, not kX.
  if (rX >= 1.5 || rY >= 1.5) {
    if (rY > rX) {
      kX = 0.75;
    } else {
      kY = 0.75;
    }
  }
  const double bX = Ext(EnduranceDamage(P, Q, R, H, eOwn, eOpp)) * bodyX * mX * kX;
  const double bY = Ext(EnduranceDamage(Q, P, H, R, eOpp, eOwn)) * bodyY * mY * kY;
  const double K = RatingTerm(adv.rating, opp.rating);
  // Jabs are thrown at one and a half times the speed, and so have a hit chance of their own.
  const double sJabX = 1.5L * P.SPD, sJabY = 1.5L * Q.SPD;
  const double hX = Ext(HitChanceStandard(R, H, P.SPD, Q.AGL, K)) * kX;
  const double jX = Ext(HitChanceStandard(R, H, sJabX, Q.AGL, K)) * kX;
  const double hY = Ext(HitChanceStandard(H, R, Q.SPD, P.AGL, K)) * kY;
  const double jY = Ext(HitChanceStandard(H, R, sJabY, P.AGL, K)) * kY;
  // Nine punches per point of AGG, filled in order: up to 3 x POW power punches, as many rights,
  // and the rest jabs. AGG 6 and POW 6 give 54, split 18, 18 and 18 before penalty and hit chance.
  // The clamps to 0 keep a small total from giving negative rights or jabs.
  auto punches = [](const TTactics& t, double k, double h, double j, long long out[3]) {
    const long long n = Round(9 * Ext(t.AGG));
    out[0] = Round(std::min(Ext(n), 3 * Ext(t.POW)) * k * h);
    out[1] = Round(std::min(std::max(n - 3 * Ext(t.POW), 0.0L), 3 * Ext(t.POW)) * k * h);
    out[2] = Round(std::max(n - 6 * Ext(t.POW), 0.0L) * k * j);
  };
  long long px[3], py[3];
  punches(R, kX, hX, jX, px);
  punches(H, kY, hY, jY, py);
  // Endurance left after the round: the share brought in, less the damage taken and the fatigue.
  const double EX = Ext(eOwn) * 10 * P.CON - bY - fX;
  const double EY = Ext(eOpp) * 10 * Q.CON - bX - fY;
  // Points not spent in the line as chosen, plus the rest after style effects. For a line that
  // adds up to 20 this is just R.REST.
  const double uX = 20 - Ext(C.AGG) - C.POW - C.DEF + R.REST;
  const double uY = 20 - Ext(O.AGG) - O.POW - O.DEF + H.REST;
  // A tenth of the missing endurance comes back, plus a fiftieth for each unspent point. With CON
  // 15, 120 left and nothing unspent, that is (120 + 30 x 0.1) / 150 = 0.82.
  const double aX =
      (Ext(EX) + (10 * Ext(adv.CON) - EX) * (0.1L + 0.02L * uX)) / (10 * Ext(adv.CON));
  const double aY =
      (Ext(EY) + (10 * Ext(opp.CON) - EY) * (0.1L + 0.02L * uY)) / (10 * Ext(opp.CON));
  // Dividing by the endurance brought in measures what each side kept of its own start, so a tired
  // fighter is not marked down for being tired beforehand.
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

// Three passes: styles alone, then every line against the current one, then knockout lines. The
// third depends on the agility style found by the first. Strict comparisons keep the earlier of
// two equal candidates, so the nesting and direction of the loops decide ties.
TAdvice RefSearch(const TFighter& adv, const TFighter& opp, const TTactics& current, double eOwn,
                  double eOpp) {
  TAdvice a;
  for (int32_t s = 0; s <= 8; ++s) {
    // Fresh copies for each style, or the effects of one would carry over into the next.
    TFighter P = adv, Q = opp;
    TTactics R = current, H = current, own = current;
    own.style = s;
    ApplyStyleEffects(adv, opp, P, Q, own, current, R, H);
    // A loss for the opponent counts as a gain: own total up 1 and the opponent's down 1 gives 2.
    // Agility below also counts half of any height gained.
    const double aps = (Ext(StatTotal(P)) - StatTotal(adv)) - (Ext(StatTotal(Q)) - StatTotal(opp));
    const double agl = (Ext(P.AGL) - adv.AGL) + (Ext(P.HGT) - adv.HGT) / 2;
    if (aps > a.probe.apsGain) a.probe.apsGain = aps, a.probe.apsStyle = s;
    if (agl > a.probe.aglGain) a.probe.aglGain = agl, a.probe.aglStyle = s;
  }
  // The limit on power leaves DEF at least 1: with agg 12, power ends at 7 and DEF is 1.
  for (int32_t s = 0; s <= 8; ++s)
    for (int agg = 1; agg <= 12; ++agg)
      for (int pow = 1; pow <= std::min(13, 19 - agg); ++pow)
        for (int32_t t = 0; t <= 2; ++t) {
          const TTactics C = Line(agg, pow, 20 - agg - pow, s, t);
          const RefEval e = RefEvaluate(adv, opp, C, current, eOwn, eOpp);
          if (e.efficiency > a.efficientBest) a.efficientBest = e.efficiency, a.efficient = C;
          // Winning means outscoring by more than a tenth, tested in whole numbers: 110 to 100
          // fails, since 1100 is not above 1100, and 111 passes. The advised side must also not be
          // the penalised one.
          if (e.efficiency > a.winningBest && 10 * e.scoreX > 11 * e.scoreY && e.kX >= e.kY)
            a.winningBest = e.efficiency, a.winning = C;
        }
  // Can be built only now, since it takes the agility style of the finished probe.
  const TTactics O = Line(1, 1, 18, a.probe.aglStyle, tgOpportunity);
  for (int32_t s = 0; s <= 8; ++s)
    for (int agg = 3; agg <= 7; ++agg)
      for (int pow = 5; pow <= std::min(13, 19 - agg); ++pow)
        for (int32_t t = 0; t <= 2; ++t) {
          const TTactics C = Line(agg, pow, 20 - agg - pow, s, t);
          TFighter P, Q;
          TTactics R, H;
          RefPrepare(adv, opp, C, O, P, Q, R, H);
          double head, body;
          RefFactors(t, head, body);
          const double m = s == fsAllout ? 2.2 : 1.1;
          const double stun = Ext(StunDamage(P, Q, R, H, eOwn, eOpp)) * m * head;
          // All out counts a quarter of the defence when candidates compete, so DEF 7 ranks as
          // 1.75. The stored line keeps the full 7.
          const double defence = s == fsAllout ? Ext(R.DEF) / 4 : R.DEF;
          if (Ext(stun) / Q.CHN >= 2.5L && defence > a.koBest) a.koBest = defence, a.ko = C;
        }
  return a;
}

// Bitwise, so that two NaNs or a zero's sign count too.
bool Same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Gains and best values are compared by their bits, and the displayed texts as a last step. EXPECT
// lets one run list every field that differs.
void ExpectSameAdvice(const TAdvice& fast, const TAdvice& ref) {
  EXPECT_EQ(fast.probe.apsStyle, ref.probe.apsStyle);
  EXPECT_TRUE(Same(fast.probe.apsGain, ref.probe.apsGain));
  EXPECT_EQ(fast.probe.aglStyle, ref.probe.aglStyle);
  EXPECT_TRUE(Same(fast.probe.aglGain, ref.probe.aglGain));
  EXPECT_EQ(fast.efficient, ref.efficient);
  EXPECT_TRUE(Same(fast.efficientBest, ref.efficientBest));
  EXPECT_EQ(fast.winning, ref.winning);
  EXPECT_TRUE(Same(fast.winningBest, ref.winningBest));
  EXPECT_EQ(fast.ko, ref.ko);
  EXPECT_TRUE(Same(fast.koBest, ref.koBest));
  EXPECT_EQ(AdviceTexts(fast), AdviceTexts(ref));
}

// ---- Check values -----------------------------------------------------------------------------

struct CheckCase {
  const char* name;
  TFighter advised, opponent;
  // In display order: stat gain, agility gain, efficient line, winning line, knockout line.
  std::array<std::string, 5> texts;
};

// Lets googletest print the case by name instead of dumping the bytes of two fighters.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class CheckValues : public testing::TestWithParam<CheckCase> {};

// The opponent's line and both endurance values are fixed here, so the cases differ in their
// fighters only.
TEST_P(CheckValues, ShowsTheFiveLines) {
  const CheckCase& c = GetParam();
  const TAdvice a = SearchTactics(c.advised, c.opponent, kDefaultLine, 1.0, 1.0);
  EXPECT_EQ(AdviceTexts(a), c.texts);
}

// The second and third cases are one pairing seen from each side. A line of -1 values means that
// no candidate met the condition.
INSTANTIATE_TEST_SUITE_P(
    Advisor, CheckValues,
    testing::Values(CheckCase{"DefaultsSide1",
                              DefaultFighter(),
                              DefaultFighter(),
                              {"ring (1.00)", "ring (1.00)", "4B/8/8 (counter)", "6/8/6 (straight)",
                               "-1!/-1/-1 (straight)"}},
                    CheckCase{"StrongASide1",
                              StrongFighter(),
                              DefaultFighter(),
                              {"clinch (4.00)", "clinch (4.00)", "5B/11/4 (inside)",
                               "5B/11/4 (inside)", "4H!/9/7 (allout)"}},
                    CheckCase{"StrongASide2",
                              DefaultFighter(),
                              StrongFighter(),
                              {"ring (1.00)", "ring (1.00)", "4B/6/10 (clinch)",
                               "-1/-1/-1 (straight)", "-1!/-1/-1 (straight)"}}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST(KoSearch, EqualEffectiveDefenceKeepsTheEarlierCandidate) {
  const TFighter a = StrongFighter(), b = DefaultFighter();
  const TAdvice advice = SearchTactics(a, b, kDefaultLine, 1.0, 1.0);
  // Shown with its whole DEF, competing with a quarter of it.
  EXPECT_EQ(advice.ko, Line(4, 9, 7, fsAllout, tgHead));
  // A quarter of DEF 7. Any candidate that is not all out would need only DEF 2 to beat it.
  EXPECT_EQ(advice.koBest, 1.75);
  // The later 5H/8/7 all out reaches the line as well, with the same effective defence.
  const TTactics koLine = KoTestLine(advice.probe.aglStyle);
  EXPECT_EQ(koLine, Line(1, 1, 18, fsClinch, tgOpportunity));
  // Both lines have to reach 2.5, or there would be no tie for the order to settle.
  EXPECT_GE(KoStunRatio(a, b, Line(5, 8, 7, fsAllout, tgHead), koLine, 1.0, 1.0), 2.5L);
  EXPECT_GE(KoStunRatio(a, b, Line(4, 9, 7, fsAllout, tgHead), koLine, 1.0, 1.0), 2.5L);
}

TEST(KoSearch, DefaultFightersFallShortOfTheLine) {
  // The best default candidate reaches a stun ratio of only about 1.6.
  const TFighter f = DefaultFighter();
  // Ring is the style the probe finds for two default fighters, so this is the line their knockout
  // search runs against.
  const TTactics koLine = KoTestLine(fsRing);
  long double best = 0;
  // Covers the same aggression and power as the knockout search. Head alone is enough, as it has
  // the highest stun factor, 1.2.
  for (int agg = 3; agg <= 7; ++agg)
    for (int pow = 5; pow <= std::min(13, 19 - agg); ++pow)
      for (int32_t s = 0; s <= 8; ++s)
        best = std::max(
            best, KoStunRatio(f, f, Line(agg, pow, 20 - agg - pow, s, tgHead), koLine, 1.0, 1.0));
  // Brackets the best ratio from both sides, so that a shift in the stun formula is noticed long
  // before it reaches 2.5.
  EXPECT_GT(best, 1.5L);
  EXPECT_LT(best, 1.7L);
}

// AGG 1 gives 9 punches while POW 13 allows 39 power punches. The 9 all become power punches, and
// the remainders 9 - 39 and 9 - 78 must be cut to 0 instead of lowering the score.
TEST(EvaluateCandidate, RightsNeverNegativeWhenPowerExceedsThreeTimesAggression) {
  const TFighter f = DefaultFighter();
  for (int32_t target : {tgOpportunity, tgHead, tgBody}) {
    const TEvaluation e =
        EvaluateCandidate(f, f, Line(1, 13, 6, fsStraight, target), kDefaultLine, 1.0, 1.0);
    EXPECT_EQ(e.rightsX, 0);
    EXPECT_EQ(e.jabsX, 0);
    EXPECT_GT(e.powerX, 0);  // all nine punches are power punches
    EXPECT_EQ(e.scoreX, 4 * e.powerX);
  }
}

TEST(EvaluateCandidate, StunnedMoreIsPenalisedAndEqualRatiosPenaliseTheOpponent) {
  TFighter strong = StrongFighter();
  strong.KP = 6;
  const TFighter weak = DefaultFighter();
  const TTactics heavy = Line(8, 10, 2, fsStraight, tgHead);
  // The strong fighter stuns far more: the opponent takes the penalty.
  TEvaluation e = EvaluateCandidate(strong, weak, heavy, kDefaultLine, 1.0, 1.0);
  EXPECT_EQ(e.kX, 1.0);
  EXPECT_EQ(e.kY, 0.75);
  // Fighters and lines are both exchanged, so the penalty has to move with the fighter from Y to
  // X.
  e = EvaluateCandidate(weak, strong, kDefaultLine, heavy, 1.0, 1.0);
  EXPECT_EQ(e.kX, 0.75);
  EXPECT_EQ(e.kY, 1.0);
  // Mirror images with both ratios at 1.5 or more: the opponent is the one penalised.
  e = EvaluateCandidate(strong, strong, heavy, heavy, 1.0, 1.0);
  // Equal ratios are not "more" for either side, and the rule then picks the opponent.
  EXPECT_EQ(e.kX, 1.0);
  EXPECT_EQ(e.kY, 0.75);
}

TEST(Search, HitChanceWithoutANumberFailsLikeTheReference) {
  // A rating term below zero puts a negative number under the hit chance's square root; the
  // punches that count it cannot be rounded, however few of them decide anything.
  TFighter a = DefaultFighter(), b = DefaultFighter();
  a.rating = -100, b.rating = -100;
  // Both must throw: a search that skips or reuses work still has to fail where the plain one
  // does, not return advice.
  EXPECT_THROW(RefSearch(a, b, kDefaultLine, 1.0, 1.0), FloatError);
  EXPECT_THROW(SearchTactics(a, b, kDefaultLine, 1.0, 1.0), FloatError);
}

// ---- Texts ------------------------------------------------------------------------------------

TEST(AdviceText, LinesAndGains) {
  struct Case {
    TTactics line;
    // Asks for the knockout form, which puts "!" after the target letter, or directly after AGG
    // when there is none.
    bool ko;
    const char* text;
  } cases[] = {
      {Line(8, 6, 6, fsInside, tgHead), false, "8H/6/6 (inside)"},
      {Line(8, 6, 6, fsInside, tgHead), true, "8H!/6/6 (inside)"},
      {Line(8, 6, 6, fsInside, tgOpportunity), false, "8/6/6 (inside)"},
      {Line(5, 11, 4, fsInside, tgBody), false, "5B/11/4 (inside)"},
      {Line(-1, -1, -1, fsStraight, tgOpportunity), false, "-1/-1/-1 (straight)"},
      {Line(-1, -1, -1, fsStraight, tgOpportunity), true, "-1!/-1/-1 (straight)"},
      {Line(0, 0, 0, fsStraight, tgOpportunity), false, "0/0/0 (straight)"},
      {Line(3, 4, 5, 9, 7), false, "3X/4/5 (error)"},
  };
  // The cases include the start values of a search and a style and target out of range, which must
  // give "error" and "X" instead of failing.
  for (const Case& c : cases) EXPECT_EQ(LineText(c.line, c.ko), c.text);
  EXPECT_EQ(GainText(fsRing, 2.5), "ring (2.50)");
  EXPECT_EQ(GainText(fsStraight, 0), "straight (0.00)");
  // Two decimals are shown, but 12.25 is expected as 12.30, so a plain two-decimal format would
  // fail here.
  EXPECT_EQ(GainText(fsClinch, 12.25), "clinch (12.30)");
}

TEST(AdviceText, StartValuesOfARun) {
  // A default TAdvice is what a search starts from. Gains begin at -1, so even a style that gains
  // nothing replaces them.
  const TAdvice start;
  EXPECT_EQ(AdviceTexts(start),
            (std::array<std::string, 5>{"straight (-1.00)", "straight (-1.00)", "0/0/0 (straight)",
                                        "-1/-1/-1 (straight)", "-1!/-1/-1 (straight)"}));
}

// ---- The hoisted search against the reference -------------------------------------------------

TEST(Search, IdenticalFightersProbeRingFirst) {
  const TFighter f = DefaultFighter();
  const TStyleProbe p = ProbeStyles(f, f, kDefaultLine);
  // With equal fighters the base stats cancel out, leaving the style's own effect: a gain of 1 by
  // both measures.
  EXPECT_EQ(p.apsStyle, fsRing);
  EXPECT_EQ(p.apsGain, 1.0);
  EXPECT_EQ(p.aglStyle, fsRing);
  EXPECT_EQ(p.aglGain, 1.0);
}

// The fixed seed makes a failing pair repeatable within one build. Each test gets a new fixture
// object and so starts from the same seed.
class RandomPairs : public testing::Test {
 protected:
  std::mt19937 rng{20240607};
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

  TFighter RandomFighter() {
    TFighter f;
    f.STR = Pick(1, 30), f.SPD = Pick(1, 30), f.CHN = Pick(1, 30), f.KP = Pick(0, 15);
    f.AGL = Pick(1, 30), f.CON = Pick(1, 30), f.HGT = Pick(-2, 25);
    f.cut = Pick(1, 3), f.build = Pick(-3, 3);
    f.rating = static_cast<int8_t>(Pick(-9, 40)), f.status = static_cast<int8_t>(Pick(0, 40));
    // A quarter of the fighters are converted for EKO and another quarter go through the cap,
    // which changes only those above it. The rest stay whole numbers as drawn.
    switch (Pick(0, 3)) {
      case 0:  // as the round prepares it under EKO rules
        // Order matters: STR absorbs KP before KP is replaced, and CHN takes the CON that was just
        // raised.
        f.STR = f.STR + f.KP, f.KP = -10, f.CON = f.CON + f.CHN, f.CHN = f.CON;
        break;
      case 1:  // the knockout-power cap, which leaves fractions
        // KP 15 with STR 5 becomes 20 / 4 = 5 with STR 15; most sums do not divide evenly and give
        // quarters.
        if (3 * f.KP > f.STR) f.KP = (Ext(f.KP) + f.STR) / 4, f.STR = 3 * Ext(f.KP);
        break;
      default:
        break;
    }
    return f;
  }

  TTactics RandomLine() {
    // The three values are drawn independently and add up to 3 to 45, so unspent points can go
    // negative, which no candidate of the search does. Style -1 lies outside the range the search
    // tries.
    return Line(Pick(1, 15), Pick(1, 15), Pick(1, 15), Pick(-1, 8), Pick(0, 3));
  }

  // From 0.001 to 1.2, for example 855 to 85.5 to 0.855. Zero is excluded because the efficiency
  // divides by it.
  double RandomEndurance() { return Ext(Pick(1, 1200)) / 10 / 100; }
};

TEST_F(RandomPairs, HoistedSearchMatchesTheReference) {
  for (int i = 0; i < 2000; ++i) {
    const TFighter a = RandomFighter(), b = RandomFighter();
    const TTactics current = RandomLine();
    const double eOwn = RandomEndurance(), eOpp = RandomEndurance();
    // Names the pair in a failure, as the random values themselves are not printed.
    SCOPED_TRACE(testing::Message() << "pair " << i);
    ExpectSameAdvice(SearchTactics(a, b, current, eOwn, eOpp),
                     RefSearch(a, b, current, eOwn, eOpp));
    // The comparisons do not stop the test themselves, so this ends it after the first pair that
    // differs.
    if (HasFailure()) break;
  }
}

// Checks one evaluation at a time, on lines the search would not try, so a mismatch points to the
// formula and not to the search around it.
TEST_F(RandomPairs, EvaluateCandidateMatchesTheReference) {
  for (int i = 0; i < 20000; ++i) {
    const TFighter a = RandomFighter(), b = RandomFighter();
    const TTactics line = RandomLine(), opp = RandomLine();
    const double eOwn = RandomEndurance(), eOpp = RandomEndurance();
    const TEvaluation e = EvaluateCandidate(a, b, line, opp, eOwn, eOpp);
    const RefEval r = RefEvaluate(a, b, line, opp, eOwn, eOpp);
    SCOPED_TRACE(testing::Message() << "case " << i);
    // Efficiency comes first because it depends on nearly every step. ASSERT ends the test at the
    // first case that differs.
    ASSERT_TRUE(Same(e.efficiency, r.efficiency)) << e.efficiency << " " << r.efficiency;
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
