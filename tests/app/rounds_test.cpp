// Round progression: Apply, Back and Clear over the bout history.
#include "tests/app/app_fixture.h"

namespace {

// Drives the bout through clicks on the main form's buttons and the decision form's Clear, then
// reads back what the controls show. Log and Totals read the decision form, while Snapshot takes
// control states keyed by name, so a test can compare everything before and after a step. The
// tests depend on click order: each Apply adds one round that a later Back takes off again, and
// Clear empties the history.
class Rounds : public AppTest {
 protected:
  void Apply() { Click(m->Button1); }
  void Back() { Click(m->Button2); }
  void Clear() {
    prog.app.guard([&] { dc->btnclear.userClick(); });
  }
  std::vector<std::string> Log() const { return dc->memdecision.lines(); }
  // The order is fixed for the expected lists: score, won, lost, my, his, round. After one Apply,
  // {"1","1","0","0","1","2"} reads score 1, won 1, lost 0, my 0, his 1, and 2 as the round now to
  // be fought.
  std::vector<std::string> Totals() const {
    return {dc->txtscore.text(), dc->txtwon.text(), dc->txtlost.text(),
            dc->txtmy.text(),    dc->txthis.text(), dc->txtround.text()};
  }
};

TEST_F(Rounds, ApplyRightAfterStartUsesTheLayoutValues) {
  Apply();
  EXPECT_EQ(Log(), std::vector<std::string>{"Round 1: Round is a 10-10 tie"});
  EXPECT_EQ(Totals(), (std::vector<std::string>{"0", "0", "0", "0", "0", "2"}));
  for (FighterControls* s : {&m->A, &m->B}) {
    EXPECT_EQ(s->txtdamage.text(), "7");
    // The field shows the damage rounded, the hint keeps the decimals, so later rounds add to 7.4
    // and not to 7.
    EXPECT_EQ(s->txtdamage.hint(), "7.4");
    EXPECT_EQ(s->txtend.text(), "95");
    // The endurance hint is the after-round value put aside before the recalculation.
    EXPECT_EQ(s->txtend.hint(), "142.0");
  }
  // The next round was computed from 95 %.
  EXPECT_EQ(m->A.txtaftrnd.text(), "90.5");
  EXPECT_EQ(prog.frmmain->history.RoundNumber, 2);
}

TEST_F(Rounds, ApplyTwiceThenBackTwiceReturnsToTheStart) {
  Type(m->A.txtstr, "17");
  // Taken after typing 17, so the comparison at the end also proves that Back leaves the typed
  // input alone.
  const auto start = Snapshot();
  Apply();
  Apply();
  EXPECT_EQ(Log().size(), 2u);
  EXPECT_EQ(dc->txtround.text(), "3");
  Back();
  EXPECT_EQ(Log().size(), 1u);
  EXPECT_EQ(dc->txtround.text(), "2");
  Back();
  EXPECT_TRUE(Log().empty());
  EXPECT_EQ(Totals(), (std::vector<std::string>{"0", "0", "0", "0", "0", "1"}));
  for (FighterControls* s : {&m->A, &m->B}) {
    EXPECT_EQ(s->txtend.text(), "100.0");
    EXPECT_EQ(s->txtdamage.text(), "0");
    EXPECT_EQ(s->txtdamage.hint(), "0.0");
  }
  auto now = Snapshot();
  // Back writes the damage hints as "0.0" where a fresh form has "0". These two entries are
  // levelled so that the comparison covers all other fields exactly.
  now["frmmain.txtdamage1.hint"] = now["frmmain.txtdamage2.hint"] = "0";
  EXPECT_EQ(now, start);
}

TEST_F(Rounds, BackAtTheStartDoesNothing) {
  const auto start = Snapshot();
  Back();
  EXPECT_EQ(Snapshot(), start);
  Apply();
  Clear();
  const auto cleared = Snapshot();
  // Clear must leave no round behind that Back could bring back.
  Back();
  EXPECT_EQ(Snapshot(), cleared);
}

TEST_F(Rounds, TheBoutEndsAfterTwentyFiveRounds) {
  Type(m->A.txtcon, "99");
  Type(m->B.txtcon, "99");
  for (int i = 0; i < 25; ++i) Apply();
  EXPECT_EQ(dc->txtround.text(), "26");
  const auto full = Snapshot();
  Apply();  // the 26th
  EXPECT_EQ(Snapshot(), full);
  EXPECT_EQ(Log().size(), 25u);
  // "Round 25: " is 10 characters long, so substr(10) puts the line's own ending back. Only the
  // prefix is checked, not who won.
  EXPECT_EQ(Log().back(), "Round 25: " + Log().back().substr(10));
  Back();
  EXPECT_EQ(dc->txtround.text(), "25");
  EXPECT_EQ(Log().size(), 24u);
}

TEST_F(Rounds, RunningTotalsAddThePendingValues) {
  Type(m->A.txtstr, "18");
  Type(m->A.txtkp, "3");
  Type(m->B.txtchn, "8");
  ASSERT_EQ(m->lbldecision.caption(), "Fighter A wins round 10-9 by stunning opponent");
  EXPECT_EQ(dc->txtscore.hint(), "1");
  EXPECT_EQ(dc->txtwon.hint(), "1");
  EXPECT_EQ(dc->txthis.hint(), "1");
  Apply();
  EXPECT_EQ(Log(),
            std::vector<std::string>{"Round 1: Fighter A wins round 10-9 by stunning opponent"});
  EXPECT_EQ(Totals(), (std::vector<std::string>{"1", "1", "0", "0", "1", "2"}));
  // Read before the second Apply replaces it. The hint holds the pending round's own score, not
  // the new total, hence 1 + pending below.
  const int pending = std::stoi(dc->txtscore.hint());  // round 2, computed from the new endurance
  Apply();
  EXPECT_EQ(dc->txtscore.text(), std::to_string(1 + pending));
  Back();
  EXPECT_EQ(Totals(), (std::vector<std::string>{"1", "1", "0", "0", "1", "2"}));
}

TEST_F(Rounds, ClearAfterThreeAppliesStartsANewBout) {
  Type(m->A.txtstr, "18");
  Apply();
  Apply();
  Apply();
  Clear();
  EXPECT_TRUE(Log().empty());
  EXPECT_EQ(Totals(), (std::vector<std::string>{"0", "0", "0", "0", "0", "1"}));
  for (FighterControls* s : {&m->A, &m->B}) {
    EXPECT_EQ(s->txtdamage.text(), "0");
    EXPECT_EQ(s->txtdamage.hint(), "0");
    EXPECT_EQ(s->txtend.text(), "100.0");
  }
  // Recalculated from full endurance.
  EXPECT_EQ(m->A.txtend.hint(), "150.0");
  EXPECT_EQ(m->history.RoundNumber, 1);
}

TEST_F(Rounds, ClearWithAnEmptyConditioningFieldKeepsTheEnduranceFields) {
  Apply();
  Type(m->B.txtcon, "");
  Clear();
  EXPECT_TRUE(Log().empty());
  EXPECT_EQ(dc->txtround.text(), "1");
  EXPECT_EQ(m->A.txtdamage.text(), "0");
  // B's empty field holds back both fighters' endurance: 95 is what Apply left, while log, round
  // and damage are reset.
  EXPECT_EQ(m->A.txtend.text(), "95");
  EXPECT_EQ(m->B.txtend.text(), "95");
}

TEST_F(Rounds, AmateurDamageNoticesNameBothFightersAFirst) {
  Menu(m->Amateur1);
  // Both all out (each damage multiplier 8); the stun tie penalises B, who still deals over 50.
  Type(m->A.txtstr, "25");
  Type(m->B.txtstr, "25");
  Choose(m->A.cmbstyle, 8);
  Choose(m->B.cmbstyle, 8);
  Apply();
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{"Fighter A has taken 50 damage. Bout ends in TKO.",
                                      "Fighter B has taken 50 damage. Bout ends in TKO."}));
  EXPECT_EQ(Log().size(), 1u);  // the round still counts
  EXPECT_EQ(m->history.RoundNumber, 2);
}

