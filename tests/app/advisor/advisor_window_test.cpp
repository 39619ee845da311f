// The Tactic Advisor window driven headless: its layout, the menu command on the fields as
// entered, the refresh at the end of every recalculation on the prepared records, the runs
// that end without changing a label, and the searches handed away and answered later.
#include "app/advisor/advisor_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "app/program_fixture.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "engine/advisor/search.h"
#include "support/test_folder.h"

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

// ---- Searches handed away (the page) -----------------------------------------------------------

// A search the window handed away, as the page's worker receives it.
struct Handed {
  int side;
  std::uint32_t ticket;
  AdviceJob job;
};

// The worker's answer: the five texts, or the message of the error that stopped the search.
struct Answer {
  Texts texts;
  std::string error;
};

Answer search(const AdviceJob& j) {
  try {
    return {adviceTexts(searchTactics(j.advised, j.opponent, j.current, j.eOwn, j.eOpp)), ""};
  } catch (const FloatError& e) {
    return {{}, e.what()};
  }
}

// What the window ends with: its twelve result labels and the messages it raised.
struct Outcome {
  std::vector<std::string> results;
  std::vector<std::string> messages;
  bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* os) {
  for (const std::string& r : o.results) *os << '[' << r << ']';
  for (const std::string& m : o.messages) *os << " message: " << m;
}

const std::vector<std::string> kNothingShown(12);

class AdvisorAwayTest : public AdvisorTest {
 protected:
  std::vector<Handed> waiting;    // handed away and not yet answered, oldest first
  std::list<TestFolder> folders;  // the folders of the programs restarted, kept while they run

  void TearDown() override {
    AdvisorTest::TearDown();
    prog.reset();
  }

  // The program as the page runs it: every search handed away and kept here unanswered.
  void searchAway() {
    prog->searchAdviceAway([this](int side, std::uint32_t ticket, const AdviceJob& job) {
      waiting.push_back({side, ticket, job});
    });
  }
  // A fresh program in a fresh folder, its searches run at once or handed away.
  void restart(bool away) {
    waiting.clear();
    start({}, folders.emplace_back().path());
    if (away) searchAway();
  }
  // The page hands an answer in as an action of the program's own.
  void deliver(const Handed& h, const Answer& a) {
    act([&] { adv->adviceArrived(h.side, h.ticket, a.texts, a.error); });
  }
  void deliver(const Handed& h) { deliver(h, search(h.job)); }
  // Answers the side's searches still waiting, oldest first; none when they ran at once.
  void answerSide(int side) {
    std::vector<Handed> answered;
    std::erase_if(waiting, [&](const Handed& h) {
      if (h.side == side) answered.push_back(h);
      return h.side == side;
    });
    for (const Handed& h : answered) deliver(h);
  }
  Outcome outcome() { return {allResults(), messages()}; }
};

