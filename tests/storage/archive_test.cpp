/*
 * Drives the fighter archive commands and the archive window as a user would, on a platform
 * without a display. A test queues the answer for the coming dialog, fires the menu command that
 * takes it, and then compares three things that have to agree: the bytes on disk, the list in the
 * window and the state of the controls. The archive is a plain run of 128-byte records, so file
 * sizes count entries. Starting the program again replaces its windows, so pointers into the old
 * ones must be fetched anew.
 */
#include <sys/resource.h>

#include <csignal>
#include <set>

#include "storage/archive_codec.h"
#include "storage/storage_fixture.h"

namespace {

using Kind = ui::HeadlessPlatform::AnswerKind;

// Decodes what is on disk, not what the program holds in memory, so a test that uses it proves the
// write took place. The entry count comes from the length alone: 384 bytes give 3 entries.
std::vector<TArchiveEntry> Entries(const std::string& path) {
  const std::string bytes = ReadBytes(path);
  return DecodeArchive(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

class ArchiveTest : public StorageTest {
 protected:
  // The answer must be queued before the menu command runs, because the dialog takes it during
  // that command. With none queued a dialog acts as cancelled.
  void NewArchive(const std::string& name) {
    Answer(Kind::Save, Path(name));
    Menu(m->NewFighterArchive1);
  }
  void OpenArchive(const std::string& name) {
    Answer(Kind::Open, Path(name));
    Menu(m->LoadFighterArchive1);
  }
  // Side 1 means fighter A and any other number fighter B. The name is queued as the answer to the
  // input dialog that the command opens.
  void Add(int side, const std::string& name) {
    Answer(Kind::Input, name);
    Menu(side == 1 ? m->AddFighterAtoArchive1 : m->AddFighterBtoArchive1);
  }
  // The row and the side are set before the button is clicked, since the click acts on whatever is
  // selected at that moment.
  void LoadEntry(int index, bool intoA) {
    prog->app.guard([&] {
      ar->ListBox1.userChoose(index);
      (intoA ? ar->RadioButton1 : ar->RadioButton2).userClick();
      ar->btnload.userClick();
    });
  }
};

TEST_F(ArchiveTest, StartsClosedWithTheWindowsLayout) {
  EXPECT_FALSE(ar->visible());
  EXPECT_EQ(ar->caption(), "Archive");
  EXPECT_TRUE(ar->stayOnTop);
  EXPECT_EQ(ar->clientWidth, 202);
  EXPECT_EQ(ar->clientHeight, 236);
  // With this button checked a load goes to side B, so B is the side filled until the user picks
  // the other one.
  EXPECT_TRUE(ar->RadioButton2.checked());
  EXPECT_FALSE(ar->RadioButton1.checked());
  EXPECT_FALSE(ar->btnload.enabled());
  EXPECT_EQ(ar->btnload.caption(), "&Load");
  // These items start hidden, yet the other tests fire them directly through Menu. The name is
  // streamed so that a failure tells which item was showing.
  for (ui::MenuItem* item : {m->N4, m->NewFighterArchive1, m->LoadFighterArchive1,
                             m->AddFighterAtoArchive1, m->AddFighterBtoArchive1})
    EXPECT_FALSE(item->visible()) << item->name();
  EXPECT_FALSE(m->AddFighterAtoArchive1->enabled());
  EXPECT_FALSE(m->AddFighterBtoArchive1->enabled());
}

TEST_F(ArchiveTest, NewArchiveIsAnEmptyFileShownInTheWindow) {
  NewArchive("stable");
  EXPECT_EQ(ReadBytes(Path("stable.fta")), "");
  // The listing shows that the file exists, and that nothing was created under the bare name
  // "stable" that the dialog returned.
  EXPECT_EQ(dir.Names(), std::set<std::string>{"stable.fta"});
  EXPECT_TRUE(ar->visible());
  EXPECT_TRUE(ar->btnload.enabled());
  EXPECT_TRUE(m->AddFighterAtoArchive1->enabled());
  EXPECT_TRUE(m->AddFighterBtoArchive1->enabled());
  EXPECT_TRUE(ar->ListBox1.items().empty());
  EXPECT_EQ(prog->LastFolder, dir.path() + "/");

  const auto& d = platform->dialogs().back();
  EXPECT_EQ(d.kind, "save");
  EXPECT_EQ(d.options.title, "New Fighter Archive");
  EXPECT_EQ(d.options.filter, "Fighter Archive (*.fta)|*.fta|All Files (*.*)|*.*");
  EXPECT_TRUE(d.options.overwritePrompt);
  EXPECT_TRUE(d.options.createPrompt);

  // Load with nothing selected does nothing.
  const auto before = Snapshot();
  prog->app.guard([&] { ar->btnload.userClick(); });
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(ArchiveTest, AddsAppendInOrderAndRewriteTheFile) {
  NewArchive("stable.fta");
  Add(1, "Alpha");
  // Changes side B alone, so the 25 found in the second entry shows that the command for B read
  // B's fields at the moment of the add.
  Type(m->B.txtstr, "25");
  Add(2, "Bravo");
  // A name is no key: the second "Alpha" becomes a third entry and does not replace the first.
  Add(1, "Alpha");
  // 3 entries of 128 bytes make 384.
  EXPECT_EQ(ReadBytes(Path("stable.fta")).size(), 384u);
  auto entries = Entries(Path("stable.fta"));
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].name, "Alpha");
  EXPECT_EQ(entries[1].name, "Bravo");
  EXPECT_EQ(entries[1].fighter.STR, 25);
  EXPECT_EQ(entries[2].name, "Alpha");
  EXPECT_EQ(entries[0].fighter, prog->frmmain->ReadFighterA());
  EXPECT_EQ(ar->ListBox1.items(), (std::vector<std::string>{"Alpha", "Bravo", "Alpha"}));

  const auto& d = platform->dialogs().back();
  EXPECT_EQ(d.kind, "input");
  EXPECT_EQ(d.options.title, "Fighter Name");
  EXPECT_EQ(d.prompt, "Enter Fighter Names:");
}

TEST_F(ArchiveTest, NamesAreCutToFiftyLatin1Characters) {
  NewArchive("names.fta");
  Add(1, std::string(60, 'x'));
  Answer(Kind::Cancel);
  Menu(m->AddFighterAtoArchive1);  // Cancel gives an empty name; the fighter is still added
  // The input is UTF-8. C5 81 is a letter outside Latin-1 and becomes '?', while C3 BC is inside
  // it and becomes the single byte FC.
  Add(1, "\xC5\x81ukasz M\xC3\xBCller");
  auto entries = Entries(Path("names.fta"));
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].name, std::string(50, 'x'));
  EXPECT_EQ(entries[1].name, "");
  EXPECT_EQ(entries[2].name, "?ukasz M\xFCller");
  // The list shows the names as stored, cut and with the '?', but turned back into UTF-8: the byte
  // FC appears as C3 BC again.
  EXPECT_EQ(ar->ListBox1.items(),
            (std::vector<std::string>{std::string(50, 'x'), "", "?ukasz M\xC3\xBCller"}));
}

