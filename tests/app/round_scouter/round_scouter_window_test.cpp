/*
 * Drives the Round Scouter as a user does: texts are typed, items chosen and buttons clicked, and
 * the estimates are read back from the window's fields. Each test starts a new program, and the
 * steps within it build on each other, so their order matters. Input first passes a gate, which
 * corrects it or stops silently, and then the calculation, which may report an error. Nine
 * estimate fields are gathered into one map and compared with the start-up values or an earlier
 * reading plus the expected changes, so fields that should have stayed still are checked as well.
 */
#include "app/round_scouter/round_scouter_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/main/main_window.h"
#include "app/program.h"
#include "app/program_fixture.h"
#include "ui/headless/headless_platform.h"

namespace {

using Texts = std::map<std::string, std::string>;

// The program started headless in an empty folder, with the Round Scouter at hand.
class RoundScoutWindow : public ProgramTest {
 protected:
  RoundScouterWindow& form() { return prog->roundScouter(); }
  ui::Edit& edit(const std::string& name) {
    auto* e = dynamic_cast<ui::Edit*>(form().findControl(name));
    EXPECT_NE(e, nullptr) << name;
    return *e;
  }
  // A user action: a typed text, a chosen item, a click; returns the messages it showed.
  std::vector<std::string> type(const std::string& name, const std::string& text) {
    // Hides the base class's type(), which takes an Edit. The messages are taken out of the
    // platform, so a caller that ignores the result also keeps them from failing the test at
    // tear-down.
    return act([&] { edit(name).userType(text); });
  }
  std::vector<std::string> choose(const std::string& name, int index) {
    return act([&] { dynamic_cast<ui::ComboBox&>(*form().findControl(name)).userChoose(index); });
  }
  std::vector<std::string> act(const std::function<void()>& action) {
    prog->app.guard(action);
    return messages();
  }
  std::string text(const std::string& name) { return edit(name).text(); }
  Texts results() {
    Texts t;
    for (const char* n : {"txtagg1", "txtpow1", "txtspd1", "txtagg2", "txtpow2", "txtspd2",
                          "txtstr2", "txtstrkp2", "txtkp2"})
      t[n] = text(n);
    return t;
  }
  // Takes t by value, so the map passed in, such as kDefaults, is left as it was.
  static Texts with(Texts t, const Texts& changes) {
    for (const auto& [k, v] : changes) t[k] = v;
    return t;
  }

