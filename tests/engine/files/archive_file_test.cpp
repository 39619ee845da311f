/*
 * Pins down the archive format and its name conversion. A record is 128 bytes: a length byte, 50
 * bytes of name, 5 of padding and the 72-byte fighter; an archive is these records back to back
 * with no header. Encoding and decoding are checked against each other and against fixed offsets,
 * and names are converted between UTF-8 text and the stored Latin-1.
 */
#include "engine/files/archive_file.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

Fighter fighter(double str, int32_t cut, int32_t build) {
  Fighter f;
  f.strength = str, f.speed = 12, f.chin = 10, f.knockoutPower = 2, f.agility = 13,
  f.conditioning = 15, f.height = 5;
  // The negative rating makes the tests cover the sign as well as the position of the field.
  f.cut = cut, f.build = build, f.rating = -5, f.status = 3;
  return f;
}

std::vector<ArchiveEntry> threeEntries() {
  // A repeated name and an empty one are both legal, so entries can't be keyed or skipped by name;
  // the differing strengths show whether the order was kept.
  return {{"Alpha", fighter(14, 1, 3)}, {"", fighter(20, 2, 0)}, {"Alpha", fighter(9, 3, -3)}};
}

TEST(ArchiveCodec, EntryLayout) {
  ArchiveEntry e{"Kid", fighter(14, 2, 0)};
  auto bytes = encodeArchiveEntry(e);
  EXPECT_EQ(bytes[0], 3);
  EXPECT_EQ(std::memcmp(bytes.data() + 1, "Kid", 3), 0);
  for (int i = 4; i < 56; ++i) EXPECT_EQ(bytes[i], 0) << i;
  // From here on the local variable hides the helper function of the same name.
  auto fighter = encodeFighter(e.fighter);
  EXPECT_EQ(std::memcmp(bytes.data() + 56, fighter.data(), 72), 0);
  // The cut follows seven 8-byte doubles: 56 + 7 * 8 = 112. Build and rating come next at 4 bytes
  // each, which puts the rating's low byte at 120.
  EXPECT_EQ(bytes[112], 2);     // cut
  EXPECT_EQ(bytes[120], 0xFB);  // rating -5
}

TEST(ArchiveCodec, ThreeEntriesRoundTripInOrder) {
  std::string file = encodeArchive(threeEntries());
  ASSERT_EQ(file.size(), 384u);
  auto read = decodeArchive(reinterpret_cast<const unsigned char*>(file.data()), file.size());
  EXPECT_EQ(read, threeEntries());
}

// The entry count is the size divided by 128: an incomplete record is never read.
TEST(ArchiveCodec, IncompleteLastRecordIsNotRead) {
  std::string full = encodeArchive(threeEntries());
  struct Case {
    // Whole-number division drops the remainder: 300 / 128 gives 2 entries and leaves 44 bytes
    // unread.
    std::size_t size, entries;
  } cases[] = {{0, 0}, {127, 0}, {128, 1}, {255, 1}, {300, 2}, {383, 2}, {384, 3}};
  for (const Case& c : cases) {
    // A copy of exactly `size` bytes, so reading past it is caught by the sanitizers.
    std::vector<unsigned char> bytes(full.begin(), full.begin() + c.size);
    auto entries = decodeArchive(bytes.data(), bytes.size());
    ASSERT_EQ(entries.size(), c.entries) << c.size;
    for (std::size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i], threeEntries()[i]);
  }
}

TEST(ArchiveCodec, NameLengthAboveFiftyIsTakenAsFifty) {
  auto bytes = encodeArchiveEntry({"", fighter(14, 1, 3)});
  // Taken literally, this length would run past the end of the 128-byte record.
  bytes[0] = 255;
  std::memset(bytes.data() + 1, 'n', 50);
  std::memset(bytes.data() + 51, 'p', 5);  // padding, never part of the name
  auto entries = decodeArchive(bytes.data(), bytes.size());
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, std::string(50, 'n'));
  EXPECT_EQ(entries[0].fighter, fighter(14, 1, 3));
}

TEST(ArchiveCodec, NamesAreFiftyLatin1Characters) {
  struct Case {
    std::string typed, stored;
  } cases[] = {
      {"", ""},
      {std::string(60, 'a'), std::string(50, 'a')},
      {"M\xC3\xBCller", "M\xFCller"},     // ü is Latin-1
      {"\xC5\x81ukasz", "?ukasz"},        // Ł is not
      {"Kid \xF0\x9F\xA5\x8A", "Kid ?"},  // one character, four bytes
      {"\xFF\xC3", "??"},                 // no UTF-8
      {"\xC0\xAF", "??"},                 // overlong form
      {"\xED\xA0\x80", "???"},            // surrogate
      {[] {
         std::string s;
         // The limit counts characters before encoding matters: these 60 take 120 bytes, and a cut
         // at 50 bytes would keep only 25 of them.
         for (int i = 0; i < 60; ++i) s += "\xC3\xA9";  // é, counted as characters
         return s;
       }(),
       std::string(50, '\xE9')},
  };
  for (const Case& c : cases) EXPECT_EQ(archiveNameFromText(c.typed), c.stored) << c.typed;
  EXPECT_EQ(archiveNameToText("M\xFCller"), "M\xC3\xBCller");
  // The round trip is lossless only for names of up to 50 characters that all exist in Latin-1;
  // others come back with question marks or shortened.
  EXPECT_EQ(archiveNameToText(archiveNameFromText("J\xC3\xB6rg \xC3\x85")), "J\xC3\xB6rg \xC3\x85");
}

}  // namespace
