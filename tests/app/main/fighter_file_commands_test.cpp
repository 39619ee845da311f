/*
 * Runs the fighter save and open commands, and the fighter file named on the command line, against
 * real files in the test's own folder. A test queues the dialog answers first, then chooses the
 * menu item that uses them, and afterwards compares messages, file bytes and the window. Many
 * tests take a snapshot of a window typed by hand as the wanted result, restart the program and
 * expect the file to lead to the same snapshot; files outlive a restart. Two record sizes matter:
 * 72 bytes for the present format and 48 for the old one, which is upgraded when opened from the
 * menu.
 */
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <limits>
#include <set>

#include "app/program_fixture.h"
#include "engine/files/atomic_write.h"
#include "engine/files/fighter_file.h"

namespace {

using Kind = ui::HeadlessPlatform::AnswerKind;

// The order is strength, speed, chin, knockout power, agility, conditioning, height, cut, build,
// rating, status. Cut and build are list positions, not stored values: a record holds cut as
// position + 1 and build as position - 3, so "1" and "2" here are 2 and -1 in a file.
const std::vector<std::string> kProfile = {"20", "15", "11", "3",  "9", "14",
                                           "7",  "1",  "2",  "-5", "4"};

// The bytes a save of this fighter must produce, as a string so that they compare directly with
// readBytes().
std::string record(const Fighter& f) {
  auto bytes = encodeFighter(f);
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

Fighter fromFile(const std::string& path) {
  std::string bytes = readBytes(path);
  EXPECT_EQ(bytes.size(), 72u) << path;
  // The size check above does not stop the test, so a short file is padded with zeros here to keep
  // the decoder inside the buffer.
  bytes.resize(72);
  return decodeFighter(reinterpret_cast<const unsigned char*>(bytes.data()));
}

// Builds the 48 bytes of an old file: five doubles (40), six single bytes (46) and two of padding.
// The doubles run strength, knockout power, speed, agility, chin, which is not the order of
// kProfile.
std::string oldRecord(double str, double kp, double spd, double agl, double chn, int con, int hgt,
                      int cut, int build, int rating, int status) {
  std::string b;
  for (double v : {str, kp, spd, agl, chn}) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, 8);
    // Lowest byte first, taken by shifting, so the file comes out little-endian whatever the
    // machine's own byte order.
    for (int i = 0; i < 8; ++i) b += static_cast<char>(bits >> (8 * i));
  }
  // Each value must fit a signed byte. Negative ones go in as two's complement: a rating of -5
  // becomes 0xFB.
  for (int v : {con, hgt, cut, build, rating, status}) b += static_cast<char>(v);
  b += std::string(2, '\x55');  // padding, ignored
  return b;
}

TEST_F(ProgramTest, SaveWritesTheDefaultFighterRecord) {
  answer(Kind::Save, path("champ.txt"));
  menu(m->actions.saveFighterA);
  Fighter want;
  want.strength = 14, want.speed = 12, want.chin = 10, want.knockoutPower = 0, want.agility = 13,
  want.conditioning = 15;
  // Stored values again: cut 1 is list position 0 and build 3 is position 6, the defaults the
  // window starts with.
  want.height = 5, want.cut = 1, want.build = 3;
  EXPECT_EQ(readBytes(path("champ.ftr")), record(want));
  EXPECT_EQ(prog->session.lastFolder, dir.path() + "/");

  const auto& d = platform->dialogs().back();
  EXPECT_EQ(d.kind, "save");
  EXPECT_EQ(d.options.title, "Save Fighter A");
  EXPECT_EQ(d.options.filter, "Fighter (*.ftr)|*.ftr|All Files (*.*)|*.*");
  // The dialog was given the folder known before the save, so there is no slash at its end,
  // although lastFolder has one by now.
  EXPECT_EQ(d.options.initialFolder, dir.path());
  EXPECT_TRUE(d.options.overwritePrompt);
  EXPECT_TRUE(d.options.createPrompt);
  EXPECT_TRUE(d.options.hideReadOnly);
}

