/*
 * Checks how fighters travel between the window and their files, through the menu and the command
 * line. The current format has 72 bytes; the menu also takes the 48-byte old one and rewrites it,
 * while the command line does not. Many tests get their expected result from the program itself:
 * they type a fighter, take a snapshot of the window, start afresh, load the file and compare.
 * This covers the calculated results along with the fields. Failure tests check that the window or
 * the file on disk stays as it was.
 */
#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <limits>
#include <set>

#include "storage/fighterfile_codec.h"
#include "storage/storage_fixture.h"

namespace {

using Kind = ui::HeadlessPlatform::AnswerKind;

// The order is STR, SPD, CHN, KP, AGL, CON, HGT, cut, build, rating, status. No value occurs
// twice, so two fields that were swapped would show. Cut and build are list positions, not stored
// values: the file holds position + 1 for cut and position - 3 for build, so 1 and 2 here become 2
// and -1.
const std::vector<std::string> kProfile = {"20", "15", "11", "3",  "9", "14",
                                           "7",  "1",  "2",  "-5", "4"};

std::string Record(const TFighter& f) {
  auto bytes = EncodeFighter(f);
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// A wrong size is recorded as a failure but does not stop the function, since a fatal assertion
// cannot be used where a value is returned. The resize then pads short data with zeros so that the
// decoder has its 72 bytes to read.
TFighter FromFile(const std::string& path) {
  std::string bytes = ReadBytes(path);
  EXPECT_EQ(bytes.size(), 72u) << path;
  bytes.resize(72);
  return DecodeFighter(reinterpret_cast<const unsigned char*>(bytes.data()));
}

// Builds the old layout by hand: 5 doubles of 8 bytes, 6 single bytes and 2 of padding make 48. KP
// comes second and CHN last among the doubles, unlike the order of the profile.
std::string OldRecord(double str, double kp, double spd, double agl, double chn, int con, int hgt,
                      int cut, int build, int rating, int status) {
  std::string b;
  for (double v : {str, kp, spd, agl, chn}) {
    std::uint64_t bits;
    // Copying the bits and shifting them out from the low end gives little-endian bytes on any
    // host.
    std::memcpy(&bits, &v, 8);
    for (int i = 0; i < 8; ++i) b += static_cast<char>(bits >> (8 * i));
  }
  // Negative numbers keep their low byte in two's complement: -1 is stored as FF and -5 as FB.
  for (int v : {con, hgt, cut, build, rating, status}) b += static_cast<char>(v);
  b += std::string(2, '\x55');  // padding, ignored
  return b;
}

TEST_F(StorageTest, SaveWritesTheDefaultFighterRecord) {
  Answer(Kind::Save, Path("champ.txt"));
  Menu(m->Save1);
  TFighter want;
  want.STR = 14, want.SPD = 12, want.CHN = 10, want.KP = 0, want.AGL = 13, want.CON = 15;
  // The lists stand at positions 0 and 6 by default, which are stored as 0 + 1 = 1 and 6 - 3 = 3.
  want.HGT = 5, want.cut = 1, want.build = 3;
  EXPECT_EQ(ReadBytes(Path("champ.ftr")), Record(want));
  EXPECT_EQ(prog->LastFolder, dir.path() + "/");

  const auto& d = platform->dialogs().back();
  EXPECT_EQ(d.kind, "save");
  EXPECT_EQ(d.options.title, "Save Fighter A");
  EXPECT_EQ(d.options.filter, "Fighter (*.ftr)|*.ftr|All Files (*.*)|*.*");
  EXPECT_EQ(d.options.initialFolder, dir.path());
  EXPECT_TRUE(d.options.overwritePrompt);
  EXPECT_TRUE(d.options.createPrompt);
  EXPECT_TRUE(d.options.hideReadOnly);
}

TEST_F(StorageTest, SaveNamesTakeTheFighterExtension) {
  const char* chosen[] = {"one", "two.txt", "three.ftr", "four.tar.gz"};
  // Just the last extension is replaced, so "four.tar.gz" keeps its ".tar", and a name that
  // already ends in ".ftr" does not get a second one.
  const char* written[] = {"one.ftr", "two.ftr", "three.ftr", "four.tar.ftr"};
  for (const char* name : chosen) {
    Answer(Kind::Save, Path(name));
    Menu(m->Save2);
  }
  std::set<std::string> want(std::begin(written), std::end(written));
  // Comparing the full set also shows that no file was made under a name as chosen, such as
  // "two.txt".
  EXPECT_EQ(dir.Names(), want);
  EXPECT_EQ(platform->dialogs().back().options.title, "Save Fighter B");
}

TEST_F(StorageTest, CancelledDialogsChangeNothing) {
  const auto before = Snapshot();
  // No answers are queued, so these four dialogs are cancelled.
  for (ui::MenuItem* item : {m->Save1, m->Load1, m->Save2, m->Load2}) Menu(item);
  EXPECT_EQ(Snapshot(), before);
  EXPECT_TRUE(dir.Names().empty());
  EXPECT_EQ(prog->LastFolder, dir.path());
}

// Loading fills only the chosen side, then recalculates: the window ends exactly as if the
// user had typed the fighter, cut and build included.
TEST_F(StorageTest, SaveThenLoadIntoTheOtherSide) {
  TypeProfile(m->A, kProfile);
  Answer(Kind::Save, Path("champ"));
  Menu(m->Save1);
  const std::vector<std::string> sideA = Profile(m->A);
  EXPECT_EQ(sideA, kProfile);

  // Three sessions are used: the first wrote the file, this one types the same fighter into B for
  // the expected window, and the next loads it from the defaults.
  Start({});
  TypeProfile(m->B, kProfile);
  const auto typed = Snapshot();

  Start({});
  Answer(Kind::Open, Path("champ.ftr"));
  Menu(m->Load2);
  EXPECT_EQ(Snapshot(), typed);
  EXPECT_EQ(Profile(m->B), kProfile);
  // Side A still has its start values, so the load did not reach it although the file was saved
  // from A.
  EXPECT_EQ(Profile(m->A),
            (std::vector<std::string>{"14", "12", "10", "0", "13", "15", "5", "0", "6", "0", "0"}));
  const auto& d = platform->dialogs().back();
  EXPECT_EQ(d.kind, "open");
  EXPECT_EQ(d.options.title, "Open Fighter B");
  EXPECT_TRUE(d.options.fileMustExist);
  EXPECT_TRUE(d.options.pathMustExist);
}

// Cut "normal" and build "normal" differ from the defaults only in the lists, which raise
// no change event: the load must recalculate by itself.
TEST_F(StorageTest, LoadRecalculatesWhenOnlyTheListsChange) {
  std::vector<std::string> profile = Profile(m->A);
  // Positions 7 and 8 of the profile are cut and build. The other values stay at their defaults,
  // so typing them into a text would change nothing.
  profile[7] = "1";
  profile[8] = "3";
  TypeProfile(m->A, profile);
  Answer(Kind::Save, Path("lists.ftr"));
  Menu(m->Save1);
  const auto typed = Snapshot();

  Start({});
  Answer(Kind::Open, Path("lists.ftr"));
  Menu(m->Load1);
  EXPECT_EQ(Snapshot(), typed);
}

TEST_F(StorageTest, StoredValuesAreShownAsTheFillRules) {
  TFighter f;
  // Halves are shown rounded to the even neighbour: 12.5 gives 12 and 13.5 gives 14.
  f.STR = 12.5, f.SPD = 13.5, f.CHN = 10, f.KP = 0, f.AGL = 13, f.CON = 15, f.HGT = 30;
  // Cut 0 and build -4 translate to position -1 in both lists, which means no selection.
  f.cut = 0, f.build = -4, f.rating = -5, f.status = 0;
  WriteBytes(Path("odd.ftr"), Record(f));
  Answer(Kind::Open, Path("odd.ftr"));
  Menu(m->Load1);
  EXPECT_EQ(m->A.txtstr.text(), "12");
  EXPECT_EQ(m->A.txtspd.text(), "14");
  EXPECT_EQ(m->A.txthgt.text(), "25");  // the range rule runs for loaded texts too
  EXPECT_EQ(m->A.cmbcut.itemIndex(), -1);
  EXPECT_EQ(m->A.cmbbuild.itemIndex(), -1);
  EXPECT_EQ(m->A.txtrating.text(), "-5");

  // Lists without a selection are saved as cut 0 and build -4.
  Answer(Kind::Save, Path("again.ftr"));
  Menu(m->Save1);
  TFighter saved = FromFile(Path("again.ftr"));
  EXPECT_EQ(saved.cut, 0);
  EXPECT_EQ(saved.build, -4);
  EXPECT_EQ(saved.rating, -5);
  // The save reads the text on screen, so the 12.5 of the first file does not come back.
  EXPECT_EQ(saved.STR, 12);
}

TEST_F(StorageTest, OldFileIsReadWithANoticeAndUpgradedOnce) {
  const std::string path = Path("old.ftr");
  WriteBytes(path, OldRecord(20, 3, 15, 9, 11, 14, 7, 2, -1, -5, 4));
  Answer(Kind::Open, path);
  Menu(m->Load2);
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"This is an old save file. Reading and updating file."});
  EXPECT_EQ(Profile(m->B), kProfile);