// Once every answer is in, the window shows what the searches run at once show for the same
// inputs: each job carries its side's fighters, the other side's line and both fractions, and
// only each side's latest search counts, in whatever order the answers come.
TEST_F(AdvisorAwayTest, AnsweredSearchesShowWhatSearchesRunAtOnceShow) {
  struct Case {
    const char* name;
    std::function<void()> inputs;
  };
  const Case cases[] = {
      {"MenuOnDefaults", [this] { menu(m->actions.advisor); }},
      {"MenuOnOwnLinesAndEndurances",
       [this] {
         typeStrongFighterA();
         type(m->sideA.aggression, "10");
         type(m->sideA.power, "5");
         type(m->sideA.defense, "5");
         choose(m->sideA.style, static_cast<int>(Style::Inside));
         type(m->sideA.endurance, "80.0");
         type(m->sideB.endurance, "60.0");
         menu(m->actions.advisor);
       }},
      {"RefreshesOnTheCappedKnockoutPower",
       [this] {
         menu(m->actions.advisor);
         type(m->sideA.knockoutPower, "8");
         type(m->sideB.endurance, "70");
       }},
      {"RefreshOnTheEkoFighters",
       [this] {
         menu(m->actions.advisor);
         menu(m->actions.ekoRules);
       }},
      // The newer refresh ends both runs quietly: the searches still out are what shows.
      {"ExhaustedAfterARefresh",
       [this] {
         menu(m->actions.advisor);
         type(m->sideB.endurance, "60");
         type(m->sideA.endurance, "0");
       }},
      // The menu's request reaches side 1 only: side 2 keeps the refresh's search.
      {"MenuReachingSide1AfterARefresh",
       [this] {
         menu(m->actions.advisor);
         type(m->sideA.knockoutPower, "8");
         type(m->sideA.defense, "-");
         menu(m->actions.advisor);
       }},
      // Side 1's answer is in when a refresh hands both sides out again.
      {"Side1AnsweredBeforeARefresh",
       [this] {
         menu(m->actions.advisor);
         answerSide(1);
         type(m->sideB.endurance, "60");
       }},
      // Side 2's answer is in when the next request reaches side 1 only.
      {"Side2AnsweredBeforeAMenuReachingSide1",
       [this] {
         menu(m->actions.advisor);
         answerSide(2);
         type(m->sideB.endurance, "60");
         answerSide(2);
         type(m->sideA.defense, "-");
         menu(m->actions.advisor);
       }},
  };
  enum class Order { AsHanded, Backwards, Side2First };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart(false);
    c.inputs();
    const Outcome atOnce = outcome();
    ASSERT_NE(atOnce.results, kNothingShown);
    for (Order order : {Order::AsHanded, Order::Backwards, Order::Side2First}) {
      SCOPED_TRACE(static_cast<int>(order));
      restart(true);
      c.inputs();
      EXPECT_EQ(allResults(), kNothingShown);
      EXPECT_TRUE(adv->searching());
      std::vector<Handed> answers;
      answers.swap(waiting);
      if (order == Order::Backwards) std::reverse(answers.begin(), answers.end());
      if (order == Order::Side2First)
        std::stable_partition(answers.begin(), answers.end(),
                              [](const Handed& h) { return h.side == 2; });
      for (const Handed& h : answers) deliver(h);
      EXPECT_FALSE(adv->searching());
      EXPECT_EQ(outcome(), atOnce);
    }
  }
}

TEST_F(AdvisorAwayTest, OnlyEachSidesLatestSearchCountsAndBothSidesShowTogether) {
  searchAway();
  menu(m->actions.advisor);
  type(m->sideB.endurance, "60");
  type(m->sideB.endurance, "70");
  ASSERT_EQ(waiting.size(), 6U);
  for (std::size_t i = 0; i < waiting.size(); ++i) EXPECT_EQ(waiting[i].side, i % 2 + 1);

  // The answers to the older inputs change nothing and leave the window searching.
  for (std::size_t i = 0; i < 4; ++i) deliver(waiting[i]);
  EXPECT_EQ(allResults(), kNothingShown);
  EXPECT_TRUE(adv->searching());
  // Side 2's latest answer waits for side 1's.
  deliver(waiting[5]);
  EXPECT_EQ(allResults(), kNothingShown);
  EXPECT_TRUE(adv->searching());
  deliver(waiting[4]);
  EXPECT_FALSE(adv->searching());
  const Fighter a = m->sideA.readFighter(), b = m->sideB.readFighter();
  const Tactics ta = m->sideA.readTactics(), tb = m->sideB.readTactics();
  EXPECT_EQ(sideResults(1), expected(a, b, tb, 1, 0.7));
  EXPECT_EQ(sideResults(2), expected(b, a, ta, 0.7, 1));
  // The older inputs would show something else, so the test tells them apart.
  ASSERT_NE(sideResults(1), expected(a, b, tb, 1, 0.6));
  ASSERT_NE(sideResults(2), expected(b, a, ta, 0.6, 1));

  // Answers that come again, or late, are spent.
  const std::vector<std::string> shown = allResults();
  for (const Handed& h : waiting) deliver(h, {{"x", "x", "x", "x", "x"}, ""});
  EXPECT_EQ(allResults(), shown);
  EXPECT_FALSE(adv->searching());
}