// Only the last extension is replaced, so "four.tar.gz" becomes "four.tar.ftr"; a name without one
// gets it added. Comparing the whole set of names also shows that nothing was written under the
// chosen names.
TEST_F(ProgramTest, SaveNamesTakeTheFighterExtension) {
  const char* chosen[] = {"one", "two.txt", "three.ftr", "four.tar.gz"};
  const char* written[] = {"one.ftr", "two.ftr", "three.ftr", "four.tar.ftr"};
  for (const char* name : chosen) {
    answer(Kind::Save, path(name));
    menu(m->actions.saveFighterB);
  }
  std::set<std::string> want(std::begin(written), std::end(written));
  EXPECT_EQ(fileNames(), want);
  EXPECT_EQ(platform->dialogs().back().options.title, "Save Fighter B");
}

// No answer is queued, which the headless platform treats as Cancel. The last folder stays as it
// was too, still without the slash that a completed dialog adds.
TEST_F(ProgramTest, CancelledDialogsChangeNothing) {
  const auto before = snapshot();
  for (ui::MenuItem* item : {m->actions.saveFighterA, m->actions.loadFighterA,
                             m->actions.saveFighterB, m->actions.loadFighterB})
    menu(item);
  EXPECT_EQ(snapshot(), before);
  EXPECT_TRUE(dir.names().empty());
  EXPECT_EQ(prog->session.lastFolder, dir.path());
}

// Loading fills only the chosen side, then recalculates: the window ends exactly as if the
// user had typed the fighter, cut and build included.
TEST_F(ProgramTest, SaveThenLoadIntoTheOtherSide) {
  typeProfile(m->sideA, kProfile);
  answer(Kind::Save, path("champ"));
  menu(m->actions.saveFighterA);
  // Read back before the restart to make sure the window took each value as typed; a value changed
  // by a range rule would spoil the comparison below.
  const std::vector<std::string> sideA = profile(m->sideA);
  EXPECT_EQ(sideA, kProfile);

  start({});
  // The wanted state: the same fighter typed into Fighter B of a fresh window, while Fighter A
  // keeps its defaults.
  typeProfile(m->sideB, kProfile);
  const auto typed = snapshot();

  start({});
  answer(Kind::Open, path("champ.ftr"));
  menu(m->actions.loadFighterB);
  EXPECT_EQ(snapshot(), typed);
  EXPECT_EQ(profile(m->sideB), kProfile);
  EXPECT_EQ(profile(m->sideA),
            (std::vector<std::string>{"14", "12", "10", "0", "13", "15", "5", "0", "6", "0", "0"}));
  const auto& d = platform->dialogs().back();
  EXPECT_EQ(d.kind, "open");
  EXPECT_EQ(d.options.title, "Open Fighter B");
  EXPECT_TRUE(d.options.fileMustExist);
  EXPECT_TRUE(d.options.pathMustExist);
}

// Cut "normal" and build "normal" differ from the defaults only in the lists, which raise
// no change event: the load must recalculate by itself.
TEST_F(ProgramTest, LoadRecalculatesWhenOnlyTheListsChange) {
  std::vector<std::string> wanted = profile(m->sideA);
  // Entries 7 and 8 are the cut and build positions; the other nine keep their defaults, so
  // loading them changes no text.
  wanted[7] = "1";
  wanted[8] = "3";
  typeProfile(m->sideA, wanted);
  answer(Kind::Save, path("lists.ftr"));
  menu(m->actions.saveFighterA);
  const auto typed = snapshot();

  start({});
  answer(Kind::Open, path("lists.ftr"));
  menu(m->actions.loadFighterA);
  EXPECT_EQ(snapshot(), typed);
}