  TFighter want;
  want.STR = 20, want.SPD = 15, want.CHN = 11, want.KP = 3, want.AGL = 9, want.CON = 14;
  want.HGT = 7, want.cut = 2, want.build = -1, want.rating = -5, want.status = 4;
  // The file now has the current layout with the same values, so it is 72 bytes long.
  EXPECT_EQ(ReadBytes(path), Record(want));

  // Overwrites the fields first; otherwise the profile left by the first load would pass the check
  // even if the second did nothing.
  TypeProfile(m->B, {"1", "1", "1", "1", "1", "1", "1", "0", "0", "0", "0"});
  Answer(Kind::Open, path);
  Menu(m->Load2);
  // At 72 bytes the file is no longer taken for an old one, so there is no notice.
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(Profile(m->B), kProfile);
}

TEST_F(StorageTest, FilesOfOtherSizesAreRefusedAndKept) {
  const auto before = Snapshot();
  // The length alone decides the format. The list takes the neighbours of 48 and 72, an empty
  // file, and 144, which is two records and still refused.
  for (std::size_t size : {0, 47, 49, 71, 73, 100, 144}) {
    const std::string path = Path("size" + std::to_string(size) + ".ftr");
    const std::string content(size, '\x40');
    WriteBytes(path, content);
    Answer(Kind::Open, path);
    Menu(m->Load1);
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"\"" + path + "\" is not a fighter file: it holds " +
                                       std::to_string(size) + " bytes, a fighter file 72."});
    EXPECT_EQ(ReadBytes(path), content);
  }
  // Checked once after the loop: none of the refused files has altered the window.
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(StorageTest, MissingFileIsReported) {
  Answer(Kind::Open, Path("gone.ftr"));
  Menu(m->Load1);
  auto messages = Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("gone.ftr"), std::string::npos) << messages[0];
  // The folder is remembered, with its slash, even though the load failed.
  EXPECT_EQ(prog->LastFolder, dir.path() + "/");
}

