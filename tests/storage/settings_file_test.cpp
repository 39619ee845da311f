/*
 * Checks how the default picture path is parsed from settings text, encoded back to it, and kept
 * in settings.dat inside a given folder. Reading and writing return an error text that is empty on
 * success, and reading delivers the path through its second argument.
 */
#include "storage/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "storage/test_folder.h"

namespace {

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
  // Only a CR directly before the LF belongs to the line end; the one inside odd\rname.bmp stays
  // in the path.
  for (const Case& c : cases) EXPECT_EQ(ParseSettings(c.content), c.path) << c.content;
}

TEST(SettingsFile, WrittenAsOneCrLfLine) {
  EXPECT_EQ(EncodeSettings("/pics/ring.jpg"), "/pics/ring.jpg\r\n");
  EXPECT_EQ(EncodeSettings(""), "\r\n");
  EXPECT_EQ(SettingsPath("/home/me"), "/home/me/settings.dat");
  // A folder that already ends in a slash gets no second one.
  EXPECT_EQ(SettingsPath("/home/me/"), "/home/me/settings.dat");
  EXPECT_EQ(SettingsPath("/"), "/settings.dat");
}

TEST(SettingsFile, FolderRoundTripAndRemoveDefault) {
  TestFolder dir;
  // The old value shows that reading clears the path even when there is no file.
  std::string path = "stale";
  EXPECT_EQ(ReadSettingsFile(dir.path(), path), "");  // no file: no default, no error
  EXPECT_EQ(path, "");

  ASSERT_EQ(WriteSettingsFile(dir.path(), "/pics/ring.jpg"), "");
  EXPECT_EQ(ReadBytes(dir / "settings.dat"), "/pics/ring.jpg\r\n");
  EXPECT_EQ(ReadSettingsFile(dir.path(), path), "");
  EXPECT_EQ(path, "/pics/ring.jpg");

  // Removing the default keeps the file and leaves an empty line in it.
  ASSERT_EQ(WriteSettingsFile(dir.path(), ""), "");
  EXPECT_EQ(ReadBytes(dir / "settings.dat"), "\r\n");
  EXPECT_EQ(ReadSettingsFile(dir.path(), path), "");
  EXPECT_EQ(path, "");
  EXPECT_EQ(dir.Names(), std::set<std::string>{"settings.dat"});
}

TEST(SettingsFile, UnreadableFileIsReportedWithEmptyPath) {
  TestFolder dir;
  // A folder of that name makes both reading and writing fail, whatever rights the user has.
  std::filesystem::create_directory(dir / "settings.dat");
  std::string path = "stale";
  EXPECT_NE(ReadSettingsFile(dir.path(), path), "");
  EXPECT_EQ(path, "");
  // Writing over a folder fails and leaves it.
  EXPECT_NE(WriteSettingsFile(dir.path(), "/pics/ring.jpg"), "");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "settings.dat"));
}

}  // namespace