TEST_F(ArchiveTest, IncompleteRecordIsNotReadAndTheNextAddCompletesTheFile) {
  std::vector<TArchiveEntry> two = {{"One", prog->frmmain->ReadFighterA()},
                                    {"Two", prog->frmmain->ReadFighterB()}};
  // 30 differs from the value in the window, so the later comparison can succeed only if the entry
  // kept what the file held.
  two[1].fighter.STR = 30;
  // 2 x 128 = 256 bytes are whole records; the other 44 are too few for a third.
  WriteBytes(Path("old.fta"), EncodeArchive(two) + std::string(44, '\x33'));  // 300 bytes
  OpenArchive("old.fta");
  EXPECT_TRUE(ar->visible());
  EXPECT_EQ(ar->ListBox1.items(), (std::vector<std::string>{"One", "Two"}));
  Add(2, "Three");
  // The 44 stray bytes are gone: 3 x 128 = 384, where a plain append would have left 300 + 128 =
  // 428.
  EXPECT_EQ(ReadBytes(Path("old.fta")).size(), 384u);
  EXPECT_EQ(Entries(Path("old.fta"))[1], two[1]);
  // The last dialog is the name prompt of the Add, so the open dialog is the one before it.
  EXPECT_EQ(platform->dialogs()[platform->dialogs().size() - 2].options.title,
            "Open Fighter Archive");
}

TEST_F(ArchiveTest, EmptyArchiveFileOpensAndGrowsByOneEntry) {
  WriteBytes(Path("empty.fta"), "");
  OpenArchive("empty.fta");
  EXPECT_TRUE(ar->ListBox1.items().empty());
  Add(1, "Solo");
  EXPECT_EQ(ReadBytes(Path("empty.fta")).size(), 128u);
}

// Only ".fta" exactly: the refusal closes the open archive, and the Add commands, still
// enabled, then add and write nothing.
TEST_F(ArchiveTest, OtherExtensionsAreRefused) {
  NewArchive("stable.fta");
  Add(1, "Alpha");
  const std::string stable = ReadBytes(Path("stable.fta"));
  // Both copies hold a valid archive, so their names are the sole ground for refusing them. The
  // comparison is case-sensitive: ".FTA" fails too.
  WriteBytes(Path("caps.FTA"), stable);
  WriteBytes(Path("other.dat"), stable);
  for (const char* name : {"caps.FTA", "other.dat"}) {
    OpenArchive(name);
    // One message is expected in each round, which relies on Messages() handing over just those
    // raised since its last call.
    EXPECT_EQ(Messages(), std::vector<std::string>{"Unknown file extension"}) << name;
    EXPECT_TRUE(ar->ListBox1.items().empty());
  }
  Add(1, "Ghost");
  Add(2, "Ghost");
  EXPECT_EQ(ReadBytes(Path("stable.fta")), stable);
  EXPECT_EQ(ReadBytes(Path("caps.FTA")), stable);
  EXPECT_TRUE(ar->ListBox1.items().empty());
}