// Halves go to the even neighbour: 12.5 shows as 12 and 13.5 as 14. Cut 0 and build -4 lie one
// below the first list entry (0 - 1 and -4 + 3 are both -1), which means no selection.
TEST_F(ProgramTest, StoredValuesAreShownAsTheFillRules) {
  Fighter f;
  f.strength = 12.5, f.speed = 13.5, f.chin = 10, f.knockoutPower = 0, f.agility = 13,
  f.conditioning = 15, f.height = 30;
  f.cut = 0, f.build = -4, f.rating = -5, f.status = 0;
  writeBytes(path("odd.ftr"), record(f));
  answer(Kind::Open, path("odd.ftr"));
  menu(m->actions.loadFighterA);
  EXPECT_EQ(m->sideA.strength.text(), "12");
  EXPECT_EQ(m->sideA.speed.text(), "14");
  EXPECT_EQ(m->sideA.height.text(), "25");  // the range rule runs for loaded texts too
  EXPECT_EQ(m->sideA.cut.itemIndex(), -1);
  EXPECT_EQ(m->sideA.build.itemIndex(), -1);
  EXPECT_EQ(m->sideA.rating.text(), "-5");

  // Lists without a selection are saved as cut 0 and build -4.
  answer(Kind::Save, path("again.ftr"));
  menu(m->actions.saveFighterA);
  Fighter saved = fromFile(path("again.ftr"));
  EXPECT_EQ(saved.cut, 0);
  EXPECT_EQ(saved.build, -4);
  EXPECT_EQ(saved.rating, -5);
  // The save takes the text in the window, so the half that was in the first file is gone.
  EXPECT_EQ(saved.strength, 12);
}

// The first open shows the notice and rewrites the file in the 72-byte format, with the same
// values. The second open finds the new size and says nothing.
TEST_F(ProgramTest, OldFileIsReadWithANoticeAndUpgradedOnce) {
  const std::string file = path("old.ftr");
  writeBytes(file, oldRecord(20, 3, 15, 9, 11, 14, 7, 2, -1, -5, 4));
  answer(Kind::Open, file);
  menu(m->actions.loadFighterB);
  EXPECT_EQ(messages(),
            std::vector<std::string>{"This is an old save file. Reading and updating file."});
  EXPECT_EQ(profile(m->sideB), kProfile);

  Fighter want;
  want.strength = 20, want.speed = 15, want.chin = 11, want.knockoutPower = 3, want.agility = 9,
  want.conditioning = 14;
  want.height = 7, want.cut = 2, want.build = -1, want.rating = -5, want.status = 4;
  EXPECT_EQ(readBytes(file), record(want));

  // Other values in all eleven fields, so that the second load has to fill each of them again.
  typeProfile(m->sideB, {"1", "1", "1", "1", "1", "1", "1", "0", "0", "0", "0"});
  answer(Kind::Open, file);
  menu(m->actions.loadFighterB);
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(profile(m->sideB), kProfile);
}

TEST_F(ProgramTest, FilesOfOtherSizesAreRefusedAndKept) {
  const auto before = snapshot();
  // The neighbours of both valid sizes (47 and 49, 71 and 73), an empty file, and 144, which would
  // be two whole records. A size of 48 is missing because it is the old format.
  for (std::size_t size : {0, 47, 49, 71, 73, 100, 144}) {
    const std::string file = path("size" + std::to_string(size) + ".ftr");
    const std::string content(size, '\x40');
    writeBytes(file, content);
    answer(Kind::Open, file);
    menu(m->actions.loadFighterA);
    EXPECT_EQ(messages(),
              std::vector<std::string>{"\"" + file + "\" is not a fighter file: it holds " +
                                       std::to_string(size) + " bytes, a fighter file 72."});
    EXPECT_EQ(readBytes(file), content);
  }
  EXPECT_EQ(snapshot(), before);
}

TEST_F(ProgramTest, MissingFileIsReported) {
  answer(Kind::Open, path("gone.ftr"));
  menu(m->actions.loadFighterA);
  auto reported = messages();
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(reported[0].find("gone.ftr"), std::string::npos) << reported[0];
  // The folder is remembered once the dialog is answered, even though the read then fails.
  EXPECT_EQ(prog->session.lastFolder, dir.path() + "/");
}

