// How a bout played out reads: knockouts, stoppages and the judges' cards under each rules.
#include "engine/bout/bout_summary.h"

#include <gtest/gtest.h>

namespace {

// Builds a round with just the fields these tests vary. scoreAfter is the running score, positive
// when A leads, not what this round added. Both endurance defaults of 50 are above zero, so
// neither side counts as exhausted unless a case passes its own values.
AppliedRound round(const char* decision, int scoreAfter, std::vector<std::string> notices = {},
                   double enduranceAfterA = 50, double enduranceAfterB = 50) {
  AppliedRound r;
  r.decision = decision;
  r.totals.score = scoreAfter;
  r.notices = std::move(notices);
  r.enduranceAfterA = enduranceAfterA;
  r.enduranceAfterB = enduranceAfterB;
  return r;
}

TEST(BoutSummary, TheLastRoundSaysHowTheBoutEnded) {
  struct Case {
    const char* name;
    AppliedRound last;
    const char* summary;
  };
  // A damage notice names its side, but the endurance notice does not, so who ran out must come
  // from the endurance values: 20 and -1 stop B, while 0 and -3 stop both. The two causes combine:
  // A past 50 damage with B at -2 stops both. A stoppage also outranks the round's own verdict, as
  // in the case where A wins 10-9 and B is stopped.
  const Case cases[] = {
      {"KO by A", round("Fighter A wins fight by KO", 0), "Fighter A wins by KO in round 3"},
      {"KO by B", round("Fighter B wins fight by KO", 0), "Fighter B wins by KO in round 3"},
      {"A past 50 damage", round("Round is a 3-3 tie", 0, {kDamageNoticeA}),
       "Fighter A stopped by TKO in round 3"},
      {"B past 50 damage", round("Round is a 3-3 tie", 0, {kDamageNoticeB}),
       "Fighter B stopped by TKO in round 3"},
      {"both past 50 damage", round("Round is a 3-3 tie", 0, {kDamageNoticeA, kDamageNoticeB}),
       "Both fighters stopped by TKO in round 3"},
      {"B exhausted", round("Fighter A wins round 10-9", 1, {kEnduranceNotice}, 20, -1),
       "Fighter B stopped by TKO in round 3"},
      // An endurance shown as 0.0 counts as exhausted.
      {"both exhausted", round("Round is a 10-10 tie", 0, {kEnduranceNotice}, 0, -3),
       "Both fighters stopped by TKO in round 3"},
      {"A past 50 damage, B exhausted",
       round("Round is a 3-3 tie", 0, {kDamageNoticeA, kEnduranceNotice}, 10, -2),
       "Both fighters stopped by TKO in round 3"},
      // The knockout happened in the ring, before any stoppage between rounds.
      {"KO with a stoppage", round("Fighter B wins fight by KO", 0, {kEnduranceNotice}, -40, 90),
       "Fighter B wins by KO in round 3"},
  };
  for (const Case& c : cases) {
    // Two level rounds go first, so the "round 3" in the expected texts has to come from the
    // length of the list.
    const std::vector<AppliedRound> rounds{round("Round is a 10-10 tie", 0),
                                           round("Round is a 10-10 tie", 0), c.last};
    EXPECT_EQ(boutSummary(rounds, Rules::Standard), c.summary) << c.name;
  }
  // With no rounds there is no last round to look at, so the empty list needs its own answer.
  EXPECT_EQ(boutSummary({}, Rules::Standard), "");
}

// Each round is worth the change in the running score: 1, -1, 2, 2 means +1, -2, +3, 0. Ten-point
// cards then give A 10+8+10+10 = 38 and B 9+10+7+10 = 36. Bare Knuckles adds up the margins alone,
// 1+3 against 2, and Amateur adds the points, 80+60+90+50 = 280 against 269.
TEST(BoutSummary, ADecisionAddsUpTheCardsOfEveryRound) {
  // Scores after each round +1, -1 (B by 2), +2 (A by 3), +2 (tie): points and the KO-free end.
  std::vector<AppliedRound> rounds{round("", 1), round("", -1), round("", 2), round("", 2)};
  const std::pair<const char*, const char*> points[] = {
      {"80", "70"}, {"60", "62"}, {"90", "87"}, {"50", "50"}};
  for (std::size_t i = 0; i < rounds.size(); ++i) {
    rounds[i].pointsA = points[i].first;
    rounds[i].pointsB = points[i].second;
  }
  struct Case {
    Rules rules;
    const char* summary;
  };
  const Case cases[] = {
      {Rules::Standard, "Fighter A wins on points after 4 rounds: 38-36"},
      {Rules::Professional, "Fighter A wins on points after 4 rounds: 38-36"},
      {Rules::EKO, "Fighter A wins on points after 4 rounds: 38-36"},
      {Rules::Amateur, "Fighter A wins on points after 4 rounds: 280-269"},
      {Rules::BareKnuckles, "Fighter A wins on points after 4 rounds: 4-2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(boutSummary(rounds, c.rules), c.summary) << static_cast<int>(c.rules);
    // Whatever the rules, the cards differ by the running score.
    const auto [a, b] = cardTotals(rounds, c.rules);
    // Amateur is left out because its cards come from the points texts, which here differ by 280 -
    // 269 = 11 while the running score ends at 2.
    if (c.rules != Rules::Amateur) {
      EXPECT_EQ(a - b, rounds.back().totals.score);
    }
  }
}

// The cards name the winner, or say the bout is drawn; the winner's card is read first.
TEST(BoutSummary, ADecisionNamesTheWinnerOrADraw) {
  struct Case {
    std::vector<int> scoresAfter;
    const char* summary;
  };
  // The second case falls by 1 and then by 2, so A's card is 9+8 = 17 and B's is 20. In the third,
  // A's lead of 1 is taken back in round two, which leaves 19 each.
  const Case cases[] = {
      {{1, 2}, "Fighter A wins on points after 2 rounds: 20-18"},
      {{-1, -3}, "Fighter B wins on points after 2 rounds: 20-17"},
      {{1, 0}, "Draw after 2 rounds: 19-19"},
      {{0, 0}, "Draw after 2 rounds: 20-20"},
  };
  for (const Case& c : cases) {
    std::vector<AppliedRound> rounds;
    for (int score : c.scoresAfter) rounds.push_back(round("", score));
    EXPECT_EQ(boutSummary(rounds, Rules::Standard), c.summary);
  }
}

TEST(BoutSummary, OnlyAKnockoutOrANoticeEndsTheBout) {
  EXPECT_TRUE(endsBout(round("Fighter A wins fight by KO", 0)));
  // Both endurances are still 50 here, so the notice itself ends the bout, whatever the numbers
  // say.
  EXPECT_TRUE(endsBout(round("Round is a 10-10 tie", 0, {kEnduranceNotice})));
  // A 10-7 round for several knockdowns is still a round win. Matching on "wins" or "KD" would end
  // the bout too early.
  EXPECT_FALSE(endsBout(round("Fighter A wins round 10-7 for multiple KDs", 3)));
  EXPECT_FALSE(endsBout(round("undefined round decision", 0)));
}

}  // namespace
