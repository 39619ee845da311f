// The Tactic Advisor window driven headless: its layout, the menu command on the fields as
// entered, the refresh at the end of every recalculation on the prepared records, and the
// runs that end without changing a label.
#include "app/advisor/advisor_window.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/program_fixture.h"
#include "base/numbers.h"
#include "engine/advisor/search.h"

namespace {

using Texts = std::array<std::string, 5>;

const Texts kDefaults{"ring (1.00)", "ring (1.00)", "4B/8/8 (counter)", "6/8/6 (straight)",
                      "-1!/-1/-1 (straight)"};
const Texts kStrongA{"clinch (4.00)", "clinch (4.00)", "5B/11/4 (inside)", "5B/11/4 (inside)",
                     "4H!/9/7 (allout)"};
const Texts kAgainstStrongA{"ring (1.00)", "ring (1.00)", "4B/6/10 (clinch)", "-1/-1/-1 (straight)",
                            "-1!/-1/-1 (straight)"};

class AdvisorTest : public ProgramTest {
 protected:
  // The five results of a side, found by their external names.
  Texts sideResults(int side) {
    Texts t;
    const char* const names[2][5] = {{"lbl1", "lbl2", "lbl3", "lbl4", "lbl6"},
                                     {"lbla", "lblb", "lblc", "lbld", "lblf"}};
    for (int i = 0; i < 5; ++i)
      t[i] = static_cast<ui::Label*>(adv->findControl(names[side - 1][i]))->caption();
    return t;
  }
  // The ten result labels and the two that stay empty.
  std::vector<std::string> allResults() {
    std::vector<std::string> all;
    for (int side : {1, 2})
      for (const std::string& s : sideResults(side)) all.push_back(s);
    all.push_back(adv->block(1).rows[5].result.caption());
    all.push_back(adv->block(2).rows[5].result.caption());
    return all;
  }

  // Fighter A of the second check case: STR 20, SPD 14, CHN 12, KP 5, AGL 14, CON 16, HGT 7,
  // cut normal, build normal, rating 10.
  void typeStrongFighterA() {
    type(m->sideA.strength, "20");
    type(m->sideA.speed, "14");
    type(m->sideA.chin, "12");
    type(m->sideA.knockoutPower, "5");
    type(m->sideA.agility, "14");
    type(m->sideA.conditioning, "16");
    type(m->sideA.height, "7");
    choose(m->sideA.cut, 1);
    choose(m->sideA.build, 3);
    type(m->sideA.rating, "10");
  }