// A field that is no whole number stops the save before the file is touched.
TEST_F(ProgramTest, SaveWithABadFieldWritesNothing) {
  // A file of valid size already stands under the chosen name, so a save that opened it before
  // checking the fields would show in its bytes.
  writeBytes(path("keep.ftr"), std::string(72, '\x01'));
  type(m->sideB.knockoutPower, "");
  answer(Kind::Save, path("keep.ftr"));
  menu(m->actions.saveFighterB);
  EXPECT_EQ(messages(), std::vector<std::string>{"'' is not a valid integer value"});
  EXPECT_EQ(readBytes(path("keep.ftr")), std::string(72, '\x01'));
  EXPECT_EQ(dir.names(), std::set<std::string>{"keep.ftr"});
}

// A stored double with no whole number to show (NaN, here) abandons the load untouched.
TEST_F(ProgramTest, DamagedRecordChangesNoField) {
  Fighter f;
  // The cut of 2 is usable and differs from the default 1. If fields were filled one by one before
  // the bad value was met, the snapshot would differ.
  f.strength = 14, f.conditioning = std::numeric_limits<double>::quiet_NaN(), f.cut = 2;
  writeBytes(path("nan.ftr"), record(f));
  const auto before = snapshot();
  answer(Kind::Open, path("nan.ftr"));
  menu(m->actions.loadFighterA);
  EXPECT_EQ(messages(), std::vector<std::string>{"Invalid floating point operation"});
  EXPECT_EQ(snapshot(), before);
}

// A write that fails (the file size limit stands in for a full disk) is reported and leaves
// the former file whole; an old file whose upgrade fails is still shown and recalculated.
class FailingWrites : public ProgramTest {
 protected:
  // Call this after the test has written its own files, since the limit holds for the whole
  // process. The signal is ignored first: by default SIGXFSZ ends the process, while ignored it
  // lets the write fail with an error the program can report.
  void limit() {
    getrlimit(RLIMIT_FSIZE, &saved_);
    old_ = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved_;
    // 10 bytes is less than any fighter record. Only the soft limit is lowered; the hard one
    // stays, so unlimit() may raise it again without special rights.
    small.rlim_cur = 10;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  void unlimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, old_);
  }
  // Runs after a test that stopped early as well, so the limit does not reach the tests that
  // follow. Restoring twice does no harm, because saved_ and old_ do not change in between.
  void TearDown() override {
    unlimit();
    ProgramTest::TearDown();
  }
  // Zeros until limit() fills it. unlimit(), and so TearDown(), passes it on as it stands, so each
  // test of this class has to call limit().
  struct rlimit saved_ {};
  void (*old_)(int) = SIG_DFL;
};

TEST_F(FailingWrites, SaveKeepsTheFormerFile) {
  const std::string former(72, '\x07');
  writeBytes(path("champ.ftr"), former);
  limit();
  answer(Kind::Save, path("champ.ftr"));
  menu(m->actions.saveFighterA);
  // Lifted before the checks, because test output sent to a file would fall under the same limit.
  unlimit();
  EXPECT_EQ(messages().size(), 1u);
  EXPECT_EQ(readBytes(path("champ.ftr")), former);
  // No half-written temporary file may stay beside the former one.
  EXPECT_EQ(dir.names(), std::set<std::string>{"champ.ftr"});
}

// The notice comes first, then the write error. The file keeps its old 48 bytes, and the window
// still matches one where the fighter was typed.
TEST_F(FailingWrites, FailedUpgradeStillShowsTheFighter) {
  const std::string old = oldRecord(20, 3, 15, 9, 11, 14, 7, 2, -1, -5, 4);
  writeBytes(path("old.ftr"), old);
  start({});
  typeProfile(m->sideB, kProfile);
  const auto typed = snapshot();

  start({});
  limit();
  answer(Kind::Open, path("old.ftr"));
  menu(m->actions.loadFighterB);
  unlimit();
  auto reported = messages();
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_EQ(reported[0], "This is an old save file. Reading and updating file.");
  EXPECT_NE(reported[1].find("old.ftr"), std::string::npos) << reported[1];
  EXPECT_EQ(readBytes(path("old.ftr")), old);
  EXPECT_EQ(snapshot(), typed);
}

