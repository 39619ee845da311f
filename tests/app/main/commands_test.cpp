// The main menu's own commands: Rules, Swap Fighters, Transparency and the window commands.
#include "app/program_fixture.h"

namespace {

using Commands = ProgramTest;

// One pair of fighters goes through the five rules in turn, and the window is not restarted
// between cases, so each menu command has to recalculate by itself. The punch texts add up: under
// Standard Rules, Fighter A lands 8 pp + 12 jabs + 8 rights = 28 of 54. Eko is the case where both
// sides show the same line, hence its 10-10 tie.
TEST_F(Commands, EachRuleGivesItsOwnDecisionAndPoints) {
  type(m->sideA.strength, "18");
  type(m->sideA.knockoutPower, "3");
  type(m->sideB.chin, "8");
  struct Case {
    ui::MenuItem* MainWindow::Actions::*item;
    const char* decision;
    const char* punchesA;
    const char* punchesB;
  };
  // Professional last: it leaves both ratings at 12.
  const Case cases[] = {
      {&MainWindow::Actions::standardRules, "Fighter A wins round 10-9 by stunning opponent",
       "28 of 54 - 8 pp, 12 jabs, 8 rights - 80 points",
       "16 of 40 - 5 pp, 6 jabs, 5 rights - 47 points"},
      {&MainWindow::Actions::amateurRules, "Fighter A wins round 3-0",
       "3 of 54 - 1 pp, 1 jabs, 1 rights - 3 points",
       "0 of 40 - 0 pp, 0 jabs, 0 rights - 0 points"},
      {&MainWindow::Actions::bareKnucklesRules, "Round is a 0-0 tie",
       "28 of 54 - 8 pp, 12 jabs, 8 rights - 0 points",
       "16 of 40 - 5 pp, 6 jabs, 5 rights - 0 points"},
      {&MainWindow::Actions::ekoRules, "Round is a 10-10 tie",
       "36 of 54 - 12 pp, 12 jabs, 12 rights - 36 points",
       "36 of 54 - 12 pp, 12 jabs, 12 rights - 36 points"},
      {&MainWindow::Actions::professionalRules, "Fighter A wins round 10-9 by stunning opponent",
       "18 of 54 - 5 pp, 8 jabs, 5 rights - 51 points",
       "11 of 40 - 3 pp, 5 jabs, 3 rights - 31 points"},
  };
  for (const Case& c : cases) {
    ui::MenuItem* item = m->actions.*c.item;
    SCOPED_TRACE(item->name());
    menu(item);
    // The five rule items act as one choice. Looking at each of them, not just the chosen one,
    // catches a former rule that kept its check mark.
    for (ui::MenuItem* r :
         {m->actions.standardRules, m->actions.professionalRules, m->actions.amateurRules,
          m->actions.bareKnucklesRules, m->actions.ekoRules})
      EXPECT_EQ(r->checked(), r == item);
    EXPECT_EQ(m->decision.caption(), c.decision);
    EXPECT_EQ(m->sideA.punches.caption(), c.punchesA);
    EXPECT_EQ(m->sideB.punches.caption(), c.punchesB);
  }
}

// Professional sets the cut and the rating and locks both controls on both sides. Leaving it
// unlocks them but does not bring back what they held before, so a later rule starts from "normal"
// and 12.
TEST_F(Commands, ProfessionalFixesCutAndRatingAndLeavingItKeepsThem) {
  menu(m->actions.professionalRules);
  for (SideControls* s : {&m->sideA, &m->sideB}) {
    EXPECT_EQ(s->cut.text(), "normal");
    EXPECT_FALSE(s->cut.enabled());
    EXPECT_EQ(s->rating.text(), "12");
    EXPECT_FALSE(s->rating.enabled());
  }
  EXPECT_EQ(m->sideA.apLoss.text(), "9");  // budget 80 under Professional, total 71 with cut 2
  menu(m->actions.standardRules);
  for (SideControls* s : {&m->sideA, &m->sideB}) {
    EXPECT_EQ(s->cut.text(), "normal");
    EXPECT_TRUE(s->cut.enabled());
    EXPECT_EQ(s->rating.text(), "12");
    EXPECT_TRUE(s->rating.enabled());
  }
}

// The command must not return early because its item is already checked: choosing it again is what
// puts the fixed values back.
TEST_F(Commands, ChoosingTheCheckedItemAgainRunsTheSameSteps) {
  menu(m->actions.professionalRules);
  type(m->sideB.strength, "20");
  m->sideA.cut.setItemIndex(2);  // as if changed behind the rules' back
  menu(m->actions.professionalRules);
  EXPECT_EQ(m->sideA.cut.text(), "normal");
  EXPECT_TRUE(m->actions.professionalRules->checked());
  // 71 is the total that goes with the normal cut, so the command has recalculated after it reset
  // the list.
  const std::string recalculated = m->sideA.statTotal.text();
  EXPECT_EQ(recalculated, "71");
}

// Strength and cut stand for the profile here and cross over. Aggression, style and the current
// endurance belong to the side of the window: the 80 typed for Fighter B is still on that side
// after the swap.
TEST_F(Commands, SwapFightersExchangesProfilesButNotTactics) {
  type(m->sideA.strength, "20");
  choose(m->sideA.cut, 2);
  type(m->sideB.strength, "10");
  choose(m->sideB.cut, 0);
  type(m->sideA.aggression, "7");
  choose(m->sideA.style, 3);
  type(m->sideB.endurance, "80");
  menu(m->actions.swapFighters);
  EXPECT_EQ(m->sideA.strength.text(), "10");
  EXPECT_EQ(m->sideA.cut.text(), "low");
  EXPECT_EQ(m->sideB.strength.text(), "20");
  EXPECT_EQ(m->sideB.cut.text(), "high");
  EXPECT_EQ(m->sideA.aggression.text(), "7");
  EXPECT_EQ(m->sideA.style.itemIndex(), 3);
  EXPECT_EQ(m->sideB.endurance.text(), "80");
  // Kept for the second half of the test, which builds the swapped state without the swap command.
  const auto swapped = snapshot();

  // The same window typed by hand gives the same results.
  ui::HeadlessPlatform otherPlatform;
  // A second program with a platform of its own, so that no value left behind by the swap can
  // reach the window typed by hand.
  Program other(otherPlatform, {});
  other.start();
  MainWindow& o = other.mainWindow();
  // These two hide the fixture's helpers of the same names for the rest of the test, because the
  // typing has to go through the other program's guard.
  auto type = [&](ui::Edit& e, const char* t) { other.app.guard([&] { e.userType(t); }); };
  auto choose = [&](ui::ComboBox& c, int i) { other.app.guard([&] { c.userChoose(i); }); };
  type(o.sideA.strength, "10");
  choose(o.sideA.cut, 0);
  type(o.sideB.strength, "20");
  choose(o.sideB.cut, 2);
  type(o.sideA.aggression, "7");
  choose(o.sideA.style, 3);
  type(o.sideB.endurance, "80");
  std::map<std::string, std::string> typed;
  for (ui::Control* c : o.controls())
    if (c->kind() == ui::Kind::Edit) {
      // The keys follow the names that snapshot() uses, form name first. A key the snapshot lacks
      // makes at() throw below, so a renamed control fails the test instead of being skipped.
      typed["frmmain." + c->name()] = static_cast<ui::Edit*>(c)->text();
      typed["frmmain." + c->name() + ".hint"] = c->hint();
    }
  for (const auto& [key, value] : typed) EXPECT_EQ(swapped.at(key), value) << key;
}

// The command is a toggle: the first choice blends six of the eight listed windows and checks the
// item, the second undoes both.
TEST_F(Commands, TransparencyTogglesSixWindowsAndTwiceLeavesAllOpaque) {
  menu(m->actions.transparency);
  EXPECT_TRUE(m->actions.transparency->checked());
  struct Expect {
    ui::Form* form;
    bool on;
    int value;
  };
  // The round window is blended at 200, the other five at 120. The archive and About windows are
  // listed to show that the command leaves them opaque.
  const Expect on[] = {{m, true, 120},
                       {dc, true, 120},
                       {prog->app.findForm("frmadvisor"), true, 120},
                       {prog->app.findForm("frmkpscout"), true, 120},
                       {prog->app.findForm("frmround"), true, 200},
                       {prog->app.findForm("frmbout"), true, 120},
                       {prog->app.findForm("frmarchive"), false, 255},
                       {prog->app.findForm("frmabout"), false, 255}};
  for (const Expect& e : on) {
    SCOPED_TRACE(e.form->name());
    EXPECT_EQ(e.form->alphaBlend(), e.on);
    if (e.on) {
      EXPECT_EQ(e.form->alphaBlendValue(), e.value);
    }
  }
  menu(m->actions.transparency);
  EXPECT_FALSE(m->actions.transparency->checked());
  // Goes over every form the program has, not just the eight above, so a window added later is
  // covered too.
  for (ui::Form* f : prog->app.forms()) EXPECT_FALSE(f->alphaBlend()) << f->name();
}

TEST_F(Commands, WindowCommandsShowTheirWindows) {
  menu(m->actions.decisionCapture);
  EXPECT_TRUE(dc->visible());
  EXPECT_EQ(prog->app.activeForm(), m);  // the focus goes back to the main window
  menu(m->actions.roundScouter);
  EXPECT_TRUE(prog->app.findForm("frmround")->visible());
  menu(m->actions.kpScouter);
  EXPECT_TRUE(prog->app.findForm("frmkpscout")->visible());
  menu(m->actions.about);
  ui::Form* about = prog->app.findForm("frmabout");
  EXPECT_TRUE(about->visible());
  EXPECT_EQ(about->caption(), "About");
  EXPECT_EQ(about->position, ui::Position::ScreenCenter);
  EXPECT_FALSE(about->borderIcons.minimize);
  // Closing About hides it and leaves the program running.
  about->userClose();
  EXPECT_FALSE(about->visible());
  EXPECT_FALSE(prog->app.terminated());
}

}  // namespace