  static Texts expected(const Fighter& advised, const Fighter& opponent, const Tactics& line,
                        double eOwn, double eOpp) {
    return adviceTexts(searchTactics(advised, opponent, line, eOwn, eOpp));
  }
};

TEST_F(AdvisorTest, LayoutAndStartState) {
  EXPECT_EQ(adv->caption(), "Tactic Advisor");
  EXPECT_EQ(adv->clientWidth, 486);
  EXPECT_EQ(adv->clientHeight, 313);
  EXPECT_EQ(adv->color, ui::kWhite);
  EXPECT_TRUE(adv->stayOnTop);
  EXPECT_TRUE(adv->borderIcons.systemMenu);
  EXPECT_TRUE(adv->borderIcons.minimize);
  EXPECT_FALSE(adv->borderIcons.maximize);
  EXPECT_EQ(adv->alphaBlendValue(), 120);
  EXPECT_FALSE(adv->alphaBlend());
  EXPECT_FALSE(adv->visible());

  struct Place {
    const char* name;
    int x, y;
    const char* caption;
    bool visible;
  } places[] = {
      {"Label1", 24, 16, "Fighter A", true},
      {"Label2", 24, 48, "Most APs gained from:", true},
      {"lbl1", 136, 48, "", true},
      {"Label3", 24, 64, "Most AGL from:", true},
      {"lbl2", 104, 64, "", true},
      {"Label4", 24, 80, "Most efficient tactic (against their current tactic):", true},
      {"lbl3", 257, 80, "", true},
      {"Label5", 24, 96,
       "Most efficient round winning tactic (against their current tactic):", true},
      {"lbl4", 328, 96, "", true},
      {"Label7", 24, 112, "Minimum tactic that can KO 1/1/18 (most AGL):", true},
      {"lbl6", 256, 112, "", true},
      {"Label6", 24, 128,
       "Most aggressive tactic that can KO their most stun efficient line:", false},
      {"lbl5", 328, 128, "", true},
      {"Label8", 24, 168, "Fighter B", true},
      {"Label9", 24, 200, "Most APs gained from:", true},
      {"lbla", 136, 200, "", true},
      {"Label10", 24, 216, "Most AGL from:", true},
      {"lblb", 104, 216, "", true},
      {"Label11", 24, 232, "Most efficient tactic (against their current tactic):", true},
      {"lblc", 257, 232, "", true},
      {"Label12", 24, 248,
       "Most efficient round winning tactic (against their current tactic):", true},
      {"lbld", 328, 248, "", true},
      {"Label14", 24, 264, "Minimum tactic that can KO 1/1/18 (most AGL):", true},
      {"lblf", 256, 264, "", true},
      {"Label13", 24, 280,
       "Most aggressive tactic that can KO their most stun efficient line:", false},
      {"lble", 328, 280, "", true},
  };
  ASSERT_EQ(adv->controls().size(), std::size(places));
  for (const Place& p : places) {
    SCOPED_TRACE(p.name);
    ui::Control* c = adv->findControl(p.name);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->kind(), ui::Kind::Label);
    EXPECT_EQ(c->geometry.x, p.x);
    EXPECT_EQ(c->geometry.y, p.y);
    EXPECT_EQ(static_cast<ui::Label*>(c)->caption(), p.caption);
    EXPECT_EQ(c->visible(), p.visible);
  }
  EXPECT_TRUE(adv->block(1).heading.font.bold);
  EXPECT_TRUE(adv->block(2).heading.font.bold);
}

TEST_F(AdvisorTest, MenuShowsTheWindowAndAdvisesBothDefaultFighters) {
  menu(m->actions.advisor);
  EXPECT_TRUE(adv->visible());
  EXPECT_EQ(sideResults(1), kDefaults);
  EXPECT_EQ(sideResults(2), kDefaults);
  EXPECT_EQ(adv->block(1).rows[5].result.caption(), "");
  EXPECT_EQ(adv->block(2).rows[5].result.caption(), "");
  EXPECT_FALSE(adv->block(1).rows[5].caption.visible());
  EXPECT_FALSE(adv->block(2).rows[5].caption.visible());
}

TEST_F(AdvisorTest, StrongFighterAThroughTheMenuAndThroughTheRefresh) {
  typeStrongFighterA();  // hidden: nothing refreshes yet
  EXPECT_EQ(sideResults(1)[0], "");
  menu(m->actions.advisor);
  EXPECT_EQ(sideResults(1), kStrongA);
  EXPECT_EQ(sideResults(2), kAgainstStrongA);

  // The refresh writes the same: no rule converts these fighters.
  for (ui::Label* l : {&adv->block(1).rows[0].result, &adv->block(1).rows[4].result,
                       &adv->block(2).rows[0].result, &adv->block(2).rows[4].result})
    l->setCaption("x");
  type(m->sideA.defense, "9");
  type(m->sideA.defense, "8");
  EXPECT_EQ(sideResults(1), kStrongA);
  EXPECT_EQ(sideResults(2), kAgainstStrongA);
}

TEST_F(AdvisorTest, EditsRefreshWhileVisibleOnly) {
  menu(m->actions.advisor);
  type(m->sideB.endurance, "50.0");
  const Fighter a = m->sideA.readFighter(), b = m->sideB.readFighter();
  const Tactics ta = m->sideA.readTactics(), tb = m->sideB.readTactics();
  EXPECT_EQ(sideResults(1), expected(a, b, tb, 1.0, 0.5));
  EXPECT_EQ(sideResults(2), expected(b, a, ta, 0.5, 1.0));
  ASSERT_NE(sideResults(1), kDefaults);

  // Closing hides; the labels keep their texts and edits no longer reach them.
  prog->app.guard([&] { adv->userClose(); });
  EXPECT_FALSE(adv->visible());
  const std::vector<std::string> before = allResults();
  type(m->sideB.endurance, "100.0");
  EXPECT_EQ(allResults(), before);
}