// The extension rule can turn the name the dialog returned into one it never asked about:
// an existing file of that name is replaced only when the user answers Yes to the question.
TEST_F(ProgramTest, SaveAsksBeforeTheExtensionRuleReplacesAFile) {
  const struct {
    const char* chosen;
    std::vector<Kind> answers;  // queued after the dialog's; none: the question is cancelled
    bool asked;
    bool replaced;
  } cases[] = {
      {"joe.v2", {Kind::No}, true, false},
      {"joe.v2", {Kind::Yes}, true, true},
      {"slugger", {Kind::No}, true, false},
      {"slugger", {Kind::Yes}, true, true},
      {"slugger", {}, true, false},
      {"slugger", {Kind::Save}, true, false},  // an answer of another kind cancels it
      {"joe.ftr", {}, false, true},            // the dialog itself asked about this name
  };
  const std::string former(72, '\x07');
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    // The name the save really uses: "joe.v2" gives "joe.ftr" and "slugger" gives "slugger.ftr". A
    // question is due when this differs from the chosen name and the file exists.
    const std::string file = changeExtension(c.chosen, ".ftr");
    writeBytes(path(file), former);
    answer(Kind::Save, path(c.chosen));
    // Answers are used in the order they are queued, so the question's must come after the
    // dialog's.
    for (Kind k : c.answers) answer(k);
    menu(m->actions.saveFighterA);

    std::vector<std::string> questions;
    // Taken from the platform directly, since the caption is checked here along with the text.
    for (const auto& q : platform->takeMessages()) {
      EXPECT_EQ(q.caption, "Save Fighter A");
      questions.push_back(q.text);
    }
    const std::string question = file + " already exists.\nDo you want to replace it?";
    EXPECT_EQ(questions, c.asked ? std::vector<std::string>{question} : std::vector<std::string>{});
    EXPECT_EQ(readBytes(path(file)), c.replaced ? record(m->sideA.readFighter()) : former);
    EXPECT_EQ(fileNames(), std::set<std::string>{file});
    // The folder is remembered even when the user refuses to replace the file.
    EXPECT_EQ(prog->session.lastFolder, dir.path() + "/");
    // The cases use two file names; one left over would break the next check of the whole set.
    std::filesystem::remove(path(file));
  }
}

// Where each save is a download (the page), the extension rule's name is written without a
// question: the browser makes a new file of it.
TEST_F(ProgramTest, SaveAsADownloadAsksNothing) {
  platform->savesAreDownloads = true;
  writeBytes(path("slugger.ftr"), std::string(72, '\x07'));
  answer(Kind::Save, path("slugger"));
  menu(m->actions.saveFighterA);
  EXPECT_TRUE(platform->takeMessages().empty());
  // The existing file was replaced, so it is the question that is left out, not the write.
  EXPECT_EQ(readBytes(path("slugger.ftr")), record(m->sideA.readFighter()));
}

// chmod 0444 leaves no write bit, which refuses the save even for root (as CI runs the
// tests): the file stays as it was and no temporary file is left.
TEST_F(ProgramTest, ReadOnlyFighterFileIsRefusedAndKept) {
  const std::string file = path("joe.ftr");
  const std::string former(72, '\x07');
  writeBytes(file, former);
  // The test stops here if the mode cannot be set, because the save would then succeed for a
  // reason that has nothing to do with the rule.
  ASSERT_EQ(chmod(file.c_str(), 0444), 0);
  answer(Kind::Save, file);
  menu(m->actions.saveFighterA);
  EXPECT_EQ(messages(),
            std::vector<std::string>{"Cannot write file \"" + file + "\". The file is read-only."});
  EXPECT_EQ(readBytes(file), former);
  EXPECT_EQ(dir.names(), std::set<std::string>{"joe.ftr"});
}

