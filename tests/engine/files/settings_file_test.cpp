/*
 * Pins down a settings file whose first line is a picture path, first on plain strings and then
 * through a real folder. Reading and writing report trouble in a message that is empty on success,
 * and a read replaces the caller's path whether or not it succeeds.
 */
#include "engine/files/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/test_folder.h"

namespace {

// LF ends the line and a CR directly before it is dropped. A CR elsewhere belongs to the path, as
// in the last row, and a missing line end is accepted.
TEST(SettingsFile, FirstLineAcceptingLf) {
  struct Case {
    std::string content, path;
  } cases[] = {
      {"", ""},
      {"\r\n", ""},
      {"\n/pics/ring.jpg\r\n", ""},  // an empty first line is no default
      {"/pics/ring.jpg\r\n", "/pics/ring.jpg"},
      {"/pics/ring.jpg\n", "/pics/ring.jpg"},
      {"/pics/ring.jpg", "/pics/ring.jpg"},
      {"/pics/a b.jpg\r\nsecond line\r\n", "/pics/a b.jpg"},
      {"/pics/odd\rname.bmp\r\n", "/pics/odd\rname.bmp"},
  };
  for (const Case& c : cases) EXPECT_EQ(parseSettings(c.content), c.path) << c.content;
}

// An empty path still produces a line, which parses back to no default. The folder gets a slash
// only when it lacks one, so "/" does not become "//settings.dat".
TEST(SettingsFile, WrittenAsOneCrLfLine) {
  EXPECT_EQ(encodeSettings("/pics/ring.jpg"), "/pics/ring.jpg\r\n");
  EXPECT_EQ(encodeSettings(""), "\r\n");
  EXPECT_EQ(settingsPath("/home/me"), "/home/me/settings.dat");
  EXPECT_EQ(settingsPath("/home/me/"), "/home/me/settings.dat");
  EXPECT_EQ(settingsPath("/"), "/settings.dat");
}

TEST(SettingsFile, FolderRoundTripAndRemoveDefault) {
  TestFolder dir;
  // A non-empty start value shows that the read clears the path instead of leaving it alone.
  std::string path = "stale";
  EXPECT_EQ(readSettingsFile(dir.path(), path).message, "");  // no file: no default, no error
  EXPECT_EQ(path, "");

  ASSERT_EQ(writeSettingsFile(dir.path(), "/pics/ring.jpg").message, "");
  EXPECT_EQ(readBytes(dir / "settings.dat"), "/pics/ring.jpg\r\n");
  EXPECT_EQ(readSettingsFile(dir.path(), path).message, "");
  EXPECT_EQ(path, "/pics/ring.jpg");

  // Removing the default keeps the file and writes an empty line into it. The final check on the
  // names also catches any helper file left behind by a write.
  ASSERT_EQ(writeSettingsFile(dir.path(), "").message, "");
  EXPECT_EQ(readBytes(dir / "settings.dat"), "\r\n");
  EXPECT_EQ(readSettingsFile(dir.path(), path).message, "");
  EXPECT_EQ(path, "");
  EXPECT_EQ(dir.names(), std::set<std::string>{"settings.dat"});
}

TEST(SettingsFile, UnreadableFileIsReportedWithEmptyPath) {
  TestFolder dir;
  // A folder under the file's name exists but cannot be read as a file, which separates this
  // failure from the harmless case of a missing file.
  std::filesystem::create_directory(dir / "settings.dat");
  std::string path = "stale";
  EXPECT_NE(readSettingsFile(dir.path(), path).message, "");
  EXPECT_EQ(path, "");
  // Writing over a folder fails and leaves it.
  EXPECT_NE(writeSettingsFile(dir.path(), "/pics/ring.jpg").message, "");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "settings.dat"));
}

}  // namespace