TEST_F(ArchiveTest, RefusalBeforeAnyArchiveShowsNoWindow) {
  WriteBytes(Path("caps.FTA"), "");
  OpenArchive("caps.FTA");
  EXPECT_EQ(Messages(), std::vector<std::string>{"Unknown file extension"});
  EXPECT_FALSE(ar->visible());
  // Nothing was opened earlier, so the button and the Add command are still disabled, unlike after
  // a refusal that follows an open archive.
  EXPECT_FALSE(ar->btnload.enabled());
  EXPECT_FALSE(m->AddFighterAtoArchive1->enabled());
}

TEST_F(ArchiveTest, MissingArchiveIsReportedAndLeavesNoneOpen) {
  NewArchive("stable.fta");
  Add(1, "Alpha");
  // The extension is right, so this gets past the name check and fails on the file itself.
  OpenArchive("missing.fta");
  EXPECT_EQ(Messages().size(), 1u);
  EXPECT_TRUE(ar->ListBox1.items().empty());
  Add(1, "Ghost");
  // Still one entry: the failed open also let go of the former archive, and "Ghost" did not reach
  // it.
  EXPECT_EQ(Entries(Path("stable.fta")).size(), 1u);
}

// Loading an entry into a side fills only that side and recalculates, even when the texts
// already hold the entry's values and only the lists change.
TEST_F(ArchiveTest, LoadPutsTheSelectedEntryIntoTheCheckedSide) {
  NewArchive("stable.fta");
  // 1 and 3 differ from the lists' starting positions, 0 and 6, while the text fields keep their
  // defaults.
  Choose(m->B.cmbcut, 1);
  Choose(m->B.cmbbuild, 3);
  Add(2, "Normal");
  const auto typed = Snapshot();

  Start({});
  // Start builds a new program, so ar has to be pointed at the new archive window before it is
  // used.
  ar = prog->frmarchive.get();
  OpenArchive("stable.fta");
  LoadEntry(0, false);
  EXPECT_EQ(m->B.cmbcut.itemIndex(), 1);
  EXPECT_EQ(m->B.cmbbuild.itemIndex(), 3);
  auto now = Snapshot();
  // Comparing the whole window covers the calculated results as well as the fields, and shows that
  // side A was left alone.
  EXPECT_EQ(now, typed);

  LoadEntry(0, true);
  EXPECT_EQ(m->A.cmbcut.itemIndex(), 1);
  EXPECT_EQ(m->A.cmbbuild.itemIndex(), 3);
  EXPECT_EQ(Profile(m->B), Profile(m->A));
}

TEST_F(ArchiveTest, AddWithABadFieldAddsNothing) {
  NewArchive("stable.fta");
  Type(m->A.txtstr, "");
  Add(1, "Broken");
  EXPECT_EQ(Messages(), std::vector<std::string>{"'' is not a valid integer value"});
  // The field is converted before the entry is stored, so the error leaves both the file and the
  // list empty.
  EXPECT_EQ(ReadBytes(Path("stable.fta")), "");
  EXPECT_TRUE(ar->ListBox1.items().empty());
}

// A failed rewrite keeps the entry in memory and in the list; the next rewrite stores it.
TEST_F(ArchiveTest, FailedRewriteIsStoredByTheNextOne) {
  NewArchive("stable.fta");
  Add(1, "First");
  struct rlimit saved;
  getrlimit(RLIMIT_FSIZE, &saved);
  // Going over the file size limit raises SIGXFSZ, which ends the process by default. Ignored, it
  // turns into an ordinary write error that the program can report.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  // One entry of 128 bytes fits under 200, two with 256 do not. Lowering just the soft limit
  // allows it to be raised again afterwards.
  small.rlim_cur = 200;
  setrlimit(RLIMIT_FSIZE, &small);
  Add(1, "Second");
  // The limit holds for the whole process, so it is lifted before the test goes on to write the
  // third entry.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(Messages().size(), 1u);
  // Still the one complete record from the first add; the failed rewrite did not damage it.
  EXPECT_EQ(ReadBytes(Path("stable.fta")).size(), 128u);
  EXPECT_EQ(ar->ListBox1.items(), (std::vector<std::string>{"First", "Second"}));
  Add(2, "Third");
  auto entries = Entries(Path("stable.fta"));
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[1].name, "Second");
  // No temporary file is left behind by the failed write or by the later one.
  EXPECT_EQ(dir.Names(), std::set<std::string>{"stable.fta"});
}

TEST_F(ArchiveTest, NewArchiveEmptiesAnExistingFile) {
  WriteBytes(Path("full.fta"), std::string(256, '\x01'));
  // ".txt" is replaced by ".fta", so this names the existing file, whose 256 bytes would otherwise
  // be two entries.
  NewArchive("full.txt");
  EXPECT_EQ(ReadBytes(Path("full.fta")), "");
  EXPECT_TRUE(ar->ListBox1.items().empty());
}

}  // namespace