TEST_F(AdvisorTest, SideTwoTakesFighterATacticsAndItsOwnEnduranceField) {
  type(m->sideA.aggression, "10");
  type(m->sideA.power, "5");
  type(m->sideA.defense, "5");
  choose(m->sideA.style, static_cast<int>(Style::Inside));
  choose(m->sideA.target, static_cast<int>(Target::Cuts));
  type(m->sideA.endurance, "80.0");
  type(m->sideB.endurance, "60.0");
  menu(m->actions.advisor);
  const Fighter a = m->sideA.readFighter(), b = m->sideB.readFighter();
  const Tactics ta = m->sideA.readTactics(), tb = m->sideB.readTactics();
  EXPECT_EQ(sideResults(1), expected(a, b, tb, 0.8, 0.6));
  EXPECT_EQ(sideResults(2), expected(b, a, ta, 0.6, 0.8));
  // Swapping the roles would show something else, so the test tells them apart.
  EXPECT_NE(sideResults(2), expected(b, a, tb, 0.8, 0.6));
}

// ---- The two paths: fields as entered (menu) and prepared records (refresh) ------------------

Fighter prepared(Fighter f, bool eko) {
  if (eko) {
    f.strength = Ext(f.strength) + f.knockoutPower;
    f.knockoutPower = -10;
    f.conditioning = Ext(f.conditioning) + f.chin;
    f.chin = f.conditioning;
  }
  if (3 * Ext(f.knockoutPower) > f.strength) {
    f.knockoutPower = (Ext(f.knockoutPower) + f.strength) / 4;
    f.strength = 3 * Ext(f.knockoutPower);
  }
  return f;
}

TEST_F(AdvisorTest, KnockoutPowerCapReachesOnlyTheRefresh) {
  type(m->sideA.knockoutPower, "8");  // 3 x 8 > STR 14: the round caps it
  menu(m->actions.advisor);
  const Fighter a = m->sideA.readFighter(), b = m->sideB.readFighter();
  const Tactics ta = m->sideA.readTactics(), tb = m->sideB.readTactics();
  const Texts rawA = expected(a, b, tb, 1, 1), rawB = expected(b, a, ta, 1, 1);
  EXPECT_EQ(sideResults(1), rawA);
  EXPECT_EQ(sideResults(2), rawB);

  type(m->sideB.endurance, "100");  // a new text, the same number: recalculates
  const Fighter pa = prepared(a, false), pb = prepared(b, false);
  ASSERT_EQ(pa.knockoutPower, 5.5);
  ASSERT_EQ(pa.strength, 16.5);
  const Texts prepA = expected(pa, pb, tb, 1, 1), prepB = expected(pb, pa, ta, 1, 1);
  EXPECT_EQ(sideResults(1), prepA);
  EXPECT_EQ(sideResults(2), prepB);
  EXPECT_TRUE(prepA != rawA || prepB != rawB);
}

TEST_F(AdvisorTest, EkoConversionReachesOnlyTheRefresh) {
  menu(m->actions.advisor);
  menu(m->actions.ekoRules);  // recalculates, refreshing with the converted fighters
  const Fighter a = m->sideA.readFighter(), b = m->sideB.readFighter();
  const Tactics ta = m->sideA.readTactics(), tb = m->sideB.readTactics();
  const Texts prepA = expected(prepared(a, true), prepared(b, true), tb, 1, 1);
  EXPECT_EQ(sideResults(1), prepA);
  EXPECT_EQ(sideResults(2), expected(prepared(b, true), prepared(a, true), ta, 1, 1));
  // The advisor keeps its own rules under EKO; only the records differ.
  menu(m->actions.advisor);
  EXPECT_EQ(sideResults(1), kDefaults);
  EXPECT_EQ(sideResults(2), kDefaults);
  EXPECT_NE(prepA, kDefaults);
}

// ---- Runs that end without changing a label ----------------------------------------------------

