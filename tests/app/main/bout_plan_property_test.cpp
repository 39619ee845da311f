// Every plan the program writes is one it opens again: random bouts played through the
// windows (Apply, Back, Play Out Bout, Clear, rules and tactics changed mid-bout, endurance
// typed, plans saved and reopened) are saved, and the reader takes each of them.
#include <random>

#include "app/main/main_commands.h"
#include "app/program_fixture.h"
#include "base/numbers.h"
#include "engine/bout/bout_summary.h"
#include "engine/files/bout_plan_file.h"

namespace {

using Kind = ui::HeadlessPlatform::AnswerKind;

class RandomBouts : public ProgramTest {
 protected:
  std::mt19937 random{20240611};
  int saved = 0;
  // What the saved plans held, so that the bouts are known to reach every kind of round.
  std::set<std::string> decisions;
  int damageNotices = 0, enduranceNotices = 0, knockdowns = 0;

  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
  std::string number(int low, int high) { return std::to_string(between(low, high)); }
  bool chance(int percent) { return between(1, 100) <= percent; }

  void newFighters() {
    for (SideControls* s : {&m->sideA, &m->sideB}) {
      typeProfile(*s, {number(1, 40), number(1, 40), number(1, 40), number(0, 15), number(1, 40),
                       number(1, 40), number(-2, 25), number(0, 2), number(0, 6), number(-9, 40),
                       number(0, 40)});
      newTactics(*s);
    }
  }
  void newTactics(SideControls& s) {
    type(s.aggression, number(1, 14));
    type(s.power, number(1, 14));
    type(s.defense, number(1, 14));
    choose(s.style, between(0, 8));
    choose(s.target, between(0, 3));
  }
  void newRules() {
    ui::MenuItem* items[] = {m->actions.standardRules, m->actions.professionalRules,
                             m->actions.amateurRules, m->actions.bareKnucklesRules,
                             m->actions.ekoRules};
    menu(items[between(0, 4)]);
  }
  void typeEndurance() {
    const char* odd[] = {"100.0", "0.1", "0", "-5", "3.5"};
    SideControls& s = chance(50) ? m->sideA : m->sideB;
    type(s.endurance, chance(70) ? number(1, 100) + "." + number(0, 9) : odd[between(0, 4)]);
  }
  void check(ui::CheckBox& box) {
    act([&] { box.userClick(); });
  }

  // Saves the bout and reads the file back: accepted, with the ledger's rounds.
  void saveAndRead(const std::string& name) {
    // Save Bout refuses a spent endurance field before it writes anything.
    for (SideControls* s : {&m->sideA, &m->sideB}) {
      double e = 0;
      if (!tryParseDouble(s->endurance.text(), e) || !(e > 0)) type(s->endurance, "50");
    }
    (void)messages();
    answer(Kind::Save, path(name));
    menu(m->actions.saveBout);
    ASSERT_EQ(messages(), std::vector<std::string>{}) << name;
    BoutPlan plan;
    ASSERT_EQ(readBoutPlanFile(path(name), plan).message, "") << readBytes(path(name));
    BoutPlan read, held;
    read.rounds = plan.rounds;
    held.rounds = prog->ledger().rounds();
    ASSERT_EQ(encodeBoutPlan(read), encodeBoutPlan(held));
    ++saved;
    for (const AppliedRound& r : plan.rounds) {
      decisions.insert(r.decision);
      for (const std::string& n : r.notices)
        ++(n == kEnduranceNotice ? enduranceNotices : damageNotices);
      if (r.totals.myKnockdowns + r.totals.hisKnockdowns > 0) ++knockdowns;
    }
  }

  void step(int bout, int i) {
    const int pick = between(1, 100);
    if (pick <= 30) {
      click(m->apply);
    } else if (pick <= 38) {
      click(m->back);
    } else if (pick <= 42) {
      menu(m->actions.playOutBout);
    } else if (pick <= 50) {
      newRules();
    } else if (pick <= 60) {
      typeEndurance();
    } else if (pick <= 75) {
      newTactics(chance(50) ? m->sideA : m->sideB);
    } else if (pick <= 79) {
      type(chance(50) ? m->sideA.strength : m->sideB.chin, number(1, 40));
    } else if (pick <= 82) {
      check(chance(50) ? m->sideA.cheat : m->weightAdvantage);
    } else if (pick <= 85) {
      // Saved halfway and opened again: the bout goes on from the plan.
      const std::string name = "mid" + std::to_string(bout) + "_" + std::to_string(i) + ".pugbout";
      saveAndRead(name);
      answer(Kind::Open, path(name));
      menu(m->actions.openBout);
    } else if (pick <= 89) {
      act([&] { dc->clear.userClick(); });
    } else if (pick <= 92) {
      menu(m->actions.swapFighters);
    } else {
      for (int k = between(1, 12); k > 0; --k) click(m->apply);
    }
    // Stoppages, summaries and refused commands are the program's to show; only a refused save
    // or open fails the bout, in saveAndRead and below.
    for (const std::string& message : messages())
      ASSERT_EQ(message.find("Cannot open"), std::string::npos) << message;
  }
};

TEST_F(RandomBouts, EverySavedPlanOpens) {
  constexpr int kBouts = 120;
  for (int bout = 0; bout < kBouts; ++bout) {
    if (bout % 10 == 0) start({});
    if (chance(60)) newFighters();
    if (chance(50)) newRules();
    act([&] { dc->clear.userClick(); });
    for (int i = between(3, 40); i > 0; --i) {
      step(bout, i);
      if (HasFatalFailure()) return;
    }
    saveAndRead("bout" + std::to_string(bout) + ".pugbout");
    if (HasFatalFailure()) return;
  }
  // The bouts reach every kind of round the reader checks.
  EXPECT_GE(saved, kBouts);
  EXPECT_GT(damageNotices, 0);
  EXPECT_GT(enduranceNotices, 0);
  EXPECT_GT(knockdowns, 0);
  for (const char* d : {"Fighter A wins fight by KO", "Fighter B wins fight by KO",
                        "Fighter A wins round 1-0", "Round is a 10-10 tie"})
    EXPECT_TRUE(decisions.count(d)) << d;
  // Amateur scores: the punch points in the text.
  std::size_t amateur = 0;
  for (const std::string& d : decisions)
    amateur += d.find("round") != std::string::npos && d.find("10-") == std::string::npos &&
               d.find("1-0") == std::string::npos && d.find("0-0") == std::string::npos;
  EXPECT_GT(amateur, 4u);
}

}  // namespace
