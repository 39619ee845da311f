/*
 * Checks the KP Scouter window of a headless program by acting as its user and reading three
 * result fields back as text. Edits and choices run under the application's guard, and the
 * messages they cause are returned, so a test can check both the error and the unchanged results.
 * The results start as fixed layout texts and are calculated only once an input changes. An empty
 * or invalid input leaves the last good results standing.
 */
#include "app/kp_scouter/kp_scouter_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/main/main_window.h"
#include "app/program.h"
#include "app/program_fixture.h"
#include "ui/headless/headless_platform.h"

namespace {

// The program started headless in an empty folder, with the KP Scouter at hand.
class KpScoutWindow : public ProgramTest {
 protected:
  KpScouterWindow& form() { return prog->kpScouter(); }
  // Returns the messages this action caused. Reading them also empties the list, so a failure in
  // one step doesn't show up again in the next.
  std::vector<std::string> act(const std::function<void()>& action) {
    prog->app.guard(action);
    return messages();
  }
  std::vector<std::string> type(ui::Edit& e, const std::string& text) {
    return act([&] { e.userType(text); });
  }
  std::vector<std::string> choose(ui::ComboBox& c, int index) {
    return act([&] { c.userChoose(index); });
  }
  // The order matters to the literal lists in the tests: strength, strength plus 3 KP, knockout
  // power.
  std::vector<std::string> results() {
    return {form().strength.text(), form().strengthPlus3Kp.text(), form().knockoutPower.text()};
  }
};

using Results = std::vector<std::string>;

TEST_F(KpScoutWindow, LayoutTextsStayUntilTheFirstChange) {
  EXPECT_FALSE(form().visible());
  EXPECT_EQ(form().caption(), "KP Scouter");
  EXPECT_EQ(form().clientWidth, 426);
  EXPECT_EQ(form().clientHeight, 316);
  EXPECT_TRUE(form().stayOnTop);
  EXPECT_EQ(form().alphaBlendValue(), 120);
  EXPECT_EQ(results(), (Results{"22.0", "28.0", "2.0"}));
  for (ui::ComboBox* c : {&form().target, &form().opponentEndurance, &form().ownEndurance})
    EXPECT_EQ(c->itemIndex(), 0) << c->name();
  for (ui::Edit* e : {&form().strength, &form().strengthPlus3Kp, &form().knockoutPower}) {
    EXPECT_TRUE(e->readOnly);
    EXPECT_EQ(e->tabOrder, -1);
  }
  // Choosing the entry that is already selected still counts as a change. It triggers the first
  // calculation, which moves 22.0 to 22.1.
  EXPECT_TRUE(choose(form().target, 0).empty());
  EXPECT_EQ(results(), (Results{"22.1", "28.1", "2.0"}));
}

TEST_F(KpScoutWindow, EstimatesFollowTheInputs) {
  struct Row {
    const char* name;
    std::function<void()> change;
    Results expected;
  };
  KpScouterWindow& f = form();
  const Row rows[] = {
      {"head", [&] { choose(f.target, 1); }, {"27.6", "23.4", "-1.4"}},
      {"back to opportunity", [&] { choose(f.target, 0); }, {"22.1", "28.1", "2.0"}},
      {"remains standing", [&] { choose(f.opponentEndurance, 2); }, {"30.9", "39.2", "2.8"}},
      {"decimals as typed", [&] { type(f.defense, "8.5"); }, {"32.8", "41.7", "3.0"}},
  };
  // The rows build on each other, so their order matters: the last one still has the endurance
  // chosen in the third. In each row the second figure is the first plus three times the third, up
  // to rounding: 27.6 + 3 * -1.4 = 23.4.
  for (const Row& r : rows) {
    r.change();
    EXPECT_EQ(results(), r.expected) << r.name;
  }
}

TEST_F(KpScoutWindow, ClearingAnInputKeepsTheResults) {
  KpScouterWindow& f = form();
  // The head results differ from those of target 0, so an unwanted recalculation inside the loop
  // would be visible.
  choose(f.target, 1);
  const Results head = results();
  for (ui::Edit* e : {&f.aggression, &f.power, &f.chin, &f.agility, &f.defense, &f.enduranceDamage,
                      &f.stunDamage, &f.speed}) {
    const std::string old = e->text();
    type(*e, "");
    choose(f.target, 0);  // a change elsewhere does not recalculate either
    EXPECT_EQ(results(), head) << e->name();
    type(*e, old);
    EXPECT_EQ(results(), (Results{"22.1", "28.1", "2.0"})) << e->name();
    // Puts the head results back for the next input.
    choose(f.target, 1);
  }
}

TEST_F(KpScoutWindow, FailuresAreReportedAndKeepTheResults) {
  KpScouterWindow& f = form();
  choose(f.opponentEndurance, 2);
  const Results before = results();
  EXPECT_EQ(type(f.power, "0"), Results{"Floating point division by zero"});
  EXPECT_EQ(results(), before);
  EXPECT_EQ(type(f.power, "0.0"), Results{"Floating point division by zero"});
  // A valid power recalculates without a message and gives the earlier results again, so the later
  // comparison with before also covers this step.
  EXPECT_EQ(type(f.power, "8"), Results{});
  EXPECT_EQ(type(f.speed, "-15"), Results{"Invalid floating point operation"});
  EXPECT_EQ(type(f.speed, "1..5"), Results{"'1..5' is not a valid floating point value"});
  EXPECT_EQ(results(), before);
  // Typed lengths: four characters for the inputs, none for the damages.
  type(f.speed, "15.00");
  EXPECT_EQ(f.speed.text(), "15.0");
  type(f.stunDamage, "14.500000");
  EXPECT_EQ(f.stunDamage.text(), "14.500000");
}

TEST_F(KpScoutWindow, MenuShowsIt) {
  m->actions.kpScouter->userClick();
  EXPECT_TRUE(form().visible());
}

}  // namespace