TEST_F(AdvisorTest, UnusableEnduranceTextLeavesAllLabelsQuietly) {
  for (const char* text : {"", "-", ".", "1a"}) {
    SCOPED_TRACE(text);
    type(m->sideA.endurance, "100.0");
    type(m->sideB.endurance, "100.0");
    menu(m->actions.advisor);
    const std::vector<std::string> before = allResults();
    type(m->sideB.endurance, text);
    typeStrongFighterA();  // each edit stops at the endurance check
    EXPECT_EQ(allResults(), before);
    menu(m->actions.advisor);  // the run ends at its own check
    EXPECT_EQ(allResults(), before);
    type(m->sideA.strength, "14");
    type(m->sideA.speed, "12");
    type(m->sideA.chin, "10");
    type(m->sideA.knockoutPower, "0");
    type(m->sideA.agility, "13");
    type(m->sideA.conditioning, "15");
    type(m->sideA.height, "5");
    choose(m->sideA.cut, 0);
    choose(m->sideA.build, 6);
    type(m->sideA.rating, "0");
  }
}

TEST_F(AdvisorTest, ExhaustedFighterEndsTheRunQuietly) {
  typeStrongFighterA();
  menu(m->actions.advisor);
  const std::vector<std::string> before = allResults();
  for (const char* text : {"0", "0.0", "-5"}) {
    SCOPED_TRACE(text);
    type(m->sideA.endurance, text);
    type(m->sideA.strength, "19");
    menu(m->actions.advisor);
    EXPECT_EQ(allResults(), before);
    type(m->sideA.strength, "20");
  }
}

TEST_F(AdvisorTest, EnduranceThatIsNoNumberShowsTheConversionMessage) {
  menu(m->actions.advisor);
  typeStrongFighterA();
  const std::vector<std::string> before = allResults();
  type(m->sideA.endurance, "1.2.3");
  EXPECT_EQ(messages(), std::vector<std::string>{"'1.2.3' is not a valid floating point value"});
  menu(m->actions.advisor);
  EXPECT_EQ(messages(), std::vector<std::string>{"'1.2.3' is not a valid floating point value"});
  EXPECT_EQ(allResults(), before);
}

TEST_F(AdvisorTest, BadSideValueRunsThenReportsWithoutChangingLabels) {
  menu(m->actions.advisor);
  const std::vector<std::string> before = allResults();
  AdvisorRequest request;
  for (int side : {1, 2}) {
    const SideControls& s = m->side(side);
    request.sides[side - 1] = {s.readFighter(), s.readTactics(), "", s.endurance.text()};
  }
  for (int side : {0, 3, -1}) {
    prog->app.guard([&] { adv->run(request, side); });
    EXPECT_EQ(messages(), std::vector<std::string>{"error calling advisor"});
    EXPECT_EQ(allResults(), before);
  }
}

// The range step leaves an empty field or a lone sign alone, so only the command's readers meet
// it: fighters are read before any run, each side's current line at the start of its own run.
struct UnreadableCase {
  const char* name;
  ui::Edit SideControls::*field;
  int side;
  const char* text;
  bool side1Written;
};

void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

class AdvisorMenuUnreadable : public AdvisorTest,
                              public testing::WithParamInterface<UnreadableCase> {};

TEST_P(AdvisorMenuUnreadable, AbandonsTheCommandWhereTheFieldIsRead) {
  const UnreadableCase& c = GetParam();
  type(m->side(c.side).*c.field, c.text);
  menu(m->actions.advisor);
  EXPECT_TRUE(adv->visible());
  EXPECT_EQ(messages(),
            std::vector<std::string>{"'" + std::string(c.text) + "' is not a valid integer value"});
  EXPECT_EQ(sideResults(1), c.side1Written ? kDefaults : Texts{});
  EXPECT_EQ(sideResults(2), Texts{});
}

INSTANTIATE_TEST_SUITE_P(
    Advisor, AdvisorMenuUnreadable,
    testing::Values(
        UnreadableCase{"FighterBChnBeforeAnyRun", &SideControls::chin, 2, "", false},
        UnreadableCase{"FighterARatingBeforeAnyRun", &SideControls::rating, 1, "-", false},
        UnreadableCase{"TacticsBAggSide1Line", &SideControls::aggression, 2, "", false},
        UnreadableCase{"TacticsADefSide2LineAfterSide1", &SideControls::defense, 1, "-", true}),
    [](const testing::TestParamInfo<UnreadableCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