// An error answer is raised where the search run at once would have raised it: after the sides
// before it are shown, and with nothing of the sides after it.
TEST_F(AdvisorAwayTest, AnErrorAnswerIsRaisedAfterTheSidesBeforeIt) {
  struct Case {
    const char* name;
    std::string error1, error2;
    bool side1Shown;
    std::string raised;
  };
  const std::string divZero = "Floating point division by zero";
  const std::string invalid = "Invalid floating point operation";
  const Case cases[] = {
      {"Side1", divZero, "", false, divZero},
      {"Side2", "", invalid, true, invalid},
      {"BothSides", divZero, invalid, false, divZero},
  };
  for (const Case& c : cases) {
    for (bool side2First : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (side2First ? ", side 2 answers first" : ""));
      restart(true);
      menu(m->actions.advisor);
      answerSide(1);
      answerSide(2);
      ASSERT_EQ(sideResults(1), kDefaults);
      type(m->sideB.endurance, "50");
      ASSERT_EQ(waiting.size(), 2U);
      const Answer newA = search(waiting[0].job), newB = search(waiting[1].job);
      ASSERT_NE(newA.texts, kDefaults);
      ASSERT_NE(newB.texts, kDefaults);
      const Answer answers[2] = {c.error1.empty() ? newA : Answer{{}, c.error1},
                                 c.error2.empty() ? newB : Answer{{}, c.error2}};
      const std::size_t first = side2First ? 1 : 0;
      const Handed& h = waiting[first];
      adv->adviceArrived(h.side, h.ticket, answers[first].texts, answers[first].error);
      EXPECT_EQ(sideResults(1), kDefaults);
      EXPECT_TRUE(adv->searching());

      const Handed& last = waiting[1 - first];
      std::string raised;
      try {
        adv->adviceArrived(last.side, last.ticket, answers[1 - first].texts,
                           answers[1 - first].error);
      } catch (const FloatError& e) {
        raised = e.what();
      }
      EXPECT_EQ(raised, c.raised);
      EXPECT_EQ(sideResults(1), c.side1Shown ? newA.texts : kDefaults);
      EXPECT_EQ(sideResults(2), kDefaults);
      EXPECT_FALSE(adv->searching());
      // The same answers again are spent: nothing is raised or shown.
      for (std::size_t i = 0; i < 2; ++i) deliver(waiting[i], answers[i]);
      EXPECT_EQ(messages(), std::vector<std::string>{});
      EXPECT_EQ(sideResults(1), c.side1Shown ? newA.texts : kDefaults);
      EXPECT_EQ(sideResults(2), kDefaults);
    }
  }
}

// A stray answer kept for a side would show beside the other side's real one, which makes the
// set complete: so each side's strays come before the other side's answer.
TEST_F(AdvisorAwayTest, AnswersForNoSideOrToTicketsNotHandedOutAreIgnored) {
  searchAway();
  const Answer stray{{"x", "x", "x", "x", "x"}, ""};
  const Answer strayError{{}, "Floating point overflow"};
  for (int side : {1, 2}) {
    SCOPED_TRACE(side);
    menu(m->actions.advisor);
    ASSERT_EQ(waiting.size(), 2U);
    const Handed own = waiting[static_cast<std::size_t>(side - 1)];
    const Handed other = waiting[static_cast<std::size_t>(2 - side)];
    const std::vector<std::string> before = allResults();
    for (const Handed& h : waiting)
      for (int s : {0, 3, -1}) {
        deliver({s, h.ticket, h.job}, stray);
        deliver({s, h.ticket, h.job}, strayError);
      }
    deliver({side, other.ticket, own.job}, stray);
    deliver({side, waiting.back().ticket + 1, own.job}, stray);
    deliver({side, own.ticket + 1000, own.job}, strayError);
    EXPECT_TRUE(adv->searching());
    deliver(other);
    EXPECT_EQ(allResults(), before);
    EXPECT_TRUE(adv->searching());
    deliver(own);
    EXPECT_FALSE(adv->searching());
    EXPECT_EQ(sideResults(side), search(own.job).texts);
    EXPECT_EQ(sideResults(3 - side), search(other.job).texts);
    waiting.clear();
  }
}

// A side with no search out has no ticket; 0 is never handed out, so an answer under it is no
// answer at all, not the one the side waits for.
TEST_F(AdvisorAwayTest, AnAnswerUnderTicketZeroIsIgnored) {
  searchAway();
  const std::vector<std::string> before = allResults();
  adv->adviceArrived(1, 0, {"x", "x", "x", "x", "x"}, "");
  adv->adviceArrived(2, 0, {"x", "x", "x", "x", "x"}, "");
  EXPECT_EQ(allResults(), before);
  EXPECT_FALSE(adv->searching());
}

}  // namespace
