// Round progression: apply, back and clear over the bout history.
#include "app/program_fixture.h"

namespace {

class Rounds : public ProgramTest {
 protected:
  void apply() { click(m->apply); }
  void back() { click(m->back); }
  // Clear sits on the decision window, not on the main one, so it is clicked there under the
  // application's guard.
  void clear() {
    prog->app.guard([&] { dc->clear.userClick(); });
  }
  std::vector<std::string> log() const { return dc->log.lines(); }
  // The order is score, won, lost, my knockdowns, his knockdowns, round. The last is the round
  // about to be fought, so it reads "1" before the first apply and "2" after it.
  std::vector<std::string> totals() const {
    return {dc->score.text(),        dc->won.text(),           dc->lost.text(),
            dc->myKnockdowns.text(), dc->hisKnockdowns.text(), dc->round.text()};
  }
};

TEST_F(Rounds, ApplyRightAfterStartUsesTheLayoutValues) {
  apply();
  EXPECT_EQ(log(), std::vector<std::string>{"Round 1: Round is a 10-10 tie"});
  EXPECT_EQ(totals(), (std::vector<std::string>{"0", "0", "0", "0", "0", "2"}));
  for (SideControls* s : {&m->sideA, &m->sideB}) {
    // The field shows the rounded value while the hint keeps the decimal. Endurance is a
    // percentage of the full 150.0: 142.0 / 150.0 is 94.67 %, shown as 95.
    EXPECT_EQ(s->damage.text(), "7");
    EXPECT_EQ(s->damage.hint(), "7.4");
    EXPECT_EQ(s->endurance.text(), "95");
    // The endurance hint is the after-round value put aside before the recalculation.
    EXPECT_EQ(s->endurance.hint(), "142.0");
  }
  // The next round was computed from 95 %.
  EXPECT_EQ(m->sideA.afterRound.text(), "90.5");
  EXPECT_EQ(prog->ledger().roundNumber(), 2);
}

TEST_F(Rounds, ApplyTwiceThenBackTwiceReturnsToTheStart) {
  type(m->sideA.strength, "17");
  // Taken after the strength is typed, because Back undoes rounds and not edits to the profile.
  const auto start = snapshot();
  apply();
  apply();
  EXPECT_EQ(log().size(), 2u);
  EXPECT_EQ(dc->round.text(), "3");
  back();
  EXPECT_EQ(log().size(), 1u);
  EXPECT_EQ(dc->round.text(), "2");
  back();
  EXPECT_TRUE(log().empty());
  EXPECT_EQ(totals(), (std::vector<std::string>{"0", "0", "0", "0", "0", "1"}));
  for (SideControls* s : {&m->sideA, &m->sideB}) {
    EXPECT_EQ(s->endurance.text(), "100.0");
    EXPECT_EQ(s->damage.text(), "0");
    EXPECT_EQ(s->damage.hint(), "0.0");
  }
  auto now = snapshot();
  // Back writes the damage hint as "0.0" where the layout had "0". Both hints are set to the
  // layout's text so that everything else can be compared in one go.
  now["frmmain.txtdamage1.hint"] = now["frmmain.txtdamage2.hint"] = "0";
  EXPECT_EQ(now, start);
}

TEST_F(Rounds, BackAtTheStartDoesNothing) {
  const auto start = snapshot();
  back();
  EXPECT_EQ(snapshot(), start);
  // Clear must empty the history too. Otherwise Back would bring a round of the cleared bout back.
  apply();
  clear();
  const auto cleared = snapshot();
  back();
  EXPECT_EQ(snapshot(), cleared);
}

TEST_F(Rounds, TheBoutEndsAfterTwentyFiveRounds) {
  type(m->sideA.conditioning, "99");
  type(m->sideB.conditioning, "99");
  for (int i = 0; i < 25; ++i) apply();
  EXPECT_EQ(dc->round.text(), "26");
  const auto full = snapshot();
  // At the limit Apply is refused without touching a field, so the round stays at 26 and the log
  // at 25 lines.
  apply();  // the 26th
  EXPECT_EQ(snapshot(), full);
  EXPECT_EQ(log().size(), 25u);
  // "Round 25: " is ten characters long, so adding the rest of the line from position 10 checks
  // the prefix alone.
  EXPECT_EQ(log().back(), "Round 25: " + log().back().substr(10));
  back();
  EXPECT_EQ(dc->round.text(), "25");
  EXPECT_EQ(log().size(), 24u);
}

// The hints of the totals hold what the current, not yet applied round would add. Apply adds them
// to the texts, and Back takes the texts to where they were before that round.
TEST_F(Rounds, RunningTotalsAddThePendingValues) {
  type(m->sideA.strength, "18");
  type(m->sideA.knockoutPower, "3");
  type(m->sideB.chin, "8");
  ASSERT_EQ(m->decision.caption(), "Fighter A wins round 10-9 by stunning opponent");
  EXPECT_EQ(dc->score.hint(), "1");
  EXPECT_EQ(dc->won.hint(), "1");
  EXPECT_EQ(dc->hisKnockdowns.hint(), "1");
  apply();
  EXPECT_EQ(log(),
            std::vector<std::string>{"Round 1: Fighter A wins round 10-9 by stunning opponent"});
  EXPECT_EQ(totals(), (std::vector<std::string>{"1", "1", "0", "0", "1", "2"}));
  // This has to be read before the next apply, which recalculates and replaces the hint. The new
  // score is then the 1 from the first round plus this value.
  const int pending = std::stoi(dc->score.hint());  // round 2, computed from the new endurance
  apply();
  EXPECT_EQ(dc->score.text(), std::to_string(1 + pending));
  back();
  EXPECT_EQ(totals(), (std::vector<std::string>{"1", "1", "0", "0", "1", "2"}));
}

TEST_F(Rounds, ClearAfterThreeAppliesStartsANewBout) {
  type(m->sideA.strength, "18");
  apply();
  apply();
  apply();
  clear();
  EXPECT_TRUE(log().empty());
  EXPECT_EQ(totals(), (std::vector<std::string>{"0", "0", "0", "0", "0", "1"}));
  for (SideControls* s : {&m->sideA, &m->sideB}) {
    EXPECT_EQ(s->damage.text(), "0");
    // Clear leaves the plain "0" of the layout here, unlike Back, which leaves "0.0".
    EXPECT_EQ(s->damage.hint(), "0");
    EXPECT_EQ(s->endurance.text(), "100.0");
  }
  // Recalculated from full endurance.
  EXPECT_EQ(m->sideA.endurance.hint(), "150.0");
  EXPECT_EQ(prog->ledger().roundNumber(), 1);
}

// The log, round and damage are reset in spite of the empty field. Endurance is restored for
// neither fighter, even though only B's conditioning is missing, so both stay at the 95 left by
// the first round.
TEST_F(Rounds, ClearWithAnEmptyConditioningFieldKeepsTheEnduranceFields) {
  apply();
  type(m->sideB.conditioning, "");
  clear();
  EXPECT_TRUE(log().empty());
  EXPECT_EQ(dc->round.text(), "1");
  EXPECT_EQ(m->sideA.damage.text(), "0");
  EXPECT_EQ(m->sideA.endurance.text(), "95");
  EXPECT_EQ(m->sideB.endurance.text(), "95");
}

TEST_F(Rounds, AmateurDamageNoticesNameBothFightersAFirst) {
  menu(m->actions.amateurRules);
  // Both all out (each damage multiplier 8); the stun tie penalises B, who still deals over 50.
  type(m->sideA.strength, "25");
  type(m->sideB.strength, "25");
  choose(m->sideA.style, 8);
  choose(m->sideB.style, 8);
  apply();
  EXPECT_EQ(messages(),
            (std::vector<std::string>{"Fighter A has taken 50 damage. Bout ends in TKO.",
                                      "Fighter B has taken 50 damage. Bout ends in TKO."}));
  EXPECT_EQ(log().size(), 1u);  // the round still counts
  EXPECT_EQ(prog->ledger().roundNumber(), 2);
}

TEST_F(Rounds, ExhaustedEnduranceAfterTheRoundIsAnnouncedAndKeepsTheFields) {
  type(m->sideA.endurance, "2");
  choose(m->sideB.style, 8);
  // Makes sure the setup really exhausts A; with endurance left, the checks below would be looking
  // at an ordinary round.
  ASSERT_LE(std::stod(m->sideA.afterRound.text()), 0.0);
  apply();
  EXPECT_EQ(messages(), std::vector<std::string>{"Not enough endurance. Bout ends in TKO."});
  EXPECT_EQ(m->sideA.endurance.text(), "2");
  // One exhausted fighter is enough to hold back both endurance fields: B keeps 100.0 although the
  // round was logged.
  EXPECT_EQ(m->sideB.endurance.text(), "100.0");
  EXPECT_EQ(log().size(), 1u);
}

TEST_F(Rounds, ApplyWithAnEnduranceThatIsNoNumberChangesNothing) {
  for (const char* text : {"", "1.2.3", "-"}) {
    SCOPED_TRACE(text);
    type(m->sideA.endurance, text);
    (void)messages();
    // Taken once the bad text is in the field and its messages are read, so that only the effects
    // of Apply are compared.
    const auto before = snapshot();
    apply();
    const auto reported = messages();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], "'" + std::string(text) + "' is not a valid floating point value");
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(prog->ledger().roundNumber(), 1);
  }
}

// The log is filled by Apply and not by showing the window, so a round applied beforehand is there
// when it opens.
TEST_F(Rounds, TheLogKeepsGrowingWhileTheWindowIsHidden) {
  EXPECT_FALSE(dc->visible());
  apply();
  menu(m->actions.decisionCapture);
  EXPECT_TRUE(dc->visible());
  EXPECT_EQ(log().size(), 1u);
  EXPECT_EQ(prog->app.activeForm(), m);
}

}  // namespace
