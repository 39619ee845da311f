// File > Recent Files and files dropped onto the main window, on the headless platform.
#include <filesystem>
#include <string>
#include <vector>

#include "app/program_fixture.h"
#include "engine/files/atomic_write.h"
#include "engine/files/fighter_file.h"

namespace {

using Kind = ui::HeadlessPlatform::AnswerKind;

// The tests read the Recent entries from the menu, newest first, and tell loads apart by STR,
// since a newly started program shows 14 on both sides.
class RecentFilesTest : public ProgramTest {
 protected:
  // A bout plan saved by Save Bout with Fighter B's STR at `strength`; B's STR goes back to 14.
  void saveBoutPlan(const std::string& name, const std::string& strength) {
    // The strength has to be in the field before the save and is reset after it, so a later load
    // is visible: with 21 in the file and 14 on screen, only reopening the plan brings 21 back.
    type(m->sideB.strength, strength);
    answer(Kind::Save, path(name));
    menu(m->actions.saveBout);
    type(m->sideB.strength, "14");
  }
  std::vector<std::string> captions() {
    std::vector<std::string> out;
    for (const auto& item : m->actions.recentFiles->items()) out.push_back(item->caption());
    return out;
  }
  // Names follow the position in the list, not the file, so the same number reaches a different
  // file once an entry moves to the front.
  ui::MenuItem* entry(int n) { return m->findMenuItem("Recent" + std::to_string(n)); }
  // Side A's current profile with only STR replaced, written straight to disk instead of through
  // the Save menu, so the recent list learns of the file only when a test adds or loads it. The
  // ASSERT_EQ ends just this helper, not the calling test.
  void writeFighter(const std::string& name, const std::string& strength) {
    Fighter f = m->sideA.readFighter();
    f.strength = std::stod(strength);
    const auto bytes = encodeFighter(f);
    ASSERT_EQ(writeFileAtomic(path(name), std::string(bytes.begin(), bytes.end())).message, "");
  }
};

TEST_F(RecentFilesTest, TheListOutlivesTheProgramAndReopensEachKindItsOwnWay) {
  EXPECT_FALSE(m->actions.recentFiles->enabled());
  type(m->sideA.strength, "20");
  answer(Kind::Save, path("joe"));
  menu(m->actions.saveFighterA);
  answer(Kind::Save, path("stable"));
  menu(m->actions.newArchive);
  saveBoutPlan("plan.pugbout", "21");

  // start() replaces the program, so the captions below can only come from what was stored in the
  // folder, and both sides hold their default STR again.
  start({});  // the calculator started again in the same folder
  EXPECT_TRUE(m->actions.recentFiles->enabled());
  EXPECT_EQ(captions(),
            (std::vector<std::string>{"&1 plan.pugbout (Bout Plan)", "&2 stable.fta (Archive)",
                                      "&3 joe.ftr (Fighter A)"}));

  menu(entry(3));
  EXPECT_EQ(m->sideA.strength.text(), "20");
  EXPECT_EQ(m->sideB.strength.text(), "14");
  menu(entry(3));  // the archive, last now
  EXPECT_TRUE(ar->visible());
  EXPECT_TRUE(m->actions.addFighterAToArchive->enabled());
  menu(entry(3));  // the bout plan, last now
  EXPECT_EQ(m->sideB.strength.text(), "21");
  EXPECT_EQ(m->sideA.strength.text(), "20");
  // Each reopened entry comes first again.
  EXPECT_EQ(captions(),
            (std::vector<std::string>{"&1 plan.pugbout (Bout Plan)", "&2 stable.fta (Archive)",
                                      "&3 joe.ftr (Fighter A)"}));
}

TEST_F(RecentFilesTest, AVanishedEntryIsDroppedWithAMessageAndOpensNothing) {
  const auto before = m->sideB.strength.text();
  // Added first, so it becomes entry 2 once here.ftr is put in front of it. No file of this name
  // was written.
  prog->session.recentFiles.add(RecentKind::BoutPlan, 0, path("gone.pugbout"));
  writeFighter("here.ftr", "18");
  prog->session.recentFiles.add(RecentKind::Fighter, 2, path("here.ftr"));
  menu(entry(2));
  EXPECT_EQ(messages(), std::vector<std::string>{
                            "\"gone.pugbout\" no longer exists and has been removed from Recent "
                            "Files."});
  EXPECT_EQ(m->sideB.strength.text(), before);
  EXPECT_EQ(captions(), std::vector<std::string>{"&1 here.ftr (Fighter B)"});
  // A second program shows that the removal was stored and not just made in memory.
  start({});
  EXPECT_EQ(captions(), std::vector<std::string>{"&1 here.ftr (Fighter B)"});
}

TEST_F(RecentFilesTest, ACommandLineLoadIsRecordedWithItsSide) {
  writeFighter("cl.ftr", "19");
  start({path("cl.ftr"), "1"});
  EXPECT_EQ(m->sideA.strength.text(), "19");
  EXPECT_EQ(captions(), std::vector<std::string>{"&1 cl.ftr (Fighter A)"});
}

TEST_F(RecentFilesTest, DropsChooseBySideAndExtension) {
  // The upper-case extension checks that the kind of file is matched without regard to case.
  writeFighter("drop.FTR", "17");
  // The two middle rows pin the border: kSideBoundary - 1 is the last x of side A and
  // kSideBoundary the first of side B.
  struct Case {
    int x;
    const char* strengthA;
    const char* strengthB;
  } cases[] = {{0, "17", "14"},
               {kSideBoundary - 1, "17", "14"},
               {kSideBoundary, "14", "17"},
               {m->clientWidth - 1, "14", "17"}};
  for (const Case& c : cases) {
    type(m->sideA.strength, "14");
    type(m->sideB.strength, "14");
    act([&] { m->userDropFile(path("drop.FTR"), c.x, 200); });
    EXPECT_EQ(m->sideA.strength.text(), c.strengthA) << c.x;
    EXPECT_EQ(m->sideB.strength.text(), c.strengthB) << c.x;
  }

  // A bout plan goes to Open Bout wherever it falls, which reports a file it cannot read.
  act([&] { m->userDropFile(path("plan.pugbout"), 10, 10); });
  const std::vector<std::string> shown = messages();
  ASSERT_EQ(shown.size(), 1u);
  // rfind with position 0 matches only at the beginning, so this tests the prefix and leaves the
  // text after it open.
  EXPECT_EQ(shown[0].rfind("Cannot open file \"" + path("plan.pugbout") + "\"", 0), 0u) << shown[0];
  saveBoutPlan("real.pugbout", "22");
  act([&] { m->userDropFile(path("real.pugbout"), 400, 10); });
  EXPECT_EQ(m->sideB.strength.text(), "22");
  EXPECT_EQ(m->sideA.strength.text(), "14");
}

}  // namespace