  const Texts kDefaults = {{"txtagg1", "6"},    {"txtpow1", "6"},      {"txtspd1", "11.4"},
                           {"txtagg2", "6"},    {"txtpow2", "6"},      {"txtspd2", "11.4"},
                           {"txtstr2", "12.4"}, {"txtstrkp2", "12.4"}, {"txtkp2", "0.0"}};
};

TEST_F(RoundScoutWindow, StartsHiddenWithTheLayoutsTexts) {
  EXPECT_FALSE(form().visible());
  EXPECT_EQ(form().caption(), "Round Scouter");
  EXPECT_EQ(form().clientWidth, 657);
  EXPECT_EQ(form().clientHeight, 467);
  EXPECT_TRUE(form().stayOnTop);
  EXPECT_EQ(form().alphaBlendValue(), 200);
  EXPECT_EQ(results(), kDefaults);
  const Texts inputs = {{"txtpl1", "28"},       {"txtpt2", "54"}, {"txtpp1", "8"},
                        {"txtj2", "12"},        {"txtdef1", "8"}, {"txthgt2", "5"},
                        {"txtagl1", "12"},      {"txtsum", "0"},  {"txtenddam1", "6.4"},
                        {"txtstundam1", "5.5"}, {"txtchn1", "12"}};
  for (const auto& [name, t] : inputs) EXPECT_EQ(text(name), t) << name;
  for (const char* n : {"cmbstyle1", "cmbend1", "cmbtarget1", "cmbstyle2", "cmbend2", "cmbtarget2"})
    EXPECT_EQ(dynamic_cast<ui::ComboBox&>(*form().findControl(n)).itemIndex(), 0) << n;
  EXPECT_EQ(dynamic_cast<ui::ComboBox&>(*form().findControl("cmbend2")).text(), "100% (Round 1)");
  // These three are pure outputs: without a change handler, writing them starts no new
  // calculation, unlike the estimates that can also be typed.
  for (const char* n : {"txtstr2", "txtstrkp2", "txtkp2"}) {
    EXPECT_TRUE(edit(n).readOnly) << n;
    EXPECT_EQ(edit(n).tabOrder, -1) << n;
    EXPECT_FALSE(edit(n).onChange) << n;
  }
}

TEST_F(RoundScoutWindow, InstructionLinesInOrderLastThreeRed) {
  ASSERT_EQ(form().instructions.size(), 10u);
  EXPECT_EQ(form().instructions[0].caption(), "Instructions:");
  EXPECT_EQ(form().instructions[1].caption(),
            "Fill in the punches and style from the fight report (gives AGG && POW)");
  EXPECT_EQ(form().instructions[9].caption(),
            "outputted value. Height advantage has already been taken into account.");
  for (std::size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(form().instructions[i].fontColor(), i >= 7 ? ui::kRed : ui::kBlack) << i;
    EXPECT_FALSE(form().instructions[i].font.bold) << i;
    if (i > 0) {
      EXPECT_GT(form().instructions[i].geometry.y, form().instructions[i - 1].geometry.y);
    }
  }
  EXPECT_TRUE(form().strengthLabel.font.bold && form().strengthLabel.font.italic);
}

struct Step {
  const char* control;
  const char* text;  // typed text, or the item index for a list
};
// The name becomes part of the test's name, so it may hold only letters, digits and underscores
// and must be unique.
struct Scenario {
  const char* name;
  std::vector<Step> steps;
  Texts changes;  // results that differ from the defaults at the end
};

class RoundScoutScenarios : public RoundScoutWindow,
                            public testing::WithParamInterface<Scenario> {};

TEST_P(RoundScoutScenarios, ShowsTheEstimates) {
  for (const Step& s : GetParam().steps) {
    const bool list = std::string(s.control).rfind("cmb", 0) == 0;
    const auto messages = list ? choose(s.control, std::stoi(s.text)) : type(s.control, s.text);
    // messages.front() is evaluated only when the check fails, and then the vector has an element.
    EXPECT_TRUE(messages.empty()) << s.control << " " << messages.front();
  }
  EXPECT_EQ(results(), with(kDefaults, GetParam().changes));
}

// In HeadTargetB four results are listed, so the other five must still equal kDefaults. An empty
// last map, as in SameValues, means that all nine end at their start-up values.
INSTANTIATE_TEST_SUITE_P(
    report, RoundScoutScenarios,
    testing::Values(
        Scenario{"SameValues", {{"cmbstyle1", "0"}}, {}},
        Scenario{"RetypedPunches", {{"txtpl1", "2"}, {"txtpl1", "28"}}, {}},
        Scenario{"NoPowerPunchesA", {{"txtpp1", "0"}}, {{"txtpow1", "1"}, {"txtspd1", "8.9"}}},
        Scenario{"CounterA", {{"cmbstyle1", "1"}}, {{"txtagg1", "8"}}},
        Scenario{"HitRatioAboveOne",
                 {{"txtdef1", "15"}, {"txtdef2", "15"}, {"cmbtarget1", "1"}},
                 {{"txtspd1", ">119.0"},
                  {"txtspd2", "33.9"},
                  {"txtstr2", "13.5"},
                  {"txtstrkp2", "13.5"}}},
        Scenario{
            "HeadTargetB",
            {{"cmbtarget2", "1"}},
            {{"txtspd2", "14.5"}, {"txtstr2", "13.7"}, {"txtstrkp2", "9.2"}, {"txtkp2", "-1.5"}}},
        Scenario{"PowerAboveLanded",
                 {{"txtpt1", "9"}, {"txtpl1", "3"}, {"txtpp1", "4"}},
                 {{"txtagg1", "1"}, {"txtpow1", "ERR"}, {"txtspd1", "8.9"}}},
        // A punch change skips that fighter's AGG and POW, which hold "ERR" here.
        Scenario{"RecountAfterErr",
                 {{"txtpt1", "9"}, {"txtpl1", "3"}, {"txtpp1", "4"}, {"txtpp1", "2"}},
                 {{"txtagg1", "1"}, {"txtpow1", "2"}, {"txtspd1", "8.9"}}},
        // Typed estimates are range-checked and then overwritten by the calculation.
        Scenario{
            "TypedEstimatesComeBack", {{"txtagg1", "0"}, {"txtpow2", "9"}, {"txtspd1", "99"}}, {}},
        Scenario{"RatingSumAndDamage",
                 {{"txtsum", "22"}, {"txtenddam1", "12.8"}},
                 {{"txtspd1", "16.3"},
                  {"txtspd2", "16.3"},
                  {"txtstr2", "20.7"},
                  {"txtstrkp2", "10.4"},
                  {"txtkp2", "-3.4"}}}),
    [](const testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

TEST_F(RoundScoutWindow, RangeCorrections) {
  // The limits seen here are 1 for txtpl, txtpt, txtdef and txtagl, 0 for txtj and txtpp, and -2
  // to 25 for txthgt; the row typing "-2" pins the lower end itself.
  const struct {
    const char* field;
    const char* typed;
    const char* shown;
  } rows[] = {
      {"txtpl1", "0", "1"},    {"txtpt2", "-5", "1"},   {"txtj1", "-3", "0"},
      {"txtpp2", "-1", "0"},   {"txthgt1", "30", "25"}, {"txthgt2", "-3", "-2"},
      {"txthgt1", "-2", "-2"}, {"txtdef2", "0", "1"},   {"txtagl1", "-7", "1"},
  };
  for (const auto& r : rows) {
    const std::string old = text(r.field);
    EXPECT_TRUE(type(r.field, r.typed).empty());
    EXPECT_EQ(text(r.field), r.shown) << r.field << " " << r.typed;
    // Landed 1 makes POW "ERR", which would stop the gate for the rows after it.
    type(r.field, old);
    EXPECT_EQ(results(), kDefaults) << r.field;
  }
}

// The 22 in txtsum moves the results off the defaults first, so writing nothing can be told from
// writing the defaults again. With txtpt2 at 28, a txtpl2 of 30 exceeds it, and all nine results
// are left alone.
TEST_F(RoundScoutWindow, ImplausibleReportWritesNothing) {
  type("txtsum", "22");
  type("txtpt2", "28");
  const Texts before = results();
  EXPECT_EQ(before.at("txtspd1"), "16.3");
  type("txtpl2", "30");
  EXPECT_EQ(results(), before);
}

// AGG 7 and POW 18, 25 together, are still written; the other seven results keep the values from
// before.
TEST_F(RoundScoutWindow, TooAggressiveStopsAfterTheEstimates) {
  type("txtpl1", "20");
  type("txtpt1", "60");
  const Texts before = results();
  type("txtpp1", "18");
  EXPECT_EQ(results(), with(before, {{"txtagg1", "7"}, {"txtpow1", "18"}}));
  EXPECT_NE(before.at("txtpow1"), "18");
}

TEST_F(RoundScoutWindow, UnusableTextsStopSilently) {
  type("txtsum", "22");
  const Texts before = results();
  for (const char* field : {"txtpl1", "txtj2", "txtdef1", "txthgt2"}) {
    const std::string old = text(field);
    for (const char* t : {"", "-", "x", "+1"}) {
      EXPECT_TRUE(type(field, t).empty());
      EXPECT_EQ(results(), before) << field << " '" << t << "'";
    }
    type(field, old);
  }
  // A POW that is no number blocks every change but a punch count of that fighter.
  type("txtpow1", "E");
  type("txtdef1", "9");
  EXPECT_EQ(results(), with(before, {{"txtpow1", "E"}}));
  // This change leaves the E in place too; it takes the new txtpt1 below to work POW out again.
  // That run also takes in the 9 typed into txtdef1 earlier, which had no effect until then.
  type("txtj1", "13");
  EXPECT_EQ(results(), with(before, {{"txtpow1", "E"}}));
  type("txtpt1", "55");
  EXPECT_EQ(text("txtpow1"), "6");
  EXPECT_NE(results().at("txtspd1"), before.at("txtspd1"));  // DEF 9 now counts
}

TEST_F(RoundScoutWindow, ConversionErrorsAreReported) {
  const Texts before = results();
  // The point gets through the gate's check, so the failure comes from the conversion and is
  // reported instead of stopping silently.
  EXPECT_EQ(type("txtagl1", "12.5"),
            std::vector<std::string>{"'12.5' is not a valid integer value"});
  EXPECT_EQ(results(), before);
  type("txtagl1", "12");
  // Fields the gate never checks fail when the calculation reads them.
  EXPECT_EQ(type("txtstundam1", "5.."),
            std::vector<std::string>{"'5..' is not a valid floating point value"});
  // A bare "-" is silent in the checked fields but reported here. The "5.." is still in
  // txtstundam1, so the single message also shows that txtsum is converted before it.
  EXPECT_EQ(type("txtsum", "-"), std::vector<std::string>{"'-' is not a valid integer value"});
}

// Estimates of 0 and an "ERR" speed once made the results run the gate again without end.
TEST_F(RoundScoutWindow, FormerEndlessReentriesEnd) {
  type("txtpt1", "4");
  type("txtpl1", "4");
  // AGG 0 and POW 1 are written before the division fails, so both can be read after the error.
  EXPECT_EQ(type("txtpp1", "1"), std::vector<std::string>{"Floating point division by zero"});
  EXPECT_EQ(text("txtagg1"), "0");
  EXPECT_EQ(text("txtpow1"), "1");

  // Moves txtpp1 away from 1, so that typing 1 at the end is again a change, made once the other
  // inputs are in place.
  type("txtpp1", "4");
  type("txtpl1", "1");
  type("txtpt1", "1");
  choose("cmbstyle1", 2);  // clinch
  EXPECT_EQ(type("txtpp1", "1"), std::vector<std::string>{"Invalid floating point operation"});
  EXPECT_EQ(text("txtagg1"), "1");
  EXPECT_EQ(text("txtpow1"), "0");

  choose("cmbstyle1", 0);
  type("txtpt1", "8");
  type("txtpl1", "8");
  // With 4 in txtpp1 and 8 in the other two, the calculation ends without a message: the speed
  // reads ERR and txtstr2 keeps 12.4.
  EXPECT_TRUE(type("txtpp1", "4").empty());
  EXPECT_EQ(text("txtpow1"), "1");
  EXPECT_EQ(text("txtspd1"), "ERR");
  EXPECT_EQ(text("txtstr2"), "12.4");
}

TEST_F(RoundScoutWindow, GetStatsCopiesFromTheMainWindow) {
  MainWindow& main = *m;
  // Ratings 10 and 12 give the copied sum of 22. txthgt2 and txtagl1 come from main window fields
  // left at their defaults, 5 and 13.
  act([&] {
    main.sideA.height.userType("9");
    main.sideB.agility.userType("14");
    main.sideA.chin.userType("11");
    main.sideA.rating.userType("10");
    main.sideB.rating.userType("12");
  });
  EXPECT_TRUE(act([&] { form().getStats.userClick(); }).empty());
  const Texts copied = {{"txthgt1", "9"},  {"txthgt2", "5"},  {"txtagl1", "13"},
                        {"txtagl2", "14"}, {"txtchn1", "11"}, {"txtsum", "22"}};
  for (const auto& [name, t] : copied) EXPECT_EQ(text(name), t) << name;
  // Each copy ran the calculation; the last one sees every copied value.
  EXPECT_EQ(text("txtspd1"), "14.9");
}

// The ratings are read after the height and chin: 7 and 10 are already copied when "1." fails, and
// the sum keeps its old 0.
TEST_F(RoundScoutWindow, GetStatsStopsAtARatingThatIsNoWholeNumber) {
  MainWindow& main = *m;
  act([&] { main.sideA.height.userType("7"); });
  // act() also takes any messages this typing causes, so the one compared below comes from the
  // click alone.
  act([&] { main.sideB.rating.userType("1."); });
  EXPECT_EQ(act([&] { form().getStats.userClick(); }),
            std::vector<std::string>{"'1.' is not a valid integer value"});
  EXPECT_EQ(text("txthgt1"), "7");
  EXPECT_EQ(text("txtchn1"), "10");
  EXPECT_EQ(text("txtsum"), "0");
}

// The 200 is the window's own opacity from start-up; the Transparency item only switches the
// blending on.
TEST_F(RoundScoutWindow, MenuShowsItAndTransparencyUsesItsOpacity) {
  m->actions.roundScouter->userClick();
  EXPECT_TRUE(form().visible());
  act([&] { m->actions.transparency->userClick(); });
  EXPECT_TRUE(form().alphaBlend());
  EXPECT_EQ(form().alphaBlendValue(), 200);
}

}  // namespace