TEST_F(Rounds, ExhaustedEnduranceAfterTheRoundIsAnnouncedAndKeepsTheFields) {
  Type(m->A.txtend, "2");
  Choose(m->B.cmbstyle, 8);
  // The announcement needs A at or below zero after the round, so the test stops here if the
  // inputs no longer lead there.
  ASSERT_LE(std::stod(m->A.txtaftrnd.text()), 0.0);
  Apply();
  EXPECT_EQ(Messages(), std::vector<std::string>{"Not enough endurance. Bout ends in TKO."});
  EXPECT_EQ(m->A.txtend.text(), "2");
  EXPECT_EQ(m->B.txtend.text(), "100.0");
  EXPECT_EQ(Log().size(), 1u);
}

TEST_F(Rounds, AccumulatedDamageIsShownRoundedHalvesToEven) {
  struct Case {
    const char* hint;
    const char* shown;
  };
  // 2.5 goes down to 2 and 3.5 up to 4; rounding halves up would show 3 for the first.
  for (const Case& c : {Case{"2.5", "2"}, Case{"3.5", "4"}, Case{"0.4", "0"}}) {
    // The round's own damage is taken as 0 so the sum is the hint itself.
    m->B.txtenddam.setHint("0");
    m->A.txtdamage.setHint(c.hint);
    Apply();
    EXPECT_EQ(m->A.txtdamage.text(), c.shown) << c.hint;
    Back();
  }
}

TEST_F(Rounds, ApplyWithAnEnduranceThatIsNoNumberChangesNothing) {
  for (const char* text : {"", "1.2.3", "-"}) {
    SCOPED_TRACE(text);
    Type(m->A.txtend, text);
    (void)Messages();
    // Taken after typing and after reading off earlier messages, so what follows measures Apply
    // alone.
    const auto before = Snapshot();
    Apply();
    const auto messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "'" + std::string(text) + "' is not a valid floating point value");
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(m->history.RoundNumber, 1);
  }
}

TEST_F(Rounds, TheLogKeepsGrowingWhileTheWindowIsHidden) {
  EXPECT_FALSE(dc->visible());
  Apply();
  Menu(m->DecisionCapture1);
  EXPECT_TRUE(dc->visible());
  EXPECT_EQ(Log().size(), 1u);
  EXPECT_EQ(prog.app.activeForm(), m);
}

}  // namespace
