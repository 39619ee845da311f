// The main menu's own commands: Rules, Swap Fighters, Transparency and the window commands.
#include "tests/app/app_fixture.h"

namespace {

using Commands = AppTest;

// Nothing is typed between the cases, so each row passes only if the menu click itself
// recalculates the decision and both punch lines. The landed count is the sum of the three kinds:
// 8 pp + 12 jabs + 8 rights = 28. The Standard points fit two for a jab and seven for a pp and a
// right together: 8 * 7 + 12 * 2 = 80.
TEST_F(Commands, EachRuleGivesItsOwnDecisionAndPoints) {
  Type(m->A.txtstr, "18");
  Type(m->A.txtkp, "3");
  Type(m->B.txtchn, "8");
  struct Case {
    ui::MenuItem* Tfrmmain::*item;
    const char* decision;
    const char* punchesA;
    const char* punchesB;
  };
  // Professional last: it leaves both ratings at 12.
  const Case cases[] = {
      {&Tfrmmain::Standard1, "Fighter A wins round 10-9 by stunning opponent",
       "28 of 54 - 8 pp, 12 jabs, 8 rights - 80 points",
       "16 of 40 - 5 pp, 6 jabs, 5 rights - 47 points"},
      {&Tfrmmain::Amateur1, "Fighter A wins round 3-0",
       "3 of 54 - 1 pp, 1 jabs, 1 rights - 3 points",
       "0 of 40 - 0 pp, 0 jabs, 0 rights - 0 points"},
      {&Tfrmmain::BareKnuckles1, "Round is a 0-0 tie",
       "28 of 54 - 8 pp, 12 jabs, 8 rights - 0 points",
       "16 of 40 - 5 pp, 6 jabs, 5 rights - 0 points"},
      {&Tfrmmain::EKO1, "Round is a 10-10 tie", "36 of 54 - 12 pp, 12 jabs, 12 rights - 36 points",
       "36 of 54 - 12 pp, 12 jabs, 12 rights - 36 points"},
      {&Tfrmmain::Professional1, "Fighter A wins round 10-9 by stunning opponent",
       "18 of 54 - 5 pp, 8 jabs, 5 rights - 51 points",
       "11 of 40 - 3 pp, 5 jabs, 3 rights - 31 points"},
  };
  for (const Case& c : cases) {
    // The table stores pointers to members, which name a menu item without holding one; it becomes
    // a real item only when bound to m here.
    ui::MenuItem* item = m->*c.item;
    SCOPED_TRACE(item->name());
    Menu(item);
    // The five items act as a radio group: the clicked one gains the mark and the one from the
    // previous case must lose it.
    for (ui::MenuItem* r : {m->Standard1, m->Professional1, m->Amateur1, m->BareKnuckles1, m->EKO1})
      EXPECT_EQ(r->checked(), r == item);
    EXPECT_EQ(m->lbldecision.caption(), c.decision);
    EXPECT_EQ(m->A.lblpunches.caption(), c.punchesA);
    EXPECT_EQ(m->B.lblpunches.caption(), c.punchesB);
  }
}

TEST_F(Commands, ProfessionalFixesCutAndRatingAndLeavingItKeepsThem) {
  Menu(m->Professional1);
  for (FighterControls* s : {&m->A, &m->B}) {
    EXPECT_EQ(s->cmbcut.text(), "normal");
    EXPECT_FALSE(s->cmbcut.enabled());
    EXPECT_EQ(s->txtrating.text(), "12");
    EXPECT_FALSE(s->txtrating.enabled());
  }
  EXPECT_EQ(m->A.txtaploss.text(), "9");  // budget 80 under Professional, total 71 with cut 2
  Menu(m->Standard1);
  // Leaving Professional only unlocks the fields. The forced cut and rating stay as they are, and
  // no earlier values come back.
  for (FighterControls* s : {&m->A, &m->B}) {
    EXPECT_EQ(s->cmbcut.text(), "normal");
    EXPECT_TRUE(s->cmbcut.enabled());
    EXPECT_EQ(s->txtrating.text(), "12");
    EXPECT_TRUE(s->txtrating.enabled());
  }
}

// A click on the item that is already checked must not be skipped as "no change", because the
// rules have to force their fixed values again.
TEST_F(Commands, ChoosingTheCheckedItemAgainRunsTheSameSteps) {
  Menu(m->Professional1);
  Type(m->B.txtstr, "20");
  m->A.cmbcut.setItemIndex(2);  // as if changed behind the rules' back
  Menu(m->Professional1);
  EXPECT_EQ(m->A.cmbcut.text(), "normal");
  EXPECT_TRUE(m->Professional1->checked());
  const std::string recalculated = m->A.txttotal.text();
  // The same total as in the test above, 80 - 9 = 71, now reached after the cut was forced back to
  // normal.
  EXPECT_EQ(recalculated, "71");
}

// Strength and cut stand for the profile and change sides. Aggression, style and current endurance
// belong to the corner and must stay where they were entered. The two sides get different values
// so that a missed or doubled exchange shows.
TEST_F(Commands, SwapFightersExchangesProfilesButNotTactics) {
  Type(m->A.txtstr, "20");
  Choose(m->A.cmbcut, 2);
  Type(m->B.txtstr, "10");
  Choose(m->B.cmbcut, 0);
  Type(m->A.txtagg, "7");
  Choose(m->A.cmbstyle, 3);
  Type(m->B.txtend, "80");
  Menu(m->Swapfighters1);
  EXPECT_EQ(m->A.txtstr.text(), "10");
  EXPECT_EQ(m->A.cmbcut.text(), "low");
  EXPECT_EQ(m->B.txtstr.text(), "20");
  EXPECT_EQ(m->B.cmbcut.text(), "high");
  EXPECT_EQ(m->A.txtagg.text(), "7");
  EXPECT_EQ(m->A.cmbstyle.itemIndex(), 3);
  EXPECT_EQ(m->B.txtend.text(), "80");
  const auto swapped = Snapshot();

  // The same window typed by hand gives the same results.
  ui::HeadlessPlatform otherPlatform;
  // A second program on its own platform starts from fresh fields, so its results owe nothing to
  // the swap done in the first one.
  Program other(otherPlatform, {});
  other.start();
  Tfrmmain& o = *other.frmmain;
  // These helpers run each step under the guard of the other program, since the controls they
  // change belong to it.
  auto type = [&](ui::Edit& e, const char* t) { other.app.guard([&] { e.userType(t); }); };
  auto choose = [&](ui::ComboBox& c, int i) { other.app.guard([&] { c.userChoose(i); }); };
  type(o.A.txtstr, "10");
  choose(o.A.cmbcut, 0);
  type(o.B.txtstr, "20");
  choose(o.B.cmbcut, 2);
  type(o.A.txtagg, "7");
  choose(o.A.cmbstyle, 3);
  type(o.B.txtend, "80");
  std::map<std::string, std::string> typed;
  for (ui::Control* c : o.controls())
    if (c->kind() == ui::Kind::Edit) {
      // The keys have to match the form Snapshot uses, "frmmain.<control>" with ".hint" added for
      // the hint. The cast relies on the kind check just above.
      typed["frmmain." + c->name()] = static_cast<ui::Edit*>(c)->text();
      typed["frmmain." + c->name() + ".hint"] = c->hint();
    }
  // Only the edits and their hints are compared; other entries of the snapshot are passed over. A
  // key the snapshot lacks makes at() throw, which fails the test.
  for (const auto& [key, value] : typed) EXPECT_EQ(swapped.at(key), value) << key;
}

TEST_F(Commands, TransparencyTogglesFiveWindowsAndTwiceLeavesAllOpaque) {
  Menu(m->Transparency1);
  EXPECT_TRUE(m->Transparency1->checked());
  struct Expect {
    ui::Form* form;
    bool on;
    int value;
  };
  const Expect on[] = {{m, true, 120},
                       {dc, true, 120},
                       {prog.app.findForm("frmadvisor"), true, 120},
                       {prog.app.findForm("frmkpscout"), true, 120},
                       {prog.app.findForm("frmround"), true, 200},
                       {prog.app.findForm("frmarchive"), false, 255},
                       {prog.app.findForm("frmabout"), false, 255}};
  for (const Expect& e : on) {
    SCOPED_TRACE(e.form->name());
    EXPECT_EQ(e.form->alphaBlend(), e.on);
    // The blend value counts only while blending is on, so the 255 in the two "off" rows is not
    // compared.
    if (e.on) {
      EXPECT_EQ(e.form->alphaBlendValue(), e.value);
    }
  }
  Menu(m->Transparency1);
  EXPECT_FALSE(m->Transparency1->checked());
  // This goes through all forms of the program instead of the table, so a window the table doesn't
  // list is covered as well.
  for (ui::Form* f : prog.app.forms()) EXPECT_FALSE(f->alphaBlend()) << f->name();
}

TEST_F(Commands, WindowCommandsShowTheirWindows) {
  Menu(m->DecisionCapture1);
  EXPECT_TRUE(dc->visible());
  EXPECT_EQ(prog.app.activeForm(), m);  // the focus goes back to the main window
  Menu(m->RoundScout1);
  EXPECT_TRUE(prog.app.findForm("frmround")->visible());
  Menu(m->KPScouter1);
  EXPECT_TRUE(prog.app.findForm("frmkpscout")->visible());
  Menu(m->About1);
  ui::Form* about = prog.app.findForm("frmabout");
  EXPECT_TRUE(about->visible());
  EXPECT_EQ(about->caption(), "About");
  EXPECT_EQ(about->position, ui::Position::ScreenCenter);
  EXPECT_FALSE(about->borderIcons.minimize);
  // Closing About only hides it: the form still exists for the next check, and the application
  // keeps running.
  about->userClose();
  EXPECT_FALSE(about->visible());
  EXPECT_FALSE(prog.app.terminated());
}

}  // namespace