// A field that is no whole number stops the save before the file is touched.
TEST_F(StorageTest, SaveWithABadFieldWritesNothing) {
  WriteBytes(Path("keep.ftr"), std::string(72, '\x01'));
  Type(m->B.txtkp, "");
  Answer(Kind::Save, Path("keep.ftr"));
  Menu(m->Save2);
  EXPECT_EQ(Messages(), std::vector<std::string>{"'' is not a valid integer value"});
  EXPECT_EQ(ReadBytes(Path("keep.ftr")), std::string(72, '\x01'));
  // No new or temporary file has appeared beside the one kept.
  EXPECT_EQ(dir.Names(), std::set<std::string>{"keep.ftr"});
}

// A stored double with no whole number to show (NaN, here) abandons the load untouched.
TEST_F(StorageTest, DamagedRecordChangesNoField) {
  TFighter f;
  // Cut 2 would move the list from position 0 to 1, so a load that filled some fields before it
  // met the NaN would be caught.
  f.STR = 14, f.CON = std::numeric_limits<double>::quiet_NaN(), f.cut = 2;
  WriteBytes(Path("nan.ftr"), Record(f));
  const auto before = Snapshot();
  Answer(Kind::Open, Path("nan.ftr"));
  Menu(m->Load1);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Invalid floating point operation"});
  EXPECT_EQ(Snapshot(), before);
}

// A write that fails (the file size limit stands in for a full disk) is reported and leaves
// the former file whole; an old file whose upgrade fails is still shown and recalculated.
class FailingWrites : public StorageTest {
 protected:
  // The test's own files must be written before this call, because the limit applies to the whole
  // process. Ignoring SIGXFSZ makes an oversized write return an error where the default action
  // would end the test run.
  void Limit() {
    getrlimit(RLIMIT_FSIZE, &saved_);
    old_ = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved_;
    // 10 bytes is less than either record format, so no fighter can be written in full.
    small.rlim_cur = 10;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  // Limit has to run first, since it fills in the values put back here. A repeated call restores
  // the same values again.
  void Unlimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, old_);
  }
  // Lifts the limit even when a failed assertion has left the test early, so that later tests can
  // write.
  void TearDown() override {
    Unlimit();
    StorageTest::TearDown();
  }
  struct rlimit saved_ {};
  void (*old_)(int) = SIG_DFL;
};

