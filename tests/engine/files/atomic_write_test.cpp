/*
 * Exercises file writing, reading and naming on real files in a test folder. A write must either
 * replace the whole content or leave the former file untouched, and in both cases no temporary
 * file may remain, which the tests check by listing the folder. Errors come back as a message that
 * is empty on success. The readers are held to the real file size and to regular files, and the
 * name helpers to their rules for extensions, folders and occupied names.
 */
#include "engine/files/atomic_write.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>

#include "support/test_folder.h"

namespace {

namespace fs = std::filesystem;

class AtomicWriteTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so no test shares this object with another.
  TestFolder dir;
};

TEST_F(AtomicWriteTest, CreatesAndReplacesWithoutLeavingTemporaryFiles) {
  const std::string target = dir / "champ.ftr";
  // The explicit length keeps the zero byte and the x after it; built from the bare literal, the
  // string would stop at "first".
  ASSERT_EQ(writeFileAtomic(target, std::string("first\0x", 7)).message, "");
  EXPECT_EQ(readBytes(target), std::string("first\0x", 7));
  ASSERT_EQ(writeFileAtomic(target, "second, longer content").message, "");
  EXPECT_EQ(readBytes(target), "second, longer content");
  ASSERT_EQ(writeFileAtomic(target, "").message, "");
  EXPECT_EQ(fs::file_size(target), 0u);
  EXPECT_EQ(dir.names(), std::set<std::string>{"champ.ftr"});
}

// A write that fails part-way (here the file size limit standing in for a full disk)
// must leave the former content whole.
TEST_F(AtomicWriteTest, FailedWriteKeepsFormerFile) {
  const std::string target = dir / "settings.dat";
  writeBytes(target, "former\r\n");

  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Crossing the size limit raises SIGXFSZ, which ends the process by default. With the signal
  // ignored, the write fails with an error that the function can report.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  // Only the soft limit is lowered. The hard limit stays as it was, so the saved value can be
  // restored without privileges.
  small.rlim_cur = 4;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string error = writeFileAtomic(target, std::string(100, 'x')).message;
  // The limit applies to the whole process, so it is lifted before the checks, whose output may
  // itself go to a file.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_NE(error.find("settings.dat"), std::string::npos) << error;
  EXPECT_EQ(readBytes(target), "former\r\n");
  EXPECT_EQ(dir.names(), std::set<std::string>{"settings.dat"});
}

TEST_F(AtomicWriteTest, UnwritableTargetsAreReported) {
  fs::create_directory(dir / "folder.fta");
  writeBytes(dir / "folder.fta/inside", "kept");
  // One target has no parent folder, the other is itself a folder with something in it.
  const std::string targets[] = {dir / "missing/champ.ftr", dir / "folder.fta"};
  for (const std::string& target : targets) {
    EXPECT_NE(writeFileAtomic(target, "data").message, "") << target;
  }
  EXPECT_EQ(readBytes(dir / "folder.fta/inside"), "kept");
  EXPECT_EQ(dir.names(), std::set<std::string>{"folder.fta"});
}

