// The Bout window follows the ledger: its rows after Apply, Back, Clear and Play Out Bout, a
// bout restored from its rounds, Copy and Export CSV.
#include "app/bout/bout_window.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

#include "app/bout/bout_table.h"
#include "app/program_fixture.h"
#include "engine/bout/bout_summary.h"

namespace {

using Kind = ui::HeadlessPlatform::AnswerKind;

class BoutTest : public ProgramTest {
 protected:
  BoutWindow& bout() { return prog->boutWindow(); }
  const TextRows& rows() { return bout().rounds.rows(); }
  void apply() { click(m->apply); }
  void back() { click(m->back); }
  void clear() {
    act([&] { dc->clear.userClick(); });
  }
  void playOut() { menu(m->actions.playOutBout); }
  // A bout with something in every column: A ahead on stuns, B behind on endurance.
  void typeBout() {
    type(m->sideA.strength, "18");
    type(m->sideA.knockoutPower, "3");
    type(m->sideB.chin, "8");
  }
  // What the window shows: rows, and the chart's points per series.
  std::pair<TextRows, std::vector<std::vector<double>>> shown() {
    std::vector<std::vector<double>> points;
    for (const ui::ChartSeries& s : bout().chart.series()) points.push_back(s.values);
    return {rows(), points};
  }
  static std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

TEST_F(BoutTest, ARowPerAppliedRoundFollowingApplyBackAndClear) {
  EXPECT_TRUE(rows().empty());
  apply();
  // The layout's own round: 100 % to 95 % each, 7.4 dealt each way.
  EXPECT_EQ(rows(), (TextRows{{"1", "100.0", "95.0", "100.0", "95.0", "7.4", "7.4", "0.69", "0.69",
                               "80", "80", "Round is a 10-10 tie", "0", ""}}));
  typeBout();
  // Round 2's row is what the main window showed for it.
  const std::vector<std::string> shownBefore{
      m->sideA.endurance.text(),  m->sideA.afterRound.text(),      m->sideB.endurance.text(),
      m->sideB.afterRound.text(), m->sideA.enduranceDamage.text(), m->sideB.enduranceDamage.text(),
      m->sideA.stunChin.text(),   m->sideB.stunChin.text(),        m->decision.caption()};
  const std::string shownPunches =
      m->sideA.punches.caption().substr(m->sideA.punches.caption().rfind(" - ") + 1) + " " +
      m->sideB.punches.caption().substr(m->sideB.punches.caption().rfind(" - ") + 1);
  apply();
  apply();
  ASSERT_EQ(rows().size(), 3u);
  const std::vector<std::string>& two = rows()[1];
  EXPECT_EQ(two[0], "2");
  EXPECT_EQ(two[1], "95.0");  // "95" as the field shows it after round 1
  EXPECT_EQ(two[3], "95.0");
  EXPECT_EQ(
      (std::vector<std::string>{two[2], two[4], two[5], two[6], two[7], two[8], two[11]}),
      (std::vector<std::string>{shownBefore[1], shownBefore[3], shownBefore[4], shownBefore[5],
                                shownBefore[6], shownBefore[7], shownBefore[8]}));
  EXPECT_EQ(two[9] + " " + two[10], "78 40");  // the ends of the two punch lines
  EXPECT_EQ(shownPunches, "- 78 points - 40 points");
  EXPECT_EQ(two[12], "1");
  // Each row's decision and score are the scorecard's for that round.
  EXPECT_EQ(rows()[2][11], dc->log.lines()[2].substr(9));
  EXPECT_EQ(rows()[2][12], dc->score.text());
  // The chart: endurance after each round, accumulated damage as the damage field holds it.
  EXPECT_EQ(bout().chart.series()[0].values, (std::vector<double>{95.0, 91.5, 88.5}));
  EXPECT_EQ(bout().chart.series()[2].values,
            (std::vector<double>{7.4, 12.5, std::stod(m->sideA.damage.hint())}));

  const auto afterTwo = [&] {
    TextRows r = rows();
    r.pop_back();
    return r;
  }();
  back();
  EXPECT_EQ(rows(), afterTwo);
  EXPECT_EQ(bout().chart.series()[1].values.size(), 2u);
  clear();
  EXPECT_TRUE(rows().empty());
  for (const ui::ChartSeries& s : bout().chart.series()) EXPECT_TRUE(s.values.empty()) << s.name;
}

TEST_F(BoutTest, ARoundKeepsTheNoticesItAnnounced) {
  menu(m->actions.amateurRules);
  type(m->sideA.strength, "25");
  type(m->sideB.strength, "25");
  choose(m->sideA.style, 8);
  choose(m->sideB.style, 8);
  apply();
  const std::vector<std::string> notices{"Fighter A has taken 50 damage. Bout ends in TKO.",
                                         "Fighter B has taken 50 damage. Bout ends in TKO."};
  EXPECT_EQ(messages(), notices);
  EXPECT_EQ(prog->ledger().rounds().back().notices, notices);
  EXPECT_EQ(rows().back().back(), notices[0] + " " + notices[1]);
}

TEST_F(BoutTest, RestoredRoundsPutTheBoutBackExactlyAndShowNoNotice) {
  // Amateur damage notices from round 3 on, so restoring must not show them again.
  menu(m->actions.amateurRules);
  typeBout();
  type(m->sideB.strength, "22");
  for (int i = 0; i < 6; ++i) apply();
  (void)messages();
  const std::vector<AppliedRound> rounds = prog->ledger().rounds();
  ASSERT_FALSE(rounds.back().notices.empty());
  const auto fields = snapshot();
  const auto window = shown();

  // A new program with the same inputs, as a bout plan brings them back.
  start({});
  menu(m->actions.amateurRules);
  typeBout();
  type(m->sideB.strength, "22");
  act([&] { prog->ledger().restore(rounds); });
  EXPECT_EQ(snapshot(), fields);
  EXPECT_EQ(shown(), window);
  EXPECT_EQ(prog->ledger().roundNumber(), 7);

  // And it goes on as the original would: Back, then the same round again.
  back();
  apply();
  (void)messages();
  EXPECT_EQ(snapshot(), fields);
  act([&] { prog->ledger().restore({}); });
  EXPECT_TRUE(rows().empty());
  EXPECT_EQ(dc->round.text(), "1");
  EXPECT_EQ(m->sideA.damage.text(), "0");
}

TEST_F(BoutTest, PlayOutBoutAppliesWhatRepeatedApplyWould) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
    const char* summary;
    std::size_t rounds;
  };
  const Case cases[] = {
      {"knockout", [&] { typeBout(); }, "Fighter A wins by KO in round 10", 10},
      {"stoppage",
       [&] {
         menu(m->actions.amateurRules);
         type(m->sideA.strength, "26");
         type(m->sideB.strength, "26");
       },
       "Both fighters stopped by TKO in round 4", 4},
      {"decision",
       [&] {
         type(m->sideA.strength, "16");
         type(m->sideB.speed, "14");
         type(m->sideA.conditioning, "30");
         type(m->sideB.conditioning, "20");
       },
       "Fighter A wins on points after 25 rounds: 245-235", 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start({});
    c.setUp();
    std::size_t applied = 0;
    do {
      apply();
      ++applied;
    } while (applied < 25 && !endsBout(prog->ledger().rounds().back()));
    (void)messages();
    const auto fields = snapshot();
    const auto window = shown();

    start({});
    c.setUp();
    playOut();
    EXPECT_EQ(messages(), std::vector<std::string>{c.summary});
    EXPECT_EQ(rows().size(), c.rounds);
    EXPECT_EQ(snapshot(), fields);
    EXPECT_EQ(shown(), window);
  }
}

TEST_F(BoutTest, PlayOutBoutGoesOnFromTheRoundReachedAndBackUndoesItsRoundsOneByOne) {
  typeBout();
  apply();
  apply();
  playOut();
  EXPECT_EQ(messages(), std::vector<std::string>{"Fighter A wins by KO in round 10"});
  for (std::size_t n = 9; n >= 2; --n) {
    back();
    EXPECT_EQ(rows().size(), n);
    EXPECT_EQ(dc->log.lines().size(), n);
  }
}

// A bout that is over takes no more rounds from Play Out and says why: after a knockout or a
// stoppage, and after round 25. Apply still goes on as before.
TEST_F(BoutTest, PlayOutBoutAppliesNothingOnceTheBoutIsOver) {
  typeBout();
  playOut();
  EXPECT_EQ(messages(), std::vector<std::string>{"Fighter A wins by KO in round 10"});
  const auto afterKnockout = snapshot();
  playOut();
  EXPECT_EQ(messages(),
            std::vector<std::string>{"The bout is over: Fighter A wins by KO in round 10."});
  EXPECT_EQ(snapshot(), afterKnockout);
  EXPECT_EQ(rows().size(), 10u);
  apply();
  EXPECT_EQ(rows().size(), 11u);

  clear();
  type(m->sideA.conditioning, "99");
  type(m->sideB.conditioning, "99");
  type(m->sideA.strength, "14");
  for (int i = 0; i < 25; ++i) apply();
  (void)messages();
  const auto full = snapshot();
  playOut();
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(snapshot(), full);
  EXPECT_EQ(rows().size(), 25u);
}

// While an input is unusable the results are stale: Play Out applies nothing, logs nothing and
// names the first such field in the keyboard order.
TEST_F(BoutTest, PlayOutBoutRefusesStaleResultsNamingTheField) {
  struct Case {
    std::vector<std::pair<ui::Edit SideControls::*, int>> fields;  // field, side
    std::vector<std::string> texts;
    const char* message;
  };
  const Case cases[] = {
      {{{&SideControls::strength, 1}},
       {""},
       "Fighter A's STR is empty: the bout cannot be played out."},
      {{{&SideControls::strength, 1}},
       {"ab"},
       "Fighter A's STR is not a whole number: the bout cannot be played out."},
      {{{&SideControls::endurance, 1}},
       {"x"},
       "Fighter A's current endurance is not a number: the bout cannot be played out."},
      {{{&SideControls::endurance, 2}},
       {"0"},
       "Fighter B's current endurance is not above 0: the bout cannot be played out."},
      // Keyboard order: A's DEF comes after A's KP, B's fields after all of A's.
      {{{&SideControls::strength, 2},
        {&SideControls::defense, 1},
        {&SideControls::knockoutPower, 1}},
       {"", "", "x"},
       "Fighter A's KP is not a whole number: the bout cannot be played out."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    start({});
    type(m->sideA.strength, "18");
    type(m->sideA.knockoutPower, "4");
    type(m->sideA.speed, "14");
    apply();
    (void)messages();
    for (std::size_t i = 0; i < c.fields.size(); ++i)
      type(m->side(c.fields[i].second).*c.fields[i].first, c.texts[i]);
    (void)messages();
    ASSERT_TRUE(m->stale());
    const auto before = snapshot();
    const auto window = shown();
    playOut();
    EXPECT_EQ(messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(shown(), window);
    EXPECT_EQ(rows().size(), 1u);
    EXPECT_EQ(dc->log.lines().size(), 1u);
  }
}

TEST_F(BoutTest, CopyAndExportGiveTheTableWithItsHeadings) {
  type(m->sideA.strength, "15");
  type(m->sideB.speed, "13");
  // Until a decision holds a comma: "Fighter B wins round 10-9, with power punching".
  std::size_t withComma = 0;
  for (int i = 0; i < 25 && !withComma; ++i) {
    apply();
    if (rows().back()[11].find(',') != std::string::npos) withComma = rows().size();
  }
  ASSERT_GT(withComma, 0u);
  click(bout().copy);
  std::istringstream copied(platform->clipboard);
  std::vector<std::string> lines;
  for (std::string l; std::getline(copied, l);) lines.push_back(l);
  ASSERT_EQ(lines.size(), withComma + 1);
  EXPECT_EQ(lines[0],
            "Round\tA before\tA after\tB before\tB after\tA dealt\tB dealt\tA stun\tB stun\t"
            "A points\tB points\tDecision\tScore\tNotice");
  EXPECT_EQ(lines[2].substr(0, 2), "2\t");
  EXPECT_EQ(lines.back().substr(lines.back().find("Fighter")),
            rows().back()[11] + "\t" + rows().back()[12] + "\t");

  answer(Kind::Save, path("bout"));
  click(bout().exportCsv);
  const std::string csv = readAll(path("bout.csv"));
  EXPECT_EQ(csv, commaSeparated(boutColumns(), rows()));
  EXPECT_NE(csv.find(",\"" + rows().back()[11] + "\","), std::string::npos);
  EXPECT_EQ(csv.substr(0, 15), "Round,A before,");

  // Cancelled: nothing written.
  click(bout().exportCsv);
  EXPECT_EQ(dir.names(), (std::set<std::string>{"bout.csv"}));
}

TEST(BoutTable, DamageThatIsNoNumberIsChartedAsItIs) {
  // A bout plan may carry anything; the chart is built where no error may escape.
  AppliedRound r;
  r.damageAfterA = std::numeric_limits<double>::infinity();
  r.damageAfterB = std::numeric_limits<double>::quiet_NaN();
  const auto series = boutSeries({r});
  EXPECT_EQ(series[2].values, std::vector<double>{r.damageAfterA});
  EXPECT_TRUE(std::isnan(series[3].values[0]));
  EXPECT_EQ(boutRows({r}).size(), 1u);
}

TEST(BoutTable, SeparatedTextsQuoteOrFlattenWhatWouldBreakALine) {
  struct Case {
    std::string field, csv, tsv;
  };
  const Case cases[] = {
      {"plain", "plain", "plain"},
      {"a,b", "\"a,b\"", "a,b"},
      {"say \"hi\"", "\"say \"\"hi\"\"\"", "say \"hi\""},
      {"two\nlines", "\"two\nlines\"", "two lines"},
      {"tab\there", "tab\there", "tab here"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(commaSeparated({"H", "I"}, {{c.field, "x"}}), "H,I\r\n" + c.csv + ",x\r\n")
        << c.field;
    EXPECT_EQ(tabSeparated({"H", "I"}, {{c.field, "x"}}), "H\tI\n" + c.tsv + "\tx\n") << c.field;
  }
}

TEST_F(BoutTest, TheBoutWindowOpensFromTheMenuAndFromDecisionCapture) {
  EXPECT_FALSE(bout().visible());
  menu(m->actions.bout);
  EXPECT_TRUE(bout().visible());
  EXPECT_EQ(prog->app.activeForm(), m);
  act([&] { bout().userClose(); });
  click(dc->bout);
  EXPECT_TRUE(bout().visible());
}

}  // namespace