TEST_F(FailingWrites, SaveKeepsTheFormerFile) {
  const std::string former(72, '\x07');
  WriteBytes(Path("champ.ftr"), former);
  Limit();
  Answer(Kind::Save, Path("champ.ftr"));
  Menu(m->Save1);
  Unlimit();
  EXPECT_EQ(Messages().size(), 1u);
  EXPECT_EQ(ReadBytes(Path("champ.ftr")), former);
  EXPECT_EQ(dir.Names(), std::set<std::string>{"champ.ftr"});
}

TEST_F(FailingWrites, FailedUpgradeStillShowsTheFighter) {
  const std::string old = OldRecord(20, 3, 15, 9, 11, 14, 7, 2, -1, -5, 4);
  WriteBytes(Path("old.ftr"), old);
  Start({});
  TypeProfile(m->B, kProfile);
  // The expected window is taken before the limit is set, in a session of its own.
  const auto typed = Snapshot();

  Start({});
  Limit();
  Answer(Kind::Open, Path("old.ftr"));
  Menu(m->Load2);
  Unlimit();
  auto messages = Messages();
  ASSERT_EQ(messages.size(), 2u);
  // The notice comes before the attempt to rewrite, so the write error is the second message.
  EXPECT_EQ(messages[0], "This is an old save file. Reading and updating file.");
  EXPECT_NE(messages[1].find("old.ftr"), std::string::npos) << messages[1];
  EXPECT_EQ(ReadBytes(Path("old.ftr")), old);
  EXPECT_EQ(Snapshot(), typed);
}

struct CommandLineCase {
  // The text passed as the second argument, kept as a string so that odd values such as "-1" can
  // be tried.
  const char* side;  // nullptr: one argument only
  int filled;        // 1 = A, 2 = B
};

// The parameter interface is added to the existing fixture, so its folder and helpers remain
// available.
class CommandLine : public StorageTest, public ::testing::WithParamInterface<CommandLineCase> {};

TEST_P(CommandLine, SecondArgumentChoosesTheSide) {
  TypeProfile(m->A, kProfile);
  Answer(Kind::Save, Path("champ.ftr"));
  Menu(m->Save1);
  Start({});
  // The file was saved from A, but a record does not say which side it came from; the argument
  // decides where it goes.
  TypeProfile(GetParam().filled == 1 ? m->A : m->B, kProfile);
  const auto typed = Snapshot();

  std::vector<std::string> args = {Path("champ.ftr")};
  if (GetParam().side) args.push_back(GetParam().side);
  Start(args);
  EXPECT_EQ(Snapshot(), typed);
  EXPECT_EQ(ReadBytes(Path("champ.ftr")).size(), 72u);
}

// "1" selects A. The other values tried, and no argument at all, select B.
INSTANTIATE_TEST_SUITE_P(Sides, CommandLine,
                         ::testing::Values(CommandLineCase{"1", 1}, CommandLineCase{"2", 2},
                                           CommandLineCase{"0", 2}, CommandLineCase{"-1", 2},
                                           CommandLineCase{nullptr, 2}));

TEST_F(StorageTest, CommandLineFailuresLoadNothing) {
  const std::string old = OldRecord(20, 3, 15, 9, 11, 14, 7, 2, -1, -5, 4);
  WriteBytes(Path("old.ftr"), old);
  WriteBytes(Path("good.ftr"), Record(TFighter{}));
  // A start that fails to load must end in the same window as one without arguments.
  const auto fresh = Snapshot();
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{Path("good.ftr"), "x"}, "'x' is not a valid integer value"},
      {{Path("old.ftr"), "1"}, "Read beyond end of file"},
      {{Path("old.ftr")}, "Read beyond end of file"},
  };
  for (const Case& c : cases) {
    Start(c.args);
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message}) << c.args[0];
    EXPECT_EQ(Snapshot(), fresh);
  }
  EXPECT_EQ(ReadBytes(Path("old.ftr")), old);  // never upgraded from the command line

  Start({Path("missing.ftr")});
  auto messages = Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("missing.ftr"), std::string::npos);
}

// The command line reads the first 72 bytes of any longer file.
TEST_F(StorageTest, CommandLineReadsTheStartOfALongerFile) {
  TypeProfile(m->A, kProfile);
  Answer(Kind::Save, Path("champ.ftr"));
  Menu(m->Save1);
  // 72 + 100 = 172 bytes, a length the menu would refuse.
  WriteBytes(Path("long.bin"), ReadBytes(Path("champ.ftr")) + std::string(100, '\xFF'));
  Start({Path("long.bin"), "1"});
  EXPECT_EQ(Profile(m->A), kProfile);
}

}  // namespace
