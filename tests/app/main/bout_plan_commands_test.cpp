// File > Save Bout… and Open Bout…: a plan brings back every window as it stood, refused
// files and refused saves change nothing, and opening recalculates once.
#include <sstream>

#include "app/bout/bout_window.h"
#include "app/main/bout_fixture.h"
#include "app/main/main_commands.h"
#include "app/main/recalculation.h"
#include "app/program_fixture.h"
#include "cli/driver.h"
#include "engine/files/bout_plan_file.h"
#include "engine/files/fighter_file.h"

namespace {

using Kind = ui::HeadlessPlatform::AnswerKind;

class BoutPlans : public BoutTest {
 protected:
  void save(const std::string& name) {
    answer(Kind::Save, path(name));
    menu(m->actions.saveBout);
  }
  void open(const std::string& name) {
    answer(Kind::Open, path(name));
    menu(m->actions.openBout);
  }
};

TEST_F(BoutPlans, OpenBringsBackEveryWindowAndTheRounds) {
  // A fighter file whose cut is off the list leaves that list without a selection.
  Fighter odd;
  odd.strength = 30, odd.speed = 18, odd.chin = 12, odd.conditioning = 19, odd.height = 3;
  odd.cut = 9, odd.build = 2;
  const auto bytes = encodeFighter(odd);
  writeBytes(path("odd.ftr"), std::string(bytes.begin(), bytes.end()));

  struct Case {
    const char* what;
    std::function<void()> play;
    std::size_t rounds;
  } cases[] = {
      // At start the results are the layout's, not computed; from the first edit on they are.
      {"one edit, no rounds", [&] { type(m->sideB.speed, "15"); }, 0},
      {"amateur bout with the advisor open",
       [&] {
         menu(m->actions.advisor);
         amateurBout();
       },
       3},
      {"professional rules and a cut off the list",
       [&] {
         menu(m->actions.professionalRules);
         answer(Kind::Open, path("odd.ftr"));
         menu(m->actions.loadFighterB);
         apply(2);
         click(m->back);
       },
       1},
      {"endurance set between rounds",
       [&] {
         apply(4);
         type(m->sideA.endurance, "61.25");
       },
       4},
  };
  for (const Case& c : cases) {
    start({});
    c.play();
    const Dumps before = dumps();
    const std::string applied = rounds();
    save("bout.pugbout");
    disturb();
    messages();  // a stoppage the new rounds announced
    ASSERT_NE(difference(dumps(), before), "") << c.what;
    open("bout.pugbout");
    EXPECT_EQ(difference(dumps(), before), "") << c.what;
    EXPECT_EQ(rounds(), applied) << c.what;
    EXPECT_EQ(prog->ledger().rounds().size(), c.rounds) << c.what;
    EXPECT_EQ(prog->boutWindow().rounds.rows().size(), c.rounds) << c.what;
    // Both plans are in Recent Files, the one opened last first.
    EXPECT_EQ(m->findMenuItem("Recent1")->caption(), "&1 bout.pugbout (Bout Plan)") << c.what;
    // Saving again writes the same file.
    save("again.pugbout");
    EXPECT_EQ(readBytes(path("again.pugbout")), readBytes(path("bout.pugbout"))) << c.what;
  }
}

// However many fields a plan sets, the window is recalculated once, with the advisor too.
TEST_F(BoutPlans, OpenRecalculatesOnce) {
  struct Counter : RoundListener {
    int calls = 0;
    void roundCalculated(const RoundResult&, const RoundTexts&) override { ++calls; }
  } counter;
  amateurBout();
  save("bout.pugbout");
  disturb();
  menu(m->actions.advisor);
  prog->recalculation().addListener(counter);
  open("bout.pugbout");
  EXPECT_EQ(counter.calls, 1);
}

TEST_F(BoutPlans, DialogsAndTheExtensionRule) {
  save("title fight.txt");
  EXPECT_TRUE(std::filesystem::exists(path("title fight.pugbout")));
  const auto saved = platform->dialogs().back();
  EXPECT_EQ(saved.kind, "save");
  EXPECT_EQ(saved.options.title, "Save Bout");
  EXPECT_EQ(saved.options.filter, "Bout Plan (*.pugbout)|*.pugbout|All Files (*.*)|*.*");

  std::filesystem::create_directory(path("plans"));
  std::filesystem::rename(path("title fight.pugbout"), path("plans/title.pugbout"));
  open("plans/title.pugbout");
  const auto opened = platform->dialogs().back();
  EXPECT_EQ(opened.kind, "open");
  EXPECT_EQ(opened.options.title, "Open Bout");
  EXPECT_EQ(opened.options.filter, saved.options.filter);
  EXPECT_EQ(prog->session.lastFolder, path("plans") + "/");

  // Cancelled dialogs write and change nothing.
  const Dumps before = dumps();
  menu(m->actions.saveBout);
  menu(m->actions.openBout);
  EXPECT_EQ(difference(dumps(), before), "");
  EXPECT_EQ(fileNames(), std::set<std::string>{"plans"});
}

// A plan that could not be opened again is never written, and the former file stays. A field
// that is no number is named before any file is asked for.
TEST_F(BoutPlans, SaveRefusesFieldsTheRoundCannotUse) {
  writeBytes(path("kept.pugbout"), "former");
  struct Case {
    ui::Edit SideControls::*field;
    std::string text, message;
    bool asksForAFile;
  } cases[] = {
      {&SideControls::chin, "", "Fighter B's CHN is empty: the bout cannot be saved.", false},
      {&SideControls::aggression, "ab",
       "Fighter B's AGG is not a whole number: the bout cannot be saved.", false},
      {&SideControls::endurance, "-",
       "Fighter B's current endurance is not a number: the bout cannot be saved.", false},
      {&SideControls::endurance, "0",
       "The bout cannot be saved: fighterB.endurance \"0\" must be a number above 0.", true},
  };
  for (const Case& c : cases) {
    start({});
    type(m->sideB.*c.field, c.text);
    (void)messages();
    for (const char* name : {"kept.pugbout", "new.pugbout"}) {
      if (c.asksForAFile) answer(Kind::Save, path(name));
      menu(m->actions.saveBout);
    }
    EXPECT_EQ(messages(), std::vector<std::string>(2, c.message)) << c.text;
    EXPECT_EQ(platform->dialogs().size(), c.asksForAFile ? 2u : 0u) << c.text;
    EXPECT_EQ(readBytes(path("kept.pugbout")), "former");
    EXPECT_FALSE(std::filesystem::exists(path("new.pugbout")));
  }
  // The first such field in the keyboard order is named: Fighter A's before Fighter B's.
  start({});
  type(m->sideB.strength, "");
  type(m->sideA.endurance, "x");
  type(m->sideA.height, "");
  (void)messages();
  menu(m->actions.saveBout);
  EXPECT_EQ(messages(),
            std::vector<std::string>{"Fighter A's HGT is empty: the bout cannot be saved."});
}

TEST_F(BoutPlans, RefusedFilesChangeNothing) {
  amateurBout();
  save("good.pugbout");
  const std::string good = readBytes(path("good.pugbout"));
  disturb();
  std::string newer = good;
  newer.replace(newer.find("\"version\": 1"), 12, "\"version\": 2");
  std::string wrongType = good;
  wrongType.replace(wrongType.find("\"cheat\": false"), 14, "\"cheat\": 0");
  std::string tooLong = good;
  tooLong.replace(tooLong.find("\"height\": \"9\""), 13, "\"height\": \"30\"");
  const Fighter f;
  const auto fighter = encodeFighter(f);
  writeBytes(path("fighter.pugbout"), std::string(fighter.begin(), fighter.end()));
  writeBytes(path("newer.pugbout"), newer);
  writeBytes(path("half.pugbout"), good.substr(0, good.size() / 2));
  writeBytes(path("type.pugbout"), wrongType);
  writeBytes(path("range.pugbout"), tooLong);
  std::filesystem::create_directory(path("folder.pugbout"));

  const std::pair<const char*, std::string> cases[] = {
      {"fighter.pugbout", "it is not JSON text (error at byte 1)"},
      {"newer.pugbout",
       "it was written by a newer version of the calculator (bout plan version 2; this one reads "
       "versions up to 1)"},
      {"half.pugbout", "the file ends before the bout plan does"},
      {"type.pugbout", "fighterA.cheat must be true or false"},
      {"range.pugbout", "fighterA.height \"30\" must be a whole number from -2 to 25"},
  };
  const Dumps before = dumps();
  const std::string applied = rounds();
  for (const auto& [name, reason] : cases) {
    open(name);
    EXPECT_EQ(messages(), std::vector<std::string>{boutPlanRefusal(path(name), reason)});
    EXPECT_EQ(difference(dumps(), before), "") << name;
    EXPECT_EQ(rounds(), applied) << name;
  }
  // Files that cannot be read are reported as every other read reports them.
  for (const char* name : {"missing.pugbout", "folder.pugbout"}) {
    open(name);
    EXPECT_EQ(messages().size(), 1u) << name;
    EXPECT_EQ(difference(dumps(), before), "") << name;
  }
}

// The command the integrator calls from Recent Files and drops: no dialog, the folder kept.
TEST_F(BoutPlans, OpenByNameTellsWhetherItOpened) {
  amateurBout();
  save("bout.pugbout");
  const Dumps before = dumps();
  disturb();
  const std::string folder = prog->session.lastFolder;
  const std::size_t dialogs = platform->dialogs().size();
  MainContext c{prog->app, prog->session, *m, prog->recalculation(), prog->ledger()};
  bool opened = false;
  act([&] { opened = openBoutPlan(c, path("bout.pugbout")); });
  EXPECT_TRUE(opened);
  EXPECT_EQ(difference(dumps(), before), "");
  act([&] { opened = openBoutPlan(c, path("none.pugbout")); });
  EXPECT_FALSE(opened);
  EXPECT_EQ(messages().size(), 1u);
  EXPECT_EQ(platform->dialogs().size(), dialogs);
  EXPECT_EQ(prog->session.lastFolder, folder);
}

}  // namespace
