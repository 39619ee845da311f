/*
 * Checks the texts shown for a round and for a fighter's profile, including rounding, signs and
 * colours. A start-up input with two equal fighters is the base, and most tests change a few
 * fields of it. The input runs through computeRound and decideRound before buildRoundTexts turns
 * both results into strings, so a changed formula shows up here as well as a changed format.
 * Profile texts and the endurance hint need only a fighter and are tested without playing a round.
 */
#include "engine/bout/display.h"

#include <gtest/gtest.h>

#include "base/numbers.h"
#include "engine/bout/applied_round.h"
#include "tests/engine/bout/bout_fixtures.h"

namespace {

RoundInput startUp() {
  RoundInput in;
  in.fighterA = in.fighterB = defaultFighter();
  in.tacticsA = in.tacticsB = tactics(6, 6, 8);
  return in;
}

// The decision has to be made from the same result that the texts are built from, or the verdict
// and the figures beside it could describe different rounds.
RoundTexts Texts(const RoundInput& in) {
  const RoundResult r = computeRound(in);
  return buildRoundTexts(in, r, decideRound(r, in.rules));
}

// What the round adds to the scorecard's totals.
BoutTotals Adds(const RoundInput& in) {
  const RoundResult r = computeRound(in);
  const Decision d = decideRound(r, in.rules);
  return roundShown(buildRoundTexts(in, r, d), d).adds;
}

TEST(BoutDisplay, StartUpTexts) {
  const RoundTexts t = Texts(startUp());
  // Both sides get the same checks, since equal fighters with equal tactics must read alike. The
  // stat hints show changes made by style and height, and here there are none.
  for (const SideTexts* s : {&t.A, &t.B}) {
    for (const std::string* hint :
         {&s->strHint, &s->spdHint, &s->aglHint, &s->chnHint, &s->aggHint, &s->powHint}) {
      EXPECT_EQ(*hint, "0.00");
    }
    EXPECT_EQ(s->fatigue, "1.5");
    EXPECT_EQ(s->endDam, "6.9");
    EXPECT_EQ(s->endDamHint, "6.9");
    EXPECT_EQ(s->afterRoundHint, "142.5");
    // The share of full endurance: 142.5 of 150, where 150 is CON 15 times 10.
    EXPECT_EQ(s->afterRound, "95.0");
    EXPECT_EQ(s->stunDam, "6.9");
    EXPECT_EQ(s->stunChin, "0.69");
    EXPECT_EQ(s->stunChinHint, "");
    EXPECT_EQ(s->cuts, "7.0");
    EXPECT_EQ(s->cutsHint, "7.0");
    EXPECT_EQ(s->hitPct, "52");
    EXPECT_EQ(s->punches, "28 of 54 - 8 pp, 12 jabs, 8 rights - 80 points");
  }
  EXPECT_EQ(t.endDif, "+0.0");
  EXPECT_EQ(t.endDifColor, kColorGreen);
  EXPECT_EQ(t.diff, "+0.0%");
  EXPECT_EQ(t.diffColor, kColorGreen);
  EXPECT_EQ(t.decision, "Round is a 10-10 tie");
  const BoutTotals adds = Adds(startUp());
  for (int v : {adds.score, adds.won, adds.lost, adds.myKnockdowns, adds.hisKnockdowns})
    EXPECT_EQ(v, 0);
}

TEST(BoutDisplay, StunExampleTexts) {
  RoundInput in = startUp();
  in.fighterA.strength = 16;
  in.fighterA.knockoutPower = 1;
  in.fighterA.cut = in.fighterB.cut = 2;
  in.fighterA.build = in.fighterB.build = 0;
  in.fighterB.chin = 8;
  in.tacticsA = tactics(6, 7, 7);
  const RoundTexts t = Texts(in);
  // A's ratio of 1.60 stuns and B's 0.59 does not, which is why the verdict names a stun although
  // A also leads 86 to 49 on points.
  EXPECT_EQ(t.A.stunChin, "1.60");
  EXPECT_EQ(t.B.stunChin, "0.59");
  EXPECT_EQ(t.A.fatigue, "2.0");
  EXPECT_EQ(t.A.afterRoundHint, "142.9");
  EXPECT_EQ(t.A.afterRound, "95.3");
  EXPECT_EQ(t.B.afterRound, "93.6");
  EXPECT_EQ(t.A.cuts, "3.5");
  EXPECT_EQ(t.B.cuts, "8.4");
  EXPECT_EQ(t.A.endDamHint, "9.1");
  EXPECT_EQ(t.A.punches, "28 of 54 - 10 pp, 8 jabs, 10 rights - 86 points");
  EXPECT_EQ(t.B.punches, "17 of 40 - 5 pp, 7 jabs, 5 rights - 49 points");
  EXPECT_EQ(t.B.hitPct, "42");  // 42.5 rounds to even
  EXPECT_EQ(t.endDif, "+2.8");
  EXPECT_EQ(t.diff, "+1.7%");
  EXPECT_EQ(t.diffColor, kColorGreen);
  EXPECT_EQ(t.decision, "Fighter A wins round 10-9 by stunning opponent");
  const BoutTotals adds = Adds(in);
  EXPECT_EQ(adds.score, 1);
  EXPECT_EQ(adds.won, 1);
  EXPECT_EQ(adds.lost, 0);
  EXPECT_EQ(adds.myKnockdowns, 0);
  EXPECT_EQ(adds.hisKnockdowns, 1);
}

TEST(BoutDisplay, LosingSideIsRed) {
  RoundInput in = startUp();
  // A starts with 75 of 150. The after-round figure is still a share of the full 150, while the
  // difference line measures each side against its own start: 45.9 of 50 is 91.8 %, and B's 97.1 %
  // is taken from that.
  in.endurancePctA = 50;
  const RoundTexts t = Texts(in);
  EXPECT_EQ(t.endDif, "-10.3");  // carries its own minus sign
  EXPECT_EQ(t.endDifColor, kColorRed);
  EXPECT_EQ(t.A.afterRound, "45.9");
  EXPECT_EQ(t.diff, "-5.3%");  // 45.9 * 100 / 50 - 97.1 / 100 * 100
  EXPECT_EQ(t.diffColor, kColorRed);
}

TEST(BoutDisplay, HintsThatDependOnTheOpponent) {
  // B targets cuts: A's cuts hint is the targeted figure, B's hint repeats its text.
  RoundInput in = startUp();
  in.tacticsB = tactics(6, 6, 8, Style::Straight, Target::Cuts);
  RoundTexts t = Texts(in);
  EXPECT_EQ(t.A.cuts, "10.6");
  EXPECT_EQ(t.A.cutsHint, "15.9");
  // A does not target cuts, so B has no separate targeted figure to show.
  EXPECT_EQ(t.B.cutsHint, t.B.cuts);

  // Stoppage times beside ratios of 2.5 and more.
  in = startUp();
  in.tacticsA = in.tacticsB = tactics(6, 6, 8, Style::Allout);
  t = Texts(in);
  EXPECT_EQ(t.A.stunChin, "5.48");
  // 450 / 5.48 is about 82 seconds, so 1:22. B's time is later even though the two inputs are
  // equal, so the sides must not be expected to mirror each other once ratios are this high.
  EXPECT_EQ(t.A.stunChinHint, "1:22");
  EXPECT_EQ(t.B.stunChinHint, "1:49");
  EXPECT_EQ(t.A.cuts, "50.0");
}

TEST(BoutDisplay, StatDeltaHints) {
  RoundInput in = startUp();
  // Four above the default height of 5, so that the Outside style has a height advantage to work
  // with.
  in.fighterA.height = 9;
  in.tacticsA = tactics(6, 6, 8, Style::Outside);
  in.tacticsB = tactics(6, 6, 8, Style::Counter);
  const RoundTexts t = Texts(in);
  EXPECT_EQ(t.A.spdHint, "3.50");
  // The hint is the change and not the new value: -0.90 is 15 % of the 6 points A put into power.
  // B's aggression hint is the same share of its 6.
  EXPECT_EQ(t.A.powHint, "-0.90");
  EXPECT_EQ(t.B.strHint, "1.00");
  EXPECT_EQ(t.B.aggHint, "-0.90");
}

// Under EKO the after-round percentage divides by the converted CON.
TEST(BoutDisplay, EkoAfterRoundUsesConvertedCon) {
  RoundInput in = startUp();
  in.rules = Rules::EKO;
  const RoundTexts t = Texts(in);
  EXPECT_EQ(t.A.afterRoundHint, "238.4");
  // 238.4 of 250 is 95.4 %. Dividing by the unconverted 150 would give about 159 %.
  EXPECT_EQ(t.A.afterRound, "95.4");
  EXPECT_EQ(t.A.stunChin, "0.27");
  EXPECT_EQ(t.A.punches, "36 of 54 - 12 pp, 12 jabs, 12 rights - 36 points");
}

TEST(BoutDisplay, ProfileTexts) {
  struct Case {
    double str, agl;
    int build;
    bool professional;
    const char *total, *apLoss, *weightMax, *weightMin, *weightListed;
  } cases[] = {
      {14, 13, 3, false, "70", "0", "146", "140", "146.1"},
      {14, 13, 3, true, "70", "10", "146", "140", "146.1"},
      {10, 10, 0, false, "63", "7", "137", "131", "137.2"},  // 137.3125 - 0.1
      {14, 13, 0, false, "70", "0", "137", "131", "137.9"},
  };
  // The listed weight is the exact maximum less 0.1, while the other two are whole numbers: 146.24
  // shows as 146 and 146.1. Professional status changes only the point budget, from 70 to 80, so a
  // total of 70 leaves 10.
  for (const Case& c : cases) {
    Fighter f = defaultFighter();
    f.strength = c.str;
    f.agility = c.agl;
    f.build = c.build;
    const ProfileTexts t = buildProfileTexts(f, c.professional);
    EXPECT_EQ(t.total, c.total);
    EXPECT_EQ(t.apLoss, c.apLoss);
    EXPECT_EQ(t.weightMax, c.weightMax);
    EXPECT_EQ(t.weightMin, c.weightMin);
    EXPECT_EQ(t.weightListed, c.weightListed);
  }
}

TEST(BoutDisplay, EnduranceHint) {
  struct Case {
    double pct;
    bool eko;
    const char* hint;
  } cases[] = {{100, false, "150.0"},
               {100, true, "250.0"},
               {95, false, "142.5"},
               {33.3, false, "49.9"},  // CON * 10 * pct / 100 in that order
               {0, false, "0.0"}};
  for (const Case& c : cases) {
    EXPECT_EQ(enduranceHintText(defaultFighter(), c.pct, c.eko), c.hint) << c.pct;
    // The round starts from the same number.
    RoundInput in = startUp();
    in.endurancePctA = c.pct;
    in.rules = c.eko ? Rules::EKO : Rules::Standard;
    // The hint must agree with the endurance computeRound really starts from, under EKO too, where
    // it is 250 instead of 150. Zero percent is checked for the hint text alone.
    if (c.pct > 0) {
      EXPECT_EQ(fixed(4, 1, computeRound(in).A.enduranceStart), c.hint);
    }
  }
}

}  // namespace