TEST_F(AtomicWriteTest, KeepsLinksAndPermissions) {
  const std::string real = dir / "real.fta";
  const std::string link = dir / "link.fta";
  writeBytes(real, "old");
  ASSERT_EQ(chmod(real.c_str(), 0640), 0);
  fs::create_symlink(real, link);

  ASSERT_EQ(writeFileAtomic(link, "new").message, "");
  // Renaming a new file onto the link's own path would turn the link into a regular file and leave
  // real.fta with the old content.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(readBytes(real), "new");
  struct stat st;
  ASSERT_EQ(stat(real.c_str(), &st), 0);
  // The mask removes the file type bits that st_mode also carries. A replacement file that kept
  // its own default mode would fail here.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// A read-only target is refused before anything is written, through a link too; a link to a
// writable file is still followed. chmod 0444 leaves no write bit, which is refused for root
// as well, so the test holds whoever runs it.
TEST_F(AtomicWriteTest, ReadOnlyTargetsAreRefusedAndKept) {
  const std::string locked = dir / "locked.ftr";
  const std::string open = dir / "open.ftr";
  writeBytes(locked, "locked");
  writeBytes(open, "open");
  ASSERT_EQ(chmod(locked.c_str(), 0444), 0);
  fs::create_symlink(locked, dir / "to-locked.ftr");
  fs::create_symlink(open, dir / "to-open.ftr");

  for (const std::string& target : {locked, dir / "to-locked.ftr"}) {
    // The message quotes the path the caller passed, so for the link it names to-locked.ftr and
    // not the file behind it.
    EXPECT_EQ(writeFileAtomic(target, "new").message,
              "Cannot write file \"" + target + "\". The file is read-only.");
  }
  EXPECT_EQ(readBytes(locked), "locked");
  struct stat st;
  ASSERT_EQ(stat(locked.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0444u);

  ASSERT_EQ(writeFileAtomic(dir / "to-open.ftr", "new").message, "");
  EXPECT_EQ(readBytes(open), "new");
  EXPECT_TRUE(fs::is_symlink(dir / "to-open.ftr"));
  EXPECT_EQ(dir.names(),
            (std::set<std::string>{"locked.ftr", "open.ftr", "to-locked.ftr", "to-open.ftr"}));
}

// The name the extension rule made is taken by anything at all, a broken link included,
// since the write would replace it.
TEST(FileNames, AnythingAtANameTakesIt) {
  TestFolder dir;
  writeBytes(dir / "joe.ftr", "x");
  fs::create_directory(dir / "folder.ftr");
  // A check that follows links would report this name as free because its target doesn't exist, so
  // nameIsTaken has to look at the link itself.
  fs::create_symlink(dir / "gone", dir / "broken.ftr");
  for (const char* name : {"joe.ftr", "folder.ftr", "broken.ftr"})
    EXPECT_TRUE(nameIsTaken(dir / name)) << name;
  EXPECT_FALSE(nameIsTaken(dir / "free.ftr"));
}

TEST_F(AtomicWriteTest, ReadsNeverPastTheFile) {
  const std::string path = dir / "short";
  writeBytes(path, std::string(48, '\x01'));
  std::uint64_t size = 0;
  ASSERT_EQ(fileSize(path, size).message, "");
  EXPECT_EQ(size, 48u);

  std::vector<unsigned char> bytes;
  // A file shorter than the requested prefix is no error: asking for 72 bytes yields the 48 there
  // are.
  EXPECT_EQ(readFilePrefix(path, 72, bytes).message, "");
  EXPECT_EQ(bytes.size(), 48u);
  EXPECT_EQ(readFilePrefix(path, 10, bytes).message, "");
  EXPECT_EQ(bytes.size(), 10u);
  // The exact read treats the same shortage as an error and also empties the buffer, which still
  // held 10 bytes from the call before.
  EXPECT_EQ(readFileExactly(path, 72, bytes).message, kReadBeyondEnd);
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(readFileExactly(path, 48, bytes).message, "");
  EXPECT_EQ(bytes.size(), 48u);
}

// A named pipe is refused at once rather than waited on for a writer that never comes.
TEST_F(AtomicWriteTest, ReadingAnythingButAFileIsAnError) {
  // Opening a pipe for reading normally blocks until a writer appears, so a reader that opened it
  // that way would hang the test here.
  ASSERT_EQ(mkfifo((dir / "pipe.ftr").c_str(), 0600), 0);
  std::uint64_t size = 0;
  std::vector<unsigned char> bytes;
  for (const std::string& path : {dir.path(), dir / "missing.ftr", dir / "pipe.ftr"}) {
    EXPECT_NE(fileSize(path, size).message, "") << path;
    EXPECT_NE(readFilePrefix(path, 72, bytes).message, "") << path;
  }
  EXPECT_NE(fileSize(dir / "missing.ftr", size).message.find("No such file"), std::string::npos);
}

TEST(FileNames, ExtensionRule) {
  struct Case {
    const char* name;
    const char* extension;
    const char* changed;
    const char* folder;
  } cases[] = {
      {"champ", "", "champ.ftr", ""},
      {"champ.txt", ".txt", "champ.ftr", ""},
      {"champ.ftr", ".ftr", "champ.ftr", ""},
      {"/home/a.b/champ", "", "/home/a.b/champ.ftr", "/home/a.b/"},
      {"/home/x/champ.tar.gz", ".gz", "/home/x/champ.tar.ftr", "/home/x/"},
      {"/home/x/champ.", ".", "/home/x/champ.ftr", "/home/x/"},
      {"/champ.FTA", ".FTA", "/champ.ftr", "/"},
  };
  for (const Case& c : cases) {
    // The extension starts at the last dot of the file name itself: the dot in /home/a.b/champ
    // belongs to the folder and doesn't count, while a name ending in a dot has "." as its
    // extension.
    EXPECT_EQ(extensionOf(c.name), c.extension) << c.name;
    // The old extension is replaced, not extended: "champ." becomes "champ.ftr" with one dot, and
    // "champ.tar.gz" loses only ".gz".
    EXPECT_EQ(changeExtension(c.name, ".ftr"), c.changed) << c.name;
    // The folder keeps its trailing slash, so a file name can be appended directly; a bare name
    // gives an empty string.
    EXPECT_EQ(folderOf(c.name), c.folder) << c.name;
  }
}

}  // namespace
