// Apply without a window: the round as shown added to the bout as it stands.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "base/numbers.h"
#include "engine/bout/applied_round.h"
#include "engine/bout/bout_summary.h"
#include "engine/bout/display.h"
#include "engine/bout/round.h"

namespace {

// Everything is text because a shown round holds what the window displays, and applyRound has to
// convert it. The parameters are the endurance after the round and the damage this side dealt, not
// the damage it took.
RoundShown::Side side(const char* after, const char* dealt, const char* stun = "0.69",
                      const char* points = "80") {
  // Filled by position. The endurance hint is the same for all sides, and the first test looks for
  // this very "142.0" in the result.
  return {after, "142.0", dealt, stun, points};
}

// The totals to add default to zeros, so tests about damage or endurance leave the bout's score
// and knockdowns as they were.
RoundShown shown(RoundShown::Side a, RoundShown::Side b, BoutTotals adds = {}) {
  RoundShown r;
  // Fixed whatever the totals are: applyRound takes the figures from adds and does not read them
  // out of this text. The first test relies on that, adding a score of 1 under a tie.
  r.decision = "Round is a 10-10 tie";
  r.adds = adds;
  r.a = std::move(a);
  r.b = std::move(b);
  return r;
}

// Neither number nor held damage is set, so this also pins the defaults of BoutBefore: round 1 and
// no damage.
TEST(ApplyRound, FirstRoundAddsWhatOneSideDealtToTheOther) {
  BoutBefore bout;
  bout.enduranceA = bout.enduranceB = 100;
  // The two sides differ in every figure checked for both, so a mix-up of A and B cannot pass
  // unnoticed.
  const RoundShown round =
      shown(side("95.0", "7.4"), side("93.5", "6.9", "1.21", "74"), {1, 1, 0, 0, 1});
  const AppliedRound r = applyRound(round, bout, Rules::Standard);
  EXPECT_EQ(r.number, 1);
  EXPECT_EQ(r.decision, "Round is a 10-10 tie");
  EXPECT_EQ(r.enduranceBeforeA, 100);
  // The shown "95.0" arrives as a number, while the hint, stun and points below stay text.
  EXPECT_EQ(r.enduranceAfterA, 95);
  EXPECT_EQ(r.enduranceAfterB, 93.5);
  EXPECT_EQ(r.enduranceHintAfterA, "142.0");
  EXPECT_EQ(r.damageTakenA, 6.9);  // what B dealt
  EXPECT_EQ(r.damageTakenB, 7.4);
  EXPECT_EQ(r.damageAfterA, 6.9);
  EXPECT_EQ(r.stunB, "1.21");
  EXPECT_EQ(r.pointsB, "74");
  EXPECT_EQ(r.totals.score, 1);
  EXPECT_EQ(r.totals.hisKnockdowns, 1);
  EXPECT_TRUE(r.notices.empty());
}

// The round adds no totals, so score 2 and knockdowns 3 must come through unchanged, and number 4
// is the round being applied, not the next one.
TEST(ApplyRound, TotalsAndDamageAddToTheBoutBefore) {
  BoutBefore bout;
  bout.number = 4;
  bout.totals = {2, 2, 1, 0, 3};
  bout.heldDamageA = 12.3;
  bout.heldDamageB = 20;
  const AppliedRound r =
      applyRound(shown(side("60.0", "4.4"), side("55.0", "7.8")), bout, Rules::Standard);
  EXPECT_EQ(r.number, 4);
  EXPECT_EQ(r.totals.score, 2);
  EXPECT_EQ(r.totals.hisKnockdowns, 3);
  // A held 12.3 and takes the 7.8 that B dealt. The expected sum comes from damageAfterRound
  // because the match is exact, and a typed decimal could differ in the last bit.
  EXPECT_EQ(r.damageAfterA, damageAfterRound(7.8, 12.3));
  EXPECT_EQ(r.damageAfterB, damageAfterRound(4.4, 20));
}

// The notices are compared as a whole vector, so their order and number count, and an empty list
// demands that none appear.
struct NoticeCase {
  const char* name;
  Rules rules;
  double heldA, heldB;
  const char *afterA, *afterB;
  std::vector<std::string> notices;
};

// The stoppages compare the unrounded sums (49.95 held + 0.05 taken reaches 50) and the
// endurance as shown, so "0.0" is spent.
TEST(ApplyRound, StoppageNoticesInTheOrderApplyAnnounces) {
  // Each side deals 0.1, so 49.9 held reaches the limit of 50 and 49.8 stops at 49.9. Damage
  // counts under Amateur only, endurance at or below zero under the other rules here too, and
  // damage notices come before the endurance one.
  const NoticeCase cases[] = {
      {"amateur A at 50", Rules::Amateur, 49.9, 0, "50.0", "50.0", {kDamageNoticeA}},
      {"amateur both",
       Rules::Amateur,
       49.9,
       49.9,
       "50.0",
       "50.0",
       {kDamageNoticeA, kDamageNoticeB}},
      {"standard takes no count of damage", Rules::Standard, 49.9, 49.9, "50.0", "50.0", {}},
      {"amateur below 50", Rules::Amateur, 49.8, 0, "50.0", "50.0", {}},
      {"endurance shown as 0.0", Rules::Standard, 0, 0, "0.0", "12.0", {kEnduranceNotice}},
      {"negative endurance", Rules::EKO, 0, 0, "30.0", "-1.5", {kEnduranceNotice}},
      {"amateur damage and endurance",
       Rules::Amateur,
       0,
       49.9,
       "0.0",
       "5.0",
       {kDamageNoticeB, kEnduranceNotice}},
  };
  for (const NoticeCase& c : cases) {
    SCOPED_TRACE(c.name);
    BoutBefore bout;
    bout.heldDamageA = c.heldA;
    bout.heldDamageB = c.heldB;
    const AppliedRound r =
        applyRound(shown(side(c.afterA, "0.1"), side(c.afterB, "0.1")), bout, c.rules);
    EXPECT_EQ(r.notices, c.notices);
  }
}

// The field and its hint round differently: 12.25 shows "12" but hints "12.3", and the hint's
// value is what is held. Larger sums lose their tenths, so 123.46 is held as 123.
TEST(ApplyRound, DamageFieldShowsTheSumRoundedHalvesToEven) {
  struct Case {
    double sum;
    const char *text, *hint;
    double value;
  };
  for (const Case& c :
       {Case{2.5, "2", "2.5", 2.5}, Case{3.5, "4", "3.5", 3.5}, Case{0.4, "0", "0.4", 0.4},
        Case{12.25, "12", "12.3", 12.3}, Case{123.46, "123", "123.0", 123}}) {
    SCOPED_TRACE(c.sum);
    const HeldDamage d = heldDamageAfter(c.sum);
    EXPECT_EQ(d.text, c.text);
    EXPECT_EQ(d.hint, c.hint);
    EXPECT_EQ(d.value, c.value);
  }
}

// Back writes fixed(4, 1) of a held value; the next Apply must add to that very value.
TEST(ApplyRound, DamageFieldBackRestoresTheHeldValue) {
  for (double sum : {0.0, 2.5, 12.25, 123.46, 12345.6}) {
    SCOPED_TRACE(sum);
    const HeldDamage after = heldDamageAfter(sum);
    // Goes back from the held value, not from the sum: 12.25 is held as 12.3, and 12.3 is what has
    // to return. Exact equality matters, since a small drift would be carried into every later
    // sum.
    const HeldDamage before = heldDamageBefore(after.value);
    EXPECT_EQ(before.value, after.value);
    EXPECT_EQ(parseDouble(before.hint), after.value);
  }
  EXPECT_EQ(heldDamageBefore(12.3).hint, "12.3");
  EXPECT_EQ(heldDamageBefore(0).text, "0");
}

// Covers an endurance and a damage figure, one infinite and one empty. The exception leaves the
// caller without an AppliedRound, so no half-applied round can result.
TEST(ApplyRound, AFigureShownThatIsNoNumberIsRefused) {
  EXPECT_THROW(applyRound(shown(side("INF", "1.0"), side("50.0", "1.0")), {}, Rules::Standard),
               ConvertError);
  EXPECT_THROW(applyRound(shown(side("50.0", "1.0"), side("50.0", "")), {}, Rules::Standard),
               ConvertError);
}

// The round shown is exactly what the round's texts and decision say: Apply after any
// calculation adds the figures the window shows.
TEST(ApplyRound, RoundShownFollowsTheRoundsTexts) {
  RoundInput in;
  // A and B differ in two figures only, enough to give the two sides different results to tell
  // apart.
  in.fighterA = {18, 12, 10, 2, 13, 15, 5, 1, 3, 0, 0};
  in.fighterB = {14, 12, 10, 0, 13, 15, 5, 1, 3, 0, 0};
  makeTactics(in.tacticsA, Style::Straight, Target::Opportunity, 6, 6, 8, 0);
  // Copied only after makeTactics has filled A's tactics; earlier, B would fight with unset ones.
  in.tacticsB = in.tacticsA;
  in.endurancePctA = in.endurancePctB = 100;
  in.rules = Rules::Standard;
  // Each step feeds the next: the decision needs the result, the texts need both, and the shown
  // round is drawn from the texts and the decision.
  const RoundResult result = computeRound(in);
  const Decision d = decideRound(result, in.rules);
  const RoundTexts t = buildRoundTexts(in, result, d);
  const RoundShown s = roundShown(t, d);
  EXPECT_EQ(s.decision, t.decision);
  EXPECT_EQ(s.a.enduranceAfter, t.A.afterRound);
  EXPECT_EQ(s.b.enduranceHintAfter, t.B.afterRoundHint);
  // Damage comes from the hint, not from the visible field, so Apply adds the finer figure.
  EXPECT_EQ(s.a.damageDealt, t.A.endDamHint);
  EXPECT_EQ(s.b.stun, t.B.stunChin);
  // The points are the tail of the punches line, so the last " - " is searched and its three
  // characters skipped; a line ending in " - 80 points" leaves "80 points" to compare.
  EXPECT_EQ(t.A.punches.substr(t.A.punches.rfind(" - ") + 3), s.a.points + " points");
  EXPECT_EQ(s.adds.score, d.score);
  EXPECT_EQ(s.adds.myKnockdowns, d.myKnockdowns);
}

}  // namespace