// A read-only old file is shown but not upgraded, as when the upgrade write fails.
TEST_F(ProgramTest, ReadOnlyOldFileIsLoadedButNotUpgraded) {
  const std::string file = path("old.ftr");
  const std::string old = oldRecord(20, 3, 15, 9, 11, 14, 7, 2, -1, -5, 4);
  writeBytes(file, old);
  ASSERT_EQ(chmod(file.c_str(), 0444), 0);
  answer(Kind::Open, file);
  menu(m->actions.loadFighterB);
  // The same order as for a failed upgrade: the notice first, then the reason the file was not
  // rewritten.
  EXPECT_EQ(messages(), (std::vector<std::string>{
                            "This is an old save file. Reading and updating file.",
                            "Cannot write file \"" + file + "\". The file is read-only."}));
  EXPECT_EQ(profile(m->sideB), kProfile);
  EXPECT_EQ(readBytes(file), old);
  EXPECT_EQ(fileNames(), std::set<std::string>{"old.ftr"});
}

// One command line: the text of the second argument and the side that must end up with the
// fighter.
struct CommandLineCase {
  const char* side;  // nullptr: one argument only
  int filled;        // 1 = A, 2 = B
};

class CommandLine : public ProgramTest, public ::testing::WithParamInterface<CommandLineCase> {};

TEST_P(CommandLine, SecondArgumentChoosesTheSide) {
  typeProfile(m->sideA, kProfile);
  answer(Kind::Save, path("champ.ftr"));
  menu(m->actions.saveFighterA);
  start({});
  // Typed into the side the case names, so the snapshot also shows that the other side kept its
  // defaults.
  typeProfile(GetParam().filled == 1 ? m->sideA : m->sideB, kProfile);
  const auto typed = snapshot();

  std::vector<std::string> args = {path("champ.ftr")};
  if (GetParam().side) args.push_back(GetParam().side);
  // The file is loaded while the program starts; no dialog answer is queued.
  start(args);
  EXPECT_EQ(snapshot(), typed);
  EXPECT_EQ(readBytes(path("champ.ftr")).size(), 72u);
}

// "1" picks Fighter A. "0", "-1" and a missing argument go to Fighter B just as "2" does.
INSTANTIATE_TEST_SUITE_P(Sides, CommandLine,
                         ::testing::Values(CommandLineCase{"1", 1}, CommandLineCase{"2", 2},
                                           CommandLineCase{"0", 2}, CommandLineCase{"-1", 2},
                                           CommandLineCase{nullptr, 2}));

TEST_F(ProgramTest, CommandLineFailuresLoadNothing) {
  const std::string old = oldRecord(20, 3, 15, 9, 11, 14, 7, 2, -1, -5, 4);
  writeBytes(path("old.ftr"), old);
  // A valid file, so that in the first case the side argument "x" is the one thing that can fail.
  writeBytes(path("good.ftr"), record(Fighter{}));
  const auto fresh = snapshot();
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{path("good.ftr"), "x"}, "'x' is not a valid integer value"},
      {{path("old.ftr"), "1"}, "Read beyond end of file"},
      {{path("old.ftr")}, "Read beyond end of file"},
  };
  // The command line wants a full 72-byte record and does not know the old format: the 48 bytes of
  // old.ftr end too early, with or without a side.
  for (const Case& c : cases) {
    start(c.args);
    EXPECT_EQ(messages(), std::vector<std::string>{c.message}) << c.args[0];
    EXPECT_EQ(snapshot(), fresh);
  }
  EXPECT_EQ(readBytes(path("old.ftr")), old);  // never upgraded from the command line

  start({path("missing.ftr")});
  auto reported = messages();
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(reported[0].find("missing.ftr"), std::string::npos);
}

// The command line reads the first 72 bytes of any longer file.
TEST_F(ProgramTest, CommandLineReadsTheStartOfALongerFile) {
  typeProfile(m->sideA, kProfile);
  answer(Kind::Save, path("champ.ftr"));
  menu(m->actions.saveFighterA);
  // 172 bytes in all. The Open dialog's command refuses such a size; here the 0xFF bytes after the
  // record are not looked at.
  writeBytes(path("long.bin"), readBytes(path("champ.ftr")) + std::string(100, '\xFF'));
  start({path("long.bin"), "1"});
  EXPECT_EQ(profile(m->sideA), kProfile);
}

}  // namespace
