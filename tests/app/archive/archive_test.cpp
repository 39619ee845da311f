/*
 * Drives fighter archives through the program's menus and the Archive window, then compares what
 * is on disk with what the window lists and which messages appeared. New and Open set the current
 * archive; an add appends one side's fighter under a typed name and rewrites the file; Load puts
 * the selected entry back into a side. The file is a run of 128-byte records with no header, so an
 * empty archive is an empty file and three entries take 384 bytes. Several tests make a step fail
 * and check that disk and list end up as the rules say, which is not always the same.
 */
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <set>

#include "app/program_fixture.h"
#include "engine/files/archive_file.h"

namespace {

using Kind = ui::HeadlessPlatform::AnswerKind;

// Decodes the file as it stands on disk, independently of the window, so a test can tell what was
// stored from what the list merely shows.
std::vector<ArchiveEntry> entries(const std::string& path) {
  const std::string bytes = readBytes(path);
  return decodeArchive(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// The helpers that open a dialog queue its answer first, because the dialog is answered while the
// menu command is still running.
class ArchiveTest : public ProgramTest {
 protected:
  void newArchive(const std::string& name) {
    answer(Kind::Save, path(name));
    menu(m->actions.newArchive);
  }
  void openArchive(const std::string& name) {
    answer(Kind::Open, path(name));
    menu(m->actions.loadArchive);
  }
  void add(int side, const std::string& name) {
    answer(Kind::Input, name);
    menu(side == 1 ? m->actions.addFighterAToArchive : m->actions.addFighterBToArchive);
  }
  // Load acts on the entry and side chosen at the moment of its click, so both choices must come
  // before it.
  void loadEntry(int index, bool intoA) {
    prog->app.guard([&] {
      ar->names.userChoose(index);
      (intoA ? ar->intoA : ar->intoB).userClick();
      ar->load.userClick();
    });
  }
};

TEST_F(ArchiveTest, StartsClosedWithTheWindowsLayout) {
  EXPECT_FALSE(ar->visible());
  EXPECT_EQ(ar->caption(), "Archive");
  EXPECT_TRUE(ar->stayOnTop);
  EXPECT_EQ(ar->clientWidth, 202);
  EXPECT_EQ(ar->clientHeight, 236);
  // Side B is the target until the user picks A, so a Load straight after opening goes into B.
  EXPECT_TRUE(ar->intoB.checked());
  EXPECT_FALSE(ar->intoA.checked());
  EXPECT_FALSE(ar->load.enabled());
  EXPECT_EQ(ar->load.caption(), "&Load");
  // Hidden and disabled are separate states: the two add commands start out both, and a new or
  // opened archive enables them.
  for (ui::MenuItem* item : {m->findMenuItem("N4"), m->actions.newArchive, m->actions.loadArchive,
                             m->actions.addFighterAToArchive, m->actions.addFighterBToArchive})
    EXPECT_FALSE(item->visible()) << item->name();
  EXPECT_FALSE(m->actions.addFighterAToArchive->enabled());
  EXPECT_FALSE(m->actions.addFighterBToArchive->enabled());
}

TEST_F(ArchiveTest, NewArchiveIsAnEmptyFileShownInTheWindow) {
  // The name is given without an extension; the program adds ".fta" itself, as the file name below
  // shows.
  newArchive("stable");
  EXPECT_EQ(readBytes(path("stable.fta")), "");
  EXPECT_EQ(fileNames(), std::set<std::string>{"stable.fta"});
  EXPECT_TRUE(ar->visible());
  EXPECT_TRUE(ar->load.enabled());
  EXPECT_TRUE(m->actions.addFighterAToArchive->enabled());
  EXPECT_TRUE(m->actions.addFighterBToArchive->enabled());
  EXPECT_TRUE(ar->names.items().empty());
  EXPECT_EQ(prog->session.lastFolder, dir.path() + "/");

  const auto& d = platform->dialogs().back();
  EXPECT_EQ(d.kind, "save");
  EXPECT_EQ(d.options.title, "New Fighter Archive");
  EXPECT_EQ(d.options.filter, "Fighter Archive (*.fta)|*.fta|All Files (*.*)|*.*");
  EXPECT_TRUE(d.options.overwritePrompt);
  EXPECT_TRUE(d.options.createPrompt);

  // Load with nothing selected does nothing.
  const auto before = snapshot();
  // The button is enabled as soon as an archive is open, even an empty one, so the click itself
  // has to cope with having no selection.
  prog->app.guard([&] { ar->load.userClick(); });
  EXPECT_EQ(snapshot(), before);
}

TEST_F(ArchiveTest, AddsAppendInOrderAndRewriteTheFile) {
  newArchive("stable.fta");
  add(1, "Alpha");
  // Changing only side B makes its entry distinguishable and leaves side A as it was stored, which
  // the comparison with readFighter() below relies on.
  type(m->sideB.strength, "25");
  add(2, "Bravo");
  // A repeated name is neither refused nor merged: entries are told apart by position alone.
  add(1, "Alpha");
  // Three records of 128 bytes. The whole file is rewritten on an add, so its size follows from
  // the number of entries.
  EXPECT_EQ(readBytes(path("stable.fta")).size(), 384u);
  auto stored = entries(path("stable.fta"));
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(stored[0].name, "Alpha");
  EXPECT_EQ(stored[1].name, "Bravo");
  EXPECT_EQ(stored[1].fighter.strength, 25);
  EXPECT_EQ(stored[2].name, "Alpha");
  EXPECT_EQ(stored[0].fighter, m->sideA.readFighter());
  EXPECT_EQ(ar->names.items(), (std::vector<std::string>{"Alpha", "Bravo", "Alpha"}));

  const auto& d = platform->dialogs().back();
  EXPECT_EQ(d.kind, "input");
  EXPECT_EQ(d.options.title, "Fighter Name");
  EXPECT_EQ(d.prompt, "Enter Fighter Names:");
}

TEST_F(ArchiveTest, NamesAreCutToFiftyLatin1Characters) {
  newArchive("names.fta");
  add(1, std::string(60, 'x'));
  answer(Kind::Cancel);
  menu(m->actions.addFighterAToArchive);  // Cancel gives an empty name; the fighter is still added
  // U+0141 has no Latin-1 code and becomes '?', while U+00FC does and is stored as the single byte
  // FC. The list shows the name after this conversion, back in UTF-8, so it agrees with the file
  // and not with what was typed.
  add(1, "\xC5\x81ukasz M\xC3\xBCller");
  auto stored = entries(path("names.fta"));
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(stored[0].name, std::string(50, 'x'));
  EXPECT_EQ(stored[1].name, "");
  EXPECT_EQ(stored[2].name, "?ukasz M\xFCller");
  EXPECT_EQ(ar->names.items(),
            (std::vector<std::string>{std::string(50, 'x'), "", "?ukasz M\xC3\xBCller"}));
}

TEST_F(ArchiveTest, IncompleteRecordIsNotReadAndTheNextAddCompletesTheFile) {
  std::vector<ArchiveEntry> two = {{"One", m->sideA.readFighter()},
                                   {"Two", m->sideB.readFighter()}};
  // The strength is set only in the record and never typed into a side, so finding it after the
  // add shows that the old entry was read and written back.
  two[1].fighter.strength = 30;
  // Two whole records make 256 bytes; the 44 bytes after them are too few for a third.
  writeBytes(path("old.fta"), encodeArchive(two) + std::string(44, '\x33'));  // 300 bytes
  openArchive("old.fta");
  EXPECT_TRUE(ar->visible());
  EXPECT_EQ(ar->names.items(), (std::vector<std::string>{"One", "Two"}));
  add(2, "Three");
  // The incomplete tail is dropped by the rewrite: 3 * 128 = 384. Appending to the file as it was
  // would give 300 + 128 = 428.
  EXPECT_EQ(readBytes(path("old.fta")).size(), 384u);
  EXPECT_EQ(entries(path("old.fta"))[1], two[1]);
  // The last dialog is the name prompt of the add, so the open dialog is the one before it.
  EXPECT_EQ(platform->dialogs()[platform->dialogs().size() - 2].options.title,
            "Open Fighter Archive");
}

TEST_F(ArchiveTest, EmptyArchiveFileOpensAndGrowsByOneEntry) {
  writeBytes(path("empty.fta"), "");
  openArchive("empty.fta");
  EXPECT_TRUE(ar->names.items().empty());
  add(1, "Solo");
  EXPECT_EQ(readBytes(path("empty.fta")).size(), 128u);
}

// Only ".fta" exactly: the refusal closes the open archive, and the add commands, still
// enabled, then add and write nothing.
TEST_F(ArchiveTest, OtherExtensionsAreRefused) {
  newArchive("stable.fta");
  add(1, "Alpha");
  const std::string stable = readBytes(path("stable.fta"));
  // Both copies hold a valid archive, so only the name can be the reason for the refusal.
  writeBytes(path("caps.FTA"), stable);
  writeBytes(path("other.dat"), stable);
  for (const char* name : {"caps.FTA", "other.dat"}) {
    openArchive(name);
    // Exactly one message per pass: messages() hands over what has gathered since it was last
    // called.
    EXPECT_EQ(messages(), std::vector<std::string>{"Unknown file extension"}) << name;
    EXPECT_TRUE(ar->names.items().empty());
  }
  add(1, "Ghost");
  add(2, "Ghost");
  EXPECT_EQ(readBytes(path("stable.fta")), stable);
  EXPECT_EQ(readBytes(path("caps.FTA")), stable);
  EXPECT_TRUE(ar->names.items().empty());
}

TEST_F(ArchiveTest, RefusalBeforeAnyArchiveShowsNoWindow) {
  // The file exists, and an empty file is a valid archive, so neither can explain the refusal.
  writeBytes(path("caps.FTA"), "");
  openArchive("caps.FTA");
  EXPECT_EQ(messages(), std::vector<std::string>{"Unknown file extension"});
  EXPECT_FALSE(ar->visible());
  EXPECT_FALSE(ar->load.enabled());
  EXPECT_FALSE(m->actions.addFighterAToArchive->enabled());
}

TEST_F(ArchiveTest, MissingArchiveIsReportedAndLeavesNoneOpen) {
  newArchive("stable.fta");
  add(1, "Alpha");
  openArchive("missing.fta");
  EXPECT_EQ(messages().size(), 1u);
  EXPECT_TRUE(ar->names.items().empty());
  // With no archive open the add must not fall back on the one opened before; stable.fta keeps its
  // single entry.
  add(1, "Ghost");
  EXPECT_EQ(entries(path("stable.fta")).size(), 1u);
}

// Loading an entry into a side fills only that side and recalculates, even when the texts
// already hold the entry's values and only the lists change.
TEST_F(ArchiveTest, LoadPutsTheSelectedEntryIntoTheCheckedSide) {
  newArchive("stable.fta");
  choose(m->sideB.cut, 1);
  choose(m->sideB.build, 3);
  add(2, "Normal");
  const auto typed = snapshot();

  // A fresh program has its starting values again, while stable.fta is still in the test's folder.
  start({});
  openArchive("stable.fta");
  loadEntry(0, false);
  EXPECT_EQ(m->sideB.cut.itemIndex(), 1);
  EXPECT_EQ(m->sideB.build.itemIndex(), 3);
  auto now = snapshot();
  // Comparing the whole snapshot covers the recalculated results as well as side A, which this
  // load must leave alone.
  EXPECT_EQ(now, typed);

  loadEntry(0, true);
  EXPECT_EQ(m->sideA.cut.itemIndex(), 1);
  EXPECT_EQ(m->sideA.build.itemIndex(), 3);
  EXPECT_EQ(profile(m->sideB), profile(m->sideA));
}

TEST_F(ArchiveTest, AddWithABadFieldAddsNothing) {
  newArchive("stable.fta");
  // An empty strength cannot be converted, so reading the fighter fails before anything reaches
  // the list or the file.
  type(m->sideA.strength, "");
  add(1, "Broken");
  EXPECT_EQ(messages(), std::vector<std::string>{"'' is not a valid integer value"});
  EXPECT_EQ(readBytes(path("stable.fta")), "");
  EXPECT_TRUE(ar->names.items().empty());
}

// A failed rewrite keeps the entry in memory and in the list; the next rewrite stores it.
TEST_F(ArchiveTest, FailedRewriteIsStoredByTheNextOne) {
  newArchive("stable.fta");
  add(1, "First");
  struct rlimit saved;
  getrlimit(RLIMIT_FSIZE, &saved);
  // Exceeding the size limit raises SIGXFSZ, whose default action ends the process. Ignoring it
  // turns the excess into an ordinary write error that the program can report.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  // One record (128 bytes) fits under 200 and two (256) do not, so the rewrite for "Second" fails.
  // Only the soft limit is lowered, which lets the test raise it again without privileges.
  small.rlim_cur = 200;
  setrlimit(RLIMIT_FSIZE, &small);
  add(1, "Second");
  // The limit goes back before the signal handler, so no write can meet the small limit with the
  // default action in force.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(messages().size(), 1u);
  // The failed rewrite leaves the former file whole: still 128 bytes, neither emptied nor cut off
  // at the limit.
  EXPECT_EQ(readBytes(path("stable.fta")).size(), 128u);
  EXPECT_EQ(ar->names.items(), (std::vector<std::string>{"First", "Second"}));
  add(2, "Third");
  auto stored = entries(path("stable.fta"));
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(stored[1].name, "Second");
  // No partial or temporary file may stay behind after the failure.
  EXPECT_EQ(fileNames(), std::set<std::string>{"stable.fta"});
}

TEST_F(ArchiveTest, NewArchiveEmptiesAnExistingFile) {
  writeBytes(path("full.fta"), std::string(256, '\x01'));
  // The extension is replaced, so full.txt leads to full.fta, a file the save dialog did not ask
  // about; the program's own question takes the queued Yes.
  answer(Kind::Save, path("full.txt"));
  answer(Kind::Yes);
  menu(m->actions.newArchive);
  EXPECT_EQ(platform->takeMessages().size(), 1u);  // the question, answered Yes
  EXPECT_EQ(readBytes(path("full.fta")), "");
  EXPECT_TRUE(ar->names.items().empty());
}

// "stable" and "stable.v2" become stable.fta, which the dialog never asked about: an
// existing one is emptied only on Yes. On No nothing is written and the archive that was
// open stays open; "stable.fta" itself was asked about by the dialog.
TEST_F(ArchiveTest, NewArchiveAsksBeforeTheExtensionRuleReplacesAFile) {
  // The case with no queued answer shows that a question left unanswered counts as No.
  const struct {
    const char* chosen;
    std::vector<Kind> answers;
    bool asked;
    bool replaced;
  } cases[] = {
      {"stable", {Kind::No}, true, false},    {"stable.v2", {}, true, false},
      {"stable.v2", {Kind::No}, true, false}, {"stable", {Kind::Yes}, true, true},
      {"stable.v2", {Kind::Yes}, true, true}, {"stable.fta", {}, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    start({});
    // Picking stable.fta by its full name asks nothing, even when the case before left that file
    // behind. A question here would turn up among those collected below.
    newArchive("stable.fta");
    add(1, "Alpha");
    const std::string former = readBytes(path("stable.fta"));
    answer(Kind::Save, path(c.chosen));
    for (Kind k : c.answers) answer(k);
    menu(m->actions.newArchive);

    std::vector<std::string> questions;
    for (const auto& q : platform->takeMessages()) {
      EXPECT_EQ(q.caption, "New Fighter Archive");
      questions.push_back(q.text);
    }
    EXPECT_EQ(questions, c.asked ? std::vector<std::string>{"stable.fta already exists.\n"
                                                            "Do you want to replace it?"}
                                 : std::vector<std::string>{});
    EXPECT_EQ(readBytes(path("stable.fta")), c.replaced ? "" : former);
    EXPECT_EQ(ar->names.items(),
              c.replaced ? std::vector<std::string>{} : std::vector<std::string>{"Alpha"});
    EXPECT_EQ(fileNames(), std::set<std::string>{"stable.fta"});
    EXPECT_EQ(prog->session.lastFolder, dir.path() + "/");
  }
}

// chmod 0444 leaves no write bit, which refuses the rewrite even for root (as CI runs the
// tests). A refused add stays in the list, like any failed rewrite; New Fighter Archive over
// the file leaves none open, like any failed write.
TEST_F(ArchiveTest, ReadOnlyArchiveIsRefusedAndKept) {
  newArchive("stable.fta");
  add(1, "Alpha");
  const std::string file = path("stable.fta");
  const std::string former = readBytes(file);
  ASSERT_EQ(chmod(file.c_str(), 0444), 0);
  const std::vector<std::string> refused = {"Cannot write file \"" + file +
                                            "\". The file is read-only."};

  // The list and the file now differ: two entries in memory, one on disk.
  add(2, "Bravo");
  EXPECT_EQ(messages(), refused);
  EXPECT_EQ(readBytes(file), former);
  EXPECT_EQ(ar->names.items(), (std::vector<std::string>{"Alpha", "Bravo"}));

  newArchive("stable.fta");
  EXPECT_EQ(messages(), refused);
  EXPECT_EQ(readBytes(file), former);
  EXPECT_TRUE(ar->names.items().empty());
  EXPECT_EQ(fileNames(), std::set<std::string>{"stable.fta"});
}

}  // namespace
