#include "engine/files/recent_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/test_folder.h"

namespace {

using K = RecentKind;

TEST(RecentFiles, ParsesEntriesAndSkipsLinesThatAreNone) {
  struct Case {
    std::string content;
    std::vector<RecentEntry> entries;
  } cases[] = {
      {"", {}},
      {"fighter\t2\t/f/joe.ftr\r\n", {{K::Fighter, 2, "/f/joe.ftr"}}},
      {"fighter\t1\t/f/joe.ftr\narchive\t0\t/f/s.fta\nbout\t0\t/f/p.pugbout",
       {{K::Fighter, 1, "/f/joe.ftr"},
        {K::Archive, 0, "/f/s.fta"},
        {K::BoutPlan, 0, "/f/p.pugbout"}}},
      // A tab belongs to the path after the second one.
      {"fighter\t1\t/f/a\tb.ftr\r\n", {{K::Fighter, 1, "/f/a\tb.ftr"}}},
      // Unknown kind, a fighter without a side, a side on an archive, no path, no tabs.
      {"robot\t0\t/x\r\nfighter\t0\t/x\r\nfighter\t3\t/x\r\narchive\t1\t/x\r\nbout\t0\t\r\n"
       "junk\r\n\r\nfighter\t2\t/ok.ftr\r\n",
       {{K::Fighter, 2, "/ok.ftr"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(parseRecentFiles(c.content), c.entries) << c.content;
}

TEST(RecentFiles, AddingPutsFirstOnceAndKeepsEight) {
  std::vector<RecentEntry> list;
  for (int i = 1; i <= 9; ++i) addRecentEntry(list, {K::Fighter, 1, "/f/" + std::to_string(i)});
  ASSERT_EQ(list.size(), kMaxRecentFiles);
  EXPECT_EQ(list.front().path, "/f/9");
  EXPECT_EQ(list.back().path, "/f/2");  // the oldest, /f/1, has gone

  // The same path again moves up, with the side it has now; no second entry.
  addRecentEntry(list, {K::Fighter, 2, "/f/5"});
  ASSERT_EQ(list.size(), kMaxRecentFiles);
  EXPECT_EQ(list.front(), (RecentEntry{K::Fighter, 2, "/f/5"}));
  EXPECT_EQ(std::count_if(list.begin(), list.end(), [](auto& e) { return e.path == "/f/5"; }), 1);

  // A name that cannot stay on one line is not kept.
  addRecentEntry(list, {K::Archive, 0, "/f/two\nlines.fta"});
  addRecentEntry(list, {K::Archive, 0, ""});
  EXPECT_EQ(list.front().path, "/f/5");
}

TEST(RecentFiles, FolderRoundTrip) {
  TestFolder dir;
  std::vector<RecentEntry> read{{K::Fighter, 1, "stale"}};
  EXPECT_EQ(readRecentFiles(dir.path(), read).message, "");  // no file: an empty list, no error
  EXPECT_TRUE(read.empty());

  const std::vector<RecentEntry> list{{K::BoutPlan, 0, "/f/p.pugbout"},
                                      {K::Fighter, 2, "/f/j.ftr"}};
  ASSERT_EQ(writeRecentFiles(dir.path(), list).message, "");
  EXPECT_EQ(readRecentFiles(dir.path() + "/", read).message, "");
  EXPECT_EQ(read, list);
  EXPECT_EQ(encodeRecentFiles(list), "bout\t0\t/f/p.pugbout\r\nfighter\t2\t/f/j.ftr\r\n");

  // A list that cannot be written (no such folder) is an error text.
  EXPECT_NE(writeRecentFiles(dir / "missing", list).message, "");
}

}  // namespace
